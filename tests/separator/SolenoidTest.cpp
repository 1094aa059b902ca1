// The solenoid model, the two-solenoid system and the solenoid block.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "distributions/distribution.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockDrift.h"
#include "separator/BlockSolenoid.h"
#include "separator/LineBeam.h"
#include "separator/Solenoid.h"
#include "separator/TwinSolenoid.h"
#include "tests/separator/MatrixTestSupport.h"
#include "tests/separator/OpticsTestSupport.h"

namespace {

TEST(SolenoidModel, DefaultsGiveTheSheetFieldAndCurrent) {
  o_solenoid s;
  // u = L / sqrt(R^2 + L^2 / 4) = 0.5944 / sqrt(0.0441 + 0.0883) = 1.633.
  const double u = 0.5944 / std::sqrt(0.0441 + 0.5944 * 0.5944 / 4);
  EXPECT_NEAR(u, 1.633, 5e-4);
  EXPECT_NEAR(s.GetSheetField(), 2.0 / u, 1e-12);
  EXPECT_NEAR(s.Current, 2.0 / u / 0.03618, 1e-9);
  EXPECT_DOUBLE_EQ(s.GetLength(), 0.5944);
  EXPECT_DOUBLE_EQ(s.GetCoilStart(false), 0.0);
  s.Sstate = 1;
  s.Current = 50.0;
  s.UpdateGeometry();
  EXPECT_NEAR(s.BfieldMax, u * 0.03618 * 50.0, 1e-12);
}

TEST(SolenoidModel, FieldOfTheCurrentSheet) {
  o_solenoid s;
  s.FirstHalf = s.SecondHalf = 1.0;
  s.UpdateGeometry();
  double Bz = 0.0, Br = 0.0;
  s.AddField(1.0, 0.0, Bz, Br, 1.0);
  EXPECT_NEAR(Bz, 2.0, 1e-12);  // the field at the centre
  EXPECT_NEAR(Br, 0.0, 1e-12);
  // Maxwell: dBz/dz + (1/r) d(r Br)/dr = 0, up to the terms the expansion leaves out (r^4).
  const double z = 0.8, r = 0.01, h = 1e-5;
  auto field = [&](double zz, double rr, bool radial) {
    double bz = 0.0, br = 0.0;
    s.AddField(zz, rr, bz, br, 1.0);
    return radial ? br : bz;
  };
  const double dBz = (field(z + h, r, false) - field(z - h, r, false)) / (2 * h);
  const double drBr =
      ((r + h) * field(z, r + h, true) - (r - h) * field(z, r - h, true)) / (2 * h) / r;
  EXPECT_NEAR(dBz + drBr, 0.0, 1e-6 * std::fabs(dBz));
  // The sign turns the field.
  double negative = 0.0, unused = 0.0;
  s.AddField(1.0, 0.0, negative, unused, -1.0);
  EXPECT_NEAR(negative, -2.0, 1e-12);
}

TEST(SolenoidModel, ElectrodeFieldWithinItsLimits) {
  o_solenoid s;
  s.UpdateGeometry();
  const SolenoidElectrode& e = s.electrode;
  EXPECT_NEAR(e.startZ, 0.2972 - 0.144, 1e-12);
  EXPECT_NEAR(e.endZ, 0.2972 + 0.144, 1e-12);
  EXPECT_EQ(s.ElectrodeField(0.05, 0.0), SolenoidElectrode::kOutsideLength);
  EXPECT_EQ(s.ElectrodeField(0.01, 0.3), SolenoidElectrode::kOutsideRadii);
  EXPECT_NEAR(s.ElectrodeField(0.05, 0.3), -30000.0 / std::log(0.098 / 0.026) / (0.05 + 1e-10),
              1e-6);
}

// The hard-edge solenoid without drifts: with C = cos kL, S = sin kL, k = B / (2 Brho) (H.
// Wiedemann, Particle Accelerator Physics, 4th ed., Springer 2015, Eq. (7.80)).
std::array<std::array<double, 4>, 4> HardEdgeSolenoid(double k, double L) {
  const double C = std::cos(k * L), S = std::sin(k * L);
  return {{{C * C, S * C / k, S * C, S * S / k},
           {-k * S * C, C * C, -k * S * S, S * C},
           {-S * C, -S * S / k, C * C, S * C / k},
           {k * S * S, -S * C, -k * S * C, C * C}}};
}

TEST(SolenoidModel, HardEdgeMatrixIsTheTextbookSolenoid) {
  o_solenoid s;
  s.FirstHalf = s.SecondHalf = s.CoilLength / 2;
  const Celement ion(18, 22, 18);
  const double E = 10.0;
  s.TransferMatrix(ion, E, 1, false, nullptr, -1.0, true);
  const double k = 2.0 / (2 * BrhoFromEnergy(E, ion.GetIonMass(18), 18));
  const auto expected = HardEdgeSolenoid(k, s.CoilLength);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(s.GetMatrix()[i][j], expected[i][j], 1e-12) << i << j;
  }
  EXPECT_NEAR(MATRIX::Determinant(s.GetMatrix()), 1.0, 1e-12);
}

