// Sections and their charge states, production targets, and the line's acceptances.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "physics/Creglage.h"
#include "physics/Globals.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "separator/LineAcceptance.h"
#include "separator/ProductionTargets.h"
#include "settings/MechanismOptions.h"
#include "tests/separator/LineTestSupport.h"

namespace {

using SectionsTest = FreshLine;

TEST_F(SectionsTest, LineWithoutSectionStartStillHasOneSection) {
  new TestOpticBlock(kBlockDrift);
  MechanismOptions.sectionElectrons = {3, 4, 5};
  NumberSections();
  EXPECT_EQ(MechanismOptions.GetSectionCount(), 1);
  EXPECT_EQ(MechanismOptions.sectionElectrons[0], 0);
}

TEST_F(SectionsTest, DriftsBelongToTheSectionBeforeThem) {
  auto* s1 = new TestOpticBlock(kBlockDrift);
  auto* d1 = new TestOpticBlock(kBlockDipole);
  auto* s2 = new TestOpticBlock(kBlockDrift);
  auto* d2 = new TestOpticBlock(kBlockDipole);
  NumberSections();
  EXPECT_EQ(s1->GetSectionIndex(), 0);
  EXPECT_EQ(d1->GetSectionIndex(), 0);
  EXPECT_EQ(s2->GetSectionIndex(), 0);
  EXPECT_EQ(d2->GetSectionIndex(), 1);
  EXPECT_EQ(MechanismOptions.GetSectionCount(), 2);
  EXPECT_EQ(CountSectionStarts(false), 2);
  EXPECT_EQ(CountSectionStartsBefore(d2), 1);
}

TEST_F(SectionsTest, IsolModeStartsFromTheProjectileCharge) {
  auto* d1 = new TestOpticBlock(kBlockDipole);
  MechanismOptions.reaction = 8;
  GlobalProjectile.SetNuclide(20, 28, 18);
  d1->SetZmQ(7);
  NumberSections();  // charge states off: every optical block takes Z - Q of the projectile
  EXPECT_EQ(d1->GetZmQ(), 2);
  EXPECT_EQ(MechanismOptions.sectionElectrons[0], 2);
}

TEST_F(SectionsTest, SectionChargesComeFromTheSettingFragment) {
  MechanismOptions.chargeStateOption = 1;
  auto* d1 = new TestOpticBlock(kBlockDipole);
  auto* d2 = new TestOpticBlock(kBlockDipole);
  NumberSections();
  SettingFragment.SetStageCharge(0, 16);
  SettingFragment.SetStageCharge(1, 14);
  AssignSectionCharges();
  EXPECT_EQ(d1->GetZmQ(), 0);
  EXPECT_EQ(d2->GetZmQ(), 2);
  EXPECT_EQ(MechanismOptions.sectionElectrons, (std::vector<int>{0, 2}));
}

TEST_F(SectionsTest, RigiditiesOrdersAndUnitsOfTheSectionStarts) {
  auto* d1 = new TestOpticBlock(kBlockDipole);
  auto* d2 = new TestOpticBlock(kBlockDipole);
  d1->SetBrho(3.0);
  d2->SetBrho(4.0);
  EXPECT_DOUBLE_EQ(GetFirstSectionBrho(), 3.0);
  EXPECT_DOUBLE_EQ(GetSecondSectionBrho(), 4.0);
  new BLOCK_FC(nullptr, d1);
  EXPECT_DOUBLE_EQ(GetSecondSectionBrho(), 0.0);

  EXPECT_EQ(MaxOpticalOrder(), 1);
  d2->SetSecondOrder(true);
  EXPECT_EQ(MaxOpticalOrder(), 2);
  d2->SetHighOrderLines(true);
  d2->GetHighOrderList().push_back(HighOrderElement(5, 0, 0, {0, 0, 0, 0, 0, 0}, 1.0));
  EXPECT_EQ(MaxOpticalOrder(), 5);

  d1->OwnMatrix()[0][1] = 10.0;  // (x|x') in mm/mrad
  SetLineMatrixUnits(UnitsCentimetre);
  EXPECT_DOUBLE_EQ(d1->OwnMatrix()[0][1], 1.0);
  EXPECT_EQ(d1->CumulativeMatrix().GetUnits(), UnitsCentimetre);

  d2->OwnMatrix()[2][2] = -0.5;
  RefreshSectionStartDiagonals(d2);
  EXPECT_DOUBLE_EQ(d2->GetStoredDiagonal(2), -0.5);
}

// Target, stripper, then three wedges and a detector marked as production targets.
class ProductionTargetTest : public FreshLine {
 protected:
  BLOCK_Compound_CS* AddTarget(BLOCK_Compound_CS* b) {
    b->SetProductionTarget(true);
    b->SetThicknessInUnit(100, kMicron);
    return b;
  }
};

TEST_F(ProductionTargetTest, FourthProductionTargetLosesItsFlag) {
  BLOCK_Compound_CS* w1 = AddTarget(new BLOCK_Wedge(nullptr, 4, nullptr));
  BLOCK_Compound_CS* w2 = AddTarget(new BLOCK_Wedge(nullptr, 4, nullptr));
  auto* dipole = new TestOpticBlock(kBlockDipole);
  BLOCK_Compound_CS* w3 = AddTarget(new BLOCK_Wedge(nullptr, 4, nullptr));
  BLOCK_Compound_CS* m4 = AddTarget(new BLOCK_M(kBlockMaterial, nullptr, 14, nullptr));
  EXPECT_EQ(FindProductionTarget(0), w1);
  EXPECT_EQ(FindProductionTarget(3), m4);
  EXPECT_EQ(GetProductionTargetNumber(w2), 2);
  EXPECT_EQ(GetProductionTargetNumber(dipole), 2);
  EXPECT_EQ(LimitProductionTargets(), 4);
  EXPECT_FALSE(m4->IsProductionTarget());
  EXPECT_TRUE(w3->IsProductionTarget());
  EXPECT_EQ(FindProductionTarget(3), nullptr);
}

TEST_F(ProductionTargetTest, FaradayCupEndsTheProductionTargets) {
  BLOCK_Compound_CS* w1 = AddTarget(new BLOCK_Wedge(nullptr, 4, nullptr));
  new BLOCK_FC(nullptr, nullptr);
  BLOCK_Compound_CS* behind = AddTarget(new BLOCK_Wedge(nullptr, 4, nullptr));
  EXPECT_TRUE(IsProductionTargetBlock(w1));
  EXPECT_FALSE(IsProductionTargetBlock(behind));
  EXPECT_EQ(GetProductionTargetNumber(behind), 2);  // not met: 1 + the one before
  w1->SetThicknessInUnit(0, kMicron);
  EXPECT_FALSE(IsProductionTargetBlock(w1));
  w1->SetThicknessInUnit(10, kMicron);
  w1->SetAvailable(false);
  EXPECT_FALSE(IsProductionTargetBlock(w1));
}

// Target, stripper, dipole D1 and dipole D2, with chosen cumulative optics.
class LineOpticsTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    d1 = new TestOpticBlock(kBlockDipole);
    d2 = new TestOpticBlock(kBlockDipole);
    for (TestOpticBlock* d : {d1, d2}) {
      d->GetComponentX().slit.TurnOff();
      d->GetComponentY().slit.TurnOff();
    }
  }
  TestOpticBlock* d1 = nullptr;
  TestOpticBlock* d2 = nullptr;
};

