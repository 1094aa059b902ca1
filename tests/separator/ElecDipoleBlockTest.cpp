// The electrostatic dipole: electric rigidity, field and voltage, and the deflector's map.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockElecDipole.h"
#include "separator/DeflectorMatrix.h"
#include "tests/separator/MatrixTestSupport.h"
#include "tests/separator/OpticsTestSupport.h"

namespace {

using ElecDipoleTest = FreshOpticsLine;

constexpr double kPi = std::numbers::pi;
// m/rad^2 in mm/mrad^2 (unit code 0).
constexpr double kPerSquareMrad = 1e-3;

BLOCK_ED* NewDeflector(int electrodes, double radius, double degrees) {
  auto* d = new BLOCK_ED(nullptr, nullptr);
  d->BendType = electrodes;
  d->SetRadius(radius);
  d->SetAngle(degrees);
  return d;
}

// Tunes the deflector to the setting fragment at velocity beta.
void TuneToBeta(BLOCK_ED* d, double beta) {
  const int q = SettingFragment.GetZ();
  d->SetBrho(BrhoFromBeta(beta, SettingFragment.GetIonMass(q), q));
}

TEST_F(ElecDipoleTest, NewDeflectorHasNoFieldAndKeepsItsMatrix) {
  BLOCK_ED d(nullptr, nullptr);
  EXPECT_EQ(d.GetType(), kBlockElecDipole);
  EXPECT_DOUBLE_EQ(d.E_F, 0.0);
  EXPECT_DOUBLE_EQ(d.gap, 0.1);
  EXPECT_DOUBLE_EQ(d.TorRad, 10.0);
  EXPECT_EQ(d.GetCalculateAuto(), 0);
  EXPECT_EQ(d.GetCalculate2Order(), 0);
  EXPECT_EQ(d.GetBeforeQuad(), 0);
  EXPECT_TRUE(MatricesNear(d.RigidityMatrix(), OPTICAL_MATRIX(), 0.0));
}

TEST_F(ElecDipoleTest, RigidityRoundTripsThroughTheField) {
  BLOCK_ED d(nullptr, nullptr);
  d.SetBrho(1.2);
  const int q = SettingFragment.GetZ();
  const double erho = ErhoFromBrho(1.2, SettingFragment.GetIonMass(q), q);
  EXPECT_NEAR(d.GetElectricRigidity(), erho, 1e-9 * erho);
  EXPECT_NEAR(d.E_F, erho / 3.0 * 0.001, 1e-9 * d.E_F);
  EXPECT_NEAR(d.Voltage, 0.1 * d.E_F, 1e-12 * d.Voltage);
  EXPECT_NEAR(d.GetBrho(), 1.2, 1e-12);
  d.Voltage = 50.0;
  EXPECT_DOUBLE_EQ(d.SetFieldFromVoltage(), 500.0);
  d.gap = 0.0;  // counts as 0.1 mm
  EXPECT_DOUBLE_EQ(d.UpdateVoltage(), 0.0001 * 500.0);
}

TEST_F(ElecDipoleTest, OwnPlaneNeverAsksTheBlockBefore) {
  auto* before = new TestOpticBlock(kBlockDipole);
  before->SetOwnMomentum(5000.0);
  auto* d = new BLOCK_ED(nullptr, nullptr);
  d->SetBrho(1.0);
  const Creglage ion(18, 22);
  const double own = MomentumFromErho(d->UpdateField(), ion.GetIonMass(18), 18);
  EXPECT_NEAR(d->ReferenceMomentum(ion, -1, false), own, 1e-9 * own);
  EXPECT_NEAR(d->ReferenceMomentum2(ion, -1, false), own, 1e-9 * own);
  EXPECT_DOUBLE_EQ(d->ReferenceMomentumInPlane(ion, -1, 1, false), 5000.0);
  d->Direction = 1;
  EXPECT_DOUBLE_EQ(d->ReferenceMomentumInPlane(ion, -1, 0, false), 5000.0);
}

TEST_F(ElecDipoleTest, AnIonWithoutChargeIsReportedNotDividedBy) {
  win::ScriptedMessageBox box;
  auto* d = new BLOCK_ED(nullptr, nullptr);
  d->SetBrho(1.0);
  const double field = d->E_F;
  d->SetZmQ(SettingFragment.GetZ());  // the reference ion keeps all its electrons
  d->SetBrho(2.0);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].caption, "Error!");
  EXPECT_DOUBLE_EQ(d->E_F, field);
  EXPECT_DOUBLE_EQ(d->GetBrho(), 1.0);
  Creglage neutral(18, 22);
  neutral.SetStageCharge(0, 0);
  NumberSections();
  EXPECT_EQ(d->ReferenceMomentum(neutral, -1, false), BLOCK_ED::kNeutralIon);
  EXPECT_DOUBLE_EQ(d->SelectedBeta(neutral), 0.0);
}