// A coil longer than twice its first half starts at the entrance and keeps its whole length,
// as its field does: the textbook solenoid of the coil's length, then the drift to the exit.
TEST(SolenoidModel, CoilLongerThanTwiceItsFirstHalfKeepsItsLength) {
  o_solenoid s;
  s.FirstHalf = 0.2;  // half the coil is 0.2972 m
  s.SecondHalf = 0.6;
  const Celement ion(18, 22, 18);
  const double E = 10.0;
  s.TransferMatrix(ion, E, 1, false, nullptr, -1.0, true);
  const double k = 2.0 / (2 * BrhoFromEnergy(E, ion.GetIonMass(18), 18));
  const auto body = HardEdgeSolenoid(k, s.CoilLength);
  const double drift = 0.8 - s.CoilLength;  // [m]
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // Rows x and y gain the drift times the angle rows x' and y'.
      const double expected = body[i][j] + (i % 2 == 0 ? drift * body[i + 1][j] : 0.0);
      EXPECT_NEAR(s.GetMatrix()[i][j], expected, 1e-12) << i << j;
    }
  }
  // The field of the coil runs over the same length from the entrance.
  double Bz = 0, Br = 0;
  s.AddField(s.CoilLength / 2, 0.0, Bz, Br, 1.0);
  EXPECT_NEAR(Bz, s.BfieldMax, 1e-9);
  // So do the coil's end and the display points at its exit.
  s.position = 1.0;
  EXPECT_DOUBLE_EQ(s.GetCoilEnd(false), s.CoilLength);
  EXPECT_DOUBLE_EQ(s.GetCoilEnd(true), 1.0 + s.CoilLength);
  EXPECT_DOUBLE_EQ(s.GetCoilExitBefore(false), s.CoilLength - 0.001);
}

TEST(SolenoidModel, PiecesUpToALength) {
  o_solenoid s;
  s.FirstHalf = 0.5;
  s.SecondHalf = 0.5;
  const Celement ion(18, 22, 18);
  // Short of the coil start (0.2028 m): a pure drift.
  EXPECT_DOUBLE_EQ(s.TransferMatrix(ion, 10.0, 1, true, nullptr, 0.15, true), 0.15);
  OPTICAL_MATRIX drift;
  drift[0][1] = drift[2][3] = 0.15;
  EXPECT_TRUE(MatricesNear(s.GetMatrix(), drift, 1e-15));
  // Soft edges add thin lenses; hard edges do not.
  s.TransferMatrix(ion, 10.0, 1, true, nullptr, -1.0, true);
  const OPTICAL_MATRIX soft(s.GetMatrix());
  s.TransferMatrix(ion, 10.0, 1, false, nullptr, -1.0, true);
  EXPECT_FALSE(MatricesNear(soft, s.GetMatrix(), 1e-9));
  EXPECT_NEAR(MATRIX::Determinant(soft), 1.0, 1e-12);
  // Without field the solenoid is a drift of its length.
  s.BfieldMax = 0.0;
  s.TransferMatrix(ion, 10.0, 1, false, nullptr, -1.0, false);
  drift[0][1] = drift[2][3] = 1.0;
  EXPECT_TRUE(MatricesNear(s.GetMatrix(), drift, 1e-9));
}

