// The five-ray trace of a nuclide along the line.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockKicker.h"
#include "separator/BlockMaterial.h"
#include "separator/FlightTimes.h"
#include "separator/LineTrace.h"
#include "separator/PhysLine.h"
#include "separator/RFTiming.h"
#include "settings/DisplayOptions.h"
#include "tests/separator/LineTestSupport.h"

namespace {

// --- The rays ---

TEST(PhysLineTest, RaysStartOnTheAxisAtTheEdgeEnergies) {
  const Creglage ion(18, 22);
  const PhysLine line(ion, 2.0, 3.0, 100.0, 1.5);
  const double energies[5] = {98.5, 101.5, 95.5, 104.5, 0.0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(line.Ray(i).energy, energies[i]) << i;
    EXPECT_EQ(line.Ray(i).nuclide, &ion);
  }
  EXPECT_DOUBLE_EQ(line.Ray(4).x, 2.0);
  EXPECT_DOUBLE_EQ(line.Ray(2).y, -3e-10);
  EXPECT_DOUBLE_EQ(line.MeanEnergy(), 100.0);
  EXPECT_DOUBLE_EQ(line.RayEnergySpread(), 3.0 / 2.356);
  EXPECT_DOUBLE_EQ(line.TotalEnergySpread(), 3.0 / 2.356);
  EXPECT_DOUBLE_EQ(line.LowEnergy(), 100.0 - 3.0 / 2.356);
  EXPECT_NEAR(line.TotalXSize(), 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(line.MomentumSpread(), 0.0);
  // No energy falls below 0.
  PhysLine slow(ion, 0, 0, 1.0, 2.0);
  EXPECT_DOUBLE_EQ(slow.Ray(0).energy, 0.0);
  EXPECT_DOUBLE_EQ(slow.Ray(2).energy, 0.0);
}

TEST(PhysLineTest, MatrixMovesEachRayByItsMomentumDeviation) {
  const Creglage ion(18, 22);
  PhysLine line(ion, 1.0, 1.0, 100.0, 1.0);
  line.SetEnergies(100.0, 1.0);
  line.Ray(4).energy = 0.5;
  OPTICAL_MATRIX R;
  R[0][0] = -1.0;
  R[0][5] = 2.0;  // [mm/%]
  R[2][2] = 0.5;
  const double p0 = line.Momentum(100.0);
  line.ApplyMatrix(R, p0);
  for (int i = 0; i < 4; ++i) {
    const double delta = (line.Momentum(line.Ray(i).energy) - p0) / p0 * 100;
    EXPECT_NEAR(line.Ray(i).x, 2.0 * delta, 1e-9) << i;
  }
  const double spread = line.MomentumSpread() / p0 * 100;
  EXPECT_NEAR(line.Ray(4).x, std::hypot(1.0, 2.0 * spread), 1e-12);
  EXPECT_NEAR(line.Ray(4).y, 0.5, 1e-12);
  // The outer rays stay beyond the edge rays.
  EXPECT_LT(line.Ray(2).x, line.Ray(0).x);
  EXPECT_GT(line.Ray(3).x, line.Ray(1).x);
}

TEST(PhysLineTest, OuterRayOutOfPlaceReturnsToTheLineOfTheEdgeRays) {
  const Creglage ion(18, 22);
  PhysLine line(ion, 0, 0, 100.0, 1.0);
  line.Ray(0).x = -1.0;
  line.Ray(1).x = 1.0;
  line.Ray(2).x = 0.5;  // between the edge rays
  line.Ray(3).x = 3.0;
  line.RepairRayOrder();
  const double m0 = line.Momentum(99.0), m1 = line.Momentum(101.0), m2 = line.Momentum(97.0);
  EXPECT_NEAR(line.Ray(2).x, -1.0 + 2.0 * (m2 - m0) / (m1 - m0), 1e-12);
  EXPECT_TRUE(line.Ray(2).xCut);
  EXPECT_FALSE(line.Ray(3).xCut);
  EXPECT_DOUBLE_EQ(line.Ray(3).x, 3.0);
}

struct CutCase {
  const char* name;
  std::array<double, 4> p;  // rays 0..3
  double left, right;
  bool cut;
  std::array<double, 4> expected;  // new positions when they are fixed, else NaN
};
PRINT_CASE_AS_NAME(CutCase)

class CutPlaneTest : public testing::TestWithParam<CutCase> {};

TEST_P(CutPlaneTest, Positions) {
  const CutCase& c = GetParam();
  std::array<double, 4> p = c.p;
  std::array<double, 4> q = {0.0, 0.0, 0.0, 0.0};
  std::array<double, 4> m = {990.0, 1010.0, 970.0, 1030.0};
  EXPECT_EQ(CutPlane(p, q, m, {false, false}, c.left, c.right, 2.0), c.cut);
  for (int i = 0; i < 4; ++i) {
    if (!std::isnan(c.expected[i])) {
      EXPECT_NEAR(p[i], c.expected[i], 1e-12) << i;
    }
  }
}

constexpr double kAny = std::numeric_limits<double>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(
    Slits, CutPlaneTest,
    testing::Values(
        CutCase{"insideTheSlit", {-1, 1, -3, 3}, -10, 10, false, {-1, 1, -3, 3}},
        CutCase{"edgeRaysTogether", {2, 2, -3, 3}, -1, 1, false, {2, 2, -3, 3}},
        CutCase{"beyondTheUpperEdge", {21, 23, 20.5, 24}, -20, 20, true, {19.8, 20.2, 19.5, 20.5}},
        CutCase{"belowTheLowerEdgeMirrored",
                {-23, -21, -24, -20.5},
                -20,
                20,
                true,
                {-20.2, -19.8, -20.5, -19.5}},
        // A slit narrower than 1 mm counts as 1 mm wider.
        CutCase{"narrowSlitWidened", {5, 7, 4, 8}, 1, 1.2, true, {1.5, 1.9, 1.2, 2.2}}),
    CaseName());

TEST(CutPlaneTest, PartialCutKeepsTheRaysNearTheSlit) {
  std::array<double, 4> p = {-4, 4, -12, 12};
  std::array<double, 4> q = {1.0, 1.0, 1.0, 1.0};
  std::array<double, 4> m = {990.0, 1010.0, 970.0, 1030.0};
  ASSERT_TRUE(CutPlane(p, q, m, {false, false}, -2.0, 2.0, 2.0));
  for (double x : p) {
    EXPECT_GE(x, -3.0 - 1e-9);
    EXPECT_LE(x, 3.0 + 1e-9);
  }
  EXPECT_LT(p[2], p[0]);
  EXPECT_LT(p[0], p[1]);
  EXPECT_LT(p[1], p[3]);
  // Momentum follows the position along the old image; the other plane stays.
  EXPECT_LT(m[0], m[1]);
  EXPECT_GT(m[0], 970.0);
  EXPECT_LT(m[1], 1030.0);
  for (double y : q) EXPECT_NEAR(y, 1.0, 1e-9);
}

// --- The trace ---

class LineTraceTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetDisplayOptions();
  }
  void TearDown() override {
    ResetDisplayOptions();
    FreshLine::TearDown();
  }
  static BLOCK_Drift* Drift(double L) {
    auto* d = new BLOCK_Drift(nullptr, nullptr);
    d->SetLength(L, false);
    return d;
  }
  static void FillWithGarbage(TraceResults& r) {
    double* values = reinterpret_cast<double*>(&r);
    for (std::size_t i = 0; i < sizeof(TraceResults) / sizeof(double); ++i) values[i] = 12.5;
  }
  static void ExpectAllUntraced(const TraceResults& r) {
    const double* values = reinterpret_cast<const double*>(&r);
    for (std::size_t i = 0; i < sizeof(TraceResults) / sizeof(double); ++i) {
      EXPECT_EQ(values[i], kNotTraced) << "result " << i;
    }
  }

