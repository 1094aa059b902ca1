#pragma once
// What the fission properties dialog and the fission cross-section suppression dialog check
// and store in MechanismOptions.fission: the two shell records (parsed as the user types), the
// properties taken on OK and the two suppression thresholds.

#include <array>
#include <string>

// The texts of one shell row: position N, strength dU [MeV], curvature 2C [MeV].
struct ShellCellTexts {
  std::string N, dU, C;
};
using ShellRowsTexts = std::array<ShellCellTexts, 2>;

// "Put original values *1*" and "Put "2005" values *2*".
inline const ShellRowsTexts kShellPresetOriginal{{{"82", "-2.5", "1.4"}, {"90", "-5.5", "0.16"}}};
inline const ShellRowsTexts kShellPreset2005{{{"83", "-2.65", "0.7"}, {"90", "-3.8", "0.15"}}};

// The texts of the stored shell records: N "%d", dU and C "%.3f", trimmed.
ShellRowsTexts ShellTextsInForce();

// Stores each value that lies in range (0 < N <= 500, -50 <= dU < 0, 0 < C <= 30) in its
// shell record at once; a value out of range leaves the field as it was. Returns false when any
// value was out of range (the shell error).
bool ParseShellCells(const ShellRowsTexts& rows);

// The other controls of the fission properties dialog as OK reads them; -1 for a radio group
// with no button checked (the field keeps its value).
struct FissionPropertiesEntry {
  std::string f;
  std::string sigma;
  int angularShape = -1;
  int txeMethod = -1;
  int momentumCut = -1;
  bool oddEven = true;
  bool postScission = true;
};

struct FissionPropertiesOutcome {
  bool fRefused = false;  // "f" outside 0 < f <= 0.2: Fis_f kept
  bool changed = false;   // a field that the fission yields depend on changed
};

// Stores "f" when in range (marking a change when it differs), the spread, the three radio
// fields and the two switches, each change of those but the spread marking a change.
FissionPropertiesOutcome StoreFissionProperties(const FissionPropertiesEntry& entry);

// The messages of the fission properties dialog. The shell message quotes the ranges as the
// users know them; the check admits N = 500, dU = -50 and C = 30 as well.
inline constexpr const char* kShellErrorMessage = "1<N<500\n-50<dU<0\n0<C<30";
inline constexpr const char* kShellErrorCaption = "Check \"shell\" cells!";
inline constexpr const char* kFErrorMessage = "parameter should be\n0 < \"f\" <= 0.2";
inline constexpr const char* kFErrorCaption = "Check \"f\"-cell!";

// The suppression thresholds "Global" and "TKE", printed "%.3e" and trimmed.
std::array<std::string, 2> FissionSuppressionTextsInForce();
// Stores both when each lies strictly between 0 and 1 and returns -1; otherwise stores nothing
// and returns the index of the first one refused.
int StoreFissionSuppression(const std::array<std::string, 2>& texts);
