/*
 * Runs the catcher simulation event by event and turns the counts into efficiency and rate. The
 * constructor degrades the beam energy through the front layers, then builds the rate and survival
 * tables that the sampling of the reaction point reads. Each event starts an ion at the source and
 * carries it through one shared state of position, velocity, energy and current ion, which every
 * drift and layer passage changes in place. Losses go into separate counters, and
 * CatcherStatistics must be called after the events to bring the results up to date.
 */
#include "montecarlo/catcher/MonteCarloIsolPlot.h"

#include <algorithm>
#include <cmath>

#include "numerics/RandomNumbers.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/StoppingPower.h"
#include "physics/reactions/ReactionCrossSections.h"

namespace {

constexpr double kMilligramsPerU = 1.660538921e-21;  // [mg] per atomic mass unit
constexpr double kLowestTableEnergy = 0.1;            // [MeV/u]
// The momentum spread can lift an event above E front, so the tables reach higher: 35 MeV/u gives
// a top of 52.5.
constexpr double kHighestTableFactor = 1.5;           // top of the tables over E front

// The plot axes of a catcher run.
enum IsolAxis { kAxisZ = 0, kAxisRxy = 1, kAxisRxyz = 2, kAxisX = 3, kAxisY = 4 };
// (x axis, y axis) of the plot options 0..4.
constexpr IsolAxis kOptionAxes[5][2] = {
    {kAxisZ, kAxisRxy}, {kAxisZ, kAxisRxyz}, {kAxisZ, kAxisX}, {kAxisZ, kAxisY}, {kAxisX, kAxisY}};

// Keeps a stored option outside 0..4 from indexing past the axis table.
int ClampedOption(int option) { return std::clamp(option, 0, 4); }

}  // namespace

IsolCatcherPhysics IsolCatcherPhysics::Models() {
  return {ReactionCrossSectionInMaterial, CatcherProductionCrossSection};
}

MonteCarloIsolPlot::MonteCarloIsolPlot(const o_isol_catcher& settings, IsolCatcherPhysics physics)
    : settings_(std::make_unique<o_isol_catcher>(settings)), physics_(std::move(physics)), valid_(true) {
  const o_isol_catcher& s = *settings_;
  frontEnergy_ = s.projectile.GetEnergy();
  for (int i = 0; i < kCatcherFrontLayerCount; ++i)
    if (LayerInUse(i))
      frontEnergy_ = EnergyAfterThickness(s.projectile, frontEnergy_, s.layers[i], s.layers[i].GetBeamThicknessMgCm2());
  // Needs the finished front energy, and must precede BuildRateTables, which reads this value at
  // every grid point for the built-in model.
  if (s.crossSectionSource == kCatcherBuiltInCrossSection && s.mode != kCatcherProjectileStop)
    crossSection_ = physics_.productionCrossSection(s, frontEnergy_);
  if (s.mode != kCatcherProjectileStop) {
    BuildRateTables();
    angleTable_ = std::make_unique<distribution2P>(NP);
    angleDensity_ = std::make_unique<distribution>(0.0001, 1.0, NP);
    // The 64 here and in the next table must match kReactionPoints of the reaction sampling, which
    // fills points 0 to 64 of both.
    rateSlice_ = std::make_unique<distribution>(0.0, 1.0, 64);
    reactionSampler_ = std::make_unique<distribution2>(0.0, 1.0, 64);
    MakeProductWidths();
  }
  SetPlotRanges();
}

MonteCarloIsolPlot::~MonteCarloIsolPlot() = default;

bool MonteCarloIsolPlot::LayerInUse(int i) const { return settings_->layerInUse[static_cast<std::size_t>(i)] != 0; }

