/*
 * Solves a two-body reaction relativistically, from the rest energies of the four nuclei to the
 * laboratory angles and energies of the two products. SetBeamEnergy fixes the centre-of-mass
 * motion, sqrt(s) and the products' centre-of-mass energies; SetCmAngle then boosts these into the
 * laboratory for one emission angle, working on what the last SetBeamEnergy stored. Changed
 * excitations therefore need another SetBeamEnergy before angles and energies agree with them.
 * With noTarget_ the target is left out of the entrance sums.
 */
#include "physics/reactions/ReactionKinematics.h"

#include <cmath>

#include "numerics/NoValue.h"
#include "physics/MassModel.h"
#include "physics/PhysicalConstants.h"

namespace {

constexpr long double kDegPerRad = 57.295779513082320876798154814105L;
// 1 / (hbar c) [1 / (MeV fm)], hbar c [MeV fm] and the fine-structure constant (CODATA 2006).
constexpr double kInverseHbarC = 0.0050677288531745315;
constexpr double kHbarC = 197.327053;
constexpr double kFineStructure = 0.007297352521;

// Centre-of-mass angles kept off the poles of the angle formulas [deg].
constexpr double kSmallestCmAngle = 1e-08;
constexpr double kLargestCmAngle = 179.99999999;
constexpr double kSmallestBeamEnergy = 0.001;  // [MeV/u]

// Degrees in [0, 180) of the atan of a laboratory angle.
long double FoldAtanDegrees(long double radians) {
  long double degrees = radians * kDegPerRad;
  // atan gives -90 to 90 degrees, and a negative value belongs to a product going backward: a
  // tangent of -1 gives -45, which becomes 135.
  if (degrees < 0) degrees += 180;
  return degrees;
}

}  // namespace

ReactionCinematique::ReactionCinematique(double energyPerNucleon, const Celement& beam,
                                         double beamExcitation, const Celement& target,
                                         double targetExcitation, const Celement& fragment,
                                         double fragmentExcitation, const Celement& residue,
                                         double residueExcitation, bool noTarget)
    : beam_(beam, beamExcitation, energyPerNucleon),
      target_(target, targetExcitation, 0),
      fragment_(fragment, fragmentExcitation, 0),
      residue_(residue, residueExcitation, 0),
      fragmentCm_(fragment_),
      residueCm_(residue_),
      noTarget_(noTarget) {
  ComputeQValue();
  // A negative energy leaves the kinematics unsolved, so that a derived class can solve later; 0
  // is solved, at the smallest beam energy.
  if (energyPerNucleon >= 0) SetBeamEnergy(energyPerNucleon);
}

ReactionCinematique::ReactionCinematique(double energyPerNucleon, const Celement& beam,
                                         double beamExcitation, const Compound& material,
                                         double targetExcitation, const Celement& fragment,
                                         double fragmentExcitation, const Celement& residue,
                                         double residueExcitation, bool noTarget)
    : ReactionCinematique(energyPerNucleon, beam, beamExcitation, Celement(material),
                          targetExcitation, fragment, fragmentExcitation, residue,
                          residueExcitation, noTarget) {
  material_ = std::make_unique<Compound>(material);
}

ReactionCinematique::ReactionCinematique(const ReactionCinematique& other)
    : beam_(other.beam_),
      target_(other.target_),
      fragment_(other.fragment_),
      residue_(other.residue_),
      fragmentCm_(other.fragmentCm_),
      residueCm_(other.residueCm_),
      noTarget_(other.noTarget_) {
  Assign(other);
}

ReactionCinematique& ReactionCinematique::operator=(const ReactionCinematique& other) {
  Assign(other);
  return *this;
}

ReactionCinematique::~ReactionCinematique() = default;

void ReactionCinematique::Assign(const ReactionCinematique& other) {
  if (this == &other) return;
  beam_ = other.beam_;
  target_ = other.target_;
  fragment_ = other.fragment_;
  residue_ = other.residue_;
  fragmentCm_ = other.fragmentCm_;
  residueCm_ = other.residueCm_;
  // Each object owns its material and final nuclei, so they are cloned, and a null in the source
  // clears what this object held.
  material_ = other.material_ ? std::make_unique<Compound>(*other.material_) : nullptr;
  noTarget_ = other.noTarget_;
  fragmentFinal_ =
      other.fragmentFinal_ ? std::make_unique<Celement>(*other.fragmentFinal_) : nullptr;
  residueFinal_ = other.residueFinal_ ? std::make_unique<Celement>(*other.residueFinal_) : nullptr;
  fragmentSurvival_ = other.fragmentSurvival_;
  residueSurvival_ = other.residueSurvival_;
  fragmentMassLoss_ = other.fragmentMassLoss_;
  residueMassLoss_ = other.residueMassLoss_;
  qValue_ = other.qValue_;
  // Solving again ends in SetCmAngle(0), so the copy's products stand at angle 0 even if the
  // source was last set to another angle.
  SetBeamEnergy(static_cast<double>(beam_.GetEnergyPerNucleon()));
}

