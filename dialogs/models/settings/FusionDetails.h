#pragma once
// The lines of the "Fusion Details" window of the fusion settings dialog: the settings, the
// characteristic angular momenta, the partial and channel cross sections, the Bass results,
// the distances and the grazing angles. The first two characters of a line choose its look
// in the styled list window: "_" bold, "-" underlined; then "+" light red, "_" light blue,
// "-" green.

#include <string>
#include <vector>

#include "dialogs/models/settings/FusionPartialCrossSections.h"

class ReactionNew;

struct FusionDetailsInputs {
  std::string reactionText;  // the dialog's reaction line
  std::string caption;       // "Fusion -> Residues" or "Fusion -> Fission"
  int variant = 0;           // 0 residues, 1 fission
  double labEnergy = 0;      // total [MeV]
  double cmEnergy = 0;       // [MeV]
  FusionAngularLimits limits;
  double criticalEnergy = 0;    // E crit [MeV]
  double directLAA = 0;         // L direct of the abrasion geometry
  double lGrazing = 0;
  double lMaxInteraction = 0;   // L max at the interaction radius
  double bassCrossSection = 0;  // [mb]
  double bassBarrier = 0;       // [MeV]
  double bassRadius = 0;        // fusion radius [fm]
  double bassBarrierPosition = 0;  // [fm]
  double formationAtL0 = 0;     // P_CN at L = 0
  double interactionRadius = 0;  // [fm]
  double halfDensityRadii = 0;   // Cp + Ct [fm]
  double barrierPositionL0 = 0;  // [fm]
  double barrierL0 = 0;          // [MeV]
  double closestApproach = 0;    // [fm]
  double aParameter = 0;         // [fm]
  double grazingAngleCm = 0;     // [deg]
  double grazingAngleLab = 0;    // [deg]
  double entranceFirstFission = 0;  // first-step fission of the fusion table's entrance row [mb]
};

// The reaction's values for the details, with the laboratory grazing angle of the projectile
// scattered elastically at the centre-of-mass grazing angle.
FusionDetailsInputs DetailsInputsOf(const ReactionNew& reaction, const FusionAngularLimits& limits);

// The lines, reading the "Fusion" settings.
std::vector<std::string> FusionDetailsLines(const FusionDetailsInputs& in, const PartialCrossSections& partial);