void MonteCarloIsolPlot::BuildRateTables() {
  const o_isol_catcher& s = *settings_;
  const Cproj& projectile = s.projectile;
  const Compound& target = s.target;
  rateTable_ = std::make_unique<distribution>(kLowestTableEnergy, kHighestTableFactor * frontEnergy_,
                                              kIsolRatePoints - 1, "difET", "1/s/MeV");
  // Copied while still empty, just to get the same energy grid.
  survivalTable_ = std::make_unique<distribution>(*rateTable_);
  const double intensity = projectile.GetIntensity(kIntensityPps);
  const double moleculeMass = target.GetMolarMass() * kMilligramsPerU;  // [mg]
  const double ionMass = projectile.GetBareIonMass();
  Compound unit(target);
  unit.SetThicknessInUnit(1.0, kMgCm2AlongBeam);
  const double atomsPerMbPerMg = unit.GetAtomsPerMillibarn();
  const distribution2* excitation = s.ExcitationFunction();
  const bool fromFile = s.crossSectionSource == kCatcherExcitationFile;
  double survival = 1.0;
  double previousRange = RangeFromEnergy(projectile, rateTable_->GetBinX(kIsolRatePoints - 1), target);
  // Runs from the highest energy down, as the projectile does while it slows, so that survival can
  // build up as a running product.
  for (int n = kIsolRatePoints - 1; n >= 0; --n) {
    const double E = rateTable_->GetBinX(n);
    const double S = StoppingPower(projectile, target, E, -1);
    const double range = RangeFromEnergy(projectile, E, target);
    double value = 0.0;
    if (S > 0.0) {
      const double sigmaR = physics_.reactionCrossSection(projectile, target, E);
      // The range difference of neighbouring grid points is the thickness crossed between them; at
      // the top point it is 0 and the survival stays 1. Survival thus counts from the table top,
      // which does no harm because the sampling divides by the largest value.
      survival *= std::exp(-atomsPerMbPerMg * (previousRange - range) * sigmaR);
      survivalTable_->SetBinValue(n, survival);
      // A file source without a loaded function gives a zero rate, and the events then end with
      // kIsolNoReactionEnergy.
      if (fromFile) crossSection_ = excitation != nullptr ? excitation->ValueAtX(E, 2) : 0.0;
      // Target molecules per mg times the cross section (1 mb = 1e-27 cm2) give the reactions per
      // thickness; ionMass / S converts thickness into energy per mass unit, so the integral over
      // E is a rate.
      value = intensity / moleculeMass * (crossSection_ * 1e-27) * (ionMass / S);
    }
    rateTable_->SetBinValue(n, value);
    previousRange = range;
  }
}

void MonteCarloIsolPlot::SetPlotRanges() {
  const o_isol_catcher& s = *settings_;
  const double Rmax = std::max({s.targetRadius, s.catcherRadius1, s.catcherRadius2});
  double Ltot = s.sourceTargetDistance + s.targetCatcherDistance + s.target.GetThicknessInUnit(kMillimetre) +
                s.catcher.GetThicknessInUnit(kMillimetre);
  for (int i = 0; i < kCatcherLayerCount; ++i)
    if (LayerInUse(i)) Ltot += s.layers[i].GetThicknessInUnit(kMillimetre);
  // Everything in front of the catcher. The default settings give Ltot = 20 + 30 + 2 + 10 = 62 mm,
  // so the catcher starts at z = 52 mm and the z axis ends at 64.
  catcherZ_ = Ltot - s.catcher.GetThicknessInUnit(kMillimetre);
  const auto range = [&](IsolAxis axis, double& low, double& high) {
    switch (axis) {
      case kAxisZ: low = -0.01, high = Ltot + 2.0; break;
      case kAxisRxy: low = -0.01, high = Rmax + 1.0; break;
      case kAxisRxyz: low = -0.01, high = std::hypot(Ltot, Rmax) + 1.0; break;
      default: low = -Rmax - 1.0, high = Rmax + 1.0; break;
    }
  };
  const IsolAxis* axes = kOptionAxes[ClampedOption(s.plotOption)];
  range(axes[0], xmin_, xmax_);
  range(axes[1], ymin_, ymax_);
}

double MonteCarloIsolPlot::TransverseRadius() const { return std::hypot(position_.x, position_.y); }

