#pragma once
// The make-default mask: a settings dialog whose "Make default" box is ticked on OK sets its
// bit, and the option-file writer then stores that dialog's group of sections into the default
// option file and empties the mask. Two 32-bit words, 0 at start.

#include <array>
#include <cstdint>

// Bits of the first word (SetMakeDefaultBit), one per dialog; each selects one group of
// option-file sections (OptionKeyTable.h lists the sections of each group).
inline constexpr int kMakeDefaultPreferences = 0;          // "Distribution", "Display", "Scheme" "Work"
inline constexpr int kMakeDefaultPlotOptions = 1;          // "Resolution", "Plots"
inline constexpr int kMakeDefaultShutdown = 2;             // set at the end; selects no group
inline constexpr int kMakeDefaultEvaporation = 3;          // "Evaporation"
inline constexpr int kMakeDefaultEvaporationAuto = 4;      // "EvapAuto"
inline constexpr int kMakeDefaultExcitation = 5;           // "Excitation"
inline constexpr int kMakeDefaultMechanism = 6;            // "Mechanism" (methods)
inline constexpr int kMakeDefaultFragmentation = 7;        // "Velocity", "Momentum", EPAX keys
inline constexpr int kMakeDefaultFriedman = 8;             // "Friedman"
inline constexpr int kMakeDefaultConvolution = 9;          // "Convolution"
inline constexpr int kMakeDefaultInternet = 10;            // "Internet"
inline constexpr int kMakeDefaultMsp144 = 11;              // "MSP144"
inline constexpr int kMakeDefaultScheme = 12;              // "Scheme" (all keys but "Work")
inline constexpr int kMakeDefaultFusion = 14;              // "Fusion"
inline constexpr int kMakeDefaultFission = 15;             // "Fission"
inline constexpr int kMakeDefaultCoulombFission = 16;      // "CoulombFission"
inline constexpr int kMakeDefaultAbrasionFission = 17;     // "AbrasionFission"
inline constexpr int kMakeDefaultCrossSectionFile = 18;    // "CSfile"
inline constexpr int kMakeDefaultChargeSuppression = 19;   // "ChargeSuppression"
inline constexpr int kMakeDefaultFissionSuppression = 20;  // "FisCS_suppression"
inline constexpr int kMakeDefaultFissionBarrier = 21;      // "FissionBarrier"
inline constexpr int kMakeDefaultSecondaryReactions = 22;  // "SecReactions" and two more keys
inline constexpr int kMakeDefaultDataFit = 23;             // "DataFit"
inline constexpr int kMakeDefaultTargetOptimization = 24;  // "TargetOptimization"
inline constexpr int kMakeDefaultTwoWedge = 25;            // "DataTW"
inline constexpr int kMakeDefaultGammaDetector = 26;       // "GammaDetector"
inline constexpr int kMakeDefaultSecondaryTarget = 27;     // "SecTarget"
inline constexpr int kMakeDefaultMonteCarlo = 28;          // "MC_options"
inline constexpr int kMakeDefaultPickup = 29;              // "ProtonPickup"
inline constexpr int kMakeDefaultRayFile = 30;             // "RayFile"
// Bits of the second word (SetMakeDefaultBit2).
inline constexpr int kMakeDefaultLevmar = 0;               // "Levmar"
inline constexpr int kMakeDefaultRadiationRun = 1;         // "RadiationRes": rate and times
inline constexpr int kMakeDefaultRadiationSettings = 2;    // "RadiationRes": the other keys

extern std::array<std::uint32_t, 2> MakeDefaultMask;

// Sets bit n (taken modulo 32) of the first word; returns that bit's value (1 << n).
std::uint32_t SetMakeDefaultBit(int n);
// The same on the second word.
void SetMakeDefaultBit2(int n);
bool IsMakeDefaultBitSet(int n);
bool IsMakeDefaultBit2Set(int n);
bool IsMakeDefaultMaskEmpty();
void ResetMakeDefaultMask();
