/*
 * Carries one Monte Carlo ion through a layer of matter, changing the ray record in place.
 * TransportThroughMaterial cuts the layer into equal slices, lets TransportSlice update energy,
 * time, position and direction for each, then applies what belongs to the whole layer: the Moyal
 * energy draw, reaction survival and the charge state. A LayerScattering record links the slices
 * so that their angular variances add up to one passage. TrackMaterialSlices drives the same path
 * in fine steps to fill depth profiles, and ChargeStateModeForLayer searches the blocks behind a
 * layer for its charge mode. Negative results are codes that end the passage.
 */
#include "montecarlo/MatterTransport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "distributions/distribution.h"
#include "montecarlo/MC_TransPlot.h"
#include "montecarlo/MeasuredValues.h"
#include "montecarlo/MonteCarloSettings.h"
#include "numerics/RandomNumbers.h"
#include "physics/ChargeStates.h"
#include "physics/Compound.h"
#include "physics/Kinematics.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/StragglingSamplers.h"
#include "physics/reactions/RutherfordDistribution.h"
#include "separator/BlockCompound.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "physics/Globals.h"
#include "settings/MechanismOptions.h"

namespace {

// Methods of the settings record for straggling.
constexpr int kMethodOfOptions = -1;

// A passage that leaves the ion at least 80 % of its energy takes its widths from the record's
// tables; a thicker one is computed directly (the tables' thickness nodes lie up to 2 % beyond
// the passage and must not reach the end of the range).
bool Thin(double Ein, double Eout) { return Eout >= 0.8 * Ein; }

// The projected angular variance [mrad^2] a slice of path thickness T adds to the passage: the
// growth of the passage's variance over the slice. The record's tables serve while their
// thickness nodes (2 % apart) stay short of the range.
double SliceAngularVariance(MC_TransPlot& r, const Celement& ion, const Compound& material, double T,
                            LayerScattering& scattering) {
  // Depth moves first, so the width is that of the passage up to the end of this slice. Total
  // variances of 4 and then 7 mrad^2 make two slices add 4 and 3. A total that comes out smaller
  // than the stored one adds 0 and leaves the stored variance as it was.
  scattering.depth += T;
  const double E = scattering.entryEnergy, depth = scattering.depth;
  const double width = 1.03 * depth < scattering.entryRange
                           ? r.matterTables.AngularStraggling(ion, E, material, depth)
                           : AngularStraggling(ion, E, material, depth, kMethodOfOptions);
  const double added = std::max(width * width - scattering.variance, 0.0);
  scattering.variance += added;
  return added;
}

// A polar angle [rad] whose projections on x and y are Gaussians of sigma [mrad] each.
double PolarScatteringAngle(double sigma) {
  return 0.001 * std::hypot(GaussRandom(0.0, sigma), GaussRandom(0.0, sigma));
}

}  // namespace

double MillimetresPerMgCm2(const Compound& material) {
  const double t = material.GetThicknessInUnit(kMgCm2AlongBeam);
  if (t > 0.0) return material.GetThicknessInUnit(kMillimetreAlongBeam) / t;
  // 1 mg/cm2 is 0.001 g/cm2, so a density in g/cm3 gives 0.001/density cm, which is 0.01/density
  // mm: density 2 gives 0.005 mm.
  const double density = material.GetDensity();
  return density > 0.0 ? 0.01 / density : 0.0;
}

int MaterialSliceCount(double t, double pathMm, double pathThickness, double range, bool beamFlag) {
  if (!(t > 0.0)) return 1;
  int n = beamFlag ? 2 : 1;
  const double p = std::fabs(pathMm);
  // The first match wins, and either length or range share can trigger it: a beam path of 20 mm
  // gets 2 * 10 = 20 slices even at 1 % of the range.
  if (p > 100.0 || pathThickness > range / 2.0) n *= 50;
  else if (p > 10.0 || pathThickness > range * 0.1) n *= 10;
  else if (p > 1.0 || pathThickness > range * 0.03) n *= 3;
  return n;
}

