#pragma once
// The evaporation settings of the option file (section "Evaporation", and the automatic radius
// coefficients of section "EvapAuto"): one global record read by the de-excitation cascade, the
// tunnelling Coulomb barrier and the reaction-product de-excitation. The member initializers
// are the values taken when a key is missing, so ResetEvaporationSettings() restores a fresh
// start.

#include <array>

#include "numerics/ScopedValue.h"

// The eleven decay channels of the cascade, in the order of their switches.
enum EvaporationChannel {
  kChannel1n = 0,       // "1n"
  kChannel2n = 1,       // "2n"
  kChannel1p = 2,       // "1p"
  kChannel2p = 3,       // "2p"
  kChannelAlpha = 4,    // "a"
  kChannelD = 5,        // "d"
  kChannelT = 6,        // "t"
  kChannel3He = 7,      // "3he"
  kChannelFission = 8,  // "Fis"
  kChannelBreakup = 9,  // "Brkup"
  kChannelGamma = 10,   // "Gamma"
};
inline constexpr int kEvaporationChannelCount = 11;
// "State density mode": 0 equidistant, 1 with pairing, 2 with pairing and shells.
inline constexpr int kLastStateDensityMode = 2;

struct EvaporationSettingsRecord {
  int pointCount = 32;          // "NPevaporation": points of the excitation-energy axes
  int stateDensityMode = 2;     // "State density mode": 0 equidistant, 1 pairing, 2 and shells
  int takeAccountUnstable = 1;  // "TakeAccountUnstable": nuclei missing from the nuclide table
  int tunnelling = 1;           // "Tunnelling": tunnelling Coulomb barriers
  int modeManual = 0;           // "Mode_manual": 0 automatic, 1 manual
  int evaporationVelocity = 0;  // "EvaporationVelocity"
  // "Calculate ablation": the abrasion-ablation route runs the ablation stage (set to 1 by
  // every option-file read; only the excitation-energy dialog clears it).
  int calculateAblation = 1;
  // Written with the values in force; every option-file read sets them to 0.
  int createCrossSectionReferences = 0;   // "Create CS references file"
  int createParentDaughterReferences = 0;  // "Create PD references file"
  // The channel switches "1n" ... "Gamma" (1 on): 1010 1000 110 in a fresh start.
  std::array<int, kEvaporationChannelCount> channels = {1, 0, 1, 0, 1, 0, 0, 0, 1, 1, 0};
  double radiusEvaporation = 5.7;  // "R_Evaporation" [fm]: barrier radius term in manual mode
  // "EvapAuto", "tunneling_Auto_a0" .. "a2": barrier radius term a0 + a1 x + a2 x^2 [fm],
  // x = A^(1/3), in automatic mode.
  double autoRadiusA0 = -0.61392;
  double autoRadiusA1 = 0.44559;
  double autoRadiusA2 = 0.12008;

  // Keys of the level densities, the cascade and the prefragment search.
  int methodSearchApf = 0;        // "MethodSearchApf": prefragment search 0 "A", 1 "B"
  int fullCrossSectionFile = 0;   // "Make a full version of CS file"
  int avoidUnboundCS = 1;         // "AvoidUnboundCS": short-lived unbound nuclei keep nothing
  int protectedChannels = 1;      // "ProtectedChannels"
  double energyInT = 2.0;         // "Energy_in_T": mean kinetic energy of a particle [T]
  double deltaOddEven = 12;       // "DeltaOddEven" [MeV]: pairing constant
  double deltaOddEvenFission = 14;  // "DeltaOddEvenFission" [MeV]: at the saddle point
  int autoAPairing = 1;           // "EvapAuto", "Auto_A_Pairing": automatic mode applies the
                                  // pairing and shell terms above this A
  int autoABound = 300;           // "EvapAuto", "Auto_A_Bound": automatic mode allows nuclei
                                  // missing from the nuclide table below this A
};

extern EvaporationSettingsRecord EvaporationSettings;

// Runs that override evaporation settings (abrasion-ablation, fission, Coulomb excitation) hold
// one of these: every setting, channel switches included, comes back at the end of the run by
// any exit, Esc included.
using EvaporationSettingsGuard = ScopedValue<EvaporationSettingsRecord>;

// The settings every internal de-excitation run uses whatever the user chose: automatic mode
// with shell and pairing terms, tunnelling barriers, no evaporation velocity, nuclei missing
// from the nuclide table followed, and the given channel switches.
void SetInternalRunEvaporationSettings(
    const std::array<int, kEvaporationChannelCount>& channels);

// Back to the values of a fresh start (tests, and the settings reset of the shell).
void ResetEvaporationSettings();