TEST(TwinSolenoid, SystemMatrixUpToADistance) {
  G_twinsol twin;
  twin.coils[1].inUse = true;
  twin.UpdatePositions();
  EXPECT_DOUBLE_EQ(twin.coils[1].position, 0.5944);
  EXPECT_DOUBLE_EQ(twin.GetLength(), 2 * 0.5944);
  EXPECT_TRUE(MatricesNear(twin.MatrixUpTo(0.0), OPTICAL_MATRIX(), 0.0));
  const OPTICAL_MATRIX whole(twin.MatrixUpTo(-1.0));
  OPTICAL_MATRIX product;
  product.Assign(MATRIX::Multiply(twin.SolenoidMatrix(1), OPTICAL_MATRIX(twin.SolenoidMatrix(0))));
  EXPECT_TRUE(MatricesNear(whole, product, 1e-12));
  // Beyond the system: a drift for the excess.
  OPTICAL_MATRIX drift;
  drift[0][1] = drift[2][3] = 0.5;
  OPTICAL_MATRIX expected;
  expected.Assign(MATRIX::Multiply(drift, whole));
  EXPECT_TRUE(MatricesNear(twin.MatrixUpTo(2 * 0.5944 + 0.5), expected, 1e-12));
}

class RayTrace : public FreshPhysicsState {
 protected:
  std::array<distribution*, 8> Outputs(int points) {
    for (auto& d : store_) d = std::make_unique<distribution>(0.0, 1.0, points);
    std::array<distribution*, 8> out{};
    for (int i = 0; i < 8; ++i) out[i] = store_[i].get();
    return out;
  }
  std::array<std::unique_ptr<distribution>, 8> store_;
};

TEST_F(RayTrace, ConservesTheCanonicalAngularMomentum) {
  // Busch's theorem: in an axially symmetric magnetic field x y' - y x' + (Bz / Brho) r^2 / 2
  // stays constant (H. Busch, Ann. Phys. 386 (1926) 974). A coil of 4 m in 7 m: the field
  // at both ends is 0.2 % of the maximum.
  G_twinsol twin;
  o_solenoid& coil = twin.coils[0];
  coil.CoilLength = 4.0;
  coil.FirstHalf = coil.SecondHalf = 3.5;
  coil.BfieldMax = 0.5;
  twin.UpdatePositions();
  twin.initialRay = BEAM(1.0, 2.0, 0.5, -1.0, 0.0, 0.0);
  // 70 points of 20 steps of 5 mm: to 7 m, the end of the solenoid.
  twin.rayStep = 0.005;
  const auto out = Outputs(70);
  ASSERT_EQ(twin.TraceRay(out), 1);
  const double brho = BrhoFromEnergy(10.0, twin.projectile.GetIonMass(18), 18);
  auto momentum = [&](int point) {
    const double x = out[0]->GetValue(point), a = out[1]->GetValue(point);
    const double y = out[2]->GetValue(point), b = out[3]->GetValue(point);
    return x * b - y * a + out[7]->GetValue(point) / brho * (x * x + y * y) / 2;
  };
  EXPECT_NEAR(momentum(0), -2.0, 2e-3);
  EXPECT_NEAR(momentum(70), momentum(0), 2e-3);
  // The ray has turned about the axis: the invariant is not trivially kept.
  EXPECT_LT(out[2]->GetFinalValue(), -5.0);
  const double beta = BetaFromEnergy(10.0);
  EXPECT_NEAR(out[4]->GetFinalValue(), beta, 1e-9);
  EXPECT_NEAR(out[5]->GetFinalValue(), 7.0 / beta * 3.3356409519815, 0.01);
  EXPECT_NEAR(out[7]->GetValue(35), 0.5, 0.01);  // Bz at the centre
}

