// The solenoid editor's rules: derived values, the geometry of its parts, the tuning list and
// groups, and the tuning plot.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockDrift.h"
#include "separator/BlockSolenoid.h"
#include "separator/TransportServices.h"
#include "separator/editing/SolenoidEditing.h"
#include "tests/separator/OpticsTestSupport.h"

namespace {

TEST(SolenoidEditing, DerivedValues) {
  o_solenoid model;
  model.CoilLength = 0.8;
  model.BfieldMax = 1.5;
  model.FirstHalf = 0.5;
  model.SecondHalf = 0.6;
  model.UpdateGeometry();
  const SolenoidDerivedValues v = DeriveSolenoidValues(model, 2.0);
  EXPECT_NEAR(v.V, 1.5 * 0.8 / M_PI, 1e-12);
  EXPECT_NEAR(v.VOverBrho, v.V / 2.0, 1e-12);
  EXPECT_DOUBLE_EQ(v.blockLength, 1.1);
  EXPECT_NEAR(v.MA, model.Current * model.MAconstant, 1e-12);
  EXPECT_DOUBLE_EQ(DeriveSolenoidValues(model, 0.0).VOverBrho, 0.0);
}

TEST(SolenoidEditing, GeometryOfTheParts) {
  o_solenoid model;
  model.CoilLength = 0.8;
  model.FirstHalf = model.SecondHalf = 0.3;
  EXPECT_FALSE(SolenoidGeometryConsistent(model));
  ApplyNonDriftGeometry(model);
  EXPECT_DOUBLE_EQ(model.FirstHalf, 0.4);
  EXPECT_DOUBLE_EQ(model.SecondHalf, 0.4);
  EXPECT_DOUBLE_EQ(model.GetLength(), 0.8);
  EXPECT_TRUE(SolenoidGeometryConsistent(model));
  model.SecondHalf = 0.39;
  EXPECT_FALSE(SolenoidGeometryConsistent(model));
}

TEST(SolenoidEditing, TuningListAndGroups) {
  const struct {
    int index;
    const char* text;
    int group, offset;
  } cases[] = {
      {0, "01. beam sigma: X", 0, 0},   {3, "04. beam sigma: P (Y')", 0, 3}, {5, "06. beam sigma: A (P&T)", 0, 5},
      {6, "07. beam ray: X", 1, 0},     {10, "11. beam ray: R (X&Y)", 1, 4}, {12, "13. matrix: X/X", 2, 0},
      {13, "14. matrix: X/T", 2, 1},    {16, "17. matrix: T/X", 2, 4},       {27, "28. matrix: P/P", 2, 15},
      // Parameters no list holds are taken as the nearest entry.
      {-1, "01. beam sigma: X", 0, 0},  {-2147483647, "01. beam sigma: X", 0, 0}, {28, "28. matrix: P/P", 2, 15},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TuningParameterText(c.index), c.text);
    EXPECT_EQ(FindTuningGroup(c.index).group, c.group) << c.index;
    EXPECT_EQ(FindTuningGroup(c.index).offset, c.offset) << c.index;
  }
  int entries = 0;
  for (const TuningGroup& g : kTuningGroups) {
    int curves = 0;
    for (int pane = 0; pane < g.panes; ++pane) curves += g.curvesPerPane[pane];
    EXPECT_EQ(g.first, entries) << g.name;
    EXPECT_EQ(curves, g.panes == 3 ? 7 : 16) << g.name;
    entries += g.entries;
  }
  EXPECT_EQ(entries, kTuningParameterCount);
}

TEST(SolenoidEditing, PlotFieldRange) {
  const struct {
    double B0, low, high;
  } cases[] = {{0.3, 0.1, 1.2}, {2.0, 0.4, 5.0}, {1.0, 0.2, 4.0}, {0.02, 0.1, 0.4}, {0.0, 0.1, 0.4}};
  for (const auto& c : cases) {
    const FieldRange r = SolenoidPlotFieldRange(c.B0);
    EXPECT_NEAR(r.low, c.low, 1e-12) << c.B0;
    EXPECT_NEAR(r.high, c.high, 1e-12) << c.B0;
  }
}

TEST(SolenoidEditing, MatrixPanesHoldFourElementsEach) {
  std::array<int, 4> count{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) ++count[static_cast<std::size_t>(MatrixElementPane(r, c))];
  EXPECT_EQ(count, (std::array<int, 4>{4, 4, 4, 4}));
  for (int d = 0; d < 4; ++d) EXPECT_EQ(MatrixElementPane(d, d), 0);
}

