// What the program writes while it runs: files go to the user's work folder, never into the
// installation, and a rate calculation is no change of the set-up document.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include "app/CommandIds.h"
#include "dialogs/nuclides/DatabaseDialogs.h"
#include "documents/startup/FileNameTable.h"
#include "platform/win/MainWindowCommands.h"
#include "physics/Globals.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/TemporaryFolder.h"
#include "transport/RunState.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kCmOneNucleus = 18869;

class WorkFolderWrites : public StartedAppFixture {};

TEST_F(WorkFolderWrites, DatabaseStructureListingGoesToTheWorkFolder) {
  OnNextModal([](QDialog& dialog) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->text() == "Show Structure") button->click();
    dialog.reject();
  });
  RunNuclideDatabaseDialog(Main());
  EXPECT_FALSE(fs::exists(Installation() / "bin" / "orsodbf.lst"));
  EXPECT_GT(fs::file_size(UserFolder() / "bin" / "orsodbf.lst"), 0u);
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
}

// The Help menu names the work folder as the manual does; its question names the folder itself.
TEST_F(WorkFolderWrites, PackageUpdateNamesTheWorkFolder) {
  EXPECT_EQ(MenuText(kCmUpdateUserFiles), "Update the work folder with last installation user files");
  box_->Answer(win::IDCANCEL);
  SendMainWindowCommand(kCmUpdateUserFiles);
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_NE(box_->Messages()[0].text.find("\n" + UserFolderText() + "?"), std::string::npos)
      << box_->Messages()[0].text;
}

TEST_F(WorkFolderWrites, ClosingLeavesTheInstallationSettingsFileAsItWas) {
  const fs::path ini = Installation() / "zidova.ini";
  const std::string text = TemporaryFolder::ReadFile(ini);
  const auto written = fs::last_write_time(ini);
  app_.reset();
  EXPECT_EQ(TemporaryFolder::ReadFile(ini), text);
  EXPECT_EQ(fs::last_write_time(ini), written);
  EXPECT_TRUE(fs::exists(UserFolder() / "zidova.ini")) << "the user's settings are written";
}

TEST_F(WorkFolderWrites, RateCalculationLeavesTheDocumentUnmodified) {
  ASSERT_FALSE(DocumentModified);
  CurrentNucleus.AssignFullyStripped(SettingFragment);
  OnNextModal([](QDialog& dialog) { dialog.accept(); });
  SendMainWindowCommand(kCmOneNucleus);
  EXPECT_FALSE(DocumentModified);
}

}  // namespace