// The slits act at a block's exit, behind its own optics; an angular acceptance at its
// entrance, behind the optics before it: D1's own angular dispersion selects no momentum at
// its angular acceptance, only at D2's.
TEST_F(LineOpticsTest, MomentumAcceptanceFromSlitsAndAngularAcceptances) {
  EXPECT_DOUBLE_EQ(LineMomentumAcceptance(), 100.0);
  d1->CumulativeMatrix()[0][5] = 20.0;  // (x|delta) [mm/%]
  d1->CumulativeMatrix()[1][5] = 2.0;   // (x'|delta) [mrad/%]
  d1->GetComponentX().slit.TurnOn();
  d1->GetComponentX().slit.SetHalfWidth(5, kEdgeExchange);
  EXPECT_DOUBLE_EQ(LineMomentumAcceptance(), 10.0 / 20.0);
  d1->GetComponentX().slit.TurnOff();
  d1->GetComponentX().angularAcceptanceInUse = true;
  d1->GetComponentX().angularAcceptance = 3.0;
  EXPECT_DOUBLE_EQ(LineMomentumAcceptance(), 100.0);
  d2->GetComponentX().angularAcceptanceInUse = true;
  d2->GetComponentX().angularAcceptance = 3.0;
  EXPECT_DOUBLE_EQ(LineMomentumAcceptance(), 2 * 3.0 / 2.0);
}

