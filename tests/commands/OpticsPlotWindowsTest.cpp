// The optics plot commands in plot windows: the matrix plot only after OK of its dialog, the
// beam-sigma plot of either beam.

#include <gtest/gtest.h>

#include "commands/OpticsPlotWindows.h"
#include "documents/setup/SetupDocument.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/commands/core/OpticsFitLine.h"
#include "tests/support/DialogTesting.h"

namespace {

class OpticsPlotWindowsTest : public OpticsFitTest {
 protected:
  void TearDown() override {
    CloseOpenPlotWindows();
    OpticsFitTest::TearDown();
  }
};

TEST_F(OpticsPlotWindowsTest, MatrixPlotOnlyAfterOk) {
  Doublet();
  const int before = OpenPlotWindowCount();
  CloseNextModal(false);
  PlotMatrixElements(nullptr);
  EXPECT_EQ(OpenPlotWindowCount(), before);
  CloseNextModal(true);
  PlotMatrixElements(nullptr);
  ASSERT_EQ(OpenPlotWindowCount(), before + 1);
  EXPECT_EQ(NewestPlotWindow()->GetCaption(), "First order matrix elements");
}

TEST_F(OpticsPlotWindowsTest, BeamSigmaPlotOfEitherBeam) {
  Doublet();
  SetupDocument.opticsBeam = beam_;
  PlotBeamSigmas(nullptr, 2);
  ASSERT_NE(NewestPlotWindow(), nullptr);
  EXPECT_EQ(NewestPlotWindow()->GetCaption(), "Beam Sigmas [#2]");
  PlotBeamSigmas(nullptr, 1);
  EXPECT_EQ(NewestPlotWindow()->GetCaption(), "Beam Sigmas [#1]");
}

}  // namespace