TEST_F(RayTrace, StopsAtElectrodesAndAbsorbers) {
  G_twinsol twin;
  twin.coils[0].electrode.inUse = true;
  twin.UpdatePositions();
  const auto out = Outputs(16);
  twin.rayStep = 0.002;
  EXPECT_EQ(twin.TraceRay(out), -777);  // on the axis, inside the inner electrode
  twin.coils[0].electrode.inUse = false;
  twin.absorberInUse = true;
  twin.absorberPosition = 0.3;
  twin.absorber->SetThicknessInUnit(1e5, kMgCm2AlongBeam);
  EXPECT_EQ(twin.TraceRay(out), G_twinsol::kStoppedInAbsorber);
}

class SolenoidBlockTest : public FreshOpticsLine {};

TEST_F(SolenoidBlockTest, NewBlockIsTheDefaultCoil) {
  BLOCK_Sol s(nullptr, nullptr);
  EXPECT_EQ(s.GetType(), kBlockSolenoid);
  EXPECT_EQ(s.GetSEMethod(), 1);
  EXPECT_EQ(s.GetKind(), kKindSection);
  EXPECT_DOUBLE_EQ(s.GetLength(false), 0.5944);
  EXPECT_DOUBLE_EQ(s.GetLengthJustFilter(), 1.0);
  EXPECT_FALSE(s.GetComponentX().slit.GetUse());
  s.Model().FirstHalf = 1.0;
  s.SetLength(0.0, false);
  EXPECT_DOUBLE_EQ(s.GetLength(false), 1.2972);
  EXPECT_DOUBLE_EQ(s.GetLengthJustFilter(), 0.5944 / 1.2972);
}

TEST_F(SolenoidBlockTest, MatrixForTheSettingFragment) {
  auto* s = new BLOCK_Sol(nullptr, nullptr);
  // Without a transport the fragment has no energy: the matrix stays.
  EXPECT_FALSE(s->ComputeMatrix(false));
  EXPECT_TRUE(MatricesNear(s->OwnMatrix(), OPTICAL_MATRIX(), 0.0));
  const double p = MomentumFromEnergy(SettingFragment, 50.0, 0.0);
  TransportServices.transportSettingFragment = [p] { return p; };
  ASSERT_TRUE(s->ComputeMatrix(false));
  o_solenoid model;
  const Creglage& f = SettingFragment;
  model.TransferMatrix(Celement(f.GetZ(), f.GetN(), f.GetZ()), 50.0, 1, true, nullptr, -1.0, true);
  EXPECT_TRUE(MatricesNear(s->OwnMatrix(), model.GetMatrix(), 1e-9));
}

TEST_F(SolenoidBlockTest, TuningFocusesTheImageBeam) {
  auto* s = new BLOCK_Sol(nullptr, nullptr);
  auto* drift = new BLOCK_Drift(nullptr, nullptr);
  drift->SetLength(1.5, false);
  s->SetCalculateForBlock(drift);
  s->UseGlobalMatrix = 0;
  s->InitialBeam(0) = BEAM(0.0, 1.0, 0.0, 0.0, 0.0, 0.0);  // an angle only
  s->TuningParameter = 0;                                  // x of the first image
  const double E = 20.0;
  const double p = MomentumFromEnergy(SettingFragment, E, 0.0);
  s->Model().BfieldMax = 1.0;
  s->ComputeMatrixForIon(SettingFragment, E, false, drift);
  const double before = s->TuningTarget();
  s->SetReferenceMomentum(p);
  s->ComputeMatrixForIon(SettingFragment, E, false, drift);
  EXPECT_LT(s->TuningTarget(), 1e-3 * before);
  // The current follows the tuned field.
  EXPECT_NEAR(s->Model().Current * s->Model().MAconstant, s->Model().GetSheetField(), 1e-12);
}

