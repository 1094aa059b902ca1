// The fill of the reaction kinematics record: the reaction's partner, the laboratory cone of
// the product over the centre-of-mass angles, its two branches, and (slot 0) the four
// matrices over the transverse angles.

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "models/DifCcross.h"
#include "physics/Angles.h"
#include "physics/Globals.h"
#include "physics/PhysicalConstants.h"
#include "physics/reactions/ReactionProducts.h"
#include "platform/win/Hook.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "transport/MatrixKinem.h"

namespace {

constexpr double kMradToRad = 0.001;

Hook<FissionPartnerSearch> partnerSearchHook("fission partner search of the fission model");

// The largest laboratory angle the record accepts [mrad]: 90 degrees less 1 mrad.
double ForwardAngleLimit() { return DegToMrad(90.0) - 1.0; }

}  // namespace

ReactionCinematiqueDistribution MakeReaction(const MatrixKinem& record, double energy) {
  return ReactionCinematiqueDistribution(
      energy, record.GetSourceNucleus(), BlockLine.target->GetMaterial(),
      record.GetPrimaryFragment(), record.GetPartner(), record.GetReactionExcitation(), 0.0,
      record.GetFragmentExcitation(), record.GetPartnerExcitation(), record.IsFission());
}

namespace {

// Value of a tabulated curve at x, with x held inside the curve's range.
double ClampedValue(const distribution& d, double x) {
  return d.ValueAtX(std::clamp(x, d.GetXLow(), d.GetXHigh()), 1);
}

// On the part from..to of a reaction's tables: the centre-of-mass angle [deg] (wantEnergy
// false) or the energy [MeV/u] at a laboratory angle [deg], linear between the two points
// that bracket it; outside the part's angles the value at its nearest end (by angle).
double BranchValueAtLabAngle(const distribution& labAngle, const distribution& energy, int from,
                             int to, double lab, bool wantEnergy) {
  auto valueAt = [&](int k) { return wantEnergy ? energy.GetValue(k) : labAngle.GetBinX(k); };
  int lowest = from;
  int highest = from;
  for (int k = from; k < to; ++k) {
    const double a = labAngle.GetValue(k);
    const double b = labAngle.GetValue(k + 1);
    if ((a <= lab && lab <= b) || (b <= lab && lab <= a)) {
      const double t = a == b ? 0.0 : (lab - a) / (b - a);
      return valueAt(k) + t * (valueAt(k + 1) - valueAt(k));
    }
    if (labAngle.GetValue(k + 1) < labAngle.GetValue(lowest)) lowest = k + 1;
    if (labAngle.GetValue(k + 1) > labAngle.GetValue(highest)) highest = k + 1;
  }
  return valueAt(lab < labAngle.GetValue(lowest) ? lowest : highest);
}

// A branch's centre-of-mass angle [mrad] and energy over the laboratory angle -θmax..θmax, the
// upper half from the tables and the lower half its mirror.
void FillBranchCurves(const ReactionCinematiqueDistribution& reaction, int from, int to,
                      distribution& cmAngle, distribution& energy) {
  const distribution& lab = reaction.GetAngleTable(0);
  const distribution& fragmentEnergy = reaction.GetEnergyTable(0);
  const int n = cmAngle.GetLastIndex();
  for (int i = n / 2; i <= n; ++i) {
    const double labDeg = MradToDeg(cmAngle.GetBinX(i));
    const double cm =
        DegToMrad(BranchValueAtLabAngle(lab, fragmentEnergy, from, to, labDeg, false));
    const double e = BranchValueAtLabAngle(lab, fragmentEnergy, from, to, labDeg, true);
    cmAngle.SetBinValue(i, cm);
    cmAngle.SetBinValue(n - i, cm);
    energy.SetBinValue(i, e);
    energy.SetBinValue(n - i, e);
  }
}

// Smallest positive value of a curve (0 when none).
double SmallestValidValue(const distribution& d) {
  double smallest = 0;
  for (int i = 0; i <= d.GetLastIndex(); ++i) {
    const double v = d.GetValue(i);
    if (v > 0 && (smallest == 0 || v < smallest)) smallest = v;
  }
  return smallest;
}

// Emission weight per laboratory solid angle at the laboratory angle θ [mrad] of a branch:
// sin θcm / sin θ |dθcm/dθ| (the Jacobian of the solid angles), times dσ/dΩ at θcm with a
// differential cross section. Near θ = 0 both sines are taken at first order.
double BranchWeight(const distribution& cmAngle, double theta, DifCcross* differential) {
  const int middle = cmAngle.GetLastIndex() / 2;
  double thetaCm;
  double slope;
  if (theta < 1e-5) {
    theta = 1e-5;
    slope = std::abs(cmAngle.SplineValue(cmAngle.GetBinX(middle + 1), 1, false));
    thetaCm = 1e-5 * slope;
  } else {
    thetaCm = ClampedValue(cmAngle, theta);
    slope = std::abs(cmAngle.SplineValue(theta, 1, false));
  }
  const double sinLab = std::sin(theta * kMradToRad);
  if (!(sinLab > 1e-50)) return 0.0;
  double w = std::sin(thetaCm * kMradToRad) / sinLab * slope;
  if (differential != nullptr && differential->GetOmegaDistribution() != nullptr) {
    w *= differential->GetOmegaDistribution()->ValueAtX(MradToDeg(thetaCm), 1);
  }
  return w;
}

}  // namespace

