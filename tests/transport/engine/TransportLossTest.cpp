// Why a rate calculation kept no result: the block where the nucleus was lost (with the momenta
// it accepts and those computed before it, when they do not meet), a rate below the threshold,
// a cross section too small to transport.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "models/CSfile.h"
#include "models/NuclideCodeTables.h"
#include "physics/Kinematics.h"
#include "separator/LineAcceptance.h"
#include "separator/LineOptics.h"
#include "tests/support/ParamCases.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/CalcListOperations.h"
#include "transport/NucleusTransmission.h"
#include "transport/TransportLoss.h"

namespace {

class TransportLossTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    dipole_ = Dipole();
    // A unit map with a dispersion of 20 mm/% and slits of +-20 mm: +-1 % of the momentum.
    OPTICAL_MATRIX& m = dipole_->OwnMatrix();
    for (int i = 0; i < OPTICAL_MATRIX::kSize; ++i)
      for (int j = 0; j < OPTICAL_MATRIX::kSize; ++j) m[i][j] = i == j ? 1.0 : 0.0;
    m[0][5] = 20.0;
    dipole_->GetComponentX().slit.SetInterval(-20.0, 20.0, false, 0);
    dipole_->GetComponentX().slit.SetUse(true);
    Finish();
  }

  // 44Ar with a cross section of 1 mb (or the one given) through the dipole at Brho [T m].
  void Calculate(double brho, double sigma = 1.0) {
    dipole_->SetBrho(brho);
    RecomputeLineOptics();
    CurrentNucleus = Creglage(18, 26);
    SetIsoTableCode(CurrentNucleus, 3);
    UserCrossSectionList.AddRow(CurrentNucleus, sigma, 0.0, 0);
    CalcNucleusTransmission(nullptr, 0, false);
  }
  static bool Stored() { return FindCalcRecord(CurrentNucleus, kSameNuclide, 0) >= 0; }

  BLOCK_D* dipole_ = nullptr;
};

TEST_F(TransportLossTest, TuningFarAboveTheComputedMomentaIsToldWithBothRanges) {
  Calculate(6.0);  // 32 GeV/c for 44Ar18+, which leaves the target with some 22 GeV/c
  ASSERT_FALSE(Stored());
  const TransportLoss& loss = LastTransportLoss;
  EXPECT_EQ(loss.kind, TransportLoss::kLostAtBlock);
  EXPECT_EQ(loss.block, dipole_->GetName());
  ASSERT_TRUE(loss.beyondMomentumRange);
  const MomentumRange window = *BlockMomentumWindow(dipole_, CurrentNucleus, 0.0);
  EXPECT_DOUBLE_EQ(loss.acceptedLow, window.low);
  EXPECT_DOUBLE_EQ(loss.acceptedHigh, window.high);
  EXPECT_LT(loss.computedHigh, loss.acceptedLow);
  EXPECT_GT(loss.computedLow, 0.0);

  const std::vector<std::string> lines = TransportLossLines(CurrentNucleus);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Lost at " + dipole_->GetName() + ": beyond the computed momentum range.");
  EXPECT_EQ(lines[1].rfind(dipole_->GetName() + " accepts ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(" MeV/c,"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].rfind("the momenta computed before it reach ", 0), 0u) << lines[2];
  // The notice is of 44Ar only.
  EXPECT_TRUE(TransportLossLines(Celement(18, 27)).empty());
}

// 40 g/cm2 of beryllium stop the beam (140 MeV/u) and every fragment made in it.
TEST_F(TransportLossTest, IonsStoppingInTheTargetAreTold) {
  BlockLine.target->SetThicknessInUnit(40000.0, kMgCm2);
  Calculate(BrhoFromMomentum(MomentumFromEnergy(Celement(18, 26), 135.0, 0), 18));
  ASSERT_FALSE(Stored());
  EXPECT_EQ(LastTransportLoss.kind, TransportLoss::kLostAtBlock);
  EXPECT_TRUE(LastTransportLoss.stopsInMatter);
  const std::vector<std::string> lines = TransportLossLines(CurrentNucleus);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Lost at " + BlockLine.target->GetName() + ": the ions stop in its matter.");
}

TEST_F(TransportLossTest, RateBelowTheThresholdIsToldWithBoth) {
  MechanismOptions.minimalRate = 1e30;  // [pps]
  Calculate(BrhoFromMomentum(MomentumFromEnergy(Celement(18, 26), 135.0, 0), 18));
  ASSERT_FALSE(Stored());
  EXPECT_EQ(LastTransportLoss.kind, TransportLoss::kBelowThreshold);
  const std::vector<std::string> lines = TransportLossLines(CurrentNucleus);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("stays below the threshold of 1.00e+30 pps"), std::string::npos) << lines[0];
}

TEST_F(TransportLossTest, CrossSectionTooSmallIsTold) {
  Calculate(3.0, 0.0);  // a listed 0 becomes 1e-99 mb
  ASSERT_FALSE(Stored());
  EXPECT_EQ(LastTransportLoss.kind, TransportLoss::kNotMade);
  const std::vector<std::string> lines = TransportLossLines(CurrentNucleus);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("1.00e-99 mb"), std::string::npos) << lines[0];
}