class SolenoidPlotTest : public FreshOpticsLine {
 protected:
  void SetUp() override {
    FreshOpticsLine::SetUp();
    TransportServices.settingFragmentBeamAt = [](const BLOCK*) -> std::optional<BeamAtBlock> {
      return BeamAtBlock{{0.0, 1.0, 0.0, 0.0}, {1.0, 2.0, 1.0, 2.0}, {30.0, 0.3}};
    };
    solenoid_ = new BLOCK_Sol("SOL", nullptr);
    drift_ = new BLOCK_Drift("D1", nullptr);
    drift_->SetLength(1.0, false);
    solenoid_->SetCalculateForBlock(drift_);
    solenoid_->UseGlobalMatrix = 0;
  }
  BLOCK_Sol* solenoid_ = nullptr;
  BLOCK_Drift* drift_ = nullptr;
};

TEST_F(SolenoidPlotTest, MatrixGroupSweepsTheFieldAndPutsItBack) {
  solenoid_->TuningParameter = 13;  // X/T
  solenoid_->Model().BfieldMax = 0.3;
  solenoid_->Model().UpdateGeometry();
  solenoid_->Model().Sstate = 1;  // the current drives
  const double current = solenoid_->Model().Current;
  int calls = 0;
  const SolenoidTuningPlot plot = BuildSolenoidTuningPlot(*solenoid_, [&](int) { return ++calls > 0; });
  EXPECT_EQ(calls, kSolenoidPlotIntervals + 1);
  EXPECT_DOUBLE_EQ(solenoid_->Model().Current, current);
  EXPECT_NEAR(solenoid_->Model().BfieldMax, 0.3, 1e-12);
  ASSERT_EQ(plot.panes.size(), 4u);
  EXPECT_NEAR(plot.xLow, 0.09, 1e-12);
  EXPECT_NEAR(plot.xHigh, 1.21, 1e-12);
  const SolenoidTuningPane& pane1 = plot.panes[1];
  ASSERT_EQ(pane1.curves.size(), 4u);
  EXPECT_EQ(pane1.names[0], "matr \"X/T\"    ");
  EXPECT_EQ(pane1.yTitle, "X/T [mm/mrad]");
  // The curve's last point is (x|x') behind the drift at 1.2 T; the second curve (x|y') is
  // shifted by 0.001.
  solenoid_->Model().Sstate = 0;
  solenoid_->Model().BfieldMax = 1.2;
  solenoid_->ComputeMatrixForIon(SettingFragment, 30.0, true, drift_);
  EXPECT_NEAR(pane1.curves[0]->GetValue(kSolenoidPlotIntervals), solenoid_->SecondMatrix()[0][1], 1e-9);
  EXPECT_NEAR(pane1.curves[1]->GetValue(kSolenoidPlotIntervals), solenoid_->SecondMatrix()[0][3] + 0.001, 1e-9);
  EXPECT_LT(pane1.yLow, pane1.yHigh);
  EXPECT_NE(plot.header[0].find("<Matrix coefficients>: \"14. matrix: X/T\""), std::string::npos);
  EXPECT_NE(plot.header[0].find("after the \"D1\" block"), std::string::npos);
}

TEST_F(SolenoidPlotTest, BeamGroupPanesAndAStop) {
  solenoid_->TuningParameter = 6 + 3;  // ray P
  int calls = 0;
  SolenoidTuningPlot plot = BuildSolenoidTuningPlot(*solenoid_, [&](int) { return ++calls < 10; });
  EXPECT_TRUE(plot.stopped);
  plot = BuildSolenoidTuningPlot(*solenoid_, [](int) { return true; });
  ASSERT_EQ(plot.panes.size(), 3u);
  EXPECT_EQ(plot.panes[0].curves.size(), 3u);
  EXPECT_EQ(plot.panes[1].names, (std::vector<std::string>{"10. beam ray: P (Y')"}));
  EXPECT_EQ(plot.panes[1].subtitle, "10. beam ray: P (Y')");
  EXPECT_EQ(plot.panes[1].yTitle, "mrad");
  EXPECT_EQ(plot.panes[0].yTitle, "mm");
  EXPECT_EQ(plot.panes[2].names[2], "12. beam ray: A (P&T)");
}

}  // namespace
