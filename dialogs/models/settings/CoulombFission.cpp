/*
 * Stores the Coulomb fission dialog's cells in the global fission options and prints the manual
 * values back for it.
 */
#include "dialogs/models/settings/CoulombFission.h"

#include "dialogs/models/settings/SettingsText.h"
#include "settings/MechanismOptions.h"

int FissionPlotNormalization = 1;

bool StoreCoulombFission(const CoulombFissionEntry& entry) {
  FissionSettings& f = MechanismOptions.fission;
  const int previous = f.excitationFunctionPoints;
  if (entry.mode >= 0) f.excitationFunctionPoints = entry.mode;
  // Tests the stored mode, not the entry's: with no button checked and the manual mode already in
  // force, both cells are still read.
  if (f.excitationFunctionPoints == kCoulombFissionManualMode) {
    f.manualExcitation = ReadLeadingNumber(entry.excitation);
    f.manualCrossSection = ReadLeadingNumber(entry.crossSection);
  }
  return f.excitationFunctionPoints != previous;
}

std::string ManualExcitationText() { return FormattedNumber("%.3f", MechanismOptions.fission.manualExcitation); }
std::string ManualCrossSectionText() { return FormattedNumber("%.5g", MechanismOptions.fission.manualCrossSection); }
