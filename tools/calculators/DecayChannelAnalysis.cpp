/*
 * Reads one cross-section quantity of a decay channel from the nuclei of an evaporation run and
 * charts it, in mb or as a ratio. A choice record steers it all: two functions adjust the record
 * to a usable combination, others put it into words, and DecayChannelMap computes a cell per
 * nucleus from it. The map does not adjust the choice itself, so that comes first, with the
 * switches before the direction because they can change the channel.
 */
#include "tools/calculators/DecayChannelAnalysis.h"

#include <algorithm>

#include "models/AbraAbla.h"
#include "physics/FormatText.h"
#include "settings/EvaporationSettings.h"

DecayChannelChoiceRecord DecayChannelChoice;

namespace {

constexpr double kSmallestTotal = 9.999999999999999e-51;  // [mb]: a smaller total gives no cell

bool IsOutputOnly(int channel) { return channel == kChannelFission || channel == kChannelBreakup; }

std::size_t Slot(int channel) { return static_cast<std::size_t>(channel); }

const char* ChannelShortName(int channel) {
  static constexpr const char* kNames[kDecayChannelCount] = {"1n", "2n", "1p", "2p",  "a",         "d",
                                                             "t",  "3he", "Fis", "Brkup", "Initial CS"};
  // Clamping keeps the index inside the table, so an out-of-range channel shows the nearest name.
  return kNames[std::clamp(channel, 0, kDecayChannelCount - 1)];
}

double SumOfChannels(const ChannelArray& values) {
  double sum = 0;
  for (int channel = 0; channel <= kChannelBreakup; ++channel) sum += values[Slot(channel)];
  return sum;
}

}  // namespace

void ApplyChannelSwitches(DecayChannelChoiceRecord& choice) {
  // The range test keeps the initial cross section, which is not a decay channel, away from the
  // switches.
  if (choice.channel >= 0 && choice.channel <= kChannelBreakup &&
      EvaporationSettings.channels[Slot(choice.channel)] != 1)
    choice.channel = 0;
}

void ApplyChannelDirection(DecayChannelChoiceRecord& choice) {
  if (IsOutputOnly(choice.channel)) {
    choice.value = kValueOutgoing;
    if (choice.ratioTo == kRatioParent) choice.ratioTo = kRatioOutgoingTotal;
  } else if (choice.channel == kDecayChannelInitial && choice.value == kValueOutgoing) {
    choice.value = kValueParent;
  }
}

const char* DecayChannelValueName(int value) {
  static constexpr const char* kNames[] = {"S parent", "S residue", "S evap", "(So total) evap"};
  return kNames[std::clamp(value, 0, 3)];
}

const char* DecayChannelRatioName(int ratioTo) {
  static constexpr const char* kNames[] = {"S parent", "Si total", "Sr total", "So total"};
  return kNames[std::clamp(ratioTo, 0, 3)];
}

std::string DecayChannelModeText(const DecayChannelChoiceRecord& choice) {
  std::string text = FormatText("Current mode:  %s  ->    [ %s ]", ChannelShortName(choice.channel),
                                DecayChannelValueName(choice.value));
  if (choice.mode == kRatioValue) text += FormatText(" / [ %s ]", DecayChannelRatioName(choice.ratioTo));
  return text;
}

double DecayChannelQuantity(const AbraAbla& node, int channel, int value) {
  const bool initial = channel == kDecayChannelInitial;
  // The initial cross section has fields of its own; the per-channel arrays are indexed just for
  // the other channels.
  const double parent = initial ? node.initialCrossSection : node.receivedPerChannel[Slot(channel)];
  const double residue = initial ? node.initialLeftAsResidue : node.feedingLeftAsResidue[Slot(channel)];
  switch (value) {
    case kValueParent: return parent;
    case kValueResidue: return residue;
    // What was received and did not stay as residue: 5 mb received with 2 mb left gives 3. The
    // result is held at zero if the residue is the larger.
    case kValueEvaporated: return std::max(parent - residue, 0.0);
    default: return initial ? 0.0 : node.emittedPerChannel[Slot(channel)];
  }
}

double DecayChannelTotal(const AbraAbla& node, int channel, int ratioTo) {
  switch (ratioTo) {
    case kRatioIncomingTotal: return node.summedCrossSection;
    case kRatioResidueTotal: return node.residualCrossSection;
    case kRatioOutgoingTotal: return SumOfChannels(node.emittedPerChannel);
    // The parent ratio uses the same channel's input, not a total over channels.
    default: return DecayChannelQuantity(node, channel, kValueParent);
  }
}

CrossSectionListChart DecayChannelMap(const EvaporationCalculatorState& state, const DecayChannelChoiceRecord& choice,
                                      const std::string& title, const std::function<void(int percent)>& progress) {
  const bool ratio = choice.mode == kRatioValue;
  return BuildRunMap(
      state, title, ratio ? " " : "mb", true,
      [&choice, ratio](const AbraAbla& node) -> std::optional<double> {
        const double quantity = DecayChannelQuantity(node, choice.channel, choice.value);
        // Absolute mode divides by 1, so it shares this path and never falls under the limit
        // below.
        const double total = ratio ? DecayChannelTotal(node, choice.channel, choice.ratioTo) : 1.0;
        // Tested before the division, so a zero total cannot be a divisor. A zero quantity over a
        // valid total still gives a cell with 0, and 2 mb of 8 mb gives 0.25.
        if (total < kSmallestTotal) return std::nullopt;
        return quantity / total;
      },
      progress);
}
