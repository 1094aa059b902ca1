#pragma once
// What the projectile-fragmentation settings show beside each model for the setting fragment
// made by the projectile at its energy in the production target: the velocity ratio Vf/Vb of
// every velocity model, the parallel momentum width of every width model with and without the
// Lorentz factor, the corrected width parameter, the perpendicular width, the mean and most
// probable Vf/Vb in force, the two-body reaction information, and the momentum
// characteristics file that tabulates all models at once. Texts are printf-formatted and not
// trimmed; widths in MeV/c.

#include <array>
#include <string>

// "48Ca + Be": the beam and the production target's material.
std::string BeamOnTargetText();
// "48Ca(140.0 MeV/u) + Be -> 42S", with "[beam]" when the setting fragment is the beam.
std::string FragmentationReactionText();
// True when the setting fragment is the beam itself (its beam flag).
bool SettingFragmentIsBeam();

// The Borrel ratio of the setting fragment ("% .3f").
std::string BorrelReadout();

struct FragmentationReadouts {
  std::string borrel;            // "% .3f"
  std::string rami;              // "%.3f"
  std::string morrissey;         // "%.3f"
  std::string prefragmentMass;   // "%.1f", " " without the prefragment option
  std::string excitation;        // mean excitation energy of the prefragment [MeV], "%.1f"
  std::string convolutionPeak;   // "%.3f"
  std::string mean;              // Vf/Vb of the velocity model in force, "%.4f"
  std::string peak;              // most probable Vf/Vb of the velocity model in force, "%.4f"
  std::array<std::string, 4> widths;  // Goldhaber, Morrissey, Friedman, convolution, no gamma
  std::string widthInForce;      // the width model in force, as in its row
  std::string widthWithGamma;    // the same with the Lorentz factor, "%.1f*"
  std::string correctedParameter;  // "%.1f", " " with no correction on or the Friedman model
  std::string perpendicular;     // "%.1f"
};
// Recomputes every read-out but the two-body group. With the prefragment option of the Rami
// model the prefragment found is left in the current nucleus.
FragmentationReadouts ComputeFragmentationReadouts();

struct TwoBodyReadouts {
  std::string ratio;         // Vf/Vb from two-body kinematics "%.3f", or "N/A"
  std::string angle;         // the beam's angle to the axis [deg], "%.1f"
  std::string centreOfMass;  // V(c.m.) / Vbeam, "%.3f"
};
// The setting fragment from a two-body reaction of the projectile with the first element of
// the target material (an elastic reaction when no such partner exists).
TwoBodyReadouts ComputeTwoBodyReadouts();

// The nine lines of the momentum characteristics file (no newline after the last). The
// convolution method of the settings is the same afterwards.
std::string MomentumCharacteristicsText();
