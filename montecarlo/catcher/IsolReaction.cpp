// The reaction of a catcher event: where in the target it happens, the product it makes, its
// emission angle; and the production cross section by the program's model.
#include <algorithm>
#include <cmath>

#include "models/EPAX.h"
#include "models/FragmentVelocityRatio.h"
#include "models/MomentumWidthModels.h"
#include "models/ProductionTarget.h"
#include "models/VelocityModels.h"
#include "montecarlo/catcher/MonteCarloIsolPlot.h"
#include "numerics/RandomNumbers.h"
#include "numerics/ScopedValue.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "settings/MechanismOptions.h"
#include "transport/SecondaryProducts.h"

namespace {

constexpr double kLowestReactionEnergy = 0.1;  // [MeV/u]
constexpr int kReactionPoints = 64;            // intervals of the per-event reaction tables

// The catcher's projectile (at energy E) and target in place of the line's primary beam and
// production target, and its reaction as the mechanism, for the life of this object: the
// models that read only the globals see the catcher's set-up, and every exit restores the line.
class CatcherReactionScope {
 public:
  CatcherReactionScope(const o_isol_catcher& s, double E)
      : mechanism_(MechanismOptions.reaction, s.reaction), beam_(GlobalProjectile, WithEnergy(s.projectile, E)) {
    if (Compound* target = ProductionTargetMaterial()) target_.emplace(*target, s.target);
  }

 private:
  static Cproj WithEnergy(const Cproj& projectile, double E) {
    Cproj copy(projectile);
    copy.SetEnergy(E);
    return copy;
  }
  ScopedValue<int> mechanism_;
  ScopedValue<Cproj> beam_;
  std::optional<ScopedValue<Compound>> target_;
};

}  // namespace

double CatcherProductionCrossSection(const o_isol_catcher& settings, double frontEnergy) {
  const CatcherReactionScope scope(settings, frontEnergy);
  if (ProductionTargetMaterial() == nullptr) return 0.0;
  return GlobalEPAX.CrossSection(settings.product.GetZ(), settings.product.GetAInt());
}

void MonteCarloIsolPlot::MakeProductWidths() {
  const o_isol_catcher& s = *settings_;
  const CatcherReactionScope scope(s, s.projectile.GetEnergy());
  const ScopedValue<int> velocity(MechanismOptions.velocityModel, kVelocityMorrissey);
  const ScopedValue<int> width(MechanismOptions.momentumModel, kMomentumMorrissey);
  widthB_ = FragmentMomentumWidth(s.product, false, &intrinsicWidth_);
}

double MonteCarloIsolPlot::LowestReactionEnergy(double E) const {
  const o_isol_catcher& s = *settings_;
  const double thickness = s.target.GetBeamThicknessMgCm2();
  const double range = RangeFromEnergy(s.projectile, E, s.target);
  if (thickness >= range) return kLowestReactionEnergy;
  return EnergyFromRange(s.projectile, range - thickness, s.target);
}

double MonteCarloIsolPlot::SampleReactionEnergy(double E) {
  const double low = LowestReactionEnergy(E);
  distribution& rate = *rateSlice_;
  rate.SetRange(low, E);
  double reach[kReactionPoints + 1];
  for (int i = 0; i <= kReactionPoints; ++i) {
    const double x = rate.GetBinX(i);
    rate.SetBinValue(i, rateTable_->ValueAtX(x, 2));
    reach[i] = rateTable_->IntegralBetween(x, E, false) * survivalTable_->ValueAtX(x, 2);
  }
  eventWeight_ = rate.Integral();
  const double largest = *std::max_element(reach, reach + kReactionPoints + 1);
  if (!(largest > 0.0)) return 0.0;  // no production below E
  // Inverse table: point 64 - i holds the share still to come at x_i (rising with the point
  // index) against x_i. Points past the first share of 1 are moved just beyond it, so that no
  // draw reaches them.
  distribution2& inverse = *reactionSampler_;
  bool reachedOne = false;
  for (int point = 0; point <= kReactionPoints; ++point) {
    const int i = kReactionPoints - point;
    double share = reach[i] / largest;
    if (reachedOne && share < 1.0) share = 1.000001;
    if (share >= 1.0) reachedOne = true;
    inverse.SetPoint(point, share, rate.GetBinX(i));
  }
  return inverse.ValueAtX(UniformRandom(), 3);
}

void MonteCarloIsolPlot::MakeFragmentAtReaction() {
  const o_isol_catcher& s = *settings_;
  {
    const ScopedValue<int> mechanism(MechanismOptions.reaction, s.reaction);
    const double ratio = FragmentVelocityRatio(s.projectile, s.product, E_, kVelocityMorrissey, true, &s.target, false);
    E_ = EnergyFromBeta(ratio * BetaFromEnergy(E_));
  }
  ion_ = &s.product;
  widthA_ = intrinsicWidth_ * GammaFromEnergy(E_);
  const double p = MomentumFromEnergy(s.product, E_, 0.0);
  E_ = EnergyFromMomentum(s.product, GaussRandom(p, widthA_), 0.0);
  const double speed = BetaFromEnergy(E_) * kSpeedOfLightMmPerNs;
  const double length = velocity_.Length();
  if (length > 0.0) velocity_ = {velocity_.x * speed / length, velocity_.y * speed / length, velocity_.z * speed / length};
  IsolScatter(SampleEmissionAngle(E_, widthA_, widthB_));
}

double MonteCarloIsolPlot::SampleEmissionAngle(double E, double widthA, double widthB) {
  BuildEmissionAngleTable(E, widthA, widthB);
  return angleTable_->Sample();
}

void MonteCarloIsolPlot::BuildEmissionAngleTable(double E, double widthA, double widthB) {
  const double m = settings_->product.GetBareIonMass();
  const double a = widthA * widthA, b = widthB * widthB;
  const auto density = [&](double theta) { return ReactionAngleDensity(m, a, b, m * E, theta); };
  double largest = 0.0;
  double thetaMax = 4.0;
  for (int k = 10; k <= 4000; k += 10) {
    const double f = density(0.001 * k);
    largest = std::max(largest, f);
    if (f < 0.001 * largest) {
      thetaMax = 0.001 * k;
      break;
    }
  }
  distribution& table = *angleDensity_;
  table.SetRange(0.0001, thetaMax);
  for (int i = 0; i <= table.GetLastIndex(); ++i) {
    const double theta = table.GetBinX(i);
    table.SetBinValue(i, density(theta) * std::sin(theta));
  }
  angleTable_->FillFromRange(0.0001, thetaMax, 2, false, table);
}
