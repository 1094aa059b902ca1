#pragma once
// The start-up tests run in a temporary installation folder (with its "bin" folder, the
// program's bin files linked into it when a test needs them) and a temporary home folder
// whose "Documents" holds the user folder. Every start-up global is back to a fresh start
// before and after each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "documents/options/OptionsFile.h"
#include "documents/setup/SetupDocument.h"
#include "documents/startup/ChoiceTables.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "documents/startup/StartupStages.h"
#include "documents/startup/WorkFolder.h"
#include "models/ReactionModelObjects.h"
#include "physics/DecayTables.h"
#include "physics/IonizationTable.h"
#include "physics/matter/StragglingSamplers.h"
#include "physics/reactions/FusionCompound.h"
#include "platform/misc/ProgramFolder.h"
#include "settings/CellLabelOptions.h"
#include "settings/DecayColourTables.h"
#include "settings/ExternalLinks.h"
#include "settings/InternetSettings.h"
#include "settings/MakeDefaultMask.h"
#include "settings/ProgramSettings.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/transport/engine/FreshTransportState.h"
#include "transport/SecondaryReactionsCalculation.h"

namespace fs = std::filesystem;

// Everything the start-up makes, freed, and every record it fills, fresh.
inline void ResetStartupState() {
  ResetMakeDefaultMask();  // nothing is written on the way
  ReleaseGlobalObjects();
  ReleaseReactionModelObjects();
  ReleaseStragglingSamplers();
  ResetSecondaryReactionCurves();
  FreeChoiceTables();
  GlobalFusionCompound.reset();
  GlobalIonization.reset();
  ReleaseDecayTables();
  ResetTransportState();
  ResetFileNameTable();
  ResetDefaultCellLabelOptions();
  ResetDecayColourTables();
  ResetProgramSettings();
  ForgetStoredProgramSettings();
  ResetInternetSettings();
  ResetExternalLinks();
  ResetSetupDocument();
  LineChangedFlag = false;
  SetDistributionPointsService(nullptr);
}

class StartupFolders : public testing::Test {
 protected:
  void SetUp() override {
    ResetStartupState();
    fs::create_directories(Installation() / "bin");
    fs::create_directories(Home());
    SetProgramBinFolder(Installation() / "bin");
  }
  void TearDown() override {
    ResetStartupState();
    SetProgramBinFolder({});
  }

  fs::path Installation() const { return root_ / "install"; }
  fs::path Home() const { return root_ / "home"; }
  fs::path UserFolder() const { return Home() / "Documents" / "ORSO"; }
  std::string InstallationText() const { return Installation().string() + "/"; }
  std::string UserFolderText() const { return UserFolder().string() + "/"; }

  // Writes a file (and its folders) below a folder.
  static fs::path Write(const fs::path& folder, const std::string& relative, const std::string& text) {
    const fs::path file = folder / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // The user folder made; the work and installation folders in the file name table, whose
  // other entries follow from them.
  void EnterUserAndInstallationFolders() const {
    fs::create_directories(UserFolder());
    SetFileNameText(kSlotWorkFolder, UserFolderText());
    SetFileNameText(kSlotInstallationFolder, InstallationText());
    FillFileNameTable();
  }
  // The program's bin files of the build linked into the installation's bin folder.
  void LinkProgramData() const {
    for (const auto& entry : fs::directory_iterator(ORSO_BIN_DIR))
      fs::create_symlink(entry.path(), Installation() / "bin" / entry.path().filename());
  }

 private:
  TemporaryFolder root_;
  ScopedEnvironment home_{"HOME", (root_ / "home").string()};
  ScopedEnvironment config_{"XDG_CONFIG_HOME", std::nullopt};
};