TEST_F(LineOpticsTest, FaradayCupEndsTheMomentumAcceptance) {
  new BLOCK_FC(nullptr, d1);
  d2->CumulativeMatrix()[2][5] = 50.0;
  d2->GetComponentY().slit.TurnOn();
  EXPECT_DOUBLE_EQ(LineMomentumAcceptance(), 100.0);
}

// The momenta a block lets through on the axis: p (1 + x / D / 100) at the slit edges x for
// the dispersion D [mm/%] at its exit, +-A / D' at an angular acceptance A for the angular
// dispersion D' [mrad/%] at its entrance (behind D1 for D2), the tighter of them.
TEST_F(LineOpticsTest, MomentumWindowOfABlockFromItsSlitsAndAngularAcceptance) {
  const Creglage ion(16, 26);
  d2->SetOwnMomentum(14000.0);
  EXPECT_FALSE(BlockMomentumWindow(d2, ion, 60.0).has_value());
  d1->CumulativeMatrix()[1][5] = 2.0;    // (x'|delta) at D2's entrance [mrad/%]
  d2->CumulativeMatrix()[0][5] = -20.0;  // (x|delta) at D2's exit [mm/%]
  d2->CumulativeMatrix()[1][5] = 50.0;   // (x'|delta) at D2's exit: no part in D2's selection
  d2->GetComponentX().slit.TurnOn();
  d2->GetComponentX().slit.SetInterval(-10.0, 30.0, false, kEdgeExchange);
  std::optional<MomentumRange> window = BlockMomentumWindow(d2, ion, 60.0);
  ASSERT_TRUE(window.has_value());
  EXPECT_DOUBLE_EQ(window->low, 14000.0 * (1 - 1.5 / 100));   // x = 30 mm
  EXPECT_DOUBLE_EQ(window->high, 14000.0 * (1 + 0.5 / 100));  // x = -10 mm
  d2->GetComponentX().angularAcceptanceInUse = true;
  d2->GetComponentX().angularAcceptance = 2.0;  // +-1 %
  window = BlockMomentumWindow(d2, ion, 60.0);
  EXPECT_DOUBLE_EQ(window->low, 14000.0 * (1 - 1.0 / 100));
  EXPECT_DOUBLE_EQ(window->high, 14000.0 * (1 + 0.5 / 100));
}

// The first dipole's angular acceptance, at its entrance behind no optics, selects no momentum
// through the dipole's own angular dispersion.
TEST_F(LineOpticsTest, FirstDipolesAngularAcceptanceSelectsNoMomentum) {
  const Creglage ion(16, 26);
  d1->SetOwnMomentum(14000.0);
  d1->CumulativeMatrix()[1][5] = 3.51;  // (x'|delta) at D1's exit [mrad/%]
  d1->GetComponentX().angularAcceptanceInUse = true;
  d1->GetComponentX().angularAcceptance = 10.0;
  EXPECT_FALSE(BlockMomentumWindow(d1, ion, 60.0).has_value());
  EXPECT_FALSE(FirstSelectionMomentumWindow(ion, 60.0).has_value());
}