TEST_F(ElecDipoleTest, PublishedFociOfTheClassicalAnalysers) {
  // Slow ions (w = 2): the cylindrical deflector focuses after pi / sqrt 2 = 127.3 degrees
  // (Hughes & Rojansky, Phys. Rev. 34 (1929) 284), the spherical one after 180 degrees in both
  // planes with the energy dispersion 2 rho, i.e. 4 rho per momentum deviation (Purcell, Phys.
  // Rev. 54 (1938) 818; Kuyatt & Simpson, Rev. Sci. Instrum. 38 (1967) 103).
  BLOCK_ED* cylinder = NewDeflector(kElectrodesCylindrical, 2.0, 180.0 / std::sqrt(2.0));
  TuneToBeta(cylinder, 1e-3);
  cylinder->ComputeMatrix(false);
  const OPTICAL_MATRIX& C = cylinder->OwnMatrix();
  EXPECT_EQ(C.GetUnits(), UnitsMillimetre);
  EXPECT_NEAR(C[0][0], -1.0, 1e-6);
  EXPECT_NEAR(C[0][1], 0.0, 1e-5);
  EXPECT_NEAR(C[0][5], 2.0 * 2.0 * 1000 / 100, 1e-4);      // rho (1 - cos) w [mm/%]
  EXPECT_NEAR(C[2][3], 2.0 * kPi / std::sqrt(2.0), 1e-9);  // a drift of the arc length

  BLOCK_ED* sphere = NewDeflector(kElectrodesSpherical, 2.0, 180.0);
  TuneToBeta(sphere, 1e-3);
  sphere->ComputeMatrix(false);
  const OPTICAL_MATRIX& S = sphere->OwnMatrix();
  for (int p : {0, 2}) {
    EXPECT_NEAR(S[p][p], -1.0, 1e-6);
    EXPECT_NEAR(S[p][p + 1], 0.0, 1e-5);
  }
  EXPECT_NEAR(S[0][5], 4.0 * 2.0 * 1000 / 100, 1e-4);
  // The electric-rigidity matrix disperses by 2 rho per rigidity deviation.
  EXPECT_NEAR(sphere->RigidityMatrix()[0][5], 2.0 * 2.0 * 1000 / 100, 1e-4);
}

TEST_F(ElecDipoleTest, PublishedAngularAberrations) {
  // x = -(4/3) rho a^2 at the focus of the 127-degree cylindrical analyser and x = -2 rho a^2
  // at that of the 180-degree spherical one (Kuyatt & Simpson, Rev. Sci. Instrum. 38 (1967)
  // 103, Table I); rho = 2 m tests the scaling of the reduced coefficients.
  struct Analyser {
    int electrodes;
    double degrees;
    double xaa;  // in units of rho
  };
  for (const Analyser a : {Analyser{kElectrodesCylindrical, 180.0 / std::sqrt(2.0), -4.0 / 3.0},
                           Analyser{kElectrodesSpherical, 180.0, -2.0}}) {
    BLOCK_ED* d = NewDeflector(a.electrodes, 2.0, a.degrees);
    d->SetCalculate2Order(1);
    TuneToBeta(d, 1e-3);
    d->ComputeMatrix(false);
    EXPECT_TRUE(d->HasSecondOrder());
    // 1e-5 relative: the ions move at beta = 1e-3, not 0.
    EXPECT_NEAR(d->OwnSecondOrder()[0][1][1], a.xaa * 2.0 * kPerSquareMrad, 4e-8) << a.electrodes;
  }
}

TEST_F(ElecDipoleTest, CylindricalElectrodesLeaveTheOtherPlaneWithoutForce) {
  BLOCK_ED* d = NewDeflector(kElectrodesCylindrical, 2.0, 60.0);
  d->SetCalculate2Order(1);
  TuneToBeta(d, 0.1);
  d->ComputeMatrix(false);
  const SecondOrderMap& T = d->OwnSecondOrder();
  // No field depends on y: no (x|yy), (x|by), (a|yy), (a|by), (y|yx), (y|ya), (y|dy), (b|yx),
  // (b|ya), (b|dy).
  for (const auto& [i, j, k] :
       {std::array{0, 2, 2}, std::array{0, 3, 2}, std::array{1, 2, 2}, std::array{1, 3, 2},
        std::array{2, 2, 0}, std::array{2, 2, 1}, std::array{2, 5, 2}, std::array{3, 2, 0},
        std::array{3, 2, 1}, std::array{3, 5, 2}}) {
    EXPECT_NEAR(T[i][j][k], 0.0, 1e-12) << i << j << k;
  }
}

