#pragma once
// The foil calculation at the centre of the beam spot: spot and centre density by beam shape,
// the reduced pulse structure, the power left in the foil, radiation damage, stationary
// sublimation and the thermal times, followed by the time plan of the pulsed simulation.

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "physics/foil/FoilSettings.h"
#include "physics/foil/PulsedFoilSimulation.h"

class Celement;
class Compound;
class Cproj;

struct FoilResults {
  double sigma = 0;           // [mm] of a Gaussian spot
  double spotWidth = 0;       // w [mm]
  double area = 0;            // A [cm2]
  double centreDensity = 0;   // j [puA/cm2]
  double powerDensity = 0;    // Pd [W/cm2] of the beam at the centre
  double powerLost = 0;       // P [W/cm2] left in the foil
  double particleFlux = 0;    // Phi [particles/s/cm2]
  double k1 = 0;              // radiation-damage coefficient in use
  ReducedPulseStructure pulse;
  double displacementRate = 0;         // Kd [1/s]
  double stationaryTemperature = 0;    // T_st [K]
  double radiationLifetime = 0;        // [s]
  double sublimationLifetime = -1;     // [s]; negative: none
  FoilThermalTimes times;
};

// The working state of one foil calculation.
struct FoilCalculation {
  FoilCalculation();
  distribution ringFlux;      // F: ring flux of a sigma-1 Gaussian on r = 0 .. 4 sigma
  distribution2 shareRadius;  // R: beam share -> radius [sigma]
  // [micron] against log10(time / s) of the last calculation; all 0 when the stationary model
  // gave none (no sublimation, or no temperature of balance).
  distribution thicknessCurve{0, 1, 128};
  FoilResults results;
  PulsedTimePlan plan;
};

// The spot's half sizes X, Y [mm] (beam vector components 1 and 3).
struct BeamSpotHalfSizes {
  double x = 0, y = 0;
};

// Fills tau and f from the settings and the spot width, and the on-off ratio r.
void ComputeReducedPulseStructure(FoilResults& results, const FoilSettingsRecord& settings);

// Runs the whole calculation. Returns false when it stopped at a Gaussian sigma below 1e-10
// (the results after sigma are then left as they were).
bool RunFoilCalculation(FoilCalculation& calculation, const Cproj& projectile, const Compound& foil,
                        const Celement& targetElement, BeamSpotHalfSizes spot,
                        const FoilSettingsRecord& settings);
