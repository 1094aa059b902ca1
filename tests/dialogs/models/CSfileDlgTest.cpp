// The user cross-section dialog driven headless: file label and buttons, loading with the two
// options, removing, the options' Cancel, and what the main window is told.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/models/CSfileDlg.h"
#include "models/CSfile.h"
#include "models/CrossSectionsFolder.h"
#include "physics/FileNameEntries.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "settings/MakeDefaultMask.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Drives the user cross-section dialog against the global UserCrossSectionList, with list files
// written into a temporary work folder. A test prepares the list or a file, opens the dialog,
// sends button commands and then checks the labels, the list and the messages meant for the main
// window. File choices and message boxes are scripted, so nothing waits for a user. The list and
// the options outlive the dialog, so Reset runs before and after each test.
class CSfileDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    Reset();
    SetUserWorkFolder(folder.Path().string());
    // Comes after the work folder is set, because the lists are to be written below the temporary
    // folder.
    std::filesystem::create_directories(CrossSectionsFolder());
  }
  // The dialog is destroyed before the list and the folder setting change under it. The temporary
  // folder itself is a member and lasts until after this call.
  void TearDown() override {
    dialog_.reset();
    SetUserWorkFolder("");
    Reset();
  }
  // The options must be reset before the last step, since the list takes its own copy of them
  // there; in the other order it would keep values from the test before.
  static void Reset() {
    ResetMechanismOptions();
    ResetMakeDefaultMask();
    UserCrossSectionList.Clear();
    UserCrossSectionList.FreeNames();
    UserCrossSectionList.TakeOptions(MechanismOptions.crossSectionList);
  }
  TCSfileDlg& Open() {
    dialog_ = std::make_unique<TCSfileDlg>(nullptr, SettingsNotifier([this](int id) { sent.push_back(id); }));
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  std::string WriteList(const std::string& name, const std::string& text) {
    const std::string path = CrossSectionsFolder() + "/" + name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and the dialog can read it at once.
    std::ofstream(path) << text;
    return path;
  }

  TemporaryFolder folder;
  // Like messages_, it stands before dialog_ and so outlives it; the notifier appends to it
  // through this.
  std::vector<int> sent;
  win::ScriptedMessageBox messages_;
  std::unique_ptr<TCSfileDlg> dialog_;
};

TEST_F(CSfileDlgTest, NoFileNameShowsNoFileWithViewAndLoadDisabled) {
  TCSfileDlg& d = Open();
  EXPECT_EQ(d.fileTitle->GetText(), "--no file --");
  EXPECT_FALSE(d.viewButton->IsWindowEnabled());
  EXPECT_FALSE(d.loadButton->IsWindowEnabled());
  EXPECT_FALSE(d.removeAllButton->IsWindowEnabled());
  EXPECT_FALSE(d.copyButton->IsWindowEnabled()) << "nothing calculated yet";
  EXPECT_EQ(d.totalCount->GetText(), "0");
}

TEST_F(CSfileDlgTest, BrowseThenLoadOverwritesRowsOfTheSameNucleusAndTag) {
  // The first line is a comment and the two others are rows. The row for 20 28 meets the row added
  // below with the same tag 0, so the total becomes 2 and not 3, and its value goes from 1 to 5.
  // Only the row with R3 counts as a mechanism row.
  const std::string path = WriteList("user.cs", "! measured\n20 28 5 0.5\n21 28 3 0.1 R3\n");
  UserCrossSectionList.AddRow(Celement(20, 28), 1.0, 0.0, 0);
  TCSfileDlg& d = Open();
  win::ScriptedFileChoice files;
  // The answer has to be queued before Browse is sent, because the choice is made inside that
  // command.
  files.Answer(path);
  d.EvCommand(IDC_CSFILE_BROWSE);
  // Browse was given a full path, but a file in the cross-sections folder is kept by its bare
  // name; the title drops the extension too.
  EXPECT_EQ(d.GetFilePath(), "user.cs");
  EXPECT_EQ(d.fileTitle->GetText(), "user");
  ASSERT_TRUE(d.loadButton->IsWindowEnabled());
  d.EvCommand(IDC_CSFILE_LOAD);
  EXPECT_EQ(d.totalCount->GetText(), "2");
  EXPECT_EQ(d.mechanismCount->GetText(), "1");
  EXPECT_DOUBLE_EQ(UserCrossSectionList.ValueOf(Celement(20, 28), 0), 5.0);
  d.EvCommand(win::IDOK);
  EXPECT_EQ(sent, (std::vector<int>{kCmSetupChanged, kCmClearModelCalculations}));
}