TEST(DeflectorMap, SecondOrderScalesAsLengthsWithTheRadius) {
  // Magnifying the deflector by a factor s multiplies a coefficient by s for a position
  // output and by 1/s for each position input.
  const double s = 3.0;
  OPTICAL_MATRIX R1, Rs;
  SecondOrderMap T1 = ZeroSecondOrderMap(), Ts = ZeroSecondOrderMap();
  const double beta = 0.2, w = 2 - beta * beta;
  DeflectorMapSI(IdealDeflector(1.0, 50.0, beta, 4.0, kElectrodesToroidal), w, 1, R1, T1);
  DeflectorMapSI(IdealDeflector(s, 50.0, beta, 4.0 * s, kElectrodesToroidal), w, 1, Rs, Ts);
  auto isPosition = [](int c) { return c == 0 || c == 2; };
  int compared = 0;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 6; ++j) {
      for (int k = 0; k <= j; ++k) {
        if (T1[i][j][k] == 0) continue;
        const double factor = std::pow(
            s, (isPosition(i) ? 1 : 0) - (isPosition(j) ? 1 : 0) - (isPosition(k) ? 1 : 0));
        EXPECT_NEAR(Ts[i][j][k], T1[i][j][k] * factor, 1e-9 * std::fabs(T1[i][j][k] * factor))
            << i << j << k;
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 30);
}

TEST(DeflectorMap, ResonanceOfTheToroidalTermsIsCrossedSmoothly) {
  // Q = kx^2 - 4 ky^2 vanishes for c = (2 - beta^2) / 5: the closed forms divide by zero there.
  const double beta = 0.1, w = 2 - beta * beta;
  const double c = (2 - beta * beta) / 5;
  auto map = [&](double torus) {
    OPTICAL_MATRIX R;
    SecondOrderMap T = ZeroSecondOrderMap();
    DeflectorMapSI(IdealDeflector(1.0, 40.0, beta, torus, kElectrodesToroidal), w, 1, R, T);
    return T;
  };
  const SecondOrderMap at = map(1.0 / c);
  const SecondOrderMap below = map(1.0 / (c * 0.99));
  const SecondOrderMap above = map(1.0 / (c * 1.01));
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 6; ++j) {
      for (int k = 0; k <= j; ++k) {
        ASSERT_TRUE(std::isfinite(at[i][j][k]));
        EXPECT_NEAR(at[i][j][k], 0.5 * (below[i][j][k] + above[i][j][k]),
                    1e-3 * (1 + std::fabs(at[i][j][k])))
            << i << j << k;
      }
    }
  }
}

TEST_F(ElecDipoleTest, FirstOrderDeterminantIsOne) {
  for (int electrodes : {kElectrodesCylindrical, kElectrodesSpherical, kElectrodesToroidal}) {
    for (double torus : {10.0, 0.4}) {  // 0.4 m: a defocusing deflection plane (c > 2)
      BLOCK_ED* d = NewDeflector(electrodes, 1.0, 35.0);
      d->TorRad = torus;
      TuneToBeta(d, 0.3);
      ASSERT_TRUE(d->ComputeMatrix(false));
      EXPECT_NEAR(MATRIX::Determinant(d->OwnMatrix()), 1.0, 1e-12) << electrodes << " " << torus;
    }
  }
}

TEST_F(ElecDipoleTest, DefocusingPlaneGivesHyperbolicTerms) {
  BLOCK_ED* d = NewDeflector(kElectrodesToroidal, 1.0, 30.0);
  d->TorRad = 0.4;  // c = 2.5 > 2 - beta^2
  TuneToBeta(d, 0.3);
  d->ComputeMatrix(false);
  const double k = std::sqrt(2.5 - (2 - 0.09));
  const double L = kPi / 6;
  EXPECT_NEAR(d->OwnMatrix()[1][0], k * std::sinh(k * L), 1e-9);
  EXPECT_NEAR(d->OwnMatrix()[0][0], std::cosh(k * L), 1e-12);
}

