#include "separator/BlockKicker.h"

#include <algorithm>
#include <cmath>

#include "physics/Angles.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/RFTiming.h"

namespace {

constexpr double kElementaryCharge = 1.60217733e-19;  // [C] (CODATA 1986)
constexpr double kAtomicMassKg = 1.660538921e-27;     // [kg] (CODATA 2010)
constexpr double kLightSpeedMetresPerNs = 0.299792458;

}  // namespace

BLOCK_Kicker::BLOCK_Kicker(const char* name, BLOCK* after)
    : BLOCK_RFElectrodes(kBlockRFSeparator, name, after,
                         {.voltage = 100.0,
                          .gap = 40.0,
                          .manualMHz = 19.0,
                          .gapToMetres = 0.001,
                          .smallestGap = 1.0}) {
  BLOCK_Component& x = GetComponent(0);
  BLOCK_Component& y = GetComponent(1);
  x.slit.SetUse(false);
  x.slit.SetShow(false);
  y.slit.SetUse(true);
  y.slit.SetShow(true);
  x.angularAcceptanceInUse = y.angularAcceptanceInUse = false;
  SetQuadsHidden(false, false);
  SetQuadrupolesDrawn(0, 0);
  SetLengthJustFilter(0.6);
  SetVoltage(100.0);
  SetLength(0.0, true);
}

double BLOCK_Kicker::ReferenceMomentum(const Creglage& nuclide, double E, bool searchForward) {
  BLOCK* previous = PrevActiveBlock(this);
  return previous != nullptr ? previous->ReferenceMomentum(nuclide, E, searchForward) : 0.0;
}

double BLOCK_Kicker::GetLength(bool force) const {
  return IsAvailable() || force ? TotalLength() : 0.0;
}

void BLOCK_Kicker::SetLength(double /*metres*/, bool noRecompute) {
  const double total = TotalLength();
  SetLengthJustFilter(Lelectrode / std::max(total, 1e-10));
  BLOCK_Optic::SetLength(total, noRecompute);
}

void BLOCK_Kicker::SetSEMethod(int /*method*/) {}

double BLOCK_Kicker::GetBrho() { return SettingFragmentBrho(); }

s_slit_one& BLOCK_Kicker::DeflectionSlit() { return GetComponent(XYdirection == 0 ? 0 : 1).slit; }

void BLOCK_Kicker::SaveTuning() {
  savedPhase_ = PhaseShift;
  savedSlit_.CopyFrom(DeflectionSlit());
}

void BLOCK_Kicker::RestoreTuning() {
  PhaseShift = savedPhase_;
  DeflectionSlit().CopyFrom(savedSlit_);
}

double BLOCK_Kicker::DeflectionAtExit(const Creglage& ion, double E, double t, double angle) {
  if (E < 0.0001) return 0.0;
  const double phi0 = DegToRad(PhaseShift);
  const double omega = GetOmega();
  const double beta = BetaFromEnergy(E);
  const int q = ion.GetStageCharge(GetSectionIndex());
  const double force = q * GetField() * 1000.0 * kElementaryCharge;  // [N]
  const double mass = ion.GetIonMass(q) * kAtomicMassKg;             // [kg]
  const double a = force / mass;                                     // [m/s2]

  const double vperp = std::sin(angle * 0.001) * beta * kLightSpeedMetresPerNs;  // [m/ns]
  const double Ta = FlightTime(La, beta);
  const double x1 = vperp * Ta * 1000.0;  // [mm]

  // RF phase at the electrode entrance, in [0, 2 pi) for any arrival time.
  const double phi = RFArrivalPhase(t + Ta, omega, phi0);

  const double Te = FlightTime(Lelectrode, beta);
  const double TeSeconds = Te * 1e-9;
  const double x2 = vperp * Te * 1000.0;
  const double Tb = FlightTime(Lb, beta);

  // Transverse motion under a sin(omega t' + phi), t' from the electrode entrance.
  double dv = 0.0;  // [m/s]
  double xe = 0.0;  // [m]
  if (omega > 0) {
    const double exitPhase = omega * TeSeconds + phi;
    dv = a / omega * (std::cos(phi) - std::cos(exitPhase));
    xe = a / omega * TeSeconds * std::cos(phi) +
         a / (omega * omega) * (std::sin(phi) - std::sin(exitPhase));
  } else {
    // A static field (frequency 0): the limit of the RF motion.
    dv = a * TeSeconds * std::sin(phi);
    xe = 0.5 * a * TeSeconds * TeSeconds * std::sin(phi);
  }
  const double vexit = vperp + dv * 1e-9;  // [m/ns]
  const double x3 = vexit * Tb * 1000.0;
  return x1 + x2 + xe * 1000.0 + x3;
}

void BLOCK_Kicker::SetSlitAtDeflection(double E, double t, bool useDeflection) {
  if (TuningMode != 0 && AutoSetSlits != 1) return;
  const double x = useDeflection ? DeflectionAtExit(SettingFragment, E, t, 0.0) : 0.0;
  DeflectionSlit().SetCentre(x);
}
