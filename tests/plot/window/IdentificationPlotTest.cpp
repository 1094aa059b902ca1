// The identification plots without the window: Z from the energy loss, the widths of A-kQ, the
// detector search and its checks, the axis ranges, and the points of RF bunches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/Celement.h"
#include "plot/window/IdentPlotWindow.h"
#include "plot/window/IdentificationPlot.h"
#include "separator/BlockCompound.h"
#include "separator/BlockFactory.h"
#include "separator/BlockTypes.h"
#include "settings/IdentPlotSettings.h"
#include "tests/separator/LineTestSupport.h"
#include "transport/records/CalcList.h"
#include "transport/records/Ccalc.h"

namespace {

TEST(ZFromEnergyLoss, BoundsOfVelocityAndEnergyLoss) {
  const double K = 3.0;
  // Velocities above 0.99999 are held at that value, and an energy loss of 0 is treated as 1e-5,
  // so Z stays above 0.
  EXPECT_DOUBLE_EQ(ZFromEnergyLoss(1.2, 50, K), ZFromEnergyLoss(0.99999, 50, K));
  EXPECT_DOUBLE_EQ(ZFromEnergyLoss(0.5, 0, K), ZFromEnergyLoss(0.5, 1e-5, K));
  EXPECT_GT(ZFromEnergyLoss(0.5, 0, K), 0);
}

TEST(ZFromEnergyLoss, FactorGivesTheNuclidesZBack) {
  const Celement tin(50, 82);
  const double K = EnergyLossZFactor(tin, 0.4, 120.0);
  EXPECT_NEAR(ZFromEnergyLoss(0.4, 120.0, K), 50.0, 1e-9);
  // Z scales with the root of the energy loss (Bethe: dE ~ Z^2).
  EXPECT_NEAR(ZFromEnergyLoss(0.4, 4 * 120.0, K), 100.0, 1e-9);
  // The factor has no such bounds: at beta 1 or without an energy loss there is nothing to
  // calibrate on, and it is 0.
  EXPECT_EQ(EnergyLossZFactor(tin, 1.0, 120.0), 0.0);
  EXPECT_EQ(EnergyLossZFactor(tin, 0.4, 0.0), 0.0);
}

TEST(MassMinusChargeWidth, NeedsPositiveEnergyAndMassOverCharge) {
  // -777 stands for "no value". It is returned for an energy of 0, and an A/Q that is itself -777
  // passes it on.
  EXPECT_EQ(MassMinusChargeWidth(0, 1, 2.5, 0.01, 30, 2), -777);
  EXPECT_EQ(MassMinusChargeWidth(500, 1, -777, 0.01, 30, 3), -777);
  // sqrt((5/500)^2 + (2 * 0.01 / 2.5)^2) * sqrt(30)
  EXPECT_NEAR(MassMinusChargeWidth(500, 5, 2.5, 0.01, 30, 2), std::hypot(0.01, 0.008) * std::sqrt(30.0), 1e-12);
  // The root never narrows the width: with 0.2 in place of 30 the multiplier stays 1 instead of
  // falling to about 0.45.
  EXPECT_NEAR(MassMinusChargeWidth(500, 5, 2.5, 0.01, 0.2, 2), std::hypot(0.01, 0.008), 1e-12);
}

// Fixture for the detector search. A test writes detector names into the global settings, creates
// blocks, calls Map(), and only then runs FindIdentDetectors and CheckIdentDetectors on a set.
class IdentDetectors : public FreshLine {
 protected:
  // The settings are global, so they are reset both before and after each test; a detector name
  // left by one test would otherwise steer the search of the next.
  void SetUp() override {
    FreshLine::SetUp();
    ResetIdentPlotSettings();
  }
  void TearDown() override {
    ResetIdentPlotSettings();
    FreshLine::TearDown();
  }
  // Fills in only the two axis codes of the plot kind; the block pointers are left for
  // FindIdentDetectors.
  static DetectorSet SetOfKind(int kind) {
    DetectorSet set;
    set.xCode = IdentPlotKinds[static_cast<std::size_t>(kind)].x;
    set.yCode = IdentPlotKinds[static_cast<std::size_t>(kind)].y;
    return set;
  }
  static void Name(std::string& reference, const char* name) { reference = name; }
};

TEST_F(IdentDetectors, FaradayCupStandsForEveryDetectorAndGivesNoFlightPath) {
  // No material block is created in this test, so the name matches nothing and the search has to
  // fall back on the cup.
  Name(IdentPlotSettings.tofStart, "M1");
  BLOCK* cup = CreateBlock(kBlockFaradayCup, nullptr, nullptr);
  Map();
  DetectorSet set = SetOfKind(0);  // dE-TOF
  FindIdentDetectors(set);
  for (BLOCK* b : {set.energyLoss, set.energyLoss2, set.tke, set.x, set.x2, set.y, set.tofStart, set.tofStop})
    EXPECT_EQ(b, cup);
  bool changed = false;
  // Start and stop are the same block, so there is no flight path between them and the check ends
  // with this message.
  EXPECT_EQ(CheckIdentDetectors(set, changed), "The Path is equal to 0\n\r (for TOF)! Check for Faraday Cup");
}

TEST_F(IdentDetectors, DetectorsBehindTheFirstFaradayCupAreNeverFound) {
  BLOCK* cup = CreateBlock(kBlockFaradayCup, nullptr, nullptr);
  BLOCK* behind = CreateBlock(kBlockMaterial, nullptr, nullptr);
  Name(IdentPlotSettings.energyLossDetector, "M1");
  Map();
  // Proves that the wanted name does exist behind the cup. Without this, the test would also pass
  // if the name simply matched no block.
  ASSERT_EQ(behind->GetLabel(), "M1");
  DetectorSet set = SetOfKind(0);
  FindIdentDetectors(set);
  EXPECT_EQ(set.energyLoss, cup);
}

TEST_F(IdentDetectors, MissingTimeOfFlightStopsEveryKind) {
  CreateBlock(kBlockMaterial, nullptr, nullptr);  // M1, named X and Y below
  Name(IdentPlotSettings.xDetector, "M1");
  Name(IdentPlotSettings.yDetector, "M1");
  // Neither M5 nor M6 exists. The X and Y names are valid, so the time of flight is what fails,
  // even for plots that do not show it.
  Name(IdentPlotSettings.tofStart, "M5");
  Name(IdentPlotSettings.tofStop, "M6");
  Map();
  for (int kind = 0; kind < kIdentPlotKinds; ++kind) {
    DetectorSet set = SetOfKind(kind);
    FindIdentDetectors(set);
    bool changed = false;
    EXPECT_EQ(CheckIdentDetectors(set, changed), "TOF settings") << IdentPlotKinds[static_cast<std::size_t>(kind)].title;
  }
}

TEST_F(IdentDetectors, LastMissingDetectorIsNamed) {
  CreateBlock(kBlockMaterial, nullptr, nullptr);  // M1: TOF start
  CreateBlock(kBlockMaterial, nullptr, nullptr);  // M2: TOF stop
  // The time-of-flight pair must be found, or the check would answer "TOF settings" before naming
  // any detector.
  Name(IdentPlotSettings.tofStart, "M1");
  Name(IdentPlotSettings.tofStop, "M2");
  for (std::string* r : {&IdentPlotSettings.energyLossDetector, &IdentPlotSettings.energyLossDetector2,
                         &IdentPlotSettings.tkeDetector, &IdentPlotSettings.xDetector,
                         &IdentPlotSettings.xDetector2, &IdentPlotSettings.yDetector})
    Name(*r, "M9");
  Map();
  // kind is an index into IdentPlotKinds, chosen so that the plot needs the detector named beside
  // it; M9 names no block.
  const struct {
    int kind;
    const char* missing;
  } cases[] = {{0, "dE-detector"}, {3, "dE2-detector"}, {2, "TKE(Range)-detector"},
               {15, "X-detector"}, {11, "X2-detector"}, {10, "Y-detector"}};
  for (const auto& c : cases) {
    DetectorSet set = SetOfKind(c.kind);
    FindIdentDetectors(set);
    bool changed = false;
    EXPECT_EQ(CheckIdentDetectors(set, changed), c.missing) << c.kind;
  }
}

TEST_F(IdentDetectors, EnergyLossDetectorWithoutThicknessGetsOneHundredMicron) {
  BLOCK* m1 = CreateBlock(kBlockMaterial, nullptr, nullptr);
  Name(IdentPlotSettings.energyLossDetector, "M1");
  Name(IdentPlotSettings.tofStart, "M1");
  Name(IdentPlotSettings.tofStop, "M1");  // no flight path
  Map();
  // A reference to the block's own material, so the thickness set by the check can be read back
  // through it below.
  auto& material = dynamic_cast<BLOCK_Compound*>(m1)->GetMaterial();
  material.SetThicknessInUnit(0, 0);
  DetectorSet set = SetOfKind(0);
  FindIdentDetectors(set);
  bool changed = false;
  EXPECT_EQ(CheckIdentDetectors(set, changed), "The Path is equal to 0\n\r (for TOF)! Check for Faraday Cup");
  // The flag is set although the check also returned an error, so a caller has to look at it
  // whatever the message says.
  EXPECT_TRUE(changed);
  EXPECT_NEAR(material.GetThicknessInUnit(0), 100.0, 1e-9);
}

TEST_F(IdentDetectors, RfBunchesMultiplyThePoints) {
  for (int z : {50, 51, 52}) CalcList.Append(Ccalc(z, 82));
  // The RF settings must be in place before the plots are built, since the point count is read
  // straight after construction: 3 records * 4 bunches = 12 points.
  IdentPlotSettings.acquisitionStart = 1;
  IdentPlotSettings.hfDivider = 4;
  TGraph2 tof(nullptr, 0, 3);  // dE-TOF
  EXPECT_EQ(tof.recordCount, 3);
  EXPECT_EQ(tof.pointCount, 12);
  TGraph2 positions(nullptr, 10, 3);  // X-Y shows no time of flight
  EXPECT_EQ(positions.pointCount, 3);
  // The last constructor argument limits the records: 2 of the 3 in the list are used, giving 2 *
  // 4 = 8 points.
  TGraph2 fewer(nullptr, 0, 2);
  EXPECT_EQ(fewer.pointCount, 8);
  // The list is global, so the three records must not outlive the test. The checks above are
  // EXPECTs, which let a failing test still reach this line.
  CalcList.Clear();
}

TEST(IdentRanges, OnlyPointsAboveTheThresholdWidenTheRanges) {
  DetectorSet set;
  set.xCode = kIdentTimeOfFlight;
  set.yCode = kIdentEnergyLoss;
  IdentPoints points;
  points.count = 2;
  for (int q = 0; q < kIdentQuantities; ++q) {
    points.value[q] = {100.0, 300.0};
    points.sigma[q] = {1.0, 2.0};
  }
  // The second point's weight of 1e-30 lies below the threshold of 1e-20, so its value of 300 must
  // not count.
  ComputeIdentRanges(set, points, {1.0, 1e-30}, 1e-20);
  // The time axis reaches one sigma past the point, 100 + 1, while the energy-loss axis below
  // reaches two, 100 + 2.
  EXPECT_DOUBLE_EQ(points.max[kIdentTimeOfFlight], 101.0);
  EXPECT_DOUBLE_EQ(points.min[kIdentTimeOfFlight], 99.0);
  EXPECT_DOUBLE_EQ(points.max[kIdentEnergyLoss], 102.0);
  EXPECT_DOUBLE_EQ(points.min[kIdentEnergyLoss], 98.0);

  // With no point above the threshold, the ranges of the first call are discarded and the starting
  // values remain. The minimum then lies above the maximum, which code reading the ranges has to
  // expect.
  ComputeIdentRanges(set, points, {1e-30, 1e-30}, 1e-20);
  EXPECT_DOUBLE_EQ(points.max[kIdentEnergyLoss], 0.0);
  EXPECT_DOUBLE_EQ(points.min[kIdentEnergyLoss], 1e10);
  // X can be negative, so its maximum starts from -1e10 and not from 0 as for the energy loss.
  EXPECT_DOUBLE_EQ(points.max[kIdentX], -1e10);
}

// 42S16+ has A - 3Q = -6 and A - 2Q = +10: each axis spans its values' two sigmas either side,
// wherever the values lie (an axis that ended at 0 put -6 against its far end).
TEST(IdentRanges, MassMinusChargeAxesCoverNegativeValues) {
  const struct {
    int code;
    double value;
  } rows[] = {{kIdentAMinus3Q, -6.0}, {kIdentAMinus2Q, 10.0}};
  for (const auto& row : rows) {
    DetectorSet set;
    set.xCode = row.code;
    set.yCode = kIdentZ;
    IdentPoints points;
    points.count = 1;
    for (int q = 0; q < kIdentQuantities; ++q) {
      points.value[q] = {q == kIdentZ ? 16.0 : row.value};
      points.sigma[q] = {0.05};
    }
    ComputeIdentRanges(set, points, {1.0}, 1e-20);
    // Two sigmas are 2 * 0.05 = 0.1, so the axes run from -6.1 to -5.9 and from 9.9 to 10.1.
    EXPECT_DOUBLE_EQ(points.min[row.code], row.value - 0.1) << row.code;
    EXPECT_DOUBLE_EQ(points.max[row.code], row.value + 0.1) << row.code;
  }
}

}  // namespace
