// The Wien velocity filter: selected velocity, tuning, dispersion and matrix.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/Kinematics.h"
#include "separator/BlockWien.h"
#include "tests/separator/MatrixTestSupport.h"
#include "tests/separator/OpticsTestSupport.h"

namespace {

using WienBlockTest = FreshOpticsLine;

BLOCK_Wien* NewWien() { return new BLOCK_Wien(nullptr, nullptr); }

int SettingCharge() { return SettingFragment.GetZ(); }

TEST_F(WienBlockTest, DefaultsSelectBetaOfThreeHundredths) {
  BLOCK_Wien* w = NewWien();
  EXPECT_DOUBLE_EQ(w->GetLength(false), 10.0);
  EXPECT_DOUBLE_EQ(w->GetLengthJustFilter(), 0.6);
  EXPECT_EQ(w->GetBeforeQuad(), 2);
  // beta0 = 0.01 x 1.0 / 0.01 x 0.0333564095198152
  EXPECT_NEAR(w->SelectedBeta(), 0.0333564, 1e-7);
  const int q = SettingCharge();
  EXPECT_DOUBLE_EQ(w->GetBrho(), BrhoFromBeta(w->GetBeta0(), SettingFragment.GetIonMass(q), q));
  const Creglage ion(20, 22);
  EXPECT_DOUBLE_EQ(w->ReferenceMomentum(ion, -1, false), MomentumFromBeta(ion, w->GetBeta0(), 0));
}

TEST_F(WienBlockTest, VelocityOfLightHasNoRigidity) {
  BLOCK_Wien* w = NewWien();
  w->E_F = 100.0;
  EXPECT_DOUBLE_EQ(w->SelectedBeta(), 1.0);
  EXPECT_DOUBLE_EQ(w->GetBrho(), -777.0);
  w->B_F = 0.0;
  EXPECT_DOUBLE_EQ(w->GetBrho(), 0.0);
}

// A filter switched off (no electric field) selects no velocity, and asking for its rigidity
// (every view of the line does) leaves it switched off.
TEST_F(WienBlockTest, RigidityOfAFilterWithoutElectricFieldLeavesItOff) {
  BLOCK_Wien* w = NewWien();
  w->E_F = 0.0;
  w->B_F = 500.0;
  EXPECT_DOUBLE_EQ(w->GetBrho(), 0.0);
  EXPECT_EQ(w->E_F, 0.0);
  EXPECT_EQ(w->B_F, 500.0);
}

TEST_F(WienBlockTest, MatrixOnlyWhenAskedFor) {
  BLOCK_Wien* w = NewWien();
  const OPTICAL_MATRIX before(w->OwnMatrix());
  EXPECT_FALSE(w->ComputeMatrix(false));
  EXPECT_TRUE(MatricesNear(w->OwnMatrix(), before, 0.0));
  ASSERT_TRUE(w->ComputeMatrix(true));
  const OPTICAL_MATRIX& R = w->OwnMatrix();
  EXPECT_EQ(R.GetUnits(), UnitsCentimetre);
  EXPECT_NEAR(MATRIX::Determinant(R), 1.0, 1e-12);
  // Selection plane Y: the x plane is a drift of the filter length (6 m = 0.6 cm/mrad).
  EXPECT_DOUBLE_EQ(R[0][1], 0.6);
  EXPECT_NE(R[2][5], 0.0);
  // The dispersion coefficient derived from the matrix gives back its dispersion.
  const double dic = w->DiC;
  ASSERT_TRUE(w->DispersionCoefficientFromMatrix());
  EXPECT_NEAR(w->DiC, dic, 1e-12 * std::fabs(dic));
}

struct KeepCase {
  const char* name;
  int keep;
  bool electricChanges;
  bool magneticChanges;
};
PRINT_CASE_AS_NAME(KeepCase)

class WienTuningTest : public FreshOpticsLine, public testing::WithParamInterface<KeepCase> {};

TEST_P(WienTuningTest, NewMomentumChangesTheFieldsThatAreNotKept) {
  const KeepCase& c = GetParam();
  BLOCK_Wien* w = NewWien();
  w->KeepB = c.keep;
  w->E_F = 500.0;
  w->B_F = 3000.0;
  const double dispersion = w->UpdateDispersion();
  const double E = w->E_F, B = w->B_F;
  const double p = MomentumFromBeta(SettingFragment, 0.12, 0);
  w->SetReferenceMomentum(p);
  EXPECT_EQ(w->E_F != E, c.electricChanges);
  EXPECT_EQ(w->B_F != B, c.magneticChanges);
  EXPECT_NEAR(w->SelectedBeta(), 0.12, 1e-12);
  if (c.keep == 2) {
    // The dispersion DiC E / (beta0 Brho) stays.
    EXPECT_NEAR(w->UpdateDispersion(), dispersion, 1e-9 * std::fabs(dispersion));
  }
}

INSTANTIATE_TEST_SUITE_P(Keeps, WienTuningTest,
                         testing::Values(KeepCase{"keepElectricField", 0, false, true},
                                         KeepCase{"keepMagneticField", 1, true, false},
                                         KeepCase{"keepDispersion", 2, true, true}),
                         CaseName());

// A retune sets the fields for a new velocity; putting the tuning back gives the fields the user
// had exactly, whatever the filter keeps, and a filter switched off stays switched off.
TEST_F(WienBlockTest, RestoredTuningIsTheFieldsAsTheyWere) {
  struct Case {
    const char* name;
    int keep;
    double E, B;
  };
  const Case cases[] = {
      {"keepE", 0, 0.01, 0.00089},
      {"keepB", 1, 2.5, 0.3},
      {"keepDispersion", 2, 40.0, 3.7},
      {"switchedOff", 0, 0.0, 0.00089},
  };
  for (const Case& c : cases) {
    BLOCK_Wien* w = NewWien();
    w->KeepB = c.keep;
    w->E_F = c.E;
    w->B_F = c.B;
    w->SaveTuning();
    w->SetReferenceMomentum(MomentumFromEnergy(SettingFragment, 80.0, 0.0));
    ASSERT_FALSE(w->E_F == c.E && w->B_F == c.B) << c.name << ": the retune changes the fields";
    w->RestoreTuning();
    EXPECT_EQ(w->E_F, c.E) << c.name;
    EXPECT_EQ(w->B_F, c.B) << c.name;
  }
}

TEST_F(WienBlockTest, KeptDispersionWithoutVelocityLeavesTheFields) {
  BLOCK_Wien* w = NewWien();
  w->KeepB = 2;
  w->SetSelectedVelocity(0.0);
  EXPECT_DOUBLE_EQ(w->E_F, 0.01);
  EXPECT_DOUBLE_EQ(w->B_F, 0.01);
  // Keeping E, no velocity gives the smallest field instead.
  w->KeepB = 0;
  w->SetSelectedVelocity(0.0);
  EXPECT_DOUBLE_EQ(w->B_F, 1e-5);
}

TEST_F(WienBlockTest, DispersionIsWrittenOnlyWhenItChanges) {
  BLOCK_Wien* w = NewWien();
  const double D = w->UpdateDispersion();
  EXPECT_NE(D, 0.0);
  EXPECT_DOUBLE_EQ(w->OwnMatrix()[2][5], D);  // selection plane Y
  w->OwnMatrix()[2][5] = 99.0;                // a change the cache does not know of
  EXPECT_DOUBLE_EQ(w->UpdateDispersion(), D);
  EXPECT_DOUBLE_EQ(w->OwnMatrix()[2][5], 99.0);  // the same inputs: not written again
  // A new selection plane moves the term and zeroes the old one.
  w->SelectionPla = 0;
  w->UpdateDispersion();
  EXPECT_DOUBLE_EQ(w->OwnMatrix()[0][5], D);
  EXPECT_DOUBLE_EQ(w->OwnMatrix()[2][5], 0.0);
}

// A calculation writes one ion's dispersion for the while: afterwards the matrix holds what it
// held, also a term the filter never wrote itself (a freshly read document), and the filter
// still knows what it wrote.
TEST_F(WienBlockTest, OneIonsDispersionLeavesTheMatrixAsItWas) {
  BLOCK_Wien* w = NewWien();
  for (const bool written : {false, true}) {
    if (written) w->UpdateDispersion();
    const double x = w->OwnMatrix()[0][5], y = w->OwnMatrix()[2][5];
    const double cached = w->GetCachedDispersion();
    {
      const BLOCK_Wien::IonDispersion ion(*w, SettingFragment.GetIonMass(10), 10);
      EXPECT_NE(w->OwnMatrix()[2][5], y) << written;
    }
    EXPECT_EQ(w->OwnMatrix()[0][5], x) << written;
    EXPECT_EQ(w->OwnMatrix()[2][5], y) << written;
    EXPECT_EQ(w->GetCachedDispersion(), cached) << written;
  }
}

TEST_F(WienBlockTest, EBlockFilterFillsTheBlock) {
  BLOCK_Wien* w = NewWien();
  w->SetSEMethod(1);
  EXPECT_DOUBLE_EQ(w->GetLengthJustFilter(), 1.0);
  EXPECT_EQ(w->MatrixLetter(), 'E');
}

TEST_F(WienBlockTest, PositionOffsetOfAFasterIon) {
  BLOCK_Wien* w = NewWien();
  const double beta0 = w->SelectedBeta();
  const double D = w->UpdateDispersion();
  EXPECT_NEAR(w->PositionOffset(1.01 * beta0), D * 1.0, 1e-9 * std::fabs(D));
  w->E_F = 0.0;
  EXPECT_EQ(w->PositionOffset(beta0), 0.0);
}

}  // namespace
