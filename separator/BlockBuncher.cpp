#include "separator/BlockBuncher.h"

#include <algorithm>
#include <cmath>

#include "distributions/DistributionDefaults.h"
#include "distributions/distribution.h"
#include "physics/Angles.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/RFTiming.h"

namespace {

constexpr double kLightSpeedCmPerNs = 29.9792458;

// Transit-time factor of the gap as a polynomial of the velocity [cm/ns], valid from 1.517
// to 28.49 cm/ns (coefficients of the buncher's design; their source is not known).
constexpr std::array<double, 7> kTransitTimeCoefficients = {
    -6.00043, 5.48384, -1.11337, -0.12661, 0.0737497, -0.00941912, 0.000401609};

constexpr std::array<const char*, BLOCK_Buncher::kStepCount> kStepTexts = {"ns", "MeV/u", "beta",
                                                                           "rad", "sin"};

}  // namespace

BLOCK_Buncher::BLOCK_Buncher(const char* name, BLOCK* after)
    : BLOCK_RFElectrodes(kBlockBuncher, name, after,
                         {.voltage = 500.0,
                          .gap = 0.2,
                          .manualMHz = 97.0,
                          .gapToMetres = 1.0,
                          .smallestGap = 0.001}) {
  SetKind(kKindOptics);
  for (int plane = 0; plane < 2; ++plane) {
    BLOCK_Component& component = GetComponent(plane);
    component.slit.SetUse(false);
    component.slit.SetShow(false);
    component.slit.SetUseAperture(false);
    component.angularAcceptanceInUse = false;
  }
  SetQuadsHidden(false, false);
  SetQuadrupolesDrawn(0, 0);
  SetLength(0.0, false);
  SetVoltage(500.0);
}

BLOCK_Buncher::~BLOCK_Buncher() = default;

void BLOCK_Buncher::SetLength(double /*metres*/, bool /*noRecompute*/) {
  const double gap = StoredGap();
  const double total = La + gap + Lb;
  SetLengthJustFilter(gap / std::max(total, 1e-10));
  BLOCK_Optic::SetLength(total, false);
  ComputeMatrix(false);
}

bool BLOCK_Buncher::ComputeMatrix(bool request) {
  if (request) return false;
  OPTICAL_MATRIX& R = OwnMatrix();
  R.Allocate(OPTICAL_MATRIX::kSize, OPTICAL_MATRIX::kSize, UnitsMillimetre);
  const double L = GetLength(false);  // [m] = mm per mrad
  R[0][1] = L;
  R[2][3] = L;
  return true;
}

void BLOCK_Buncher::SetSEMethod(int /*method*/) {}

double BLOCK_Buncher::GetBrho() {
  const double p = ReferenceMomentumAtBlock();
  const auto* start = dynamic_cast<const BLOCK_Optic*>(FindSectionStart(this));
  const int Z = SettingFragment.GetZ();
  SetZmQ(start != nullptr ? start->GetZmQ() : Z - SettingFragment.GetStageCharge(0));
  return BrhoFromMomentum(p, Z - GetZmQ());
}

void BLOCK_Buncher::SetGap(double metres) {
  BLOCK_RFElectrodes::SetGap(metres);
  SetLength(0.0, false);
}

double BLOCK_Buncher::TransitTimeFactor(double E) const {
  if (ttf_mode == 1) return ttfManual_;
  const double x = BetaFromEnergy(E) * kLightSpeedCmPerNs;
  if (x < 1.517 || x > 28.49) return 1.0;
  double sum = 0.0;
  double power = 1.0;
  for (double c : kTransitTimeCoefficients) {
    sum += c * power;
    power *= x;
  }
  return sum;
}

void BLOCK_Buncher::CreateStepDistributions() {
  const double gap = GetGap();
  for (int i = 0; i < kStepCount; ++i) {
    steps_[i] = std::make_unique<distribution>(0.0, gap, -1, kStepTexts[i], "buncher step");
  }
}

void BLOCK_Buncher::DeleteStepDistributions() {
  for (auto& step : steps_) step.reset();
}

bool BLOCK_Buncher::StepDistributionsNeedRebuild() {
  for (const auto& step : steps_) {
    if (!step || step->GetXmax() != GetGap() ||
        step->GetLastIndex() != GetDistributionDefaults().pointCount) {
      return true;
    }
  }
  return false;
}

double BLOCK_Buncher::EnergyAfterGap(const Creglage& ion, double E, double t) {
  time_ = t;
  if (E < 0.0001) return kTooSlow;
  const int q = ion.GetStageCharge(GetSectionIndex());
  const double omega = GetOmega();
  const double phi0 = DegToRad(PhaseShift);
  double beta = BetaFromEnergy(E);

  time_ += FlightTime(La, beta);
  double phi = time_ * 1e-9 * omega + phi0;
  double s = std::sin(phi);

  if (StepDistributionsNeedRebuild()) CreateStepDistributions();
  const double kV = GetVoltage() * TransitTimeFactor(E);  // effective voltage [kV]
  const double gain = q * kV * 0.001;                     // [MeV] over the gap at phase 90
  const int N = steps_[kTime]->GetLastIndex();
  const double perStep = gain / N / ion.GetIonMass(q);  // [MeV/u]
  const double dx = steps_[kTime]->GetBinWidth();       // [m]

  auto store = [&](int i) {
    steps_[kTime]->SetBinValue(i, time_);
    steps_[kEnergy]->SetBinValue(i, E);
    steps_[kBeta]->SetBinValue(i, beta);
    steps_[kPhase]->SetBinValue(i, phi);
    steps_[kSine]->SetBinValue(i, s);
  };
  store(0);
  for (int i = 1; i <= N; ++i) {
    time_ += FlightTime(dx, beta);
    const double previousSine = s;
    phi = phi0 + omega * time_ * 1e-9;
    s = std::sin(phi);
    E += (previousSine + s) * perStep * 0.5;
    if (E <= 0) return kStoppedInGap;
    beta = BetaFromEnergy(E);
    store(i);
  }
  time_ += FlightTime(Lb, beta);
  return E;
}
