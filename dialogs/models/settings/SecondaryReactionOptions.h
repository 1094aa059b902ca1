#pragma once
// The options of the secondary reactions in the production target as the secondary-reactions
// dialog edits them: the switch, the dimension of the correction distributions, the filter set
// of the main mechanism (fragmentation for mechanism 0, fission for the others) and the
// cross-section model of the intermediate nuclei. Apply stores what the dialog shows and says
// which notifications follow.

#include <array>
#include <string>
#include <vector>

#include "settings/SecondaryReactionSettings.h"

inline constexpr std::array<int, 7> kSecondaryReactionDimensions = {16, 32, 64, 128, 256, 512, 1024};
inline constexpr std::array<const char*, 4> kSecondaryReactionFilterNames = {
    "NO filter", "Corner rectangle filter", "Diagonal filter", "Corner rectangle or Diagonal filters"};
inline constexpr std::array<const char*, 3> kSecondaryReactionCrossSectionModels = {"EPAX 1.00", "EPAX 2.15",
                                                                                   "EPAX 3.1a"};
inline constexpr const char* kNegativeValuesMessage = "Values should be not negative!";
inline constexpr const char* kNegativeValuesCaption = "Check cells!";

// The entry of the dimension list for a point count: the first value not below it, else 64.
int SecondaryDimensionIndex(int points);
// The filter set the main mechanism uses, and its name in the dialog.
SecondaryReactionFilter& SecondaryFilterInUse(int mechanism);
const char* SecondaryFilterModeText(int mechanism);

// The five number fields in the dialog's order: top N, top Z, bottom N, bottom Z, diagonal width.
inline constexpr int kSecondaryFilterFields = 5;
std::array<std::string, kSecondaryFilterFields> SecondaryFilterFieldTexts(const SecondaryReactionFilter& filter);

// What the dialog shows at Apply.
struct SecondaryReactionEdits {
  bool secondaryReactions = false;
  std::array<std::string, kSecondaryFilterFields> fields;
  std::array<int, 3> filterUse{};
  int dimensionIndex = 0;
};

struct SecondaryReactionApplied {
  bool switchChanged = false;
  bool dimensionChanged = false;
  bool negativeValue = false;  // a negative field was met (and not stored)
  // The notifications in their order: setup changed, then mechanism changed when the switch or
  // the dimension changed.
  std::vector<int> Commands() const;
};

// Stores the edits into the settings of the mechanism's filter set. A field reads its first 14
// characters as a whole number (no number reads 0); a negative one keeps the old value. A new
// dimension frees the secondary-reaction curves, which the next calculation makes at the new
// size; the tables stay.
SecondaryReactionApplied ApplySecondaryReactionEdits(const SecondaryReactionEdits& edits, int mechanism);
