/*
 * Sweeps the fragment's centre-of-mass angle from 0 to 180 degrees at one beam energy and stores
 * the laboratory angles and energies of both products, so that lookups interpolate in either
 * direction instead of solving again. The constructors build the base class unsolved, create the
 * tables and let Fill solve and tabulate. The residue's tables also run over the fragment's angle.
 * Fill has to come before the lookups, and it leaves the base class's products at the last
 * tabulated angle.
 */
#include "physics/reactions/ReactionProducts.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "numerics/NoValue.h"
#include "physics/Angles.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"

namespace {

// Half distance of closest approach per unit charge product and MeV: e^2 / 2 [MeV fm].
constexpr double kHalfCoulombConstant = 0.7199825338355254;
constexpr double kSmallestCmKineticEnergy = 0.01;  // [MeV], floor of the Rutherford scale

constexpr int kLinearOrder = 2;
constexpr int kSplineOrder = 4;

}  // namespace

// The returned sign is that of the input, not the side on which the folded angle lies: -200
// becomes 160 with -1, while 350 becomes 10 with +1. The caller's variable is changed.
int FoldAngle(double& angle) {
  int sign = 1;
  if (angle < 0) {
    sign = -1;
    angle = -angle;
  }
  angle = std::fmod(angle, 360.0);  // whole turns off, exactly
  if (angle > 180) angle = 360 - angle;
  return sign;
}

ReactionCinematiqueDistribution::ReactionCinematiqueDistribution(
    double energyPerNucleon, const Celement& beam, const Celement& target, const Celement& fragment,
    const Celement& residue, double beamExcitation, double targetExcitation,
    double fragmentExcitation, double residueExcitation, bool noTarget)
    : ReactionCinematique(-1, beam, beamExcitation, target, targetExcitation, fragment,
                          fragmentExcitation, residue, residueExcitation, noTarget) {
  // The base class was given -1 so that the kinematics is solved in Fill, which needs the tables
  // to exist.
  CreateTables();
  if (energyPerNucleon >= 0) Fill(energyPerNucleon);
}

ReactionCinematiqueDistribution::ReactionCinematiqueDistribution(
    double energyPerNucleon, const Celement& beam, const Compound& material,
    const Celement& fragment, const Celement& residue, double beamExcitation,
    double targetExcitation, double fragmentExcitation, double residueExcitation, bool noTarget)
    : ReactionCinematique(-1, beam, beamExcitation, material, targetExcitation, fragment,
                          fragmentExcitation, residue, residueExcitation, noTarget) {
  CreateTables();
  if (energyPerNucleon >= 0) Fill(energyPerNucleon);
}

ReactionCinematiqueDistribution::ReactionCinematiqueDistribution(
    const ReactionCinematiqueDistribution& other)
    : ReactionCinematique(other) {
  // Assign copies into the tables and does not create them, so they have to exist first.
  CreateTables();
  Assign(other);
}

ReactionCinematiqueDistribution& ReactionCinematiqueDistribution::operator=(
    const ReactionCinematiqueDistribution& other) {
  Assign(other);
  return *this;
}

ReactionCinematiqueDistribution::~ReactionCinematiqueDistribution() = default;

void ReactionCinematiqueDistribution::CreateTables() {
  fragAngle_ = std::make_unique<distribution>(0, 180, NP, "deg", "FragAngl");
  resAngle_ = std::make_unique<distribution>(0, 180, NP, "deg", "ResAngl");
  fragEnergy_ = std::make_unique<distribution>(0, 180, NP, "MeV/u", "FragEner");
  resEnergy_ = std::make_unique<distribution>(0, 180, NP, "MeV/u", "ResEner");
}