double TransportThroughMaterial(MC_TransPlot& r, const Celement& ion, const Compound& material,
                                double t, int chargeMode, bool beamFlag, LayerScattering* scattering) {
  // Only an exact zero leaves here, with q untouched. A negative t goes on as a single slice
  // without straggling, scattering, reactions or charge drawing.
  if (t == 0.0) return 0.0;
  const double mmPerMgCm2 = MillimetresPerMgCm2(material);
  const double L = t * mmPerMgCm2;
  const double Ein = r.E;
  const double speed = r.velocity.Length();
  if (speed < 1e-20) return kMatterReacted;
  const double cosine = r.velocity.z / speed;
  const double pathThickness = t / cosine;
  // A path plainly short of 1 mm and of 0.03 of the range takes the fewest slices: it needs
  // no exact range.
  double range = r.matterTables.RangeLowerBound(ion, material, Ein);
  // A path within 3 % of a lower bound is also within 3 % of the true range, so the slice count is
  // the same either way. The negated form sends a NaN to the exact calculation too.
  if (!(std::fabs(L / cosine) <= 1.0 && pathThickness <= range * 0.03))
    range = RangeFromEnergy(ion, Ein, material);
  const int n = MaterialSliceCount(t, L / cosine, pathThickness, range, beamFlag);
  const double slice = t / n;
  LayerScattering ownLayer{Ein, range, 0.0, 0.0};
  LayerScattering& layer = scattering != nullptr ? *scattering : ownLayer;
  for (int i = 0; i < n; ++i) {
    const int result = TransportSlice(r, ion, material, slice, beamFlag, layer);
    if (result < 0) return result;
  }
  const MonteCarloOptionsRecord& o = MonteCarloOptions;
  // The Moyal shape is drawn once for the whole layer, with the width for the entry energy and
  // full path; the slices then ran without energy straggling. Shape 0 is the opposite case: its
  // Gaussian is drawn inside each slice.
  if (o.energyStraggling != 0 && MechanismOptions.energyStragglingShape == 1 && t > 0.0) {
    const double sigma =
        Thin(Ein, r.E) ? r.matterTables.EnergyStraggling(ion, Ein, material, pathThickness)
                       : EnergyStragglingAfterThickness(ion, Ein, material, pathThickness,
                                                        kMethodOfOptions, kMethodOfOptions);
    r.E = MoyalRandom(r.E, sigma);
    if (r.E > 0.0) r.SetSpeedFromEnergy();
    else r.E = 0.0;
  }
  // Without this cap a draw above Ein would make dE negative and end in kMatterGainedEnergy.
  if (o.energyStraggling != 0 && t > 0.0 && r.E > Ein) {
    r.E = Ein;  // a straggling draw never gives energy
    r.SetSpeedFromEnergy();
  }
  // TransportSlice tests the direction only on entry, so a deflection in the last slice that turns
  // the ion back is caught here.
  if (r.velocity.z <= 0.0) return kMatterNoForwardVelocity;
  // E is per mass unit, so the mass turns the difference into MeV: 100 to 99.5 MeV/u at mass 40 is
  // 20 MeV. In a negative layer the ion gains energy, and the sign is turned to keep the result
  // positive.
  double dE = (Ein - r.E) * ion.GetBareIonMass();
  if (L < 0.0) dE = -dE;
  if (dE < 0.0) return kMatterGainedEnergy;
  if (o.reactionLosses != 0 && t > 0.0 &&
      !SurvivesNuclearReactions(r, ion, material, n * slice / cosine, Ein))
    return kMatterReacted;
  // The test for a positive mode must come before the bit tests, because -1 (no charge drawing)
  // has both bits set.
  if (chargeMode > 0 && t > 0.0) {
    if ((chargeMode & 1) != 0)
      r.q = SampleChargeState(r.nucleus, r.E, material, r.q, !r.equilibriumCharge);
    if ((chargeMode & 2) != 0 && r.nucleus.GetStageCharge(r.sectionIndex) != r.q) r.q = -1;
  }
  return dE;
}

