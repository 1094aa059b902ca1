/*
 * Turns the ionisation table and the nucleus's ion masses into ready-made cell texts for the
 * calculator's rows and its list of charge states. Everything reads the shared GlobalIonization
 * pointer, and the helpers here replace a null table by a blank configuration or zero.
 */
#include "tools/calculators/IonMassCalculator.h"

#include <string>

#include "physics/Celement.h"
#include "physics/ElementNames.h"
#include "physics/ElementTables.h"
#include "physics/FormatText.h"
#include "physics/IonizationTable.h"
#include "physics/NumberText.h"
#include "physics/PhysicalConstants.h"
#include "settings/MechanismOptions.h"
#include "tools/calculators/CalculatorCells.h"

namespace {

// The table values are multiplied by this on their way into keV cells, so a binding of 2500 is
// shown as 2.500.
constexpr double kKeVPerEv = 0.001;

std::string Configuration(int Z, int q) {
  return GlobalIonization ? GlobalIonization->GetReference(Z, q) : std::string(" ");
}

double TotalBinding(int Z, int q) { return GlobalIonization ? GlobalIonization->GetPotential(Z, q) : 0.0; }

std::string Trimmed(std::string text) {
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

bool IonisationTableAvailable() { return GlobalIonization && !GlobalIonization->IsMissing(); }

std::array<IonMassRow, 3> IonMassRows(const Celement& nucleus) {
  const int saved = MechanismOptions.ionizationEnergy;
  // The switch is global, so a return added before the restoring line would leave it changed for
  // the whole program.
  MechanismOptions.ionizationEnergy = 1;
  const int Z = nucleus.GetZ();
  // The charges may coincide: for Z = 20 and Q = 20 the last two rows are equal.
  const int charges[3] = {0, nucleus.GetQ(), Z};
  std::array<IonMassRow, 3> rows;
  for (int i = 0; i < 3; ++i) {
    const int q = charges[i];
    const double mass = nucleus.GetIonMass(q);
    rows[static_cast<std::size_t>(i)] = {q, Configuration(Z, q), FormatText("%.3f", TotalBinding(Z, q) * kKeVPerEv),
                                         FormatText("%.5f", mass),
                                         FormatText("%.6f", mass * kAtomicMassUnitMeV * 0.001)};
  }
  MechanismOptions.ionizationEnergy = saved;
  return rows;
}

std::string IonisationHeader(int Z) {
  return FormatText("\"%s\"      ----      Z = %d      ----      %s", Trimmed(ElementCode(Z)).c_str(), Z,
                    std::string(ElementFullName(Z)).c_str());
}

int IonisationListRowCount(int Z) { return Z >= 1 && Z <= kIonizationMaxZ ? Z : 0; }

int IonisationShellIcon(int Z, int q) { return GlobalIonization ? GlobalIonization->GetQualityDigit(Z, q) : 0; }

std::string IonisationListText(int Z, int q, int column) {
  switch (column) {
    case 0: return FormatText("   %d", Z);
    case 1: return FormatText("%d+", q);
    // An ion of charge q keeps Z - q electrons, so this names the element with as many: Z = 20 and
    // q = 18 give 2, helium.
    case 2: return Trimmed(ElementCode(Z - q));
    case 3: return Configuration(Z, q);
    case 4: return ShownNumber("%.4f", (GlobalIonization ? GlobalIonization->GetEnergy(Z, q) : 0.0) * kKeVPerEv);
    case 5: return FormatText("%.3f", TotalBinding(Z, q) * kKeVPerEv);
    default: return {};
  }
}
