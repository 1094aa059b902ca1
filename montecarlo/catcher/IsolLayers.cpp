// The catcher ion through drifts and layers of matter: energy loss in steps, straggling,
// survival against nuclear reactions, turns of the direction.
#include <cmath>
#include <numbers>

#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/catcher/MonteCarloIsolPlot.h"
#include "numerics/RandomNumbers.h"
#include "physics/Kinematics.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/StragglingSamplers.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kMethodOfOptions = -1;  // the straggling methods of the settings

}  // namespace

// The conversions of one layer, the same for each of its steps.
struct MonteCarloIsolPlot::LayerStep {
  double millimetresPerMg;  // [mm along the beam] per mg/cm2
  double atomsPerMbPerMg;   // target atoms per millibarn per mg/cm2
};

// The limits are exclusive: a path of exactly 10 mm gets 15 steps of 0.67 mm, one of 12 mm gets
// 150 steps of 0.08 mm.
int IsolLayerStepCount(double pathMm) {
  if (pathMm > 100.0) return 500;
  if (pathMm > 10.0) return 150;
  if (pathMm > 1.0) return 15;
  return 5;
}

int MonteCarloIsolPlot::IsolDrift(double dz) {
  if (velocity_.z < 1e-10) return kIsolLost;
  const double t = dz / velocity_.z;
  position_.x += velocity_.x * t;
  position_.y += velocity_.y * t;
  position_.z += velocity_.z * t;
  return 1;
}

// Returns the energy lost (E per mass unit times the ion mass), 0 for an empty layer, or a
// negative code. Callers tell success from failure by the sign alone.
double MonteCarloIsolPlot::IsolPassLayer(const Celement& ion, const Compound& material, double t) {
  if (t <= 0.0) return 0.0;
  Compound layer(material);
  layer.SetThicknessInUnit(t, kMgCm2AlongBeam);
  const LayerStep conversion{layer.GetThicknessInUnit(kMillimetreAlongBeam) / t, layer.GetAtomsPerMillibarn() / t};
  const double speed = velocity_.Length();
  // An ion that no longer moves forwards cannot cross the layer either.
  if (speed < 1e-20 || velocity_.z <= 0.0) return kIsolLayerNoSpeed;
  // A tilted ion has a longer way: 8 mm along the beam at a cosine of 0.5 is a path of 16 mm and
  // so takes 150 steps instead of 15.
  const double path = t * conversion.millimetresPerMg / (velocity_.z / speed);
  const int steps = IsolLayerStepCount(path);
  const double dt = t / steps;
  const double entryEnergy = E_;
  int completed = 0;
  for (; completed < steps; ++completed) {
    const double before = E_;
    if (IsolLayerStep(ion, material, conversion, dt) < 0) break;
    if (!SurvivesReactions(ion, material, dt, dt * conversion.atomsPerMbPerMg, before)) {
      ++reactions_;
      return kIsolLayerReaction;
    }
  }
  // Straggling can draw an energy above the one at entry. Without this cap the loss would be
  // negative and callers would take it for a failure code.
  if (MonteCarloOptions.energyStraggling != 0 && E_ > entryEnergy) E_ = entryEnergy;
  if (E_ > 0.0) return (entryEnergy - E_) * ion.GetBareIonMass();
  // At most 499 full steps precede a stop, so the codes run from -100 to -599. More than 676 steps
  // could run into kIsolLayerNoSpeed and kIsolLayerReaction.
  return kIsolLayerStoppedBase - completed;
}

