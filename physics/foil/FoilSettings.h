#pragma once
// The settings of the stripper-foil lifetime utility: one process-wide record, kept for the
// whole run (the dialog shows it again at its next opening) and stored in foil files.

#include <cstdint>

struct FoilSettingsRecord {
  // Flux structure: 0 stationary beam, 1 pulsed beam, 2 stationary beam on a rotating target,
  // 3 pulsed beam on a rotating target.
  std::int32_t fluxStructure = 0;
  std::int32_t beamShape = 0;         // 0 2-D Gaussian, 1 uniform ellipse, 2 uniform rectangle
  std::int32_t heatCapacityMode = 0;  // 0 carbon c(T), 1 the constant heatCapacity
  std::int32_t plotMode = 1;          // steps of the pulsed simulation: 1e3 .. 1e7 (index 0 .. 4)
  std::int32_t k1FromZ = 1;           // nonzero: k1 = k10 exp(k11 Z of the projectile)
  double pulseDuration = 0.01;        // [s]
  double repetitionFrequency = 5;     // [Hz]
  double rotationRadius = 20;         // [cm] radial position of the spot on the rotating target
  double rotationFrequency = 5;       // [Hz]
  double emissivity = 0.8;            // 0 .. 1
  double displacementEnergy = 25;     // [eV] to displace one atom of the foil
  double k1 = 50;                     // radiation-damage coefficient (manual value)
  double k2 = 870;                    // [K]
  double k10 = 50;
  double k11 = -0.07;
  double alphaStationary = 7.83e10;   // [cm K^1/2 / s]
  double alphaPulsed = 8.12e10;       // [g K^1/2 / s / cm2]
  double heatCapacity = 0.502;        // [J/g/K] in heat capacity mode 1
  double stationaryPowerCoefficient = 1.7;  // factor on the power of the stationary model
  double initialTemperature = 293;    // [K] surroundings and the foil before the beam
  double beamPercent = 90;            // [%] share of a Gaussian beam in the interaction area
};

// Valid ranges of the integer choices (a value read from a file outside them is refused).
inline constexpr int kFluxStructureCount = 4;
inline constexpr int kBeamShapeCount = 3;
inline constexpr int kHeatCapacityModeCount = 2;
inline constexpr int kFoilPlotModeCount = 5;

extern FoilSettingsRecord FoilSettings;

// Back to the defaults (tests).
void ResetFoilSettings();
