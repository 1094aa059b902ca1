#include "montecarlo/TraceParticle.h"

#include <string>

#include "distributions/distribution.h"
#include "montecarlo/MC_TransPlot.h"
#include "montecarlo/ParameterKinds.h"
#include "physics/Globals.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockKicker.h"
#include "separator/BlockMaterial.h"
#include "separator/SlitOne.h"
#include "tests/montecarlo/MonteCarloTestSupport.h"
#include "settings/DisplayOptions.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// A short line behind target and stripper: a drift with slits, a silicon detector and a
// second drift; the ions come from a rays file at the stripper.
class TraceParticleTest : public MonteCarloLine {
 protected:
  void SetUp() override {
    MonteCarloLine::SetUp();
    MonteCarloOptions.reactionLosses = 0;
    MonteCarloOptions.detectorResolution = 0;
    drift_ = new TestOpticBlock(kBlockDrift);
    drift_->SetLength(1.0, true);
    drift_->OwnMatrix()[0][1] = 1.0;
    for (int plane : {0, 1}) {
      drift_->GetComponent(plane).slit.SetUse(true);
      drift_->GetComponent(plane).slit.SetInterval(-10, 10, false, 0);
    }
    drift_->GetSlits().SlitsShape = kShapeSlits;
    detector_ = new BLOCK_M(kBlockMaterial, "Si", 14, nullptr);
    detector_->SetThicknessInUnit(100, kMgCm2AlongBeam);
    for (int plane : {0, 1}) detector_->GetComponent(plane).slit.SetUse(false);
    end_ = new TestOpticBlock(kBlockDrift);
    end_->SetLength(1.0, true);
    for (int plane : {0, 1}) end_->GetComponent(plane).slit.SetUse(false);
    for (TestOpticBlock* b : {drift_, end_}) b->SetOwnMomentum(1000.0);
    ResetLossCounters();
  }

  // A record reading the rays of the text, X and Y of the given kinds at the given blocks.
  std::unique_ptr<MC_TransPlot> Record(const std::string& rays, int xKind, BLOCK* xBlock, int yKind,
                                       BLOCK* yBlock) {
    TransPlot_component x;
    TransPlot_component y;
    InitTransPlotComponent(x, xKind, xBlock, LineStripper(), xBlock);
    InitTransPlotComponent(y, yKind, yBlock, LineStripper(), yBlock);
    auto record = std::make_unique<MC_TransPlot>(Ccalc(18, 18), 0, x, y, nullptr, false, true);
    record->outsideRaysPath = folder_.WriteFile("rays.inrays", rays).string();
    EXPECT_EQ(record->InitIsotope(), kInitOutsideRaysOpened);
    return record;
  }

  TemporaryFolder folder_;
  TestOpticBlock* drift_ = nullptr;
  BLOCK_M* detector_ = nullptr;
  TestOpticBlock* end_ = nullptr;
};

TEST_F(TraceParticleTest, ARecordThatIsNotReadyWritesZeros) {
  auto record = MakeRecord(18, 18, 100);
  double x = 5, y = 5;
  EXPECT_EQ(TraceParticle(*record, x, y), kTraceNotReady);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
}

TEST_F(TraceParticleTest, EnergyAgainstEnergyLiesOnTheDiagonal) {
  auto r = Record("18 18 18 0 1 0 1 0 1 0 1 100 2\n", kKindEnergy, end_, kKindEnergy, end_);
  for (int i = 0; i < 200; ++i) {
    double x = 0, y = 0;
    ASSERT_EQ(TraceParticle(*r, x, y), kTracePassed);
    EXPECT_EQ(x, y);
    EXPECT_GT(x, 0.0);
    EXPECT_LT(x, 100.0 + 6 * 2);
  }
  // Every block counts as entered what passed the block before it.
  BLOCK* before = LineStripper();
  for (BLOCK* b : {static_cast<BLOCK*>(drift_), static_cast<BLOCK*>(detector_), static_cast<BLOCK*>(end_)}) {
    EXPECT_EQ(b->GetLossCounters().Entered(0), before->GetLossCounters().Entered(1)) << b->GetName();
    before = b;
  }
  EXPECT_EQ(end_->GetLossCounters().Entered(1), 200);
}