TEST_F(CSfileDlgTest, OverwriteRemovesTheOldRowFirstAppendUpdatesItInPlace) {
  // The file holds one row for a nucleus that is already first in the list. Append changes it
  // where it stands, at index 0. Overwrite takes it out, 21 28 moves to index 0, and the new row
  // lands at index 1. Count and value are the same both ways, so the index alone tells the two
  // apart.
  WriteList("user.cs", "20 28 5\n");
  const struct {
    int radio;
    int indexAfter;  // of 20Ca48 (tag 0) in the list 20Ca48, 21Sc49
  } cases[] = {{IDC_CSFILE_APPEND, 0}, {IDC_CSFILE_OVERWRITE, 1}};
  for (const auto& c : cases) {
    // The list is rebuilt for each case, since the load in the previous pass has changed its
    // values and possibly its order.
    UserCrossSectionList.Clear();
    UserCrossSectionList.AddRow(Celement(20, 28), 1.0, 0.0, 0);
    UserCrossSectionList.AddRow(Celement(21, 28), 1.0, 0.0, 0);
    UserCrossSectionList.SetFileName("user.cs");
    TCSfileDlg& d = Open();
    // Both buttons are set by hand, so exactly one is checked when the command arrives.
    d.appendRadio->SetChecked(c.radio == IDC_CSFILE_APPEND);
    d.overwriteRadio->SetChecked(c.radio == IDC_CSFILE_OVERWRITE);
    d.EvCommand(c.radio);
    d.EvCommand(IDC_CSFILE_LOAD);
    EXPECT_EQ(d.totalCount->GetText(), "2") << c.radio;
    EXPECT_EQ(UserCrossSectionList.IndexOf(Celement(20, 28), 0), c.indexAfter) << c.radio;
    EXPECT_DOUBLE_EQ(UserCrossSectionList.ValueOf(Celement(20, 28), 0), 5.0) << c.radio;
  }
}

TEST_F(CSfileDlgTest, MissingFileIsToldAndForgotten) {
  // The name is set but no such file is written, so the load fails: the user is told once, with
  // the name without extension as caption, and the dialog goes back to having no file.
  UserCrossSectionList.SetFileName("gone.cs");
  TCSfileDlg& d = Open();
  d.EvCommand(IDC_CSFILE_LOAD);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "File is absent!");
  EXPECT_EQ(messages_.Messages()[0].caption, "gone");
  EXPECT_EQ(d.fileTitle->GetText(), "--no file --");
}

TEST_F(CSfileDlgTest, RemovingAnEmptyListChangesNothingAndCancelSendsNothing) {
  TCSfileDlg& d = Open();
  // There is nothing to remove, so the dialog does not count as changed and closing it stays
  // silent.
  d.EvCommand(IDC_CSFILE_REMOVE_ALL);
  d.EvCommand(win::IDCANCEL);
  EXPECT_TRUE(sent.empty());
}