double ReactionCinematique::EntranceEnergy() const {
  const long double rest = beam_.GetRestEnergy() + (noTarget_ ? 0 : target_.GetRestEnergy());
  return static_cast<double>(rest);
}

// Excitations count in the rest energies, so 3 MeV more in a product lowers the Q value by 3 MeV.
// GetQValue keeps returning the stored value until AvailableEnergy refreshes it.
void ReactionCinematique::ComputeQValue() {
  qValue_ =
      static_cast<double>(EntranceEnergy() - fragment_.GetRestEnergy() - residue_.GetRestEnergy());
}

double ReactionCinematique::AvailableEnergy() {
  ComputeQValue();
  return qValue_;
}

double ReactionCinematique::EntranceMassNumber() const {
  return beam_.GetAReal() + (noTarget_ ? 0 : target_.GetAReal());
}

double ReactionCinematique::EntranceCharge() const {
  return beam_.GetZAsReal() + (noTarget_ ? 0 : target_.GetZAsReal());
}

double ReactionCinematique::EntranceNeutrons() const {
  return beam_.GetNAsReal() + (noTarget_ ? 0 : target_.GetNAsReal());
}

double ReactionCinematique::CompoundQValue() const {
  const Celement compound(static_cast<int>(EntranceCharge()), static_cast<int>(EntranceNeutrons()));
  double error = 0;
  if (GetNuclideMassExcess(compound, error, 0) == kNoValue) return kNoValue;
  return EntranceEnergy() - compound.GetBareIonMass() * kAtomicMassUnitMeV;
}

double ReactionCinematique::CompoundExcitation() const {
  const Celement compound(static_cast<int>(EntranceCharge()), static_cast<int>(EntranceNeutrons()));
  double error = 0;
  if (GetNuclideMassExcess(compound, error, 0) == kNoValue) return kNoValue;
  // Needs a solved beam energy, as sqrtS_ is 0 before. The result equals CompoundQValue plus the
  // centre-of-mass kinetic energy: 5 MeV and 40 MeV give 45 MeV.
  return sqrtS_ - compound.GetBareIonMass() * kAtomicMassUnitMeV;
}

void ReactionCinematique::SetProductExcitations(double fragmentExcitation,
                                                double residueExcitation) {
  // The centre-of-mass copies carry the same rest energies, or their momenta would not balance.
  fragment_.SetExcitation(fragmentExcitation);
  fragmentCm_.SetExcitation(fragmentExcitation);
  residue_.SetExcitation(residueExcitation);
  residueCm_.SetExcitation(residueExcitation);
}

void ReactionCinematique::SetEntranceGroundStates() {
  if (!beam_.IsEmpty()) beam_.SetExcitation(0);
  if (!target_.IsEmpty()) target_.SetExcitation(0);
}

