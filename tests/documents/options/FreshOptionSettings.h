#pragma once
// Every record the option file fills, back to a fresh start, with the work folder in a
// temporary folder; for the option-file tests.

#include <filesystem>
#include <string>

#include "documents/options/Msp144Settings.h"
#include "documents/options/OptionKeyTable.h"
#include "documents/options/OptionsFile.h"
#include "documents/settings/CalculatorSettings.h"
#include "documents/settings/DistributionSizes.h"
#include "documents/settings/EvaporationSettings.h"
#include "documents/settings/IdentPlotSettings.h"
#include "documents/settings/InternetSettings.h"
#include "documents/settings/MakeDefaultMask.h"
#include "documents/settings/MechanismOptions.h"
#include "documents/settings/OptimisationSettings.h"
#include "documents/settings/SchemeOptions.h"
#include "documents/settings/SecondaryReactionSettings.h"
#include "documents/settings/StragglingSettings.h"
#include "montecarlo/MonteCarloSettings.h"
#include "physics/DefaultMaterialRecord.h"
#include "physics/FileNameEntries.h"
#include "physics/Globals.h"
#include "physics/LeonChargeStates.h"
#include "physics/MassTables.h"
#include "separator/TransportServices.h"
#include "tests/support/TemporaryFolder.h"
#include "transport/TransportSettings.h"
#include "transport/distribution/DistributionDefaults.h"

inline void ResetOptionSettings() {
  ResetMechanismOptions();
  ResetEvaporationSettings();
  ResetDistributionSizes();
  ResetSchemeOptions();
  ResetIdentPlotSettings();
  ResetInternetSettings();
  ResetSecondaryReactionSettings();
  ResetOptimisationSettings();
  ResetCalculatorSettings();
  ResetMonteCarloSettings();
  ResetMsp144Settings();
  ResetTransportSettings();
  TransportServices.secondaryReactionsOption = 0;
  ResetStragglingSettings();
  ResetLeonCoefficients();
  ResetDefaultMaterialRecord();
  ResetDistributionDefaults();
  NP = 64;
}

// A work folder with its "options" folder; every option record fresh, the mask empty.
class FreshOptionFiles {
 public:
  FreshOptionFiles() {
    ResetOptionSettings();
    ResetMakeDefaultMask();
    ResetFileNameEntries();
    SetUserWorkFolder(folder_.Path().string());
    std::filesystem::create_directories(OptionsFolder());
    SetDistributionPointsService(nullptr);
    GlobalMass.reset();
  }
  ~FreshOptionFiles() {
    ResetOptionSettings();
    ResetMakeDefaultMask();
    ResetFileNameEntries();
    GlobalMass.reset();
  }

  // Writes a file into the options folder; returns its name (relative to that folder).
  std::string WriteOptions(const std::string& name, const std::string& text) const {
    folder_.WriteFile("options/" + name, text);
    return name;
  }
  std::filesystem::path OptionsPath(const std::string& name) const { return folder_ / ("options/" + name); }
  const TemporaryFolder& Folder() const { return folder_; }

 private:
  TemporaryFolder folder_;
};

// The row of a section and key (the first when the key is in the table twice).
inline const OptionKey& FindRow(const std::string& section, const std::string& key) {
  for (const OptionKey& row : OptionKeyTable())
    if (row.section == section && row.key == key) return row;
  throw std::runtime_error("no option key " + section + " " + key);
}