int TransportSlice(MC_TransPlot& r, const Celement& ion, const Compound& material, double s,
                   bool beamFlag, LayerScattering& scattering) {
  const double L = s * MillimetresPerMgCm2(material);
  // This also protects the divisions by the cosine below, which need a forward direction.
  if (r.velocity.z <= 0.0) return kMatterBackwards;
  const double speedIn = r.velocity.Length();
  const double cosine = r.velocity.z / speedIn;
  const double P = L / cosine;  // [mm]
  const double T = s / cosine;  // [mg/cm2]
  const double Ein = r.E;
  double Eout = EnergyAfterThickness(ion, Ein, material, T);
  if (Eout == 0.0) {
    r.E = 0.0;
    return kMatterStopped;
  }
  const MonteCarloOptionsRecord& o = MonteCarloOptions;
  // Decided from the mean loss over the full slice, before Rutherford scattering may replace Eout,
  // so both straggling widths below use the same choice.
  const bool thin = Thin(Ein, Eout);
  double rutherfordAngle = -1.0;
  // Beam ions may take one Rutherford angle in place of the multiple scattering angle. If the
  // sampler is not built or returns -777, rutherfordAngle stays -1 and the ordinary angle is
  // drawn; 0 counts as a valid Rutherford angle.
  if (beamFlag && MechanismOptions.primaryBeamScattering != 0 && o.angularStraggling != 0 && s > 0.0) {
    RuthDistr rutherford(ion, Ein, material, T, 30.0, 10.0);
    if (rutherford.GetStatus() == kRuthBuilt) {
      rutherford.PrepareSampler(NP);
      double energy = Ein;
      const double theta = rutherford.SampleAngle(energy);
      if (theta != -777.0) {
        rutherfordAngle = theta;
        Eout = EnergyAfterThickness(ion, energy, material, T / 2.0);
        if (Eout == 0.0) {
          r.E = 0.0;
          return kMatterStoppedAfterScattering;
        }
      }
    }
  }
  if (o.energyStraggling == 0 || MechanismOptions.energyStragglingShape != 0 || s <= 0.0) {
    r.E = Eout;
    if (r.E <= 0.0) {
      r.E = 0.0;
      return kMatterNoEnergy;
    }
  } else {
    r.E = GaussRandom(Eout, thin ? r.matterTables.EnergyStraggling(ion, Ein, material, T)
                                 : EnergyStragglingAfterThickness(ion, Ein, material, T,
                                                                  kMethodOfOptions, kMethodOfOptions));
    if (r.E <= 0.0) {
      r.E = 0.0;
      return kMatterNoEnergyStraggled;
    }
  }
  // Saved before the speed changes: the ion crosses the slice along its incoming direction, and
  // the deflection comes last, so it acts from the next slice on.
  const RayVector direction{r.velocity.x / speedIn, r.velocity.y / speedIn, cosine};
  r.SetSpeedFromEnergy();
  const double speedOut = r.velocity.Length();
  // P is in mm and the factor 0.001 makes it metres; the time uses the mean of the speeds before
  // and after the slice.
  r.timeOfFlight += P * 0.001 / ((speedIn + speedOut) / 2.0);
  r.pathLength += P * 0.001;
  // x and y are kept in mm but z in metres: P = 2 mm at cosine 0.8 moves z by 0.0016.
  r.position.x += direction.x * P;
  r.position.y += direction.y * P;
  r.position.z += direction.z * P * 0.001;
  if (o.lateralStraggling != 0 && s > 0.0) {
    const double sigma = thin ? r.matterTables.LateralStraggling(ion, Ein, material, T)
                              : LateralStraggling(ion, Ein, material, T, kMethodOfOptions);
    r.position.x += GaussRandom(0.0, sigma);
    r.position.y += GaussRandom(0.0, sigma);
  }
  if (o.angularStraggling != 0 && s > 0.0) {
    // Called even when a Rutherford angle is used, so that depth and variance stay in step for the
    // following slices.
    const double variance = SliceAngularVariance(r, ion, material, T, scattering);
    DeflectRay(r, rutherfordAngle >= 0.0 ? rutherfordAngle : PolarScatteringAngle(std::sqrt(variance)));
  }
  return 1;
}

bool SurvivesNuclearReactions(MC_TransPlot& r, const Celement& ion, const Compound& material,
                              double pathThickness, double entryEnergy) {
  return UniformRandom() < r.matterTables.ReactionSurvival(ion, material, pathThickness, entryEnergy);
}

double RangeInMaterial(MC_TransPlot& r, const Celement& ion, const Compound& material) {
  double R = RangeFromEnergy(ion, r.E, material);
  if (MonteCarloOptions.energyStraggling != 0) {
    const double sigma = r.matterTables.RangeStraggling(ion, r.E, material);
    // Mirrors the Moyal draw about R, so its long upper tail falls on short ranges: R = 100 and a
    // draw of 103 give 97.
    R = MechanismOptions.energyStragglingShape != 0 ? 2.0 * R - MoyalRandom(R, sigma)
                                                    : GaussRandom(R, sigma);
    if (R < 0.0) R = 0.0;
  }
  return R * MillimetresPerMgCm2(material);
}

bool ChangesChargeState(const BLOCK* block) {
  if (block->GetType() == kBlockGasFilled) {
    auto* gas = dynamic_cast<const BLOCK_GFS*>(block);
    return gas != nullptr && gas->IsGasOn() && gas->GetBeamThicknessMgCm2() > 0.0;
  }
  if (!block->IsMatter()) return false;
  auto* matter = dynamic_cast<const BLOCK_Compound*>(block);
  return matter != nullptr && matter->GetUseForChargeStates() && matter->GetThickness() > 0.0;
}