void MonteCarloIsolPlot::StartBeam() {
  const o_isol_catcher& s = *settings_;
  const BEAM& e = s.emittance;
  const double tx = std::tan(0.001 * GaussRandom(0.0, e[1][0]));
  const double ty = std::tan(0.001 * GaussRandom(0.0, e[3][0]));
  const double x0 = GaussRandom(0.0, e[0][0]);
  const double y0 = GaussRandom(0.0, e[2][0]);
  const double p0 = MomentumFromEnergy(s.projectile, s.projectile.GetEnergy(), 0.0);
  // The spread is a percentage of the momentum: 0.1 means a sigma of 0.001 p0.
  const double p = GaussRandom(p0, 0.01 * e[5][0] * p0);
  E_ = EnergyFromMomentum(s.projectile, p, 0.0);
  // The root makes the length of the whole velocity vector, not its z part, equal to the ion's
  // speed.
  const double v = BetaFromEnergy(E_) * kSpeedOfLightMmPerNs / std::sqrt(tx * tx + ty * ty + 1.0);
  position_ = {x0, y0, 0.0};
  velocity_ = {v * tx, v * ty, v};
  // Points into the plot's own copy of the settings, so it stays valid between events.
  ion_ = &s.projectile;
}

// IsolPassLayer has already counted a reaction; counting it here again would subtract the event
// twice in the statistics.
bool MonteCarloIsolPlot::PassFailed(double result) {
  if (result >= 0.0) return false;
  if (result != kIsolLayerReaction) ++stopped_;
  return true;
}

int MonteCarloIsolPlot::TraceIsolParticle(double& x, double& y) {
  if (!valid_) {
    x = y = 0.0;
    return kIsolLost;
  }
  ++events_;
  const o_isol_catcher& s = *settings_;
  StartBeam();
  if (IsolDrift(s.sourceTargetDistance) < 0) {
    ++geometric_;
    return kIsolLost;
  }
  for (int i = 0; i < kCatcherFrontLayerCount; ++i) {
    if (!LayerInUse(i)) continue;
    if (PassFailed(IsolPassLayer(s.projectile, s.layers[i], s.layers[i].GetBeamThicknessMgCm2())))
      return kIsolFrontLayerLoss;
  }
  // The radius is checked where the beam enters the target and again behind it and behind the back
  // layers, since tilt and straggling carry ions outwards.
  if (TransverseRadius() > s.targetRadius) {
    ++geometric_;
    return kIsolLost;
  }
  const double targetThickness = s.target.GetBeamThicknessMgCm2();
  if (s.mode == kCatcherProjectileStop) {
    weightSum_ += s.projectile.GetIntensity(kIntensityPps);
    if (PassFailed(IsolPassLayer(s.projectile, s.target, targetThickness))) return OutputPoint(x, y);
  } else {
    const double reactionEnergy = SampleReactionEnergy(E_);
    if (reactionEnergy <= 0.0) {
      ++stopped_;
      return kIsolNoReactionEnergy;
    }
    // The difference of the ranges is the thickness crossed before the reaction: ranges of 100 and
    // 70 mg/cm2 give 30, and a target of 50 leaves 20 for the product.
    const double dT = RangeFromEnergy(s.projectile, E_, s.target) - RangeFromEnergy(s.projectile, reactionEnergy, s.target);
    const double rest = targetThickness - dT;
    if (PassFailed(IsolPassLayer(s.projectile, s.target, dT)))
      return s.mode == kCatcherFragmentStop ? OutputPoint(x, y) : kIsolBeforeReactionLoss;
    // Added once the projectile has reached the reaction point; SampleReactionEnergy set the
    // weight for this event.
    weightSum_ += eventWeight_;
    if (s.mode == kCatcherFragmentStop) {
      MakeFragmentAtReaction();
      if (E_ <= 0.0) {
        ++stopped_;
        return kIsolProductWithoutEnergy;
      }
      if (PassFailed(IsolPassLayer(s.product, s.target, rest))) return OutputPoint(x, y);
    }
  }
  if (TransverseRadius() > s.targetRadius) {
    ++geometric_;
    return kIsolLost;
  }
  if (s.mode == kCatcherReactionPlace) return OutputPoint(x, y);

  for (int i = kCatcherFrontLayerCount; i < kCatcherLayerCount; ++i) {
    if (!LayerInUse(i)) continue;
    // The ion is the product in mode 1 and the projectile in mode 2; mode 0 has returned above.
    if (PassFailed(IsolPassLayer(*ion_, s.layers[i], s.layers[i].GetBeamThicknessMgCm2()))) return OutputPoint(x, y);
  }
  if (TransverseRadius() > s.targetRadius) {
    ++geometric_;
    return kIsolLost;
  }
  const int drift = IsolDrift(s.targetCatcherDistance);
  if (drift < 0) {
    ++geometric_;
    return drift;
  }
  if (TransverseRadius() > s.catcherRadius1) {
    ++geometric_;
    return kIsolLost;
  }
  // Stopping is the wanted result here, so PassFailed, which would count it as a loss, is not
  // used.
  const double passed = IsolPassLayer(*ion_, s.catcher, s.catcher.GetBeamThicknessMgCm2());
  if (passed == kIsolLayerReaction) return kIsolLost;
  if (passed >= 0.0 && E_ > 0.0) {
    ++geometric_;  // it left the catcher: its exit point is still shown
    return OutputPoint(x, y);
  }
  const double depth = position_.z - catcherZ_;
  const double thickness = s.catcher.GetThicknessInUnit(kMillimetre);
  // The allowed radius grows linearly with depth: from 25 to 30 mm over 10 mm, an ion stopped 4 mm
  // deep may be up to 27 mm off the axis.
  const double allowed =
      s.catcherRadius1 + (s.catcherRadius2 - s.catcherRadius1) * (thickness > 0.0 ? depth / thickness : 0.0);
  if (TransverseRadius() > allowed) {
    ++geometric_;
    return kIsolLost;
  }
  return OutputPoint(x, y);
}

