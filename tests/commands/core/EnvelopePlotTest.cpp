// The envelope plot of a nucleus transported through a short line: the records at each block,
// the positions shifted by 2 mm per earlier block, the panes.

#include <gtest/gtest.h>

#include <algorithm>

#include "commands/core/EnvelopePlot.h"
#include "separator/BlockDrawingType.h"
#include "separator/BlockWalk.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/RunState.h"

namespace {

class EnvelopePlotTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    Dipole(3.0);
    Drift()->SetLength(2.0, true);
    Dipole(3.0);
    Finish();
  }
};

TEST_F(EnvelopePlotTest, EachBlockIsShiftedByTwoMillimetresPerEarlierBlock) {
  Ccalc nucleus = Nucleus(18, 22, 1.0);
  const EnvelopeRecording envelopes = RecordEnvelopes(nucleus);
  EXPECT_FALSE(EnvelopeRun);
  const OpticsPlot plot = BuildEnvelopePlot(envelopes, "40Ar", false);
  EXPECT_EQ(plot.title, "Envelope for 40Ar");
  ASSERT_EQ(plot.panes.size(), 6u);
  EXPECT_EQ(plot.panes[2].subtitle, "x space");
  EXPECT_EQ(plot.panes[0].names, (std::vector<std::string>{"mean", "lower edge", "upper edge"}));
  // Stripper, dipole, drift, dipole: 8 points per curve.
  const distribution2& space = *plot.panes[2].curves[0];
  ASSERT_EQ(space.GetLastIndex(), 7);
  double D = 0;
  int c = 0;
  for (BLOCK* b = LineStripper(); b != nullptr; b = NextActiveBlock(b), ++c) {
    D += b->GetLength(false);
    EXPECT_NEAR(space.GetX(2 * c), D + 0.002 * c, 1e-12) << b->GetName();
    EXPECT_NEAR(space.GetX(2 * c + 1), D + 0.002 * c + 0.001, 1e-12);
  }
  // The momentum after the last dipole is recorded: its mean lies between the edges.
  const OpticsPlotPane& momentum = plot.panes[4];
  EXPECT_GT(momentum.curves[0]->GetValue(7), 0.0);
  EXPECT_LE(momentum.curves[1]->GetValue(7), momentum.curves[0]->GetValue(7));
  EXPECT_GE(momentum.curves[2]->GetValue(7), momentum.curves[0]->GetValue(7));
  EXPECT_EQ(plot.marks.size(), 4u);
}

}  // namespace

namespace {

TEST_F(EnvelopePlotTest, RotatedBlocksAreTurnedBackToTheLaboratory) {
  BLOCK_Rotate* rotation = Rotation();
  rotation->SetAngle(90.0);
  BLOCK_Drift* behind = Drift();
  behind->SetLength(1.0, true);
  Finish();
  ASSERT_EQ(behind->GetCumulativeRotation(), 90.0);
  Ccalc nucleus = Nucleus(18, 22, 1.0);
  const EnvelopeRecording envelopes = RecordEnvelopes(nucleus);
  const OpticsPlot following = BuildEnvelopePlot(envelopes, "40Ar", false);
  const OpticsPlot laboratory = BuildEnvelopePlot(envelopes, "40Ar", true);
  const int last = following.panes[2].curves[0]->GetLastIndex();
  // At 90 degrees the laboratory X is the rotated frame's Y.
  EXPECT_NEAR(laboratory.panes[2].curves[0]->GetValue(last), following.panes[3].curves[0]->GetValue(last), 1e-9);
  EXPECT_NEAR(laboratory.panes[0].curves[0]->GetValue(last), following.panes[1].curves[0]->GetValue(last), 1e-9);
}

// A drift that focuses (magnetic multipole, electric quadrupole) is marked as a lens, as in the
// other plots along the line; a plain drift keeps its own type.
TEST_F(EnvelopePlotTest, FocusingDriftsAreMarkedAsLenses) {
  struct Case {
    const char* name;
    int mode;
    int kind;
  };
  const Case cases[] = {{"multipole", kDriftMagneticMultipole, kBlockDrawnAsLens},
                        {"e-quadrupole", kDriftElectricQuadrupole, kBlockDrawnAsLens},
                        {"plain", kDriftStandard, static_cast<int>(kBlockDrift)}};
  for (const Case& c : cases) {
    BLOCK_Drift* drift = Drift();
    drift->SetName(c.name, true);
    drift->SetLength(0.5, true);
    drift->SetMode(c.mode);
  }
  Finish();
  Ccalc nucleus = Nucleus(18, 22, 1.0);
  const OpticsPlot plot = BuildEnvelopePlot(RecordEnvelopes(nucleus), "40Ar", false);
  for (const Case& c : cases) {
    const auto mark = std::find_if(plot.marks.begin(), plot.marks.end(),
                                   [&c](const OpticsPlotMark& m) { return m.name == c.name; });
    ASSERT_NE(mark, plot.marks.end()) << c.name;
    EXPECT_EQ(mark->kind, c.kind) << c.name;
  }
}

}  // namespace