TEST_F(TraceParticleTest, LossesAreBookedInTheirBlockWithTheirReason) {
  // x = 50 mm lies outside the +-10 mm slits of the first drift.
  auto r = Record("18 18 18 50 0 0 0 0 0 0 0 100 0\n", kKindX, end_, kKindY, end_);
  double x = 0, y = 0;
  EXPECT_EQ(TraceParticle(*r, x, y), kTraceSlits);
  EXPECT_EQ(drift_->GetLossCounters().Lost(4), 1);
  EXPECT_EQ(drift_->GetLossCounters().Lost(1), 1);
  EXPECT_EQ(detector_->GetLossCounters().Entered(0), 0);
  EXPECT_EQ(r->LastBlockReached(), drift_);
  EXPECT_EQ(end_->GetExitRay().x, kNoRayValue);  // not reached: no exit ray
  // An ion that stops in a block that no quantity measures is lost there with -23 (reason 6).
  detector_->SetThicknessInUnit(1e5, kMgCm2AlongBeam);
  auto slow = Record("18 18 18 0 0 0 0 0 0 0 0 20 0\n", kKindX, end_, kKindY, end_);
  EXPECT_EQ(TraceParticle(*slow, x, y), kTraceMatter);
  EXPECT_EQ(detector_->GetLossCounters().Lost(6), 1);
  // In the block of its energy-loss quantity it counts, with its whole energy.
  auto stopped = Record("18 18 18 0 0 0 0 0 0 0 0 20 0\n", kKindEnergyLoss, detector_, kKindEnergyLoss, detector_);
  EXPECT_EQ(TraceParticle(*stopped, x, y), kTracePassed);
  EXPECT_NEAR(x, 20.0 * stopped->nucleus.GetBareIonMass(), 1e-6);
}

TEST_F(TraceParticleTest, GatesCutOnlyWhereTheValueExists) {
  const std::string ray = "18 18 18 1 0 0 0 0 0 0 0 100 0\n";
  // Gate 2 of mode "AND" on x at the stripper, far from the ray: cut with -122.
  InitMCPlotParameter(MCGates[2]);
  MCGates[2].set = 1;
  MCGates[2].mode = kGateAnd;
  MCGates[2].min = 20;
  MCGates[2].max = 30;
  auto cut = Record(ray, kKindX, end_, kKindY, end_);
  double x = 0, y = 0;
  EXPECT_EQ(TraceParticle(*cut, x, y), -122);
  EXPECT_EQ(BlockLine.target->GetGateCounters(2).Lost(2), 1);
  EXPECT_EQ(cut->LastBlockReached(), nullptr);
  // The same gate on a block the ion never reaches (a disabled one): -777, no cut. Mode "NOT"
  // around the ray at the stripper cuts with -132.
  auto* off = new TestOpticBlock(kBlockDrift);
  off->SetAvailable(false);
  MCGates[2].parameter.block = off;
  auto kept = Record(ray, kKindX, end_, kKindY, end_);
  EXPECT_EQ(TraceParticle(*kept, x, y), kTracePassed);
  MCGates[2].parameter.block = LineStripper();
  MCGates[2].mode = kGateNot;
  MCGates[2].min = 0;
  MCGates[2].max = 2;
  auto inside = Record(ray, kKindX, end_, kKindY, end_);
  EXPECT_EQ(TraceParticle(*inside, x, y), -132);
}

// The beam itself is traced without a reaction and with the beam flag; a fragment of a
// mechanism without a Monte Carlo birth (ISOL) is not ready.
TEST_F(TraceParticleTest, TheBeamItselfIsTracedAndAFragmentWithoutABirthIsNotReady) {
  GlobalProjectile.SetNuclide(18, 18, 18);
  GlobalProjectile.SetEnergy(100.0);
  BlockLine.target->SetThicknessInUnit(100.0, kMgCm2AlongBeam);
  TransPlot_component x;
  InitTransPlotComponent(x, kKindEnergy, end_, LineStripper(), end_);
  MC_TransPlot beam(Ccalc(18, 18), 0, x, x, nullptr, false, false);
  ASSERT_EQ(beam.InitIsotope(), kInitBeamItself);
  EXPECT_TRUE(beam.beamFlag);
  double e1 = 0, e2 = 0;
  ASSERT_EQ(TraceParticle(beam, e1, e2), kTracePassed);
  EXPECT_LT(e1, 100.0);
  EXPECT_GT(e1, 80.0);  // target, stripper and the silicon detector
  EXPECT_EQ(LineTarget()->GetLossCounters().Entered(1), 1);
  MC_TransPlot fragment(Ccalc(16, 18), 8, x, x, nullptr, false, false);
  EXPECT_EQ(fragment.InitIsotope(), kInitReady);
  EXPECT_EQ(TraceParticle(fragment, e1, e2), kTraceNotReady);
}

