#pragma once
// Physical models of a thin stripper foil in a heavy-ion beam: displacement of foil atoms
// (radiation damage), radiative equilibrium, heat capacity and heat balance, and sublimation
// under a steady beam.
//
// Units: energies in MeV per nucleon, powers per area in W/cm2, temperatures in K, times in s,
// areal masses in g/cm2, thicknesses in cm.

#include "physics/foil/FoilSettings.h"

class Celement;
class Cproj;
class distribution;

inline constexpr double kStefanBoltzmann = 5.67e-12;  // [W/cm2/K^4]
// Sublimation temperature constant of carbon: exp(-83500 / T) in both sublimation models.
inline constexpr double kSublimationTemperature = 83500;  // [K]

// Cross section [cm2] for displacing one atom of the target element by the projectile at its
// energy, for a displacement energy Ed [eV]: half the nuclear stopping cross section (universal
// screening length, reduced nuclear stopping fit) divided by Ed; 0 for a vanishing reduced
// energy or Ed.
double DisplacementCrossSection(const Cproj& projectile, const Celement& target, double Ed);

// Temperature at which a foil radiating from both faces with emissivity epsilon into
// surroundings at T0 loses the power P: (T0^4 + P / (2 epsilon sigma_SB))^(1/4); T0 when
// epsilon < 1e-10.
double RadiativeEquilibriumTemperature(double P, double epsilon, double T0);

// Radiation-damage coefficient k1 for a projectile of atomic number Z.
double RadiationDamageK1(double Z, const FoilSettingsRecord& settings);

// Lifetime [s] due to radiation damage: k1 Kd^-1.25 exp(-k2 / T) for the displacement rate Kd
// [1/s] at temperature T; 0 when Kd T is not positive.
double RadiationDamageLifetime(double k1, double Kd, double T, const FoilSettingsRecord& settings);

// [J/g/K]: the constant of the settings, or the carbon polynomial at T clamped to T0 .. 3973 K.
double FoilHeatCapacity(double T, const FoilSettingsRecord& settings);

// dT/dt [K/s] of a foil of areal mass m [g/cm2] heated by Q [W/cm2] and radiating from both
// faces; 0 when m <= 0.
double FoilHeatingRate(double T, double m, double Q, const FoilSettingsRecord& settings);

// dh/dt [cm/s] (negative or 0) of a foil of thickness h [cm] whose temperature is
// (X h^2)^(1/4): -alpha exp(-83500 / T) / sqrt(T); 0 when h X alpha < 1e-20.
double StationarySublimationRate(double h, double X, double alpha);

// Time [s] until half the foil thickness has sublimated under the steady power P [W/cm2], for
// a foil thickness thicknessMm along the beam path. Fills the curve with the thickness
// [micron] against log10(time / s). -1 when the foil does not radiate (the curve unchanged)
// or half the thickness is never reached, -2 when there is no sublimation.
double StationarySublimationLifetime(distribution& thicknessCurve, double P, double thicknessMm,
                                     const FoilSettingsRecord& settings);