  const Creglage ion_{18, 22};
};

TEST_F(LineTraceTest, WithoutStartEnergiesNothingIsTraced) {
  Drift(1.0);
  LineTraceRequest request(ion_);
  request.blocks.energyAtBlock = LineStripper();
  FillWithGarbage(request.results);
  TraceAlongLine(request);  // negative energy and no transmission engine
  ExpectAllUntraced(request.results);
}

TEST_F(LineTraceTest, ResultsNotReachedAreNotComputedRatherThanStale) {
  BLOCK_Drift* d = Drift(1.0);
  LineTraceRequest request(ion_);
  request.energy = 50.0;
  request.energySpread = 0.1;
  request.blocks.xBlock1 = d;
  TraceAlongLine(request);
  EXPECT_NE(request.results.meanX1, kNotTraced);
  request.blocks.xBlock1 = nullptr;
  request.blocks.energyAtBlock = d;
  TraceAlongLine(request);
  EXPECT_EQ(request.results.meanX1, kNotTraced);
  EXPECT_EQ(request.results.xSize1, kNotTraced);
  EXPECT_DOUBLE_EQ(request.results.energy, 50.0);
}

TEST_F(LineTraceTest, AtZeroEnergyTimesAndVelocitiesAreNotComputed) {
  BLOCK_Drift* d = Drift(1.0);
  BLOCK_Drift* end = Drift(1.0);
  LineTraceRequest request(ion_);
  request.energy = 0.0;
  request.energySpread = 0.0;
  request.blocks.timeStartBlock = d;
  request.blocks.timeStopBlock = end;
  request.blocks.energyAtBlock = end;
  TraceAlongLine(request);
  const TraceResults& r = request.results;
  for (double v : {r.timeOfFlight, r.timeWidth, r.meanTime, r.halfTimeSpread, r.beta, r.betaSpread,
                   r.betaResolution, r.massOverCharge}) {
    EXPECT_EQ(v, kNotTraced);
  }
  EXPECT_DOUBLE_EQ(r.energy, 0.0);
}

