#pragma once
// The nuclear properties plotted over the chart of nuclides from the mass evaluation, a user
// mass-excess table or a mass formula: their titles and footnotes (in the plot-text markup),
// the five data sets with their mass-model codes, and the value functions for the map builder.

#include <string>
#include <vector>

#include "plot/chains/PropertyMap.h"

// Properties 0..29 (NuclidePropertyKind); the command of property i is kCmFirstAmeProperty + i.
inline constexpr int kAmePropertyCount = 30;
inline constexpr int kCmFirstAmeProperty = 18911;

struct AmeProperty {
  const char* title;     // the plot title
  const char* footnote;  // the formula of a derived property; "" for none
  const char* onlyFor = "";  // the nuclei that have a value ("odd Z"); "" for every nucleus
};
// Index 7 (the half-life) has its own command and an empty entry here.
const AmeProperty& AmePropertyOf(int index);
// What the plot of a property says when none of the chosen nuclei has a value (of a property of
// odd or even nuclei only, which nuclei have one).
std::string AmeNoValueText(const AmeProperty& property);
// Why chosen chains have no value where others have: which nuclei have one ("" for every nucleus).
std::string AmeChainsWithoutValueReason(const AmeProperty& property);

// The five data sets of the property plots, then "All methods".
inline constexpr int kAmeDataSetCount = 5;
enum AmeDataSet { kAmeDatabase = 0, kAmeUserTable = 1, kAmeFirstFormula = 2 };
// The list texts ("0: ..." to "4: ...").
const std::vector<std::string>& AmeDataSetEntries();

// How the data sets are made: the check box fills missing table values with the
// extrapolation formula; userFileTitle names the user's mass-excess file.
struct AmeDataSetOptions {
  bool extrapolate = false;
  int extrapolationFormula = 0;  // s_mass::GetMassFormula
  std::string userFileTitle;
};
// The mass-model code given to GetNuclideProperty (100 + k, 200 + k, 100000 + formula) and
// whether only table values count.
int AmeMassModelCode(int dataSet, const AmeDataSetOptions& options);
bool AmeTablesOnly(int dataSet, const AmeDataSetOptions& options);
// "Database: ...", "Database: ... (file)", "Calculation: ..." with " + LDM%d" when extrapolated.
std::string AmeDataSetName(int dataSet, const AmeDataSetOptions& options);

// The five data sets of a property for the map builder; the two tables carry errors.
std::vector<MapDataSet> AmeDataSets(int property, const AmeDataSetOptions& options);
