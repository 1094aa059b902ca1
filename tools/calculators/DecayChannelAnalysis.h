#pragma once
// The decay-channel analysis of the evaporation calculator's last run: one cross-section
// quantity of one decay channel, absolute or as a ratio to a total, for every nucleus of the
// run, as a chart-of-nuclides map. The choice is kept for the whole run of the program.

#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/models/settings/CrossSectionListChart.h"
#include "tools/calculators/EvaporationPlots.h"

class AbraAbla;

inline constexpr int kDecayChannelInitial = 10;  // the initial cross section: an input only
inline constexpr int kDecayChannelCount = 11;
enum DecayChannelValue { kValueParent = 0, kValueResidue = 1, kValueEvaporated = 2, kValueOutgoing = 3 };
enum DecayChannelRatio { kRatioParent = 0, kRatioIncomingTotal = 1, kRatioResidueTotal = 2, kRatioOutgoingTotal = 3 };
enum DecayChannelMode { kAbsoluteValue = 0, kRatioValue = 1 };

struct DecayChannelChoiceRecord {
  std::int32_t channel = 0;  // 0 .. 9 the decay channels, 10 the initial cross section
  std::int32_t value = kValueResidue;
  std::int32_t mode = kAbsoluteValue;
  std::int32_t ratioTo = kRatioParent;
};
// The last choice, the start of the next analysis.
extern DecayChannelChoiceRecord DecayChannelChoice;

// A channel switched off in the evaporation settings falls back to "1n".
void ApplyChannelSwitches(DecayChannelChoiceRecord& choice);
// Fission and break-up are outputs only: the value becomes "(So total) evap" and a ratio to
// "S parent" one to "So total". The initial channel is an input only: "(So total) evap"
// becomes "S parent".
void ApplyChannelDirection(DecayChannelChoiceRecord& choice);
// "Current mode:  1n  ->    [ S residue ]", with " / [ So total ]" in ratio mode.
std::string DecayChannelModeText(const DecayChannelChoiceRecord& choice);
// The value names ("S parent" ...) and the ratio names ("S parent", "Si total" ...).
const char* DecayChannelValueName(int value);
const char* DecayChannelRatioName(int ratioTo);

// The chosen value of the chosen channel of one nucleus [mb], and what a ratio is taken to:
// the channel's own parent ("S parent") or one of the nucleus's totals.
double DecayChannelQuantity(const AbraAbla& node, int channel, int value);
double DecayChannelTotal(const AbraAbla& node, int channel, int ratioTo);

// One cell per nucleus of the run: the quantity, or its ratio to the total (no cell where the
// total is below 1e-50).
CrossSectionListChart DecayChannelMap(const EvaporationCalculatorState& state, const DecayChannelChoiceRecord& choice,
                                      const std::string& title,
                                      const std::function<void(int percent)>& progress = {});
