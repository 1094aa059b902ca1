/*
 * Moves the secondary-reaction options between the dialog's texts and indexes and the global
 * settings. The mechanism chooses which of two filter sets is read or written.
 * ApplySecondaryReactionEdits compares old and new values while storing them, and the flags it
 * returns decide which notifications Commands lists for the caller to send.
 */
#include "dialogs/models/settings/SecondaryReactionOptions.h"

#include "dialogs/models/settings/SettingsNotifications.h"
#include "dialogs/models/settings/SettingsText.h"
#include "separator/TransportServices.h"
#include "settings/DistributionSizes.h"
#include "transport/SecondaryReactionsCalculation.h"

namespace {

constexpr std::size_t kFieldCharacters = 14;
constexpr int kDefaultDimensionIndex = 2;  // 64

// The order must match SecondaryFilterFieldTexts, since Apply pairs text i with pointer i. The
// pointers refer into the filter passed in and are valid as long as it is.
std::array<int*, kSecondaryFilterFields> FilterFields(SecondaryReactionFilter& filter) {
  return {&filter.nDeltaTop, &filter.zDeltaTop, &filter.nDeltaBottom, &filter.zDeltaBottom, &filter.ellipse};
}

}  // namespace

int SecondaryDimensionIndex(int points) {
  // The list is ascending, so the first hit is the smallest size that suffices: 100 gives index 3
  // (128), 5 gives index 0 (16), and 2000 finds none and falls back to 64.
  for (std::size_t i = 0; i < kSecondaryReactionDimensions.size(); ++i)
    if (kSecondaryReactionDimensions[i] >= points) return static_cast<int>(i);
  return kDefaultDimensionIndex;
}

SecondaryReactionFilter& SecondaryFilterInUse(int mechanism) {
  return mechanism == 0 ? SecondaryReactionSettings.fragmentation : SecondaryReactionSettings.fission;
}

const char* SecondaryFilterModeText(int mechanism) {
  return mechanism == 0 ? "FRAGMENTATION mode" : "FISSION mode";
}

std::array<std::string, kSecondaryFilterFields> SecondaryFilterFieldTexts(const SecondaryReactionFilter& filter) {
  return {std::to_string(filter.nDeltaTop), std::to_string(filter.zDeltaTop), std::to_string(filter.nDeltaBottom),
          std::to_string(filter.zDeltaBottom), std::to_string(filter.ellipse)};
}

std::vector<int> SecondaryReactionApplied::Commands() const {
  std::vector<int> commands = {kCmSetupChanged};
  if (switchChanged || dimensionChanged) commands.push_back(kCmMechanismChanged);
  return commands;
}

SecondaryReactionApplied ApplySecondaryReactionEdits(const SecondaryReactionEdits& edits, int mechanism) {
  SecondaryReactionApplied applied;
  int& option = TransportServices.secondaryReactionsOption;
  const int on = edits.secondaryReactions ? 1 : 0;
  // Compared before the store in the next line, after which the old value would be gone.
  applied.switchChanged = option != on;
  option = on;

  SecondaryReactionFilter& filter = SecondaryFilterInUse(mechanism);
  const auto fields = FilterFields(filter);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const long value = ReadLeadingInteger(edits.fields[i], kFieldCharacters);
    if (value < 0)
      applied.negativeValue = true;
    else
      *fields[i] = static_cast<int>(value);
  }
  filter.use = edits.filterUse;

  const int index = edits.dimensionIndex >= 0 && edits.dimensionIndex < static_cast<int>(kSecondaryReactionDimensions.size())
                        ? edits.dimensionIndex
                        : kDefaultDimensionIndex;
  const int points = kSecondaryReactionDimensions[static_cast<std::size_t>(index)];
  // The curves are dropped just on a real change of size, so an Apply that leaves the dimension
  // alone keeps them.
  if (DistributionSizes.secondaryReactions != points) {
    DistributionSizes.secondaryReactions = points;
    ResetSecondaryReactionCurves();
    applied.dimensionChanged = true;
  }
  return applied;
}
