// The rate of a result record up to a block, the rate stopped in a block and the yield gate of
// the distribution plots, on the short line with a material layer, a dipole and a detector.

#include <gtest/gtest.h>

#include "separator/BlockFit.h"
#include "settings/IdentPlotSettings.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/Rates.h"

namespace {

class RatesTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    degrader_ = Material(50.0, true);
    dipole_ = Dipole();
    detector_ = Material(200.0);
    Finish();
    ResetIdentPlotSettings();
  }

  static double Pps() { return GlobalProjectile.GetIntensity(kIntensityPps); }
  static double TargetAndStripper(double sigmaTarget, double sigmaStripper) {
    return BlockLine.target->GetAtomsPerMillibarn() * sigmaTarget +
           BlockLine.stripper->GetAtomsPerMillibarn() * sigmaStripper;
  }
  static Ccalc WithCrossSections(int Z, int N, int mechanism, double target, double stripper) {
    Ccalc record = Nucleus(Z, N, target);
    record.SetReactionMechanism(mechanism);
    record.SetResult(kColumnCrossSectionStripper, stripper);
    return record;
  }
  static void SetColumn(Ccalc& record, const BLOCK* b, int offset, double value) {
    record.SetResult(b->GetFirstColumn() + offset, value);
  }

  BLOCK_M* degrader_ = nullptr;
  BLOCK* dipole_ = nullptr;
  BLOCK_M* detector_ = nullptr;
};

TEST_F(RatesTest, IndexOutsideTheListReadsTheScratchRecord) {
  CalcList.Append(WithCrossSections(16, 18, 0, 1.0, 0.0));
  ScratchCalc = WithCrossSections(16, 18, 0, 3.0, 0.0);
  const double scratch = Pps() * TargetAndStripper(3.0, 0.0);
  EXPECT_DOUBLE_EQ(RateUpToBlock(dipole_, -1, false), scratch);
  EXPECT_DOUBLE_EQ(RateUpToBlock(dipole_, 1, false), scratch);
  EXPECT_DOUBLE_EQ(RateUpToBlock(dipole_, 0, false), Pps() * TargetAndStripper(1.0, 0.0));
}

TEST_F(RatesTest, ProductionFactorFollowsMechanismAndSettings) {
  struct Case {
    const char* what;
    int settingsMechanism;
    Ccalc record;
    double factor;
  };
  const int Z = GlobalProjectile.GetZ();
  const int N = GlobalProjectile.GetN();
  const Case cases[] = {
      {"target and stripper", 0, WithCrossSections(16, 18, 0, 2.0, 5.0), TargetAndStripper(2.0, 5.0)},
      {"projectile by mechanism 0 is the beam", 0, WithCrossSections(Z, N, 0, 2.0, 5.0), 1.0},
      {"projectile by another mechanism", 1, WithCrossSections(Z, N, 1, 2.0, 5.0),
       TargetAndStripper(2.0, 5.0)},
      {"ISOL settings: sigma of the target alone", 8, WithCrossSections(16, 18, 8, 2.0, 5.0), 2.0},
      {"secondary target 0 exists", 0, WithCrossSections(16, 18, 9, 2.0, 5.0),
       degrader_->GetAtomsPerMillibarn() * 2.0},
      {"secondary target 1 is gone: falls back", 0, WithCrossSections(16, 18, 10, 2.0, 5.0),
       TargetAndStripper(2.0, 5.0)},
  };
  for (const Case& c : cases) {
    MechanismOptions.reaction = c.settingsMechanism;
    ScratchCalc = c.record;
    EXPECT_DOUBLE_EQ(RateUpToBlock(BlockLine.first, -1, false), Pps() * c.factor) << c.what;
  }
}

TEST_F(RatesTest, TransmissionsMultiplyUpToTheBlock) {
  Ccalc record = WithCrossSections(16, 18, 0, 2.0, 0.0);
  SetColumn(record, BlockLine.target, kColumnBlockTransmission, 0.5);
  SetColumn(record, degrader_, kColumnBlockTransmission, 0.25);
  SetColumn(record, dipole_, kColumnBlockTransmission, 0.0);
  ScratchCalc = record;
  const double produced = Pps() * TargetAndStripper(2.0, 0.0);
  EXPECT_DOUBLE_EQ(RateUpToBlock(BlockLine.first, -1, false), produced);
  EXPECT_DOUBLE_EQ(RateUpToBlock(BlockLine.first, -1, true), produced * 0.5);
  EXPECT_DOUBLE_EQ(RateUpToBlock(dipole_, -1, false), produced * 0.5 * 0.25);
  EXPECT_EQ(RateUpToBlock(dipole_, -1, true), 0.0);
  EXPECT_EQ(RateUpToBlock(detector_, -1, false), 0.0) << "nothing passes a closed block";
}

TEST_F(RatesTest, DisabledBlockGivesTheRateBehindTheLine) {
  Ccalc record = WithCrossSections(16, 18, 0, 2.0, 0.0);
  SetColumn(record, degrader_, kColumnBlockTransmission, 0.5);
  SetColumn(record, detector_, kColumnBlockTransmission, 0.25);
  ScratchCalc = record;
  dipole_->SetAvailable(false);
  EXPECT_DOUBLE_EQ(RateUpToBlock(dipole_, -1, false),
                   Pps() * TargetAndStripper(2.0, 0.0) * 0.5 * 0.25);
}

TEST_F(RatesTest, StoppedRateTakesUnreactedAndStoppedShares) {
  Ccalc record = WithCrossSections(16, 18, 0, 2.0, 0.0);
  SetColumn(record, degrader_, kColumnBlockTransmission, 0.5);
  SetColumn(record, detector_, kColumnBlockTransmission, 0.1);
  SetColumn(record, detector_, kColumnUnreacted, 0.8);
  SetColumn(record, detector_, kColumnUnstopped, 0.25);
  ScratchCalc = record;
  EXPECT_DOUBLE_EQ(RateStoppedInBlock(detector_, -1),
                   RateUpToBlock(detector_, -1, false) * 0.8 * 0.75);
}

TEST_F(RatesTest, YieldGateCountsAvailableNonFitBlocksBehindTheStripper) {
  // Behind the stripper: degrader (0), fit block (skipped), dipole (1), detector (2).
  new BLOCK_Fit(nullptr, degrader_);
  Finish();
  struct Case {
    const char* what;
    int use;
    const char* word;
    BLOCK* plotted;
    BLOCK* gate;
  };
  const Case cases[] = {
      {"gate off", 0, "A2", BlockLine.stripper, nullptr},
      {"detector gates the stripper", 1, "A2", BlockLine.stripper, detector_},
      {"lower-case letter", 1, "a1", degrader_, dipole_},
      {"other letter", 1, "D1", degrader_, nullptr},
      {"beyond the walk", 1, "A3", BlockLine.stripper, nullptr},
      {"gate is the plotted block", 1, "A1", dipole_, nullptr},
      {"gate before the plotted block", 1, "A0", dipole_, nullptr},
      {"no plotted block", 1, "A2", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    IdentPlotSettings.useCondition = c.use;
    IdentPlotSettings.conditionBlock = c.word;
    EXPECT_EQ(FindYieldGateBlock(c.plotted), c.gate) << c.what;
  }
  EXPECT_EQ(FirstYieldGateCandidate(), degrader_);
  EXPECT_EQ(NextYieldGateCandidate(degrader_), dipole_);
}

}  // namespace