void ReactionCinematiqueDistribution::Assign(const ReactionCinematiqueDistribution& other) {
  if (this == &other) return;
  ReactionCinematique::Assign(other);
  *fragAngle_ = *other.fragAngle_;
  *resAngle_ = *other.resAngle_;
  *fragEnergy_ = *other.fragEnergy_;
  *resEnergy_ = *other.resEnergy_;
  maxLabAngleFrag_ = other.maxLabAngleFrag_;
  maxLabAngleRes_ = other.maxLabAngleRes_;
  cmAngleAtMaxFrag_ = other.cmAngleAtMaxFrag_;
  cmAngleAtMaxRes_ = other.cmAngleAtMaxRes_;
  fragCmEnergy_ = other.fragCmEnergy_;
  resCmEnergy_ = other.resCmEnergy_;
  corrections_ = other.corrections_;
  derivedValid_ = other.derivedValid_;
  rutherfordScale_ = other.rutherfordScale_;
  scale_ = other.scale_;
  arealDensity_ = other.arealDensity_;
  beamIntensity_ = other.beamIntensity_;
  angularResolution_ = other.angularResolution_;
  const double energy = static_cast<double>(other.GetBeam().GetEnergyPerNucleon());
  // Solves again and overwrites the copied tables, largest angles and Rutherford scale; for a
  // negative energy the copied values stand.
  if (energy >= 0) Fill(energy);
}

void ReactionCinematiqueDistribution::Fill(double energyPerNucleon) {
  SetBeamEnergy(energyPerNucleon);
  for (int i = 0; i <= fragAngle_->GetLastIndex(); ++i) {
    // Each step moves the base class's products. The residue leaves at 180 degrees minus this
    // angle, so the same index in all four tables describes one emission.
    SetCmAngle(fragAngle_->GetBinX(i));
    fragAngle_->SetBinValue(i, static_cast<double>(GetFragment().GetAngle()));
    resAngle_->SetBinValue(i, static_cast<double>(GetResidue().GetAngle()));
    fragEnergy_->SetBinValue(i, static_cast<double>(GetFragment().GetEnergyPerNucleon()));
    resEnergy_->SetBinValue(i, static_cast<double>(GetResidue().GetEnergyPerNucleon()));
  }
  FindLargestAngle(*fragAngle_, maxLabAngleFrag_, cmAngleAtMaxFrag_);
  FindLargestAngle(*resAngle_, maxLabAngleRes_, cmAngleAtMaxRes_);
  // Centre-of-mass energies do not depend on the emission angle, so reading them once after the
  // sweep is enough.
  fragCmEnergy_ = static_cast<double>(GetFragmentCm().GetEnergyPerNucleon());
  resCmEnergy_ = static_cast<double>(GetResidueCm().GetEnergyPerNucleon());
  const double a = kHalfCoulombConstant * GetBeam().GetZAsReal() * GetTarget().GetZAsReal() /
                   std::max(GetCmKineticEnergy(), kSmallestCmKineticEnergy);
  // A charge product of 100 at 100 MeV gives a = 0.72 fm and (a / 2)^2 = 0.1296 fm^2, which is
  // 1.296 mb.
  rutherfordScale_ = 10 * (a / 2) * (a / 2);  // fm^2 -> mb
}

// Point 0 holds the maximum until the peak, then the last point, proves strictly larger. The ends
// are tested separately because a monotonic table has its maximum there: an elastic recoil starts
// near 90 degrees and falls, while a fragment that can go backward ends near 180.
void ReactionCinematiqueDistribution::FindLargestAngle(const distribution& table, double& maxAngle,
                                                       double& cmAngle) {
  cmAngle = table.GetBinX(0);
  maxAngle = table.GetValue(0);
  const double peak = table.PeakPosition(1);
  const double atPeak = table.ValueAtX(peak, kSplineOrder);
  if (atPeak > maxAngle) {
    maxAngle = atPeak;
    cmAngle = peak;
  }
  const int last = table.GetLastIndex();
  if (table.GetValue(last) > maxAngle) {
    maxAngle = table.GetValue(last);
    cmAngle = table.GetBinX(last);
  }
}

void ReactionCinematiqueDistribution::SetArealDensity(double atomsPerMillibarn) {
  arealDensity_ = atomsPerMillibarn;
  derivedValid_ = false;
}

void ReactionCinematiqueDistribution::SetScale(double factor) {
  scale_ = factor;
  derivedValid_ = false;
}

void ReactionCinematiqueDistribution::SetAngularResolution(double degrees) {
  angularResolution_ = degrees;
  derivedValid_ = false;
}

void ReactionCinematiqueDistribution::SetAngularResolutionMrad(double milliradians) {
  // 10 mrad are 0.01 rad and are stored as 0.573 degrees.
  SetAngularResolution(RadToDeg(milliradians * 0.001));
}