TEST_F(CSfileDlgTest, OnlyTheChiSquareChoiceNotifiesAndCancelRestoresTheOptions) {
  TCSfileDlg& d = Open();
  // This option reaches the settings at once but does not mark the dialog as changed, unlike the
  // chi-square box below.
  d.showInPlotBox->Uncheck();
  d.EvCommand(IDC_CSFILE_SHOW_IN_PLOT);
  EXPECT_EQ(MechanismOptions.crossSectionList.showInPlot, 0);
  EXPECT_FALSE(d.IsChanged());
  d.chi2Box->Uncheck();
  d.EvCommand(IDC_CSFILE_CHI2);
  EXPECT_TRUE(d.IsChanged());
  // Cancel puts back both options, in the settings and in the list's own copy, yet it still sends
  // the two messages because the chi-square box had marked a change.
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(MechanismOptions.crossSectionList.showInPlot, 1);
  EXPECT_EQ(MechanismOptions.crossSectionList.chi2, 1);
  EXPECT_EQ(UserCrossSectionList.Chi2, 1);
  EXPECT_EQ(sent, (std::vector<int>{kCmSetupChanged, kCmClearModelCalculations}));
}

// A document read its own list options (none shown in plots, no chi-square) while the option
// file says otherwise: the dialog shows the document's, and Cancel leaves them so.
TEST_F(CSfileDlgTest, ShowsTheListsOwnOptionsAndCancelLeavesThem) {
  CrossSectionListOptions document;
  document.showInPlot = 0;
  document.chi2 = 0;
  UserCrossSectionList.TakeOptions(document);
  TCSfileDlg& d = Open();
  EXPECT_FALSE(d.showInPlotBox->IsChecked());
  EXPECT_FALSE(d.chi2Box->IsChecked());
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(UserCrossSectionList.ShowCSinPlot, 0);
  EXPECT_EQ(UserCrossSectionList.Chi2, 0);
  // The list's 0 must not leak into the options, which keep their default of 1.
  EXPECT_EQ(MechanismOptions.crossSectionList.showInPlot, 1);
  EXPECT_TRUE(sent.empty());
}

TEST_F(CSfileDlgTest, SaveAsWritesTheListWithTheEditedComment) {
  UserCrossSectionList.AddRow(Celement(20, 28), 2.5, 0.0, 0);
  // The editor is a global hook: this one supplies the comment and accepts it without opening a
  // window. The previous editor is kept and put back at the end, or later tests would get this
  // one.
  const CommentsEditor previous = SetCommentsEditor([](TWindow*, std::string& comment) {
    comment = "my comment";
    return true;
  });
  TCSfileDlg& d = Open();
  win::ScriptedFileChoice files;
  files.Answer(CrossSectionsFolder() + "/saved.cs");
  d.EvCommand(IDC_CSFILE_SAVE_AS);
  std::ifstream file(CrossSectionsFolder() + "/saved.cs");
  // Reads the whole file. The extra parentheses around the first iterator keep the line from being
  // parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("my comment"), std::string::npos);
  EXPECT_NE(text.find("20"), std::string::npos);
  EXPECT_EQ(d.fileTitle->GetText(), "--no file --") << "the dialog's own file does not change";
  SetCommentsEditor(previous);
}

TEST_F(CSfileDlgTest, NucleusCrossSectionDialogOpensAndARowAddedThereCounts) {
  TCSfileDlg& d = Open();
  // Must be set up before the click, because the modal dialog runs inside it. The row is added
  // while that dialog is open and it is then rejected, so the change is recognised from the list
  // and not from the dialog's result.
  OnNextModal([](QDialog& dialog) {
    UserCrossSectionList.AddRow(Celement(20, 28), 2.0, 0.0, 0);
    dialog.reject();
  });
  Click(d.GetControl(IDC_CSFILE_CS_DIALOG));
  EXPECT_TRUE(messages_.Messages().empty()) << "no stand-in message";
  EXPECT_EQ(d.totalCount->GetText(), "1");
  EXPECT_TRUE(d.IsChanged());
}

TEST_F(CSfileDlgTest, NucleusCrossSectionDialogWithoutChangeLeavesTheFlag) {
  TCSfileDlg& d = Open();
  CloseNextModal(false);
  Click(d.GetControl(IDC_CSFILE_CS_DIALOG));
  EXPECT_FALSE(d.IsChanged());
}

}  // namespace