void InstallFissionPartnerSearch(FissionPartnerSearch search) {
  partnerSearchHook.Install(std::move(search));
}

int FindFissionPartner(const Celement& fissioning, double excitation, const Celement& observed,
                       bool fullSearch, FissionPartner& out) {
  const int zPartner = fissioning.GetZ() - observed.GetZ();
  const int aPartner = fissioning.GetAInt() - observed.GetAInt();
  if (aPartner < 1 || zPartner < 1 || aPartner - zPartner < 0) return 0;
  if (const FissionPartnerSearch& search = partnerSearchHook.Get()) {
    return search(fissioning, excitation, observed, fullSearch, out);
  }
  out.primary.Assign(observed);
  out.partner.Set(zPartner, aPartner - zPartner, zPartner);
  out.primaryExcitation = 0;
  out.partnerExcitation = 0;
  return 1;
}

double MatrixKinem::Fill(const Celement& nucleus, const Celement* fissioning,
                         DifCcross* differential, double energy, double excitation,
                         bool fissionPartner, int slot) {
  const bool validSlot = slot >= 0 && slot < kKinemSlotCount;
  if (validSlot) Cell(slot).lowestEnergy = -777;
  fillEnergy_ = energy > 0 ? energy : GlobalProjectile.GetEnergy();
  fissioning_ = fissioning;
  reactionExcitation_ = excitation;

  const Compound& material = BlockLine.target->GetMaterial();
  const Celement targetNucleus(material.GetIngredientZ(0), material.GetIngredientN(0));
  int zPartner;
  int aPartner;
  if (fissioning != nullptr) {
    zPartner = fissioning->GetZ() - nucleus.GetZ();
    aPartner = fissioning->GetAInt() - nucleus.GetAInt();
  } else {
    zPartner = GlobalProjectile.GetZ() + targetNucleus.GetZ() - nucleus.GetZ();
    aPartner = GlobalProjectile.GetAInt() + targetNucleus.GetAInt() - nucleus.GetAInt();
  }
  if (zPartner < 0 || aPartner - zPartner < 0) return 0;

  primary_->Assign(nucleus);
  observed_->Assign(nucleus);
  partner_->Set(zPartner, aPartner - zPartner, zPartner);
  fragmentExcitation_ = partnerExcitation_ = 0;

  if (fissionPartner && fissioning != nullptr) {
    FissionPartner found;
    const int result = FindFissionPartner(*fissioning, excitation, nucleus, false, found);
    if (result <= 0) return result;
    primary_->Assign(found.primary);
    partner_->Assign(found.partner);
    fragmentExcitation_ = found.primaryExcitation;
    partnerExcitation_ = found.partnerExcitation;
  }

  const double sigma = MechanismOptions.fission.excitationSigma;
  if (slot == kKinemExcitationUp) {
    fragmentExcitation_ += sigma;
    partnerExcitation_ += sigma;
  } else if (slot == kKinemExcitationDown) {
    fragmentExcitation_ = std::max(fragmentExcitation_ - sigma, 0.0);
    partnerExcitation_ = std::max(partnerExcitation_ - sigma, 0.0);
  }

  if (fissioning != nullptr) {
    frameEnergy_ = fillEnergy_;
    const double q =
        (fissioning->GetAtomicMass() - primary_->GetAtomicMass() - partner_->GetAtomicMass()) *
            kAtomicMassUnitMeV +
        excitation - fragmentExcitation_ - partnerExcitation_;
    if (!(q > 0)) return 0;
  } else {
    const double totalMass = GlobalProjectile.GetAtomicMass() + targetNucleus.GetAtomicMass();
    frameEnergy_ = GlobalProjectile.GetAtomicMass() * fillEnergy_ / totalMass;
  }

  Allocate(NP);
  if (differential != nullptr) {
    reactionExcitation_ = 0;
    fragmentExcitation_ = differential->Ex1;
    partnerExcitation_ = differential->Ex2;
  }

  const ReactionCinematiqueDistribution reaction = MakeReaction(*this, fillEnergy_);
  const distribution& lab = reaction.GetAngleTable(0);
  const distribution& fragmentEnergy = reaction.GetEnergyTable(0);
  const int last = lab.GetLastIndex();
  if (!(fragmentEnergy.GetMaxValue() > 0)) return 0;  // no product at this energy

  const int kMax = lab.IndexOfMax();
  thetaMax_ = DegToMrad(std::max(reaction.GetMaxLabAngle(0), lab.GetValue(kMax)));
  double forwardFraction = 1.0;
  if (thetaMax_ > ForwardAngleLimit()) {
    double forward = 0;
    double all = 0;
    for (int k = 0; k <= last; ++k) {
      const double weight = std::sin(DegToRad(lab.GetBinX(k)));
      all += weight;
      if (lab.GetValue(k) < 90.0) forward += weight;
    }
    forwardFraction = forward / std::max(all, 1e-10);
    thetaMax_ = ForwardAngleLimit();
  }

  // Branch 1 up to the peak of the laboratory angle, branch 2 from it on.
  const int split = std::clamp(kMax, 2, last - 2);
  distribution cm1(-thetaMax_, thetaMax_, n_);
  distribution energy1(-thetaMax_, thetaMax_, n_);
  distribution cm2(-thetaMax_, thetaMax_, n_);
  distribution energy2(-thetaMax_, thetaMax_, n_);
  FillBranchCurves(reaction, 0, split, cm1, energy1);
  FillBranchCurves(reaction, split, last, cm2, energy2);

  const double largest = fragmentEnergy.GetMaxValue();
  if (validSlot) {
    Cell(slot) = {fragmentEnergy.GetMinValue(), fillEnergy_, largest > 1e10 ? 100.0 : largest,
                  thetaMax_};
  }

  if (slot == kKinemNominal) {
    FillMatrices(cm1, energy1, cm2, energy2, reaction.GetCmAngleAtMaxLab(0), differential);
  }
  return forwardFraction;
}