// The first selection: the common part of the windows up to the first block that changes the
// ion's energy; nothing when they have none in common.
TEST_F(LineOpticsTest, FirstMomentumSelectionEndsAtMatter) {
  const Creglage ion(16, 26);
  EXPECT_FALSE(FirstSelectionMomentumWindow(ion, 60.0).has_value());
  for (TestOpticBlock* d : {d1, d2}) {
    d->SetOwnMomentum(14000.0);
    d->CumulativeMatrix()[0][5] = 10.0;
    d->GetComponentX().slit.TurnOn();
  }
  d1->GetComponentX().slit.SetInterval(-20.0, 20.0, false, kEdgeExchange);  // +-2 %
  d2->GetComponentX().slit.SetInterval(0.0, 30.0, false, kEdgeExchange);    // 0 .. 3 %
  std::optional<MomentumRange> window = FirstSelectionMomentumWindow(ion, 60.0);
  ASSERT_TRUE(window.has_value());
  EXPECT_DOUBLE_EQ(window->low, 14000.0);
  EXPECT_DOUBLE_EQ(window->high, 14000.0 * 1.02);

  d2->SetOwnMomentum(15000.0);  // 15000 .. 15450 MeV/c: nothing in common with D1
  EXPECT_FALSE(FirstSelectionMomentumWindow(ion, 60.0).has_value());

  auto* wedge = new BLOCK_Wedge(nullptr, 13, d1);  // between D1 and D2: D2 no longer counts
  wedge->SetThicknessInUnit(100, kMicron);
  window = FirstSelectionMomentumWindow(ion, 60.0);
  ASSERT_TRUE(window.has_value());
  EXPECT_DOUBLE_EQ(window->low, 14000.0 * 0.98);
  EXPECT_DOUBLE_EQ(window->high, 14000.0 * 1.02);
}

TEST_F(LineOpticsTest, AngularAcceptanceReferredBackToTheTarget) {
  double angles[2];
  double magnifications[2] = {0, 0};
  EXPECT_FALSE(LineAngularAcceptance(angles, magnifications));
  EXPECT_DOUBLE_EQ(angles[0], 1e50);
  d1->GetComponentX().angularAcceptanceInUse = true;
  d1->GetComponentX().angularAcceptance = 10.0;
  d2->GetComponentX().angularAcceptanceInUse = true;
  d2->GetComponentX().angularAcceptance = 4.0;
  d1->CumulativeMatrix()[1][1] = -2.0;  // (x'|x') up to D1
  EXPECT_TRUE(LineAngularAcceptance(angles, magnifications));
  EXPECT_DOUBLE_EQ(angles[0], 2.0);
  EXPECT_DOUBLE_EQ(magnifications[0], 2.0);
  EXPECT_DOUBLE_EQ(angles[1], 1e50);
}

TEST_F(LineOpticsTest, OpticsBeforeABlock) {
  d1->CumulativeMatrix()[0][5] = 12.0;
  d1->CumulativeMatrix()[0][0] = 3.0;
  d1->CumulativeMatrix()[0][1] = 4.0;
  EXPECT_DOUBLE_EQ(GetDispersionBefore(d2, 0), 12.0);
  EXPECT_DOUBLE_EQ(GetDispersionBefore(d1, 0), 0.0);

  OPTICAL_MATRIX out;
  out[0][0] = 7.0;
  GetCumulativeMatrixAt(LineStripper(), &out);
  EXPECT_DOUBLE_EQ(out[0][0], 1.0);  // no optical block: the unit matrix
  EXPECT_EQ(GetCumulativeMatrixAt(d2, nullptr), &d2->CumulativeMatrix());
  EXPECT_EQ(GetCumulativeMatrixAt(LineStripper(), nullptr), nullptr);

  LineInitialBeam[0][0] = 1.0;  // x [mm]
  LineInitialBeam[1][0] = 2.0;  // x' [mrad]
  EXPECT_DOUBLE_EQ(BeamParameterBefore(d1, 0), 1.0);
  // Uncorrelated half-widths add in quadrature: sqrt((3 x 1)^2 + (4 x 2)^2).
  EXPECT_DOUBLE_EQ(BeamParameterBefore(d2, 0), std::sqrt(73.0));
}

}  // namespace
