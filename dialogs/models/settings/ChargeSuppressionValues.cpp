/*
 * Moves the four charge-state thresholds between the global ChargeSuppression record and the
 * dialog's texts, both ways through one ordered list of pointers.
 */
#include "dialogs/models/settings/ChargeSuppressionValues.h"

#include "dialogs/models/settings/SettingsText.h"
#include "transport/TransportSettings.h"

namespace {

// This order is also that of the texts and of the index StoreChargeSuppression returns.
std::array<double*, kChargeSuppressionValues> Thresholds() {
  ChargeSuppressionThresholds& c = ChargeSuppression;
  return {&c.fragmentIndividual, &c.fragmentTotal, &c.beamIndividual, &c.beamTotal};
}

}  // namespace

ChargeSuppressionTexts ChargeSuppressionTextsInForce() {
  ChargeSuppressionTexts texts;
  const auto thresholds = Thresholds();
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = FormattedNumber("%.3e", *thresholds[i]);
  return texts;
}

int StoreChargeSuppression(const ChargeSuppressionTexts& texts) {
  std::array<double, kChargeSuppressionValues> values{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    values[i] = ReadLeadingNumber(texts[i]);
    // The negated test also refuses NaN.
    if (!(values[i] > 0 && values[i] < 1)) return static_cast<int>(i);
  }
  // Written only after all four have passed, so a refusal leaves no partial change.
  const auto thresholds = Thresholds();
  for (std::size_t i = 0; i < values.size(); ++i) *thresholds[i] = values[i];
  return -1;
}
