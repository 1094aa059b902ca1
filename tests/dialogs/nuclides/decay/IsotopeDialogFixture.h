#pragma once
// The isotope dialogs' ground: the decay-dialog fixture with a work folder whose "bin" folder
// receives the isotope, discovery and branching tables, scripted message boxes and colour
// choices, and the commands sent to the main window recorded.

#include <vector>

#include "documents/startup/FileNameTable.h"
#include "models/DecayBranching.h"
#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"
#include "physics/FileNameEntries.h"
#include "platform/owl/ScriptedColorChoice.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/DecayColourTables.h"
#include "tests/dialogs/nuclides/decay/DecayDialogFixture.h"
#include "tests/support/TemporaryFolder.h"

class IsotopeDialogTest : public DecayDialogTest {
 protected:
  void SetUp() override {
    DecayDialogTest::SetUp();
    SetUserWorkFolder(folder_.Path().string());
    std::filesystem::create_directory(folder_.Path() / "bin");
    SetFileNameText(kSlotBranchingFile, (folder_.Path() / "bin" / "branching_ratio.lbase").string());
    BranchingRatioTable.Clear();
    ResetDecayColourTables();
    SetMainWindowCommandSink([this](int id, CommandDelivery) { sent_.push_back(id); });
    SetIsoTableCode(Celement(82, 126), 1);  // 208Pb stable
    SetIsoTableCode(Celement(84, 128), 5);  // 212Po alpha
  }
  void TearDown() override {
    SetMainWindowCommandSink({});
    BranchingRatioTable.Clear();
    ResetDecayColourTables();
    SetUserWorkFolder("");
    DecayDialogTest::TearDown();
  }
  std::string IsoTableFileText() const { return TemporaryFolder::ReadFile(folder_.Path() / "bin" / kIsoTableFileName); }
  // The code of (Z, N) in the isotope-table file.
  char FileCode(int Z, int N) const { return IsoTableFileText().at(static_cast<std::size_t>(Z * 502 + N)); }
  // Makes the "bin" folder unwritable by putting a plain file in its place.
  void BreakBinFolder() {
    std::filesystem::remove_all(folder_.Path() / "bin");
    folder_.WriteFile("bin", "not a folder");
  }

  TemporaryFolder folder_;
  win::ScriptedMessageBox messages_;
  ScriptedColorChoice colours_;
  std::vector<int> sent_;
};
