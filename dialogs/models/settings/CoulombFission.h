#pragma once
// What the Coulomb fission dialog stores: how the excitation energy that de-excites by fission
// is represented, with the manual excitation energy and cross section, and the normalization
// of the fission-fragment plots.

#include <string>

// How the fission-fragment plots weight an excitation energy: 0 a fission cross section of
// 1 mb at every energy, 1 the fission channel of the EM excitation. 1 at start; kept for the
// run, in no file.
extern int FissionPlotNormalization;

inline constexpr int kCoulombFissionManualMode = 2;

// The dialog's cells as OK reads them; mode -1 when no mode button is checked.
struct CoulombFissionEntry {
  int mode = -1;
  std::string excitation;    // [MeV], read in the manual mode only
  std::string crossSection;  // [mb], read in the manual mode only
};

// Stores the mode (kept when none is checked) and, in the manual mode, the two values (an
// empty cell reads 0). Returns whether the mode changed.
bool StoreCoulombFission(const CoulombFissionEntry& entry);

// The texts of the manual cells: Ex "%.3f" and CS "%.5g", trimmed.
std::string ManualExcitationText();
std::string ManualCrossSectionText();
