/*
 * Moves the fission settings between MechanismOptions.fission and the dialog texts, in both
 * directions. Accepted values go straight into the live settings, with no separate apply step.
 * Shell cells and properties are taken one by one, so a refused value does not hold back the
 * others, whereas the two suppression thresholds are stored together or not at all.
 */
#include "dialogs/models/settings/FissionProperties.h"

#include "dialogs/models/settings/SettingsText.h"
#include "settings/MechanismOptions.h"

namespace {

FissionSettings& Fission() { return MechanismOptions.fission; }

// Stores value in field when it passes; returns whether it did.
template <typename T, typename Check>
bool StoreChecked(T value, T& field, Check inRange) {
  if (!inRange(value)) return false;
  field = value;
  return true;
}

// Sets field to value when it differs and marks the change.
template <typename T>
void Update(T& field, T value, bool& changed) {
  // The flag is raised here but not cleared, so one flag can gather the result of many calls.
  if (field == value) return;
  field = value;
  changed = true;
}

}  // namespace

ShellRowsTexts ShellTextsInForce() {
  ShellRowsTexts rows;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const FissionShellRecord& s = Fission().shells[k];
    rows[k] = {FormattedNumber("%d", s.N), FormattedNumber("%.3f", s.dU), FormattedNumber("%.3f", s.C)};
  }
  return rows;
}

bool ParseShellCells(const ShellRowsTexts& rows) {
  bool valid = true;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    FissionShellRecord& s = Fission().shells[k];
    const int N = static_cast<int>(ReadLeadingInteger(rows[k].N));
    // The &= evaluates its right side even when valid is already false: with N 600, dU -3 and C
    // 0.5 the position is kept, the other two are stored and the result is false.
    valid &= StoreChecked(N, s.N, [](int n) { return n > 0 && n <= 500; });
    valid &= StoreChecked(ReadLeadingNumber(rows[k].dU), s.dU, [](double dU) { return dU < 0 && dU >= -50; });
    valid &= StoreChecked(ReadLeadingNumber(rows[k].C), s.C, [](double C) { return C > 0 && C <= 30; });
  }
  return valid;
}

FissionPropertiesOutcome StoreFissionProperties(const FissionPropertiesEntry& entry) {
  FissionSettings& f = Fission();
  FissionPropertiesOutcome outcome;
  const double factor = ReadLeadingNumber(entry.f);
  if (factor > 0 && factor <= 0.2)
    Update(f.fractionF, factor, outcome.changed);
  else
    outcome.fRefused = true;
  f.excitationSigma = ReadLeadingNumber(entry.sigma);
  for (auto [choice, field] : {std::pair{entry.angularShape, &f.angularShape},
                               std::pair{entry.txeMethod, &f.txeMethod},
                               std::pair{entry.momentumCut, &f.momentumCutForAngles}})
    if (choice >= 0) Update(*field, choice, outcome.changed);
  // The switches become int because Update deduces one type from both field and value; a bool
  // would not match.
  Update(f.oddEvenCorrections, entry.oddEven ? 1 : 0, outcome.changed);
  Update(f.postScissionEvaporation, entry.postScission ? 1 : 0, outcome.changed);
  return outcome;
}

std::array<std::string, 2> FissionSuppressionTextsInForce() {
  return {FormattedNumber("%.3e", Fission().suppression), FormattedNumber("%.3e", Fission().suppressionTke)};
}

int StoreFissionSuppression(const std::array<std::string, 2>& texts) {
  std::array<double, 2> values{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    values[i] = ReadLeadingNumber(texts[i]);
    // The negated range refuses a NaN too. Both texts are checked before anything is stored, so
    // 1e-5 and 2 return 1 and keep the old pair.
    if (!(values[i] > 0 && values[i] < 1)) return static_cast<int>(i);
  }
  Fission().suppression = values[0];
  Fission().suppressionTke = values[1];
  return -1;
}