TEST_F(LineTraceTest, TimeOfFlightIsTheSumOverTheOpticalBlocks) {
  Drift(1.5);
  Drift(2.5);
  BLOCK_Drift* stop = Drift(4.0);
  LineTraceRequest request(ion_);
  request.energy = 80.0;
  request.energySpread = 0.0;
  request.blocks.timeStartBlock = LineTarget();
  request.blocks.timeStopBlock = stop;
  TraceAlongLine(request);
  const double beta = BetaFromEnergy(80.0);
  const double expected = 4.0 / beta * 3.3356409519815;
  EXPECT_NEAR(request.results.timeOfFlight, expected, 1e-9);
  EXPECT_NEAR(request.results.meanTime, expected, 1e-9);
  EXPECT_NEAR(request.results.beta, beta, 1e-12);
  EXPECT_NEAR(request.results.massOverCharge, ion_.GetIonMass(18) / 18, 1e-12);
  // Target and stripper are no detectors: the resolution floor of 1 ps.
  EXPECT_DOUBLE_EQ(request.results.timeResolution, 0.001);
}

TEST_F(LineTraceTest, MatterChangesTheEnergyAndGivesTheLoss) {
  auto* detector = new BLOCK_M(kBlockMaterial, nullptr, 14, nullptr);
  detector->SetThicknessInUnit(100.0, kMgCm2AlongBeam);
  BLOCK_Drift* after = Drift(1.0);
  LineTraceRequest request(ion_);
  request.energy = 60.0;
  request.energySpread = 0.0;
  request.blocks.energyLossBlock1 = detector;
  request.blocks.energyBlock = detector;
  request.blocks.energyAtBlock = after;
  TraceAlongLine(request);
  const TraceResults& r = request.results;
  const double exit = EnergyAfterThickness(ion_, 60.0, detector->GetMaterial(), 100.0);
  const double M = ion_.GetBareIonMass();
  EXPECT_NEAR(r.energy, exit, 1e-9);
  EXPECT_NEAR(r.energyLoss1, M * (60.0 - exit), 1e-9);
  EXPECT_NEAR(r.totalEnergy, 60.0 * M, 1e-9);
  EXPECT_GT(r.energyLossWidth1, r.energyLossWidthWithoutRays1 - 1e-12);
  EXPECT_GT(r.cumulativeEnergyStraggling, 0.0);
  EXPECT_DOUBLE_EQ(r.cumulativeEnergyStraggling, r.lastEnergyStraggling);
  EXPECT_GT(r.lastSurvival, 0.9);
  EXPECT_LT(r.lastSurvival, 1.0);
  EXPECT_DOUBLE_EQ(r.cumulativeSurvival, r.lastSurvival);
  // The range in the detector's unit (mg/cm2 here) from the entrance energy.
  EXPECT_NEAR(r.range, RangeFromEnergy(ion_, 60.0, detector->GetMaterial()), 1e-9);
}

// A layer without thickness behind a thick one is passed without loss, straggling or reactions:
// its own figures are zero (survival 1), not those of the layer before it; the sums keep them.
TEST_F(LineTraceTest, EmptyLayerHasNoLossesOfItsOwn) {
  auto* thick = new BLOCK_M(kBlockMaterial, nullptr, 14, nullptr);
  thick->SetThicknessInUnit(100.0, kMgCm2AlongBeam);
  auto* empty = new BLOCK_M(kBlockMaterial, nullptr, 14, nullptr);
  empty->SetThicknessInUnit(0.0, kMgCm2AlongBeam);
  LineTraceRequest request(ion_);
  request.energy = 60.0;
  request.energySpread = 0.0;
  request.blocks.energyLossBlock1 = empty;
  request.blocks.energyAtBlock = empty;
  TraceAlongLine(request);
  const TraceResults& r = request.results;
  EXPECT_EQ(r.energyLoss1, 0.0);
  EXPECT_EQ(r.energyLossWidth1, 0.0);
  EXPECT_EQ(r.lastEnergyStraggling, 0.0);
  EXPECT_EQ(r.lastAngularStraggling, 0.0);
  EXPECT_EQ(r.lastSurvival, 1.0);
  EXPECT_GT(r.cumulativeEnergyStraggling, 0.0);
  EXPECT_LT(r.cumulativeSurvival, 1.0);
  EXPECT_NEAR(r.energy, EnergyAfterThickness(ion_, 60.0, thick->GetMaterial(), 100.0), 1e-9);
}