int MonteCarloIsolPlot::OutputPoint(double& x, double& y) {
  double z = position_.z;
  if (displayMap_) {
    const distribution2& map = *displayMap_;
    const int last = map.GetLastIndex();
    // Outside the map the end values hold, so z is not extrapolated.
    if (z <= map.GetX(0))
      z = map.GetValue(0);
    else if (z >= map.GetX(last))
      z = map.GetValue(last);
    else
      z = map.ValueAtX(z, 2);
  }
  // From here on the position holds the displayed z, which the Rxyz axis uses too. Checks that
  // need the real z, such as the catcher depth, must come before this call.
  position_.z = z;
  const auto value = [&](IsolAxis axis) {
    switch (axis) {
      case kAxisZ: return z;
      case kAxisRxy: return TransverseRadius();
      case kAxisRxyz: return position_.Length();
      case kAxisX: return position_.x;
      default: return position_.y;
    }
  };
  const IsolAxis* axes = kOptionAxes[ClampedOption(settings_->plotOption)];
  x = value(axes[0]);
  y = value(axes[1]);
  return kIsolPoint;
}

void MonteCarloIsolPlot::CatcherStatistics() {
  if (events_ <= 0) {
    efficiency_ = survived_ = rate_ = 0.0;
    return;
  }
  const double n = events_;
  // A traced event raises at most one of the three loss counters, so they can simply be
  // subtracted: 1000 events with 50 reactions, 150 geometric losses and 100 stops give 70 %, and a
  // survival of 85 %.
  efficiency_ = 100.0 * (n - reactions_ - geometric_ - stopped_) / n;
  survived_ = 100.0 * (n - reactions_ - stopped_) / n;
  // The mean weight per event times the efficiency; 0.01 turns the percentage into a fraction.
  rate_ = 0.01 * weightSum_ * efficiency_ / n;
}
