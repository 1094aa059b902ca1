#include "montecarlo/RayOptics.h"

#include "montecarlo/MeasuredValues.h"
#include "montecarlo/ParameterKinds.h"
#include "numerics/RandomNumbers.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockWien.h"
#include "separator/SlitOne.h"
#include "physics/Globals.h"
#include "settings/IdentPlotSettings.h"
#include "tests/montecarlo/MonteCarloTestSupport.h"
#include "tests/separator/MatrixTestSupport.h"

namespace {

class RayOptics : public MonteCarloLine {
 protected:
  // A first-order block of the given length [m] after the stripper, tuned to the ray's own
  // momentum so that dP/P is 0.
  TestOpticBlock& AddBlock(const MC_TransPlot& r, double length) {
    auto* block = new TestOpticBlock(kBlockDrift);
    block->SetLength(length, true);
    block->SetOwnMomentum(MomentumFromEnergy(r.nucleus, r.E, 0.0));
    return *block;
  }
  static void SetSlits(BLOCK& block, double halfWidth, bool use) {
    for (int plane : {0, 1}) {
      s_slit_one& slit = block.GetComponent(plane).slit;
      slit.SetUse(use);
      slit.SetInterval(-halfWidth, halfWidth, false, 0);
    }
  }
};

TEST_F(RayOptics, AZeroEmittanceRayLandsWhereTheMatrixPutsIt) {
  auto r = MakeRecord(18, 18, 100);
  TestOpticBlock& block = AddBlock(*r, 2.0);
  OPTICAL_MATRIX& R = block.OwnMatrix();
  R[0][0] = 2.0;  // x|x
  R[0][1] = 3.0;  // x|x' [mm/mrad]
  R[1][0] = 0.5;
  R[1][1] = 1.0;
  r->StartRay(1.0, 2.0, 0.0, 0.0);
  const double speed = r->velocity.Length();
  ASSERT_EQ(TransportThroughOptics(*r, &block), 1);
  EXPECT_NEAR(r->position.x, 8.0, 1e-9);
  EXPECT_NEAR(1000.0 * std::atan(r->velocity.x / r->velocity.z), 2.5, 1e-9);
  EXPECT_NEAR(r->velocity.Length(), speed, 1e-12);
  EXPECT_NEAR(r->pathLength, 2.0, 1e-12);
  EXPECT_NEAR(r->timeOfFlight, 2.0 / speed, 1e-9);
  // A map kept in centimetres: (x|x') = 0.3 cm/mrad puts 2 mrad at 6 mm.
  R.SetUnits(UnitsCentimetre, FirstOrder, 0);
  R[0][0] = 1.0;
  R[0][1] = 0.3;
  r->StartRay(0.0, 2.0, 0.0, 0.0);
  ASSERT_EQ(TransportThroughOptics(*r, &block), 1);
  EXPECT_NEAR(r->position.x, 6.0, 1e-9);
  R.SetUnits(UnitsMillimetre, FirstOrder, 0);
  R[1][1] = 1000.0;  // an angle of 2000 mrad is clamped
  r->StartRay(0.0, 2.0, 0.0, 0.0);
  ASSERT_EQ(TransportThroughOptics(*r, &block), 1);
  EXPECT_NEAR(1000.0 * std::atan(r->velocity.x / r->velocity.z), kLargestRayAngle_mrad, 1e-9);
}

// A Gaussian beam through a drift of first order to slits of +-w: the transmitted share is
// erf(w / (sqrt(2) sigma)) with sigma^2 = sigma_x^2 + (L sigma_x')^2, within three binomial errors.
TEST_F(RayOptics, GaussianBeamThroughDriftToSlitsTransmitsTheErrorFunction) {
  auto r = MakeRecord(18, 18, 100);
  const double L = 2.0, sx = 1.0, sa = 1.5, w = 3.0;
  TestOpticBlock& block = AddBlock(*r, L);
  block.OwnMatrix()[0][1] = L;  // x|x' [mm/mrad] = L [m]
  SetSlits(block, w, true);
  block.GetSlits().SlitsShape = kShapeSlits;
  block.GetComponentY().slit.SetUse(false);
  constexpr int kEvents = 20000;
  int passed = 0;
  for (int i = 0; i < kEvents; ++i) {
    r->StartRay(GaussRandom(0.0, sx), GaussRandom(0.0, sa), 0.0, 0.0);
    ASSERT_EQ(TransportThroughOptics(*r, &block), 1);
    passed += CheckAperture(*r, &block) == 1 ? 1 : 0;
  }
  const double sigma = std::sqrt(sx * sx + L * L * sa * sa);
  const double expected = std::erf(w / (std::sqrt(2.0) * sigma));
  const double share = static_cast<double>(passed) / kEvents;
  EXPECT_NEAR(share, expected, 3 * std::sqrt(expected * (1 - expected) / kEvents));
}

TEST_F(RayOptics, SlitsAcceptancesAndBore) {
  auto r = MakeRecord(18, 18, 100);
  TestOpticBlock& block = AddBlock(*r, 0.0);
  SetSlits(block, 5.0, true);
  struct Case {
    int shape;
    double halfWidth, x, y;
    int code;
  };
  const Case kCases[] = {
      {kShapeSlits, 5, 1, 1, 1},   {kShapeSlits, 5, 6, 0, -1},     {kShapeSlits, 5, 0, -6, -2},
      {kShapeEllipse, 5, 4, 4, -3}, {kShapeEllipse, 5, 3, 3, 1}, {kShapeEllipse, 0, 0, 0, -105},
  };
  for (const Case& c : kCases) {
    block.GetSlits().SlitsShape = c.shape;
    SetSlits(block, c.halfWidth, true);
    r->StartRay(c.x, 0, c.y, 0);
    EXPECT_EQ(CheckAperture(*r, &block), c.code) << c.shape << " " << c.x << " " << c.y;
  }
  // No acceptance in use: passes even with "ang_acceptance" on.
  MonteCarloOptions.angularAcceptance = 1;
  block.GetComponentX().angularAcceptanceInUse = false;
  block.GetComponentY().angularAcceptanceInUse = false;
  r->StartRay(0, 900, 0, 900);
  EXPECT_EQ(CheckAngularAcceptance(*r, &block), 1);
  block.GetComponentX().angularAcceptanceInUse = true;
  block.GetComponentX().angularAcceptance = 10;
  EXPECT_EQ(CheckAngularAcceptance(*r, &block), -1);
  // Bore: none in use 2; a block of no length tests the ray's own point.
  for (int plane : {0, 1}) block.GetComponent(plane).slit.SetUseAperture(false);
  EXPECT_EQ(CheckBounds(*r, &block), 2);
  for (int plane : {0, 1}) block.GetComponent(plane).slit.SetUseAperture(true);
  r->StartRay(1000, 0, 0, 0);
  EXPECT_EQ(CheckBounds(*r, &block), -301);
  r->StartRay(0, 0, 0, 0);
  EXPECT_EQ(CheckBounds(*r, &block), 4);
}

TEST_F(RayOptics, RFTimeSpreadsOverAsManyPeriodsAsTheDivider) {
  auto r = MakeRecord(18, 18, 100);
  IdentPlotSettings.hfDivider = 3;
  const double period = 1000.0 / GlobalProjectile.GetRFFrequency();
  std::array<int, 3> counts{};
  for (int i = 0; i < 3000; ++i) {
    const double t = RFTime(*r, 12.25 * period + 1.0);
    ASSERT_GE(t, 0.0);
    ASSERT_LT(t, 3 * period);
    EXPECT_NEAR(std::fmod(t, period), 0.25 * period + 1.0, 1e-9);
    ++counts[static_cast<std::size_t>(t / period)];
  }
  for (int n : counts) EXPECT_GT(n, 800);
  ResetIdentPlotSettings();
}

TEST_F(RayOptics, RayFileModesNegateTheirColumns) {
  auto r = MakeRecord(18, 18, 100);
  s_RayFileData data;
  struct Case {
    int mode;
    std::array<double, 4> signs;  // of x, x', y, y'
  };
  const Case kCases[] = {{1, {1, 1, 1, 1}}, {2, {-1, 1, 1, -1}}, {3, {1, -1, 1, -1}}};
  for (const Case& c : kCases) {
    data.mode = c.mode;
    MC_TransPlot record(r->nucleus, 0, r->X, r->Y, &data, true, false);
    record.E = 100;
    record.StartRay(1.0, 2.0, 3.0, 4.0);
    StoreRayAtBlock(record, LineStripper());
    const auto& columns = LineStripper()->GetMCValues().rayColumns;
    const std::array<double, 4> plain = {1.0, 2.0, 3.0, 4.0};
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(columns[static_cast<std::size_t>(k)], c.signs[static_cast<std::size_t>(k)] * plain[static_cast<std::size_t>(k)], 1e-9)
          << c.mode << " column " << k;
  }
}

// A solenoid carries each ion by the matrix of the ion's own rigidity (it turns an x offset
// partly into y), computed by its model; the block's own matrix stays the setting fragment's.
TEST_F(RayOptics, ASolenoidTakesTheMatrixOfTheIon) {
  auto* solenoid = new BLOCK_Sol(nullptr, nullptr);
  solenoid->Model().BfieldMax = 5.0;
  const OPTICAL_MATRIX own(solenoid->OwnMatrix());
  std::array<double, 2> y{};
  for (int q : {18, 15}) {
    auto r = MakeRecord(18, 18, 20);
    r->q = q;
    r->StartRay(1.0, 0.0, 0.0, 0.0);
    ASSERT_EQ(TransportThroughOptics(*r, solenoid), 1);
    o_solenoid model(solenoid->Model());
    model.TransferMatrix(Celement(18, 18, q), 20.0, solenoid->Direction, true, nullptr, -1.0, false);
    const OPTICAL_MATRIX& R = model.GetMatrix();
    EXPECT_NEAR(r->position.x, R[0][0], 1e-9) << q;  // (x|x) and (y|x) have no unit
    EXPECT_NEAR(r->position.y, R[2][0], 1e-9) << q;
    y[q == 18 ? 0 : 1] = r->position.y;
  }
  EXPECT_GT(std::fabs(y[0]), 1e-3);
  EXPECT_GT(std::fabs(y[1] - y[0]), 1e-3);
  EXPECT_TRUE(MatricesNear(solenoid->OwnMatrix(), own, 0.0));
}

// A Wien filter disperses an ion off the selected velocity by the dispersion of the ion's mass
// and charge; the filter's own dispersion is written back.
TEST_F(RayOptics, AWienFilterDispersesByTheIonsMassAndCharge) {
  auto* wien = new BLOCK_Wien(nullptr, nullptr);
  ASSERT_TRUE(wien->ComputeMatrix(true));
  wien->OwnMatrix().SetUnits(UnitsMillimetre, FirstOrder, 0);
  const OPTICAL_MATRIX own(wien->OwnMatrix());
  const double beta0 = wien->SelectedBeta();
  auto r = MakeRecord(18, 18, EnergyFromBeta(1.01 * beta0));
  r->q = 15;
  r->referenceEnergy = r->E;
  r->StartRay(0.0, 0.0, 0.0, 0.0);
  const double p0 = wien->ReferenceMomentum(r->nucleus, r->E, true);
  const double delta = (MomentumFromEnergy(r->nucleus, r->E, 0.0) - p0) / p0 * 100.0;  // [%]
  ASSERT_GT(delta, 0.5);
  ASSERT_EQ(TransportThroughOptics(*r, wien), 1);
  const double D = wien->DispersionForIon(r->nucleus.GetIonMass(15), 15, false);  // [mm/%]
  EXPECT_NEAR(r->position.y, D * delta, 1e-9 * std::fabs(D * delta));
  EXPECT_NEAR(r->position.x, 0.0, 1e-12);
  EXPECT_TRUE(MatricesNear(wien->OwnMatrix(), own, 1e-15));
}

// The costlier kinds are computed at a block only when the run reads them; writing rays reads
// every kind.
TEST_F(RayOptics, OnlyTheKindsTheRunReadsAreComputed) {
  TransPlot_component brho;
  TransPlot_component x;
  InitTransPlotComponent(brho, kKindBrho, LineStripper(), LineStripper(), LineStripper());
  InitTransPlotComponent(x, kKindX, LineStripper(), LineStripper(), LineStripper());
  s_RayFileData data;
  for (bool rays : {false, true}) {
    MC_TransPlot record(Ccalc(18, 18), 0, brho, x, &data, rays, false);
    record.q = 18;
    record.E = 100.0;
    record.StartRay(1.0, 2.0, 3.0, 4.0);
    StoreRayAtBlock(record, LineStripper());
    const auto& v = LineStripper()->GetMCValues().values;
    EXPECT_NEAR(v[kKindBrho], BrhoFromEnergy(100.0, record.nucleus.GetIonMass(18), 18), 1e-12);
    EXPECT_EQ(v[kKindErho] == -777.0, !rays);
    EXPECT_EQ(v[kKindVelocity] == -777.0, !rays);
    EXPECT_EQ(v[kKindVelocityXY] == -777.0, !rays);
    EXPECT_EQ(v[kKindMomentumDeviation] == -777.0, !rays);
    EXPECT_NEAR(v[kKindY], 3.0, 1e-12);
  }
}

// The values a record keeps from block to block (momentum, mass, speed, angles, direction)
// follow every change of energy, charge, ion and velocity: each equals the value computed anew.
TEST_F(RayOptics, KeptValuesFollowTheIon) {
  auto r = MakeRecord(18, 18, 100);
  r->StartRay(1.0, 2.0, -3.0, 4.0);
  struct Change {
    const char* what;
    void (*apply)(MC_TransPlot&);
  };
  const Change changes[] = {
      {"nothing", [](MC_TransPlot&) {}},
      {"energy", [](MC_TransPlot& m) { m.E = 80.0; }},
      {"charge", [](MC_TransPlot& m) { m.nucleus.SetQFromDouble(16); }},
      {"ion", [](MC_TransPlot& m) { m.nucleus.SetNuclide(20, 28); }},
      {"speed", [](MC_TransPlot& m) { m.SetSpeedFromEnergy(); }},
      {"direction", [](MC_TransPlot& m) { m.SetDirection(-5.0, 6.0, m.velocity.Length()); }},
      {"direction again", [](MC_TransPlot& m) { m.SetDirection(-5.0, 6.0, m.velocity.Length()); }},
      {"velocity", [](MC_TransPlot& m) { m.velocity.x *= 2.0; }},
  };
  for (const Change& c : changes) {
    c.apply(*r);
    EXPECT_EQ(r->Momentum(), MomentumFromEnergy(r->nucleus, r->E, 0.0)) << c.what;
    EXPECT_EQ(r->IonMass(r->nucleus.GetQ()), r->nucleus.GetIonMass(r->nucleus.GetQ())) << c.what;
    EXPECT_EQ(r->Speed(), r->velocity.Length()) << c.what;
    for (int plane : {0, 1}) {
      const double across = plane == 0 ? r->velocity.x : r->velocity.y;
      EXPECT_NEAR(r->AngleOf(plane), 1000.0 * std::atan(across / r->velocity.z), 1e-9) << c.what;
    }
  }
  // A direction set again gives the very velocity it gave before.
  r->SetDirection(7.0, -8.0, 0.1);
  const RayVector first = r->velocity;
  r->SetDirection(1.0, 1.0, 0.1);
  r->SetDirection(7.0, -8.0, 0.1);
  EXPECT_EQ(r->velocity.x, first.x);
  EXPECT_EQ(r->velocity.y, first.y);
  EXPECT_EQ(r->velocity.z, first.z);
  EXPECT_EQ(r->AngleOf(0), 7.0);
  EXPECT_EQ(r->AngleOf(1), -8.0);
}

}  // namespace