void ReactionCinematique::SetBeamEnergy(double energyPerNucleon) {
  if (energyPerNucleon <= 0) energyPerNucleon = kSmallestBeamEnergy;
  beam_.SetEnergyPerNucleon(energyPerNucleon);
  const long double targetRest = noTarget_ ? 0 : target_.GetRestEnergy();
  labTotalEnergy_ = beam_.GetTotalEnergy() + (noTarget_ ? 0 : target_.GetTotalEnergy());

  // Centre-of-mass motion and the invariant mass sqrt(s).
  betaCm_ = beam_.GetMomentum() / labTotalEnergy_;
  gammaCm_ = 1 / std::sqrt(1 - betaCm_ * betaCm_);
  // With betaCm_ at 0.6, gammaCm_ is 1.25, and 5000 MeV in the laboratory leave sqrt(s) = 4000
  // MeV.
  const long double sqrtS = labTotalEnergy_ / gammaCm_;
  sqrtS_ = static_cast<double>(sqrtS);
  cmKineticEnergy_ = static_cast<double>(sqrtS - beam_.GetRestEnergy() - targetRest);
  // Without a target sqrt(s) is just the beam's rest energy, and rounding can push the difference
  // below 0, which would turn the square root for k into a NaN.
  if (cmKineticEnergy_ < 0) cmKineticEnergy_ = 0;

  // Two-body decay of sqrt(s) at rest: E* = (M0^2 + s - M0'^2) / (2 sqrt(s)).
  const long double s = sqrtS * sqrtS;
  const long double fragmentRest = fragment_.GetRestEnergy();
  const long double residueRest = residue_.GetRestEnergy();
  fragmentCm_.SetTotalEnergy((fragmentRest * fragmentRest + s - residueRest * residueRest) /
                             (2 * sqrtS));
  residueCm_.SetTotalEnergy((residueRest * residueRest + s - fragmentRest * fragmentRest) /
                            (2 * sqrtS));
  // This ratio shapes the laboratory angles. Below 1 the product can still go backward and covers
  // 0 to 180 degrees; above 1 it is swept forward, its laboratory angle has a maximum below 90,
  // and two centre-of-mass angles share each smaller one.
  fragmentCm_.cmRatio_ = fragmentCm_.beta_ > 0 ? betaCm_ / fragmentCm_.beta_ : 0;
  const bool elastic =
      fragmentRest == beam_.GetRestEnergy() && residueRest == target_.GetRestEnergy();
  // Rounding could leave the computed ratio a hair off 1. For a residue near 180 degrees, where
  // cos + ratio is almost 0, the sign of that error would flip the laboratory angle between
  // forward and backward.
  if (elastic) {
    // The target keeps its centre-of-mass speed: exactly that of the centre of mass.
    residueCm_.beta_ = betaCm_;
    residueCm_.gamma_ = gammaCm_;
    residueCm_.cmRatio_ = 1;
  } else {
    residueCm_.cmRatio_ = residueCm_.beta_ > 0 ? betaCm_ / residueCm_.beta_ : 0;
  }

  SetCmAngle(0);

  // Sommerfeld parameter of the entrance channel: Zb Zt alpha mu / (hbar c k).
  const double beamMass = beam_.BareMass();
  const double targetMass = target_.BareMass();
  eta_ = 0;
  if (beamMass + targetMass > 0) {
    const double mu = beamMass * targetMass / (beamMass + targetMass) * kAtomicMassUnitMeV;
    // For 100 MeV and mu = 9315 MeV the momentum is 1365 MeV/c and k is 6.92 per fm; a charge
    // product of 100 then gives eta = 4.98.
    const double k = std::sqrt(2 * cmKineticEnergy_ * mu) * kInverseHbarC;
    if (k > 1e-10)
      eta_ = beam_.GetZAsReal() * target_.GetZAsReal() * mu * kFineStructure / (k * kHbarC);
  }
}

long double ReactionCinematique::LabAngle(long double theta,
                                          const RelativElement& productCm) const {
  // tan(theta_lab) = sin(theta*) / (gamma_cm (cos(theta*) + beta_cm / beta*)).
  long double x = std::cos(theta) + productCm.cmRatio_;
  // The tiny value avoids a division by zero, and the atan then comes out at 90 degrees.
  if (x == 0) x = 1e-200L;
  return FoldAtanDegrees(std::atan(std::sin(theta) / gammaCm_ / x));
}

void ReactionCinematique::SetCmAngle(double cmAngle) {
  long double theta = std::fabs(cmAngle);
  if (theta > 180) theta = 180;
  // Off the poles the sine stays above 0, so in LabAngle the sign of the denominator alone tells
  // forward from backward. An input of -200 becomes 200, then 180, then 179.99999999.
  if (theta == 0) theta = kSmallestCmAngle;
  if (theta == 180) theta = kLargestCmAngle;
  const long double thetaResidue = 180 - theta;
  fragmentCm_.angle_ = theta;
  residueCm_.angle_ = thetaResidue;

  const long double thetaRad = theta / kDegPerRad;
  const long double thetaResidueRad = thetaResidue / kDegPerRad;
  fragment_.angle_ = LabAngle(thetaRad, fragmentCm_);
  // SetBeamEnergy assigns exactly 1 for elastic scattering. The half-angle form replaces sin / (1
  // + cos), which tends to 0 / 0 at 180 degrees. A fragment at 60 sends the residue out at 120 in
  // the centre of mass, and close to 60 in the laboratory when gammaCm_ is near 1.
  if (residueCm_.cmRatio_ == 1) {
    // Elastic recoil: tan(theta_lab) = tan(theta_r / 2) / gamma_cm.
    residue_.angle_ = FoldAtanDegrees(std::atan(std::tan(thetaResidueRad / 2) / gammaCm_));
  } else {
    residue_.angle_ = LabAngle(thetaResidueRad, residueCm_);
  }

  // Lorentz boost of the energies: E = gamma_cm E* (1 + beta_cm beta* cos theta*).
  fragment_.SetTotalEnergy(gammaCm_ * fragmentCm_.totalEnergy_ *
                           (1 + betaCm_ * fragmentCm_.beta_ * std::cos(thetaRad)));
  // The two centre-of-mass momenta are opposite and cancel in the sum, so for an open reaction
  // both laboratory energies add up to labTotalEnergy_ at every angle.
  residue_.SetTotalEnergy(gammaCm_ * residueCm_.totalEnergy_ *
                          (1 + betaCm_ * residueCm_.beta_ * std::cos(thetaResidueRad)));
}
