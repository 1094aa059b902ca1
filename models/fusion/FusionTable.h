#pragma once
// The fusion table: the complete fusion of the primary beam with the main element of the
// production target at three depths of the target (entrance, middle, exit). One global table
// of three rows of eleven doubles, all 0 in a fresh start. ComputeFusionThroughTarget rewrites
// the reaction columns; the de-excitation columns keep the results of the last first-step
// calculation of the compound nucleus.

#include <array>

// Rows: depth 0, half and the whole thickness of the target along the beam.
enum FusionTableDepth { kFusionEntrance = 0, kFusionMiddle = 1, kFusionExit = 2 };
inline constexpr int kFusionTableRows = 3;

enum FusionTableColumn {
  kFusionBeamEnergy = 0,             // beam energy at the depth [MeV/u], never below 0.0001
  kFusionCmEnergy = 1,               // centre-of-mass energy [MeV]
  kFusionExcitationEnergy = 2,       // compound excitation energy E* [MeV], -777 without masses
  kFusionCaptureCS = 3,              // capture cross section of the Bass model [mb]
  kFusionFusionCS = 4,               // capture times the compound-formation probability [mb]
  kFusionResidueEnergy = 5,          // setting fragment behind the target and stripper [MeV/u]
  kFusionResidueCharge = 6,          // its mean charge behind the stripper (the target without one)
  kFusionBreakupCS = 7,              // first-step break-up of the compound nucleus [mb]
  kFusionFirstFissionCS = 8,         // first-step fission [mb]
  kFusionDeexcitationSumCS = 9,      // first-step 1n + 1p + alpha emission [mb]
  kFusionFormationProbability = 10,  // compound formation at angular momentum 0 (P_CN)
};
inline constexpr int kFusionTableColumns = 11;

using FusionTableValues = std::array<double, kFusionTableColumns>;
extern std::array<FusionTableValues, kFusionTableRows> FusionTableRows;

// Every value 0 (a fresh start; tests).
void ResetFusionTable();

// Refills the reaction columns (0 to 6 and 10) of the three rows for the global projectile on
// the main ingredient of the line's target block, with the setting fragment made at each depth
// moving with the compound nucleus through the rest of the target and the stripper; without a
// target block they become 0. The de-excitation columns 7 to 9 are left as they are.
void ComputeFusionThroughTarget();

// One cross-section column over the three depths, as points (E*, value); selector % 10 picks
// the column: 0 fusion, 1 first-step fission, 2 first-step break-up (any other remainder and a
// negative selector give 0). 0 when the values (-777
// left out) sum to 0 or less. Selector below 10: the average value over the E* extent (the
// largest value when the point spacing is below 0.01 MeV: a thin target); 10 and above: the
// value-weighted mean E* (the middle E* of a thin target).
double FusionTableAverage(int selector);