const distribution& ReactionCinematiqueDistribution::GetAngleTable(int which) const {
  return which == 0 ? *fragAngle_ : *resAngle_;
}

const distribution& ReactionCinematiqueDistribution::GetEnergyTable(int which) const {
  return which == 0 ? *fragEnergy_ : *resEnergy_;
}

double ReactionCinematiqueDistribution::LabAngle(double cmAngle, int which) const {
  const int sign = FoldAngle(cmAngle);
  return sign * GetAngleTable(which).ValueAtXClamped(cmAngle, kLinearOrder);
}

double ReactionCinematiqueDistribution::EnergyAtCmAngle(double cmAngle, int which) const {
  FoldAngle(cmAngle);
  return GetEnergyTable(which).ValueAtXClamped(cmAngle, kLinearOrder);
}

double ReactionCinematiqueDistribution::CmAngleFromLab(double labAngle, int which,
                                                       int branch) const {
  const int sign = FoldAngle(labAngle);
  // When the centre of mass moves faster than the product does within it, one laboratory angle
  // belongs to two centre-of-mass angles; the branch selects which of them is returned.
  const double cmAngle = GetAngleTable(which).FindXForValue(labAngle, branch);
  if (cmAngle == kNoValue) return 0;
  return std::clamp(sign * cmAngle, 0.0, 180.0);
}

double ReactionCinematiqueDistribution::EnergyAtLabAngle(double labAngle, int which,
                                                         int branch) const {
  // An angle the product cannot reach comes back from CmAngleFromLab as 0, so the energy is then
  // the one at centre-of-mass angle 0 and not an error value.
  return EnergyAtCmAngle(CmAngleFromLab(labAngle, which, branch), which);
}

double ReactionCinematiqueDistribution::VelocityRatioAtLabAngle(double labAngle) const {
  const double energy = EnergyAtLabAngle(labAngle, 0, 0);
  if (energy < 0) return kNoValue;
  return BetaFromEnergy(energy) / static_cast<double>(GetBeam().GetBeta());
}

double ReactionCinematiqueDistribution::JacobianCmToLab(double cmAngle, int which) const {
  FoldAngle(cmAngle);
  const double labAngle = LabAngle(cmAngle, which);
  // Slope in degrees per degree, so it needs no conversion. If the laboratory angle is half the
  // centre-of-mass angle, as for equal masses at low energy, 60 degrees gives sin 60 / (sin 30 *
  // 0.5) = 3.46. The same sine serves the residue, since sin(180 - x) = sin(x).
  const double derivative = GetAngleTable(which).SplineValue(cmAngle, 1, false);
  const double denominator = std::sin(DegToRad(labAngle)) * derivative;
  // The size of the ratio: on the backward branch (centre-of-mass angles beyond the largest
  // laboratory angle) the laboratory angle falls as the centre-of-mass angle grows, and the
  // solid angles still map onto each other with this weight; only the turning point, where the
  // denominator vanishes, gives 0.
  if (denominator == 0) return 0;
  return std::fabs(std::sin(DegToRad(cmAngle)) / denominator);
}

double ReactionVelocityRatio(double energyPerNucleon, const Celement& beam, const Celement& target,
                             const Celement& fragment, const Celement& residue, double labAngle) {
  // Solving the base class ends at centre-of-mass angle 0, which is the forward fragment, so this
  // case needs no tables and no interpolation.
  if (labAngle == 0) {
    const ReactionCinematique reaction(energyPerNucleon, beam, 0, target, 0, fragment, 0, residue,
                                       0, false);
    const long double beamBeta = reaction.GetBeam().GetBeta();
    if (beamBeta <= 0) return 1.0;
    return static_cast<double>(reaction.GetFragment().GetBeta() / beamBeta);
  }
  // Other laboratory angles are found by inverting the angle table, so one answer costs a whole
  // sweep. For many angles at one energy, keep one such object and ask it repeatedly.
  const ReactionCinematiqueDistribution reaction(energyPerNucleon, beam, target, fragment, residue,
                                                 0, 0, 0, 0, false);
  return reaction.VelocityRatioAtLabAngle(labAngle);
}
