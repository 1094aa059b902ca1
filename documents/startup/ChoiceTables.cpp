/*
 * Translates integer settings to and from the words that stand for them. The records point at the
 * live settings, so SetFromText changes the program's options directly. MakeChoiceTables has to
 * run before a lookup gives a record.
 */
#include "documents/startup/ChoiceTables.h"

#include <memory>

#include "settings/IdentPlotSettings.h"
#include "settings/MechanismOptions.h"

namespace {

std::unique_ptr<std::vector<ValueTextChoice>>& Tables() {
  static std::unique_ptr<std::vector<ValueTextChoice>> tables;
  return tables;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string ValueTextChoice::Text() const {
  if (*setting < smallest || *setting > largest) return {};
  return texts[static_cast<std::size_t>(*setting - smallest)];
}

bool ValueTextChoice::SetFromText(std::string_view text) const {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string_view choice = WithoutTrailingBlanks(texts[i]);
    // Only the stored word is trimmed, so "Yes, all" matches "Yes " and sets 0 + 1 = 1. An empty
    // word would match every text and is passed over.
    if (!choice.empty() && text.substr(0, choice.size()) == choice) {
      *setting = smallest + static_cast<int>(i);
      return true;
    }
  }
  return false;
}

const ValueTextChoice* GetChoiceTable(int index) {
  if (!Tables() || index < 0 || index >= static_cast<int>(Tables()->size())) return nullptr;
  // The pointer is valid until the tables are made again or freed.
  return &(*Tables())[static_cast<std::size_t>(index)];
}

void MakeChoiceTables() {
  Tables() = std::make_unique<std::vector<ValueTextChoice>>(std::vector<ValueTextChoice>{
      {&MechanismOptions.chargeStateOption, 0, 1, {"No ", "Yes"}},
      {&MechanismOptions.crossSectionFromFile, 0, 1, {"Fit ", "File"}},
      {&IdentPlotSettings.acquisitionStart, 0, 1, {"Detector", "RF      "}},
  });
}

void FreeChoiceTables() { Tables().reset(); }