void MatrixKinem::FillMatrices(const distribution& cm1, const distribution& energy1,
                               const distribution& cm2, const distribution& energy2,
                               double cmAngleAtSplit, DifCcross* differential) {
  const distribution* cmAngle[2] = {&cm1, &cm2};
  const distribution* energy[2] = {&energy1, &energy2};
  const double outsideEnergy[2] = {SmallestValidValue(energy1), SmallestValidValue(energy2)};
  const int n = n_;
  for (int j = n / 2; j <= n; ++j) {
    for (int i = n / 2; i <= n; ++i) {
      const double theta = std::hypot(GridAngle(i), GridAngle(j));
      const int mirrors[4] = {CellIndex(i, j), CellIndex(n - i, j), CellIndex(n - i, n - j),
                              CellIndex(i, n - j)};
      for (int b = 0; b < 2; ++b) {
        const bool inside = theta <= thetaMax_;
        const double w = inside ? BranchWeight(*cmAngle[b], theta, differential) : 0.0;
        const double e = inside ? ClampedValue(*energy[b], theta) : outsideEnergy[b];
        for (int cell : mirrors) {
          Intensity(b)[static_cast<std::size_t>(cell)] = w;
          EnergyOf(b)[static_cast<std::size_t>(cell)] = e;
        }
      }
    }
  }

  // Shares of the two branches in the emission: isotropic in the centre of mass, or from the
  // user's differential cross section.
  double f1 = (1 - std::cos(DegToRad(cmAngleAtSplit))) / 2;
  double f2 = 1 - f1;
  if (differential != nullptr && f1 < 0.999) {
    const distribution* dTheta = differential->GetThetaDistribution();
    if (dTheta != nullptr) {
      f1 = dTheta->IntegralBetween(0.0, cmAngleAtSplit, false);
      f2 = dTheta->IntegralBetween(cmAngleAtSplit, 180.0, false);
    }
  }
  const double cellArea = AngleStep() * AngleStep();
  double i1 = IntensitySum(0, 0) * cellArea;
  double i2 = IntensitySum(1, 1) * cellArea;
  if (i2 < 1e-7) i1 = i2 = 1;
  if (f1 > 0) {
    const double scale = (i1 / i2) * f2 / f1;
    for (double& v : Intensity(1)) v *= scale;
  }

  energy_->SetRange(Cell(kKinemNominal).lowestEnergy, Cell(kKinemNominal).highestEnergy);
  energy_->Clear();
  cut_ = false;
  for (auto& projected : projected_) projected->SetRange(-thetaMax_, thetaMax_);
}

double MatrixKinem::MaxLabAngle(double energy) const {
  if (energy == 0 || energy == fillEnergy_) return thetaMax_;
  const ReactionCinematiqueDistribution reaction = MakeReaction(*this, energy);
  return std::min(DegToMrad(reaction.GetMaxLabAngle(0)), ForwardAngleLimit());
}

double MatrixKinem::EnergyExtent(double energy, int what) const {
  if (!(energy > 0)) energy = GlobalProjectile.GetEnergy();
  const ReactionCinematiqueDistribution reaction = MakeReaction(*this, energy);
  const distribution& fragmentEnergy = reaction.GetEnergyTable(0);
  const double largest = fragmentEnergy.GetMaxValue();
  const double smallest = fragmentEnergy.GetMinValue();
  if (what == 0) return largest;
  if (what == 1) return smallest;
  return largest - smallest;
}