// The energy-deposition profile of an ion that stops in the block: never negative, nothing
// behind the stopping point, and the whole entry energy deposited.
TEST_F(TraceParticleTest, AnIonStoppingInTheDepositionBlockDepositsItsWholeEnergy) {
  detector_->SetThicknessInUnit(1e4, kMgCm2AlongBeam);
  auto r = Record("18 18 18 0 0 0 0 0 0 0 0 50 0\n", kKindDepth, detector_, kKindX, detector_);
  double x = 0, y = 0;
  ASSERT_EQ(TraceParticle(*r, x, y), kTracePassed);
  const distribution& deposit = *r->DepthProfile(0);
  double total = 0.0;
  int last = 0;
  for (int i = 0; i <= deposit.GetLastIndex(); ++i) {
    ASSERT_GE(deposit.GetValue(i), 0.0) << i;
    total += deposit.GetValue(i) * deposit.GetBinWidth();
    if (deposit.GetValue(i) > 0.0) last = i;
  }
  EXPECT_LT(last, deposit.GetLastIndex());  // the ion stopped inside
  EXPECT_NEAR(total, 50.0 * r->nucleus.GetBareIonMass(), 1e-6 * total);
}

// The RF blocks act by the ion's arrival time in the RF frame: its time of flight at the
// entrance plus the time-of-flight delay of the plot options. The kicker displaces the ion in
// its deflection plane, the buncher sets its energy and its time at the exit.
class RFBlockTrace : public MonteCarloLine {
 protected:
  void TearDown() override {
    ResetDisplayOptions();
    MonteCarloLine::TearDown();
  }
  // A record of 36Ar at 100 MeV/u reaching the stripper at 5 ns; X and Y are x and y at block.
  std::unique_ptr<MC_TransPlot> Record(BLOCK* block) {
    TransPlot_component x;
    TransPlot_component y;
    InitTransPlotComponent(x, kKindX, block, LineStripper(), block);
    InitTransPlotComponent(y, kKindY, block, LineStripper(), block);
    auto record = std::make_unique<MC_TransPlot>(Ccalc(18, 18), 0, x, y, nullptr, false, true);
    const std::string ray = "18 18 18 0 0 0 0 0 0 0 0 100 0 5 0\n";
    record->outsideRaysPath = folder_.WriteFile("rays.inrays", ray).string();
    EXPECT_EQ(record->InitIsotope(), kInitOutsideRaysOpened);
    return record;
  }
  TemporaryFolder folder_;
};

TEST_F(RFBlockTrace, TheKickerDisplacesByItsDeflectionAtTheArrivalTime) {
  auto* kicker = new BLOCK_Kicker(nullptr, nullptr);
  kicker->GetComponentY().slit.SetUse(false);
  std::array<double, 2> kicks{};
  for (int i = 0; i < 2; ++i) {
    DisplayOptions.rfTimeOffset = 7.0 * i;  // [ns]
    auto r = Record(kicker);
    double x = 0, y = 0;
    ASSERT_EQ(TraceParticle(*r, x, y), kTracePassed);
    const double expected = kicker->DeflectionAtExit(r->nucleus, 100.0, 5.0 + 7.0 * i, 0.0);
    EXPECT_NEAR(y, expected, 1e-9 + 1e-9 * std::fabs(expected)) << i;
    EXPECT_NEAR(x, 0.0, 1e-9);
    kicks[static_cast<std::size_t>(i)] = y;
  }
  EXPECT_GT(std::fabs(kicks[1] - kicks[0]), 1e-3);
}

TEST_F(RFBlockTrace, TheBuncherSetsTheEnergyAndTimeOfItsGap) {
  auto* buncher = new BLOCK_Buncher(nullptr, nullptr);
  DisplayOptions.rfTimeOffset = 3.0;
  auto r = Record(buncher);
  double x = 0, y = 0;
  ASSERT_EQ(TraceParticle(*r, x, y), kTracePassed);
  const double E = buncher->EnergyAfterGap(r->nucleus, 100.0, 8.0);
  EXPECT_GT(std::fabs(E - 100.0), 1e-3);
  EXPECT_NEAR(r->E, E, 1e-12);
  EXPECT_NEAR(r->timeOfFlight, buncher->GetTime() - 3.0, 1e-9);
  EXPECT_NEAR(r->velocity.Length(), BetaFromEnergy(E) * kSpeedOfLightMPerNs, 1e-12);
}

}  // namespace