int ChargeStateModeForLayer(MC_TransPlot& r, const BLOCK* block) {
  if (!r.chargeDrawing) return -1;
  bool changes = true;
  if (block->IsMatter() || block->GetType() == kBlockGasFilled) changes = ChangesChargeState(block);
  const int equilibrium = changes && r.equilibriumCharge ? 1 : 0;
  const BLOCK* stripper = LineStripper();
  // The target counts only when no charge-changing stripper exists.
  const bool atStripperOrBare =
      block == stripper || (block == LineTarget() && !(stripper != nullptr && ChangesChargeState(stripper)));
  for (const BLOCK* b = NextActiveNonFitBlock(block); b != nullptr; b = NextActiveNonFitBlock(b)) {
    if (b->IsFaradayCup()) return atStripperOrBare ? 3 : equilibrium;
    if (b->IsOpticKind()) {
      // Stored for TransportThroughMaterial, whose bit 1 test compares q with the charge of this
      // section.
      r.sectionIndex = b->GetSectionIndex();
      return changes ? 3 : 2;
    }
    if (ChangesChargeState(b)) return equilibrium;
  }
  return equilibrium;
}

bool HasChargeChangerBefore(const BLOCK* block) {
  for (const BLOCK* b = PrevActiveNonFitBlock(block); b != nullptr; b = PrevActiveNonFitBlock(b)) {
    // Tested before the charge question, so the target itself is not reported as a changer.
    if (b->IsOpticKind() || b == LineTarget()) return false;
    if (ChangesChargeState(b)) return true;
  }
  return false;
}

void TrackMaterialSlices(MC_TransPlot& r, BLOCK* block, const Compound& material, double t) {
  const int n = 8 * NP;
  const double depth = t * MillimetresPerMgCm2(material);
  for (auto& profile : r.depthProfiles) {
    if (!profile) profile = std::make_unique<distribution>(0.0, 1.0, n);
    profile->SetRange(0.0, depth);
    for (int i = 0; i <= profile->GetLastIndex(); ++i) profile->SetBinValue(i, 0.0);
  }
  const double binWidth = std::max(r.depthProfiles[0]->GetBinWidth(), 1e-10);
  auto putPoint = [&r, block](int i) {
    StoreRayAtBlock(r, block);
    double x = 0.0;
    double y = 0.0;
    EvaluatePlotParameters(r, x, y, false);
    r.depthProfiles[0]->SetBinValue(i, x);
    r.depthProfiles[1]->SetBinValue(i, y);
  };
  double energyLoss = 0.0;
  r.blockEnergyLoss = 0.0;
  r.depositedPerMm = 0.0;
  putPoint(0);
  // A reaction would return a negative code, which the loop below takes for a stop and books as
  // full energy deposit. The option is global and must be restored at the end.
  const int savedLosses = MonteCarloOptions.reactionLosses;
  MonteCarloOptions.reactionLosses = 0;
  const double slice = t / n;
  const double relativeDefect =
      material.GetBeamThicknessMgCm2() > 0.0 ? material.GetThicknessErrorMgCm2() / material.GetBeamThicknessMgCm2() : 0.0;
  // Charge states are drawn behind the last slice only where the layer draws them at all.
  const int layerMode = ChargeStateModeForLayer(r, block);
  // The slices are one passage through the block: they scatter as the whole layer does.
  LayerScattering scattering{r.E, RangeFromEnergy(r.nucleus, r.E, material), 0.0, 0.0};
  bool stopped = false;
  for (int i = 1; i <= n; ++i) {
    const double before = energyLoss;
    if (!stopped) {
      double s = slice;
      if (MonteCarloOptions.thicknessDefect != 0) s *= 1.0 + GaussRandom(0.0, relativeDefect);
      r.range = RangeInMaterial(r, r.nucleus, material);
      const int mode = i == n && layerMode >= 1 ? 1 : 0;
      // Kept because a stopping slice sets r.E to 0 before its remaining energy can be booked.
      const double Ein = r.E;
      const double dE = TransportThroughMaterial(r, r.nucleus, material, s, mode, r.beamFlag, &scattering);
      if (dE < 0.0) {
        // Stopped: the rest of its energy stays in this slice.
        energyLoss += Ein * r.nucleus.GetBareIonMass();
        r.E = 0.0;
        stopped = true;
      } else {
        energyLoss += dE;
      }
    }
    r.blockEnergyLoss = energyLoss;
    // After a stop energyLoss no longer grows, so later points get 0 here while the total stays
    // constant.
    r.depositedPerMm = (energyLoss - before) / binWidth;
    putPoint(i);
  }
  MonteCarloOptions.reactionLosses = savedLosses;
}