int MonteCarloIsolPlot::IsolLayerStep(const Celement& ion, const Compound& material, const LayerStep& layer,
                                      double dt) {
  const double cosine = velocity_.z / velocity_.Length();
  const double length = dt * layer.millimetresPerMg / cosine;  // the tilted path [mm]
  const double tEff = dt / cosine;                             // [mg/cm2]
  const double entry = E_;
  const double exit = EnergyAfterThickness(ion, entry, material, tEff);
  if (exit <= 0.0) {
    // Stopped inside the step: the range left, measured along the beam.
    const double rest = RangeFromEnergy(ion, entry, material) * layer.millimetresPerMg;
    const double distance = position_.Length();
    // The stopping ion is moved on along the line from the source point through its position: at
    // (3, 0, 4) with 1 mm left, the scale is 6/5 and it ends at (3.6, 0, 4.8). At the origin that
    // line has no direction, so the rest goes into z.
    const double scale = distance > 0.0 ? (distance + rest) / distance : 1.0;
    position_ = {position_.x * scale, position_.y * scale, distance > 0.0 ? position_.z * scale : rest};
    E_ = 0.0;
    return kIsolStepStopped;
  }
  if (MonteCarloOptions.energyStraggling != 0) {
    const double sigma = EnergyStragglingAfterThickness(ion, entry, material, tEff, kMethodOfOptions, kMethodOfOptions);
    E_ = MechanismOptions.energyStragglingShape != 0 ? MoyalRandom(exit, sigma) : GaussRandom(exit, sigma);
    // The draw is unbounded below, so it can end the ion even though the mean exit energy is
    // positive. The position then stays at the start of the step.
    if (E_ <= 0.0) {
      E_ = 0.0;
      return kIsolStepStraggledToZero;
    }
  } else {
    E_ = exit;
  }
  const double speed = BetaFromEnergy(E_) * kSpeedOfLightMmPerNs;
  const double scale = speed / velocity_.Length();
  velocity_ = {velocity_.x * scale, velocity_.y * scale, velocity_.z * scale};
  // Time is path over the new speed, so the ion moves exactly the tilted path whatever its energy,
  // and z grows by the step's thickness along the beam.
  const double time = length / speed;
  position_.x += velocity_.x * time;
  position_.y += velocity_.y * time;
  position_.z += velocity_.z * time;
  if (MonteCarloOptions.lateralStraggling != 0) {
    const double sigma = LateralStraggling(ion, entry, material, tEff, kMethodOfOptions);
    position_.x += GaussRandom(0.0, sigma);
    position_.y += GaussRandom(0.0, sigma);
  }
  if (MonteCarloOptions.angularStraggling != 0) {
    const double sigma = 0.001 * AngularStraggling(ion, entry, material, tEff, kMethodOfOptions);
    // Two independent Gaussian projections (mrad turned into rad) combine into one polar angle.
    // The turn comes after the move, so it acts from the next step on.
    IsolScatter(std::hypot(GaussRandom(0.0, sigma), GaussRandom(0.0, sigma)));
  }
  return 1;
}

bool MonteCarloIsolPlot::SurvivesReactions(const Celement& ion, const Compound& material, double dt,
                                           double atomsPerMb, double E) {
  double survival = 1.0;
  // The cross section is taken anew at the energy of each tenth. Once the ion has no energy left,
  // the remaining tenths add no loss.
  for (int tenth = 0; tenth < 10 && E > 0.0; ++tenth) {
    survival *= std::exp(-0.1 * atomsPerMb * physics_.reactionCrossSection(ion, material, E));
    E = EnergyAfterThickness(ion, E, material, 0.1 * dt);
  }
  return UniformRandom() < survival;
}

void MonteCarloIsolPlot::IsolScatter(double theta) { RotateDirection(theta, 2.0 * std::numbers::pi * UniformRandom()); }

void MonteCarloIsolPlot::RotateDirection(double theta, double phi) {
  const double speed = velocity_.Length();
  if (speed <= 0.0) return;
  const RayVector d{velocity_.x / speed, velocity_.y / speed, velocity_.z / speed};
  // e1 = (0, 1, 0) x d, e2 = d x e1, both normalized.
  RayVector e1{d.z, 0.0, -d.x};
  double length = e1.Length();
  // A direction along y makes the cross product vanish; the x axis is perpendicular to it and
  // serves instead, which avoids a division by zero.
  if (length < 1e-10) {
    e1 = {1.0, 0.0, 0.0};
  } else {
    e1 = {e1.x / length, e1.y / length, e1.z / length};
  }
  RayVector e2{d.y * e1.z - d.z * e1.y, d.z * e1.x - d.x * e1.z, d.x * e1.y - d.y * e1.x};
  length = e2.Length();
  e2 = {e2.x / length, e2.y / length, e2.z / length};
  const double s = std::sin(theta), c = std::cos(theta);
  const double a = s * std::cos(phi), b = s * std::sin(phi);
  // The three axes are orthonormal, so the turn keeps the speed. For an ion along z they are x, y
  // and z, and phi = 0 tilts it towards +x.
  velocity_ = {speed * (a * e1.x + b * e2.x + c * d.x), speed * (a * e1.y + b * e2.y + c * d.y),
               speed * (a * e1.z + b * e2.z + c * d.z)};
}
