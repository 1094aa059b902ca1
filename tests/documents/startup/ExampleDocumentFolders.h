#pragma once
// The shipped example document (48Ca on 9Be, tuned on 42S) opened from the build's own user
// package as the program opens it, without its windows. Test programs that use it depend on the
// package (add_dependencies on orso_user_package).

#include <gtest/gtest.h>

#include <optional>

#include "documents/setup/SetupFile.h"
#include "documents/startup/ModelStartup.h"
#include "documents/startup/WorkFolder.h"
#include "physics/Globals.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "separator/LineOptics.h"
#include "separator/Sections.h"
#include "tests/documents/setup/SetupTestFiles.h"
#include "tests/documents/startup/StartupFixture.h"
#include "transport/CalcListOperations.h"
#include "transport/RunState.h"

class ExampleDocumentFolders : public StartupFolders {
 protected:
  void SetUp() override {
    StartupFolders::SetUp();
    SetProgramBinFolder({});  // the build's own installation: its bin folder and the package
    ASSERT_GT(SetUpWorkFolder(), 0);
    NameNuclearDatabases();
    CreateGlobalObjects();
    ASSERT_EQ(StartModel(), 0);
    std::optional<SetupFileReader> in = SetupFileReader::Open(UserFolder() / "files/examples/48Ca_9Be_42S.zad");
    ASSERT_TRUE(in);
    ASSERT_EQ(ReadSetupFromVersionLine(*in, kSetupModeDocument), 1);
    LineChangedAsTheMainWindowSeesIt();
  }

  // What the main window does after the line changed (a document opened, blocks added): the
  // results cleared, the sections numbered, the charges and the line's matrices anew.
  static void LineChangedAsTheMainWindowSeesIt() {
    ClearAllCalculations();
    BlockLine.columnMap->Refresh();
    ScratchCalc.EnsureResultRow();
    NumberSections();
    SettingFragment.SetChargesFromStrippers();
    RecomputeLineOptics();
  }
};
