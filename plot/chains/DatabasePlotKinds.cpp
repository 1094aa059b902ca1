/*
 * Holds the list and radio-button texts for the kinds of database plot and turns the dialog's
 * answers into a request for the property map. The texts are built on first use and then shared by
 * reference. The two predicates decide whether a list ends with an extra entry for every method at
 * once. MapRequestFromChoice later recognises that entry by its position just past the last data
 * set, so the lists and the data sets must keep the same order and length.
 */
#include "plot/chains/DatabasePlotKinds.h"

#include <algorithm>

#include "models/FissionBarrierModelList.h"
#include "plot/chains/AmeProperties.h"
#include "plot/chains/PropertyMap.h"

DatabasePlotMemoryRecord DatabasePlotMemory;

namespace {

std::vector<std::string> BarrierEntries() {
  std::vector<std::string> entries;
  for (const FissionBarrierModelEntry& model : kFissionBarrierModels) entries.emplace_back(model.entry);
  return entries;
}

const std::vector<std::string> kAlphaModels{"0 - Alpha half-life table", "1 - Viola-Seaborg formula, set 1",
                                           "2 - Viola-Seaborg formula, set 2", "3 - Universal decay law type formula",
                                           "4 - Experimental half-lives"};
const std::vector<std::string> kFissionFormulas{"formula 1 [NPA759(05)64]",   "formula 2 [NPA759(05)64]",
                                               "formula 3-1 [NPA759(05)64]", "formula 3-2 [NPA759(05)64]",
                                               "max of all above NPA759 formulas", "formula with the fission barrier"};

constexpr const char* kUnboundText = "Include \"unbound\" isotopes";

}  // namespace

// A kind outside the table falls back to row 0, the property plots, instead of indexing past the
// array. The rows must stay in the order of DatabasePlotKind. The first call copies the two
// vectors above, so it must not run before they are constructed.
const DatabasePlotTexts& DatabasePlotTextsOf(int kind) {
  static const std::array<DatabasePlotTexts, kDatabasePlotKinds> kTexts = {{
      {AmeDataSetEntries(), AmeDataSetEntries(),
       "Show extrapolated values based on selected LDM for missing data in databases", "plot one data set",
       "difference between\ndata sets"},
      {BarrierEntries(), BarrierEntries(), "Empty", "plot one data set", "difference between\ndata sets"},
      {{"0 - Experimental values", "1 - Beta-decay systematics (gross theory table)",
        "2 - Alpha-decay systematics (Viola-Seaborg type formula)", "3 - Proton-decay systematics (WKB estimate)"},
       {"0 - Experimental values", "1 - Min (Beta,Alpha,Proton)",
        "2 - Compilation of Experiment & Min (Beta,Alpha,Proton)", "3 - Experimental values + notes from the Database"},
       kUnboundText, "Exper,Beta,Alpha,Proton", "Exper. or compilation set:\nmin(Beta,Alpha,Proton)"},
      {kAlphaModels, kAlphaModels, kUnboundText, "plot one data set", "difference between\ndata sets"},
      {kFissionFormulas, kFissionFormulas, kUnboundText, "plot one data set", "difference between\ndata sets"},
  }};
  return kTexts[static_cast<std::size_t>(kind >= 0 && kind < kDatabasePlotKinds ? kind : 0)];
}

// The position is the filter value and lies one above the decay-mode code: "Stable" at index 2
// stands for code 1. Inserting or reordering entries would therefore shift the meaning of
// remembered filters.
const std::vector<std::string>& DecayModeFilterEntries() {
  static const std::vector<std::string> entries{
      "All modes",           "Doesn't exist!",     "Stable",
      "Beta+ decay",         "Beta- decay",        "Beta+ and Beta- decay",
      "Alpha decay",         "Alpha and Beta+ decay", "Alpha and Beta- decay",
      "Proton decay",        "Proton and Beta+ decay", "Proton and Alpha decay",
      "Spontaneous fission", "SF and Beta+ decay", "SF and Beta- decay",
      "SF and Alpha decay",  "Unbound",            "Unknown",
      "Beta- and Beta-n decay", "Beta+ and Beta+p decay"};
  return entries;
}

// A lower chain equal to or above the upper one counts as a single chain. The kind plays no part
// in the answer.
bool FirstListOffersAllMethods(int /*kind*/, const CSPlotRequest& request, int dimension) {
  return dimension == 0 && request[kDbRequestDifference] == 0 && request[kRequestLower] >= request[kRequestUpper];
}

bool SecondListOffersAllMethods(int kind, const CSPlotRequest& request, int dimension) {
  return kind == kDatabasePlotHalfLives && dimension == 0 && request[kDbRequestDifference] == 1 &&
         request[kRequestLower] >= request[kRequestUpper];
}

PropertyMapRequest MapRequestFromChoice(const CSPlotChoice& choice, const CSPlotRequest& request, int dimension,
                                        std::vector<MapDataSet> dataSets) {
  PropertyMapRequest map;
  map.plotType = choice[kChoiceType];
  map.axis = choice[kChoiceAxis];
  map.lower = request[kRequestLower];
  map.upper = request[kRequestUpper];
  map.parity = request[kRequestParity];
  map.cellMap = dimension == 1;
  const int sets = static_cast<int>(dataSets.size());
  const bool difference = request[kDbRequestDifference] == 1;
  // The upper bound is the number of sets, not the last index, so that the "All methods" entry
  // survives the clamp. With three sets, entry 3 gives allDataSets and first = 0; in difference
  // mode the same entry falls back to set 2.
  map.first = std::clamp(request[kDbRequestFirstSet], 0, sets);
  map.allDataSets = !difference && map.first == sets;
  map.first = map.allDataSets ? 0 : std::min(map.first, sets - 1);
  // std::clamp needs an upper bound not below the lower one, so a difference request must come
  // with at least one data set.
  if (difference) map.second = std::clamp(request[kDbRequestSecondSet], 0, sets - 1);
  map.decayFilter = request[kDbRequestDecayFilter];
  map.dataSets = std::move(dataSets);
  return map;
}

// Entry 0 and values outside the list both give an empty text.
std::string DecayFilterName(int filter) {
  const std::vector<std::string>& entries = DecayModeFilterEntries();
  return filter > 0 && filter < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(filter)] : "";
}