// The tuning searches a new field; putting it back gives the field and the coil's current the user
// had, also when the current was not the one the field gives.
TEST_F(SolenoidBlockTest, RestoredTuningIsTheFieldAndCurrentAsTheyWere) {
  auto* s = new BLOCK_Sol(nullptr, nullptr);
  s->UseGlobalMatrix = 0;
  s->TuningParameter = 12 + 3;
  s->Model().BfieldMax = 1.3;
  s->Model().Current = 61.5;
  s->SaveTuning();
  s->SetReferenceMomentum(MomentumFromEnergy(SettingFragment, 20.0, 0.0));
  ASSERT_NE(s->Model().BfieldMax, 1.3);
  s->RestoreTuning();
  EXPECT_EQ(s->Model().BfieldMax, 1.3);
  EXPECT_EQ(s->Model().Current, 61.5);
}

TEST_F(SolenoidBlockTest, TuningStopsAtTheEndOfTheFieldTable) {
  auto* s = new BLOCK_Sol(nullptr, nullptr);
  s->UseGlobalMatrix = 0;
  s->TuningParameter = 12 + 3;  // |(x|y')| of the solenoid, growing with the field
  s->Model().BfieldMax = 0.05;  // raised to 0.1 T first
  s->SetReferenceMomentum(MomentumFromEnergy(SettingFragment, 20.0, 0.0));
  EXPECT_GE(s->Model().BfieldMax, 0.01 - 1e-12);
  EXPECT_LE(s->Model().BfieldMax, 0.01 * std::pow(100.0, 1.0 / 1024) + 1e-12);
}

TEST_F(SolenoidBlockTest, StartBeamsFromTheTransportedFragment) {
  auto* s = new BLOCK_Sol(nullptr, nullptr);
  TransportServices.settingFragmentBeamAt = [](const BLOCK* b) -> std::optional<BeamAtBlock> {
    EXPECT_EQ(b, LineStripper());
    return BeamAtBlock{{1.0, 2.0, 3.0, 4.0}, {0.5, 0.6, 0.7, 0.8}, {30.0, 0.3}};
  };
  double E = 0, dE = 0, p = 0, dpp = 0;
  s->InitialBeams(E, dE, p, dpp);
  EXPECT_DOUBLE_EQ(E, 30.0);
  EXPECT_DOUBLE_EQ(dE, 0.3);
  EXPECT_DOUBLE_EQ(p, MomentumFromEnergy(SettingFragment, 30.0, 0.0));
  EXPECT_NEAR(dpp, 100 * (MomentumFromEnergy(SettingFragment, 30.3, 0.0) - p) / p, 1e-12);
  EXPECT_DOUBLE_EQ(s->InitialBeam(0)[2][0], 3.0);
  EXPECT_DOUBLE_EQ(s->InitialBeam(1)[3][0], 0.8);
  EXPECT_DOUBLE_EQ(s->InitialBeam(1)[5][0], dpp);
}

TEST_F(SolenoidBlockTest, StartBeamsFromATraceWithoutTransport) {
  auto* s = new BLOCK_Sol(nullptr, nullptr);
  LineInitialBeam = BEAM(1.0, 5.0, 2.0, 6.0, 0.0, 0.0);
  TransportServices.transportSettingFragment = [] { return 5000.0; };
  TransportServices.scratchEnergyAfterTarget = [] { return EnergyWithSpread{40.0, 0.0}; };
  double E = 0, dE = 0, p = 0, dpp = 0;
  s->InitialBeams(E, dE, p, dpp);
  EXPECT_DOUBLE_EQ(E, 40.0);
  EXPECT_NEAR(s->InitialBeam(1)[0][0], 1.0, 1e-9);  // the beam spot, untouched before
  EXPECT_DOUBLE_EQ(s->InitialBeam(1)[1][0], 5.0);   // the line beam's angles
  EXPECT_DOUBLE_EQ(s->InitialBeam(1)[3][0], 6.0);
  // Without any energy the start energy is raised to 0.1 MeV/u.
  ResetTransportServices();
  s->InitialBeams(E, dE, p, dpp);
  EXPECT_DOUBLE_EQ(E, 0.1);
}

}  // namespace
