// The matrix-element and beam-sigma plots along the line as data: points, positions, hidden
// curves, titles in the chosen dimension, marks.

#include <gtest/gtest.h>

#include <cmath>

#include "commands/core/OpticsPlots.h"
#include "tests/commands/core/OpticsFitLine.h"

namespace {

using OpticsPlotsTest = OpticsFitTest;

std::vector<std::string> DrawnNames(const OpticsPlotPane& pane) {
  std::vector<std::string> names;
  for (std::size_t k = 0; k < pane.curves.size(); ++k)
    if (pane.weights[k] != kHiddenCurve) names.push_back(pane.names[k]);
  return names;
}

TEST_F(OpticsPlotsTest, LineWithoutOpticsHasOnlyTheStartingPoint) {
  for (const OpticsPlot& plot : {BuildMatrixElementsPlot({}), BuildBeamSigmaPlot(beam_, 1)}) {
    ASSERT_FALSE(plot.panes.empty());
    const distribution2& curve = *plot.panes[0].curves[0];
    EXPECT_EQ(curve.GetLastIndex(), 0);
    EXPECT_EQ(curve.GetX(0), 0.0);
  }
}

TEST_F(OpticsPlotsTest, DefaultChoicesShowTheGlobalDiagonalOfRR) {
  Doublet();
  const OpticsPlot plot = BuildMatrixElementsPlot({});
  ASSERT_EQ(plot.panes.size(), 6u);
  EXPECT_EQ(plot.panes[0].subtitle, "R/R");
  EXPECT_EQ(DrawnNames(plot.panes[0]), (std::vector<std::string>{"X/X  glob", "Y/Y  glob"}));
  EXPECT_EQ(plot.title, "First order matrix elements");
  // One point per optical block at its end; (x|x') of the fit block as the line holds it.
  const distribution2& xa = *plot.panes[2].curves[0];  // R/A: X/T glob
  ASSERT_EQ(plot.panes[2].names[0], "X/T  glob");
  ASSERT_EQ(xa.GetLastIndex(), 8);  // dipole, 3 drifts, 2 quadrupoles, 2 fit blocks
  EXPECT_DOUBLE_EQ(xa.GetValue(8), xx_->CumulativeMatrix()[0][1]);
  EXPECT_DOUBLE_EQ(xa.GetX(8), xa.GetX(7));  // the fit blocks have no length
  EXPECT_EQ(xa.GetValue(0), 0.0);
  EXPECT_EQ(plot.panes[0].curves[0]->GetValue(0), 1.0);
  const auto quadrupole = std::find_if(plot.marks.begin(), plot.marks.end(), [](const OpticsPlotMark& m) { return m.name == "Q1"; });
  ASSERT_NE(quadrupole, plot.marks.end());
  EXPECT_EQ(quadrupole->kind, 18);
}

TEST_F(OpticsPlotsTest, LengthRowAndCentimetreTitles) {
  Doublet();
  MatrixPlotChoices choices;
  choices.length = 1;
  choices.dimension = 1;
  choices.matrix = 2;
  const OpticsPlot plot = BuildMatrixElementsPlot(choices);
  ASSERT_EQ(plot.panes.size(), 9u);
  const char* titles[] = {"R/R",        "A/R (mrad/cm)", "R/A (cm/mrad)", "A/A",       "R/D (cm/%)",
                          "A/D (mrad/%)", "L/R ",          "L/A (cm/mrad)", "L/D (cm/%)"};
  for (int p = 0; p < 9; ++p) EXPECT_EQ(plot.panes[static_cast<std::size_t>(p)].yTitle, titles[p]);
  // (x|x') in cm/mrad is a tenth of the mm/mrad value.
  EXPECT_NEAR(plot.panes[2].curves[0]->GetValue(8), 0.1 * xx_->CumulativeMatrix()[0][1], 1e-12);
  EXPECT_EQ(DrawnNames(plot.panes[0]).size(), 4u);  // global and local of the diagonal
}

TEST_F(OpticsPlotsTest, BeamSigmasAreTheImageOfTheBeam) {
  Doublet();
  const OpticsPlot plot = BuildBeamSigmaPlot(beam_, 2);
  EXPECT_EQ(plot.title, "Beam Sigmas [#2]");
  EXPECT_EQ(plot.header2, "Optimization Beam Sigmas ase used [#2]");
  ASSERT_EQ(plot.panes.size(), 2u);
  EXPECT_EQ(plot.panes[0].names, (std::vector<std::string>{" X ", " Y ", " L "}));
  const distribution2& x = *plot.panes[0].curves[0];
  EXPECT_EQ(x.GetValue(0), beam_[0][0]);
  const OPTICAL_MATRIX& R = xx_->CumulativeMatrix();
  double sum = 0;
  for (int k = 0; k < 6; ++k) sum += std::pow(R[0][k] * beam_[k][0], 2);
  EXPECT_NEAR(x.GetValue(7), std::sqrt(sum), 1e-12);
  EXPECT_GE(plot.panes[0].yHigh, 1.3 * std::sqrt(sum) - 1e-12);
}

}  // namespace