TEST_F(LineTraceTest, SectionsBeyondTheLastChargeKeepTheLastCharge) {
  for (int i = 0; i < 3; ++i) new BLOCK_D(kBlockDipole, nullptr, nullptr);
  BLOCK_Drift* end = Drift(1.0);
  MechanismOptions.sectionElectrons = {0, 2};
  Creglage ion(ion_);
  ion.SetChargesFromStrippers();
  LineTraceRequest request(ion);
  request.energy = 50.0;
  request.energySpread = 0.0;
  request.blocks.energyAtBlock = end;
  TraceAlongLine(request);
  EXPECT_NEAR(request.results.brho, BrhoFromEnergy(50.0, ion.GetIonMass(16), 16), 1e-9);
}

TEST_F(LineTraceTest, RFSeparatorShiftsTheRaysByItsDeflection) {
  Drift(3.0);
  auto* kicker = new BLOCK_Kicker(nullptr, nullptr);
  kicker->GetComponentY().slit.SetUse(false);
  kicker->SetVoltage(5.0);
  kicker->PhaseShift = 30.0;
  BLOCK_Drift* end = Drift(0.0);
  LineTraceRequest request(ion_);
  request.energy = 40.0;
  request.energySpread = 0.0;
  request.blocks.yBlock = end;
  TraceAlongLine(request);
  const double T = FlightTime(3.0, BetaFromEnergy(40.0));
  const double expected = kicker->DeflectionAtExit(ion_, 40.0, T, 0.0);
  ASSERT_GT(std::fabs(expected), 0.1);
  EXPECT_NEAR(request.results.meanY, expected, 1e-6 * std::fabs(expected));
}

TEST_F(LineTraceTest, StartEnergiesFromARunOfTheSettingFragment) {
  BLOCK_Drift* d = Drift(1.0);
  const Creglage before(SettingFragment);
  int runs = 0;
  TransportServices.transportSettingFragment = [&] {
    ++runs;
    EXPECT_TRUE(SettingFragment.IsSameNuclide(ion_));
    return 1000.0;
  };
  TransportServices.scratchEnergyAfterTarget = [] { return EnergyWithSpread{70.0, 0.5}; };
  LineTraceRequest request(ion_);
  request.blocks.energyAtBlock = d;
  TraceAlongLine(request);
  EXPECT_EQ(runs, 1);
  EXPECT_DOUBLE_EQ(request.results.energy, 70.0);
  EXPECT_NEAR(request.results.energySpread, 2 * 0.5 / 2.356, 1e-12);
  EXPECT_TRUE(SettingFragment.IsSameState(before));
  // A failed run traces nothing.
  TransportServices.transportSettingFragment = [] { return kNoProductionMomentum; };
  TraceAlongLine(request);
  EXPECT_EQ(request.results.energy, kNotTraced);
}

TEST_F(LineTraceTest, SecondaryProductTakesOverInItsProductionTarget) {
  Drift(2.0);
  auto* production = new BLOCK_M(kBlockMaterial, nullptr, 4, nullptr);
  production->SetThicknessInUnit(10.0, kMgCm2AlongBeam);
  production->SetProductionTarget(true);
  Drift(3.0);
  BLOCK_Drift* end = Drift(1.0);
  const Creglage product(17, 20);
  TransportServices.findSecondaryReaction =
      [&](int target, const Creglage& n) -> std::optional<SecondaryReactionEnergies> {
    if (target != 0 || !n.IsSameNuclide(product)) return std::nullopt;
    return SecondaryReactionEnergies{ion_, {90.0, 0.0}, {85.0, 0.0}};
  };
  LineTraceRequest request(product);
  request.reactionKind = 9;
  request.blocks.energyAtBlock = end;
  request.blocks.timeStartBlock = LineTarget();
  request.blocks.timeStopBlock = end;
  TraceAlongLine(request);
  EXPECT_DOUBLE_EQ(request.results.energy, 85.0);
  EXPECT_NEAR(request.results.massOverCharge, product.GetIonMass(17) / 17, 1e-12);
  // The fragment flies to the production target, the product from there on.
  EXPECT_NEAR(request.results.timeOfFlight,
              FlightTime(2.0, BetaFromEnergy(90.0)) + FlightTime(3.0, BetaFromEnergy(85.0)), 1e-9);
  // No record of the nuclide: nothing traced.
  LineTraceRequest other(ion_);
  other.reactionKind = 9;
  other.blocks.energyAtBlock = end;
  TraceAlongLine(other);
  EXPECT_EQ(other.results.energy, kNotTraced);
}

}  // namespace