// How far the calculation's transport got decides which columns of its record are figures of
// the nucleus: the windows show "-" for the others, never the ones the row was filled with.
struct ReachCase {
  const char* name;
  double brho;         // [T m]; 0: tuned on 44Ar at 135 MeV/u
  double sigma;        // [mb]
  double minimalRate;  // [pps]
  bool target, dipole, total, energy;  // figures: target and stripper, the dipole, the total, the energy behind the target
};
PRINT_CASE_AS_NAME(ReachCase)

class TransportReach : public TransportLossTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(TransportReach, ColumnsHoldFiguresWhereTheTransportWent) {
  const ReachCase& c = GetParam();
  MechanismOptions.minimalRate = c.minimalRate;
  Calculate(c.brho > 0 ? c.brho : BrhoFromMomentum(MomentumFromEnergy(Celement(18, 26), 135.0, 0), 18), c.sigma);
  const Ccalc& record = ScratchCalc;
  EXPECT_EQ(record.HoldsFigure(BlockLine.target->GetFirstColumn()), c.target);
  EXPECT_EQ(record.HoldsFigure(BlockLine.stripper->GetFirstColumn()), c.target);
  EXPECT_EQ(record.HoldsFigure(dipole_->GetFirstColumn()), c.dipole);
  EXPECT_EQ(record.HoldsFigure(dipole_->GetFirstColumn() + 1), c.dipole);
  EXPECT_EQ(record.HoldsFigure(kColumnTotalTransmission), c.total);
  EXPECT_EQ(record.HoldsFigure(kColumnEnergyAfterTarget), c.energy);
  EXPECT_TRUE(record.HoldsFigure(kColumnCrossSectionTarget));
  EXPECT_TRUE(record.HoldsFigure(kColumnRate));
}

INSTANTIATE_TEST_SUITE_P(
    Calculations, TransportReach,
    ::testing::Values(ReachCase{"Transported", 0.0, 1.0, 0.0, true, true, true, true},
                      // The dipole's 0 is a figure: the nucleus is lost there.
                      ReachCase{"LostAtTheDipole", 6.0, 1.0, 0.0, true, true, true, true},
                      ReachCase{"BelowTheMinimalRateBeforeTheWalk", 0.0, 1.0, 1e30, true, false, false, true},
                      ReachCase{"CrossSectionTooSmall", 0.0, 0.0, 0.0, false, false, false, false}),
    CaseName());

TEST_F(TransportLossTest, StoredResultLeavesNothingToTell) {
  Calculate(BrhoFromMomentum(MomentumFromEnergy(Celement(18, 26), 135.0, 0), 18));
  ASSERT_TRUE(Stored());
  EXPECT_EQ(LastTransportLoss.kind, TransportLoss::kNone);
  EXPECT_TRUE(TransportLossLines(CurrentNucleus).empty());
}

}  // namespace
