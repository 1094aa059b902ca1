#pragma once
// What the abrasion-fission dialog checks, shows and runs on the region set
// (models/AbrasionFissionRegion.h): the energy boundaries and the Zb coefficient, the texts of
// the region cells and of the hint panel, the primary region, the estimate with its stop and
// the reaction selection that follows the calculated regions.

#include <array>
#include <string>

#include "platform/win/MessageBox.h"

class AF_FissileRegion;
class AF_FissileNucleus;
class BeamState;

// True while the abrasion-fission dialog is open: the setup panel does not warn then that the
// regions changed with the beam and target.
extern bool AbrasionFissionDlgOpen;

inline constexpr const char* kCheckCellsCaption = "Check cells!";
// The message of a boundary pair outside 15 <= E1 <= 150 or with E1 > E2; "" when they pass.
std::string EnergyBoundariesError(double boundary1, double boundary2);
// The message of a Zb coefficient outside 0.1 .. 0.9; "" when it passes.
std::string ZbCoefficientError(double coefficient);

// A region cross section [mb]: "%.1f" above 0.1 mb or exactly 0, else "%.3e"; trimmed.
std::string RegionCrossSectionText(double crossSection);
// "%.1f", trimmed.
std::string OneDecimalText(double value);

// The primary region of the three radio buttons: MIDDLE when checked, else HIGH when checked,
// else LOW.
int PrimaryRegionOf(bool middleChecked, bool highChecked);
// The sum of the cross sections [mb] of the regions whose bit is set in mask.
double CalculatedCrossSection(const AF_FissileRegion& set, int mask);
// "%s (%.1f MeV/u)  +  %s": projectile (name style 0), energy and the target's symbol.
std::string AbrasionFissionReactionText(const BeamState& beam);
// The same for the current beam and the production target.
std::string CurrentAbrasionFissionReactionText();

// The hint panel of the estimate: columns LOW, MIDDLE, HIGH, EM fission.
struct HintColumn {
  std::string nucleus, excitation, crossSection;  // blanks without a hint
};
struct HintPanel {
  bool statusShown = true;
  std::string status;
  bool calculateEnabled = true;
  bool plotEnabled = false;
  bool useEnabled = false;  // the three "use in code" buttons and "use ALL"
  std::array<HintColumn, 4> columns;
  bool sumsShown = false;  // "L+M+H" and "L+M+H+EM"
  std::string sumRegions, sumAll;
};
HintPanel BuildHintPanel(const AF_FissileRegion& set, bool resultsCurrent);

// Runs the estimate of the set with the progress display of owner. A stop by Esc puts the
// previous hints back; returns whether the estimate ran to its end.
bool RunAbrasionFissionEstimate(AF_FissileRegion& set, win::HWND owner);

// Selects the reactions 4, 5, 6 of the regions whose bit is set in mask and deselects the
// others.
void SelectAbrasionFissionReactions(int mask);