TEST_F(ElecDipoleTest, AngleOf270DegreesActsAsMinus90) {
  BLOCK_ED* a = NewDeflector(kElectrodesSpherical, 1.5, 270.0);
  BLOCK_ED* b = NewDeflector(kElectrodesSpherical, 1.5, -90.0);
  BLOCK_ED* c = NewDeflector(kElectrodesSpherical, 1.5, 90.0);
  for (BLOCK_ED* d : {a, b, c}) {
    d->SetCalculate2Order(1);
    TuneToBeta(d, 0.2);
    d->ComputeMatrix(false);
  }
  EXPECT_TRUE(MatricesNear(a->OwnMatrix(), b->OwnMatrix(), 1e-12));
  // Bending the other way: the dispersion changes sign, the focusing stays.
  EXPECT_LT(a->OwnMatrix()[0][5], 0.0);
  EXPECT_NEAR(a->OwnMatrix()[0][5], -c->OwnMatrix()[0][5], 1e-12);
  EXPECT_NEAR(a->OwnMatrix()[0][0], c->OwnMatrix()[0][0], 1e-12);
  EXPECT_NEAR(a->OwnSecondOrder()[0][1][1], -c->OwnSecondOrder()[0][1][1], 1e-12);
  EXPECT_NEAR(a->OwnSecondOrder()[1][5][1], c->OwnSecondOrder()[1][5][1], 1e-12);
}

TEST_F(ElecDipoleTest, DeflectionInYSwapsThePlanes) {
  BLOCK_ED* x = NewDeflector(kElectrodesToroidal, 1.0, 40.0);
  BLOCK_ED* y = NewDeflector(kElectrodesToroidal, 1.0, 40.0);
  y->Direction = 1;
  for (BLOCK_ED* d : {x, y}) {
    d->SetCalculate2Order(1);
    TuneToBeta(d, 0.2);
    d->ComputeMatrix(false);
  }
  EXPECT_DOUBLE_EQ(y->OwnMatrix()[0][5], 0.0);
  EXPECT_NEAR(y->OwnMatrix()[2][5], x->OwnMatrix()[0][5], 1e-12);
  EXPECT_NEAR(y->OwnMatrix()[3][5], x->OwnMatrix()[1][5], 1e-12);
  EXPECT_NEAR(y->OwnMatrix()[4][3], x->OwnMatrix()[4][1], 1e-12);
  EXPECT_NEAR(y->OwnMatrix()[2][2], x->OwnMatrix()[0][0], 1e-12);
  EXPECT_NEAR(y->OwnMatrix()[0][0], x->OwnMatrix()[2][2], 1e-12);
  EXPECT_NEAR(y->OwnSecondOrder()[2][3][3], x->OwnSecondOrder()[0][1][1], 1e-12);
  EXPECT_NEAR(y->OwnSecondOrder()[0][2][1], x->OwnSecondOrder()[2][3][0], 1e-12);
  // The electric-rigidity matrix converts the dispersion of the deflection plane.
  const double w = 2 - 0.04;
  EXPECT_NEAR(y->RigidityMatrix()[2][5], y->OwnMatrix()[2][5] / w, 1e-9);
  EXPECT_NEAR(y->RigidityMatrix()[4][5], y->OwnMatrix()[4][5] / (w * w), 1e-9);
}

TEST_F(ElecDipoleTest, MatrixFollowsTheRigidityOnlyWhenComputedAutomatically) {
  BLOCK_ED* d = NewDeflector(kElectrodesSpherical, 1.0, 30.0);
  TuneToBeta(d, 0.2);
  d->ComputeMatrix(false);
  const OPTICAL_MATRIX kept(d->OwnMatrix());
  TuneToBeta(d, 0.5);  // CalculateAuto 0: the matrix stays, its rigidity form follows
  EXPECT_TRUE(MatricesNear(d->OwnMatrix(), kept, 0.0));
  const double w = 2 - 0.25;
  EXPECT_NEAR(d->RigidityMatrix()[0][5], kept[0][5] / w, 1e-9);
  d->SetCalculateAuto(1);
  TuneToBeta(d, 0.5001);
  EXPECT_FALSE(MatricesNear(d->OwnMatrix(), kept, 1e-6));
  EXPECT_DOUBLE_EQ(d->GetCorrespondErho(), d->GetElectricRigidity());
}

TEST_F(ElecDipoleTest, LineUnitsConvertTheRigidityMatrixToo) {
  BLOCK_ED* d = NewDeflector(kElectrodesSpherical, 1.0, 30.0);
  TuneToBeta(d, 0.2);
  d->ComputeMatrix(false);
  const double r12 = d->RigidityMatrix()[0][1];
  d->SetMatrixUnits(UnitsCentimetre);
  EXPECT_EQ(d->RigidityMatrix().GetUnits(), UnitsCentimetre);
  EXPECT_NEAR(d->RigidityMatrix()[0][1], r12 * 0.1, 1e-12);
}

}  // namespace
