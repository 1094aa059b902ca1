#include "physics/foil/FoilCalculation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/foil/FoilModels.h"
#include "physics/matter/GaussianBeamSpot.h"
#include "physics/matter/RangeEnergy.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kCentreRadius = 0.02;  // [sigma] of the small circle that samples the centre

// Spot, area and centre density j [puA/cm2] by beam shape; false for a vanishing sigma.
bool ComputeSpot(FoilCalculation& calculation, BeamSpotHalfSizes spot, double intensity_puA,
                 const FoilSettingsRecord& settings) {
  FoilResults& r = calculation.results;
  const double X = spot.x, Y = spot.y;
  r.spotWidth = 2 * X;
  if (settings.beamShape == 0) {
    r.sigma = X * Y > 0 ? std::sqrt(X * Y) : 0.0;
    if (r.sigma < 1e-10) return false;
    // The share inside 0.02 sigma over that circle's area; x100: per mm2 -> per cm2.
    const double share = calculation.ringFlux.IntegralBetween(0, kCentreRadius, false);
    r.centreDensity = 100 * intensity_puA * share / (kPi * std::pow(kCentreRadius * r.sigma, 2));
    const double radius = r.sigma * calculation.shareRadius.ValueAtX(settings.beamPercent / 100, 2);
    r.area = kPi * radius * radius * 0.01;
    return true;
  }
  r.area = (settings.beamShape == 1 ? kPi * X * Y : 4 * X * Y) * 0.01;
  r.centreDensity = r.area > 1e-10 ? intensity_puA / r.area : 0.0;
  return true;
}

}  // namespace

FoilCalculation::FoilCalculation()
    : ringFlux(GaussianRingFluxTable()), shareRadius(GaussianShareRadiusTable()) {}

void ComputeReducedPulseStructure(FoilResults& results, const FoilSettingsRecord& s) {
  ReducedPulseStructure& pulse = results.pulse;
  if (s.fluxStructure <= 0) {
    pulse.onOffRatio = 1;
    return;
  }
  if (s.fluxStructure == 1) {
    pulse.pulseLength = s.pulseDuration;
    pulse.repetitionRate = s.repetitionFrequency;
  } else {
    // The time the spot needs to pass one point of the rotating target.
    const double speed = 2 * kPi * s.rotationFrequency * s.rotationRadius * 10;  // [mm/s]
    const double passTime = speed > 1e-10 ? results.spotWidth / speed : 0.0;
    if (s.fluxStructure == 2) {
      pulse.pulseLength = std::min(1 / std::max(s.rotationFrequency, 1e-10), passTime);
      pulse.repetitionRate = s.rotationFrequency;
    } else {
      const double a = std::max(s.pulseDuration, 1e-12), b = std::max(passTime, 1e-12);
      const double beamPeriod = std::max(1 / std::max(s.repetitionFrequency, 1e-10), a);
      const double rotationPeriod = std::max(1 / std::max(s.rotationFrequency, 1e-10), b);
      pulse.pulseLength = std::min(s.pulseDuration, passTime);
      pulse.repetitionRate = std::max(a, b) / beamPeriod / rotationPeriod;
    }
  }
  const double f = pulse.repetitionRate > 0 ? pulse.repetitionRate : 1.0;
  pulse.onOffRatio = std::min(pulse.pulseLength * f, 1.0);
  if (!(pulse.onOffRatio >= 1e-20)) pulse.onOffRatio = 1e-20;
}

bool RunFoilCalculation(FoilCalculation& calculation, const Cproj& projectile, const Compound& foil,
                        const Celement& targetElement, BeamSpotHalfSizes spot,
                        const FoilSettingsRecord& settings) {
  FoilResults& r = calculation.results;
  const double intensity_puA = projectile.GetIntensity(kIntensityPnA) * 0.001;
  if (!ComputeSpot(calculation, spot, intensity_puA, settings)) return false;
  ComputeReducedPulseStructure(r, settings);

  // Per puA/cm2 of centre density: a beam of no intensity carries no power and no particles.
  const double share = intensity_puA > 0 ? r.centreDensity / intensity_puA : 0.0;  // [1/cm2]
  r.powerDensity = share * projectile.GetIntensity(kIntensityKW) * 1000;
  const double E = projectile.GetEnergy();
  const double Eout = E > 0 ? EnergyAfterThickness(projectile, E, foil, foil.GetBeamThicknessMgCm2()) : 0.0;
  r.powerLost = E > 0 ? (1 - Eout / E) * r.powerDensity : 0.0;
  r.particleFlux = share * projectile.GetIntensity(kIntensityPps);

  r.k1 = RadiationDamageK1(projectile.GetZAsReal(), settings);
  const double ratio = r.pulse.onOffRatio;
  r.displacementRate = r.particleFlux * ratio * DisplacementCrossSection(projectile, targetElement, settings.displacementEnergy);
  r.stationaryTemperature = RadiativeEquilibriumTemperature(r.powerLost * ratio, settings.emissivity,
                                                            settings.initialTemperature);
  r.radiationLifetime = RadiationDamageLifetime(r.k1, r.displacementRate, r.stationaryTemperature, settings);
  // A beam that sublimates nothing leaves the curve alone: it must not keep the last beam's.
  calculation.thicknessCurve.Clear();
  r.sublimationLifetime = StationarySublimationLifetime(
      calculation.thicknessCurve, r.powerLost * ratio, foil.GetThicknessInUnit(kMillimetreAlongBeam), settings);

  r.times = ComputeFoilThermalTimes(r.powerLost, foil.GetThicknessInUnit(kGCm2AlongBeam),
                                    r.stationaryTemperature, settings);
  PlanPulsedTimeSteps(calculation.plan, r.pulse, r.times, settings.plotMode);
  return true;
}
