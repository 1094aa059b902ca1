/*
 * Holds the rules of the evaporation options apart from any window: choosing list entries, forcing
 * channels, raising break-up values to their floors and telling which controls take input. The
 * functions work directly on the global evaporation and mechanism settings, so a change counts at
 * once. Cancel therefore depends on a snapshot taken before the first change.
 */
#include "dialogs/models/settings/EvaporationOptions.h"

#include <algorithm>

#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kDefaultDimensionIndex = 1;  // "32"

// Protected mode: the nucleon and alpha channels, fission and break-up open; 2n, 2p and gamma
// closed; d, t and 3He left to the user.
constexpr std::array<int, kEvaporationChannelCount> kProtectedValues{1, 0, 1, 0, 1, -1, -1, -1, 1, 1, 0};

// Returns a reference into the live settings, so an assignment to the result changes the option
// itself. The index is not checked.
int& Channel(int channel) { return EvaporationSettings.channels[static_cast<std::size_t>(channel)]; }

}  // namespace

// Relies on the list being in ascending order. 100 points select 128, 0 selects 16, and 2000,
// beyond the last entry, falls back to 32.
int EvaporationDimensionIndex(int points) {
  for (std::size_t i = 0; i < kEvaporationDimensions.size(); ++i)
    if (kEvaporationDimensions[i] >= points) return static_cast<int>(i);
  return kDefaultDimensionIndex;
}

int ProtectedChannelValue(int channel) { return kProtectedValues[static_cast<std::size_t>(channel)]; }

// Only values of 0 and 1 are written; a channel marked -1 keeps the user's choice.
void ApplyProtectedChannels() {
  for (int channel = 0; channel < kEvaporationChannelCount; ++channel)
    if (ProtectedChannelValue(channel) >= 0) Channel(channel) = ProtectedChannelValue(channel);
}

void StoreBreakupParameters(double temperature050, double temperature150, double temperature250,
                            double diffuseness) {
  MechanismOptionsRecord& m = MechanismOptions;
  m.breakupTemperature050 = std::max(temperature050, kBreakupTemperatureFloor);
  m.breakupTemperature150 = std::max(temperature150, kBreakupTemperatureFloor);
  m.breakupTemperature250 = std::max(temperature250, kBreakupTemperatureFloor);
  m.breakupDiffuseness = std::max(diffuseness, kBreakupDiffusenessFloor);
}

bool OddEvenDeltasEnabled() {
  return EvaporationSettings.modeManual == 1 && EvaporationSettings.stateDensityMode > 0;
}
bool TunnellingRadiusEnabled() {
  return EvaporationSettings.tunnelling == 1 && EvaporationSettings.modeManual == 1;
}
bool BreakupParametersEnabled() { return Channel(kChannelBreakup) == 1; }
bool DissipationEnabled() { return Channel(kChannelFission) == 1; }

// An option that the dialog changes live must be listed here, or its new value would survive
// Cancel.
SettingsSnapshot EvaporationCancelSnapshot(bool withSearchMethod) {
  std::vector<SettingsField> fields;
  if (withSearchMethod) fields.push_back({"Evaporation", "MethodSearchApf"});
  for (const char* key :
       {"State density mode", "R_Evaporation", "Tunnelling", "Mode_manual", "DeltaOddEven",
        "DeltaOddEvenFission", "ProtectedChannels", "BreakupTemperature050", "BreakupTemperature150",
        "BreakupTemperature250", "BreakupDiffuseness", "DissipationKramers", "DissipationStepFunction",
        "DissipationBeta"})
    fields.push_back({"Evaporation", key});
  for (const char* key : kEvaporationChannelKeys) fields.push_back({"Evaporation", key});
  return SettingsSnapshot::OfFields(fields);
}

SettingsSnapshot AutoRadiusSnapshot() {
  return SettingsSnapshot::OfFields({{"EvapAuto", "tunneling_Auto_a0"},
                                     {"EvapAuto", "tunneling_Auto_a1"},
                                     {"EvapAuto", "tunneling_Auto_a2"}});
}

// One closed channel out of the three is enough for the warning.
bool NecessaryChannelClosed() {
  return Channel(kChannel1n) == 0 || Channel(kChannel1p) == 0 || Channel(kChannelAlpha) == 0;
}
