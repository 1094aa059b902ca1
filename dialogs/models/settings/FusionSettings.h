#pragma once
// What the fusion-evaporation settings dialog shows and stores: the "Fusion" section read from
// the dialog's cells with its floors, the two angular momenta at which the fission barrier of
// the compound nucleus vanishes, the reaction line, the direct-reaction limit of the abrasion
// geometry and when the heavy-nucleus warning shows. Angular momenta [hbar], energies [MeV].

#include <string>

#include "dialogs/models/settings/SettingsSnapshot.h"

class Celement;
class Fireball;
class ReactionNew;

// The ten keys of the "Fusion" section, taken when the dialog opens and put back on Cancel.
SettingsSnapshot FusionSettingsSnapshot();

// L(Bfis=0) of the compound nucleus by the two vanishing models: "Barfit" (Sierk's fit,
// truncated) and "FisRot" (the first L of 0 .. 300 without a positive barrier, 301 if none).
struct FusionVanishingLimits {
  int barfit = 0;
  int fisRot = 0;
  // The one of "VanishMode": 0 "Barfit", otherwise "FisRot".
  int Chosen(int vanishMode) const { return vanishMode == 0 ? barfit : fisRot; }
};
FusionVanishingLimits VanishingLimitsOf(const Celement& compound);

// "Barfit" needs a vanishing L of at least 1: below it the mode is 1 ("FisRot").
inline bool BarfitUsable(const FusionVanishingLimits& limits) { return limits.barfit >= 1; }

// The dialog's cells and checks as ApplyFusionSettings reads them (an empty cell reads 0).
struct FusionEntry {
  std::string hOmega;
  std::string woodsSaxonDepth;
  std::string woodsSaxonRadius;
  std::string woodsSaxonDiffuseness;
  std::string diffuseness;
  bool compoundFormation = false;
  bool barfitChecked = false;
};
// Stores the entry: H_omega, WS_R0, WS_a and Diffuseness at 0.01 or more, WS_V0 as read.
void StoreFusionEntry(const FusionEntry& entry);

// The cell texts of the stored values: H_omega "%.2f", the others "%.3f".
FusionEntry FusionEntryOfSettings();

// "L (Bfis=0)" read-out: the chosen value, "-" with vanishing off.
std::string VanishingReadout(const FusionVanishingLimits& limits);

// "48Ca(4.5 MeV/u) + 208Pb -> 256No* (Ex=22.3MeV)": the reaction line of the dialog.
std::string FusionReactionText(const ReactionNew& reaction);

// L direct (AA) = k (b1 + Rsum) / 2: b1 the impact parameter leaving a prefragment of one
// nucleon less than the projectile, Rsum the sum of the two radii of the geometry.
double DirectAngularMomentumAA(const ReactionNew& reaction, Fireball& fireball);

// The warning for heavy compound nuclei: Z >= 96 with the experimental-barrier file (model
// 4), or models 0 to 2 scaled by less than 1.2.
bool HeavyNucleusWarningShown(int compoundZ);

// The page address of a "Partner site" button ("fusion/", "evaporation_residue_theory/",
// "fission/") under the fusion-theory site of the [Links] (settings/ExternalLinks.h); empty when
// no site is set.
std::string FusionPartnerPage(const std::string& page);
