#pragma once
// The density of a gas from its molar mass, temperature and pressure by the ideal-gas law.

// The gas constant [L Torr / (K mol)].
inline constexpr double kGasConstantLitreTorr = 62.36;
inline constexpr double kNormalPressureTorr = 760.0;
// Temperatures at or below this one [K] are taken as it.
inline constexpr double kLowestGasTemperature = 0.1;

struct GasDensities {
  double density;     // at the pressure [g/cm3]
  double density760;  // at 760 Torr [g/cm3]
};

// molarMass [g/mol], temperature [K], pressure [Torr]: c = M / 62.36 / T [g/L per Torr];
// density = pressure x c, density760 = 760 x c, both turned from g/L into g/cm3.
GasDensities IdealGasDensities(double molarMass, double temperature, double pressure);
