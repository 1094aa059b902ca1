// The production-mechanism dialog driven headless: reaction choice, additional reactions,
// notifications of OK and the undo of Cancel.

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "dialogs/models/MechanismDlg.h"
#include "documents/startup/FileNameTable.h"
#include "models/AbrasionFissionRegion.h"
#include "physics/LeonChargeStates.h"
#include "platform/owl/NoteTab.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/TemporaryFolder.h"
#include "transport/ReactionSelection.h"

namespace {

// Mechanism m is bit m of the mask: Bits({0, 2, 3}) gives 1 + 4 + 8 = 13. The bits are ORed, so a
// number given twice changes nothing, and an empty list gives 0.
int Bits(std::initializer_list<int> mechanisms) {
  int mask = 0;
  for (int m : mechanisms) mask |= 1 << m;
  return mask;
}

class MechanismDlgTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    // The dialog goes before the reset, so that anything its destruction may still write to the
    // global options is wiped as well.
    dialog_.reset();
    Reset();
  }
  // The dialog works on process-wide state, which would otherwise leak from one test into the
  // next. It is reset on both sides of a test, so a test neither inherits settings nor leaves its
  // own behind. A further global edited by the dialog has to be added here.
  static void Reset() {
    ResetMechanismOptions();
    ResetReactionSelectionState();
    ResetMakeDefaultMask();
    G_LeonD = 1;
    G_LeonA = 1;
    G_LeonP = 0.477;
  }

  // The options are filled before the dialog is built, because it takes its opening state from
  // them. A second call constructs the new dialog first and only then destroys the old one, so a
  // reference from an earlier call dangles afterwards. Notifications are appended to sent_, which
  // is not cleared here.
  TMechanismDlg& Open(int mechanism, std::initializer_list<int> mask) {
    MechanismOptions.reaction = mechanism;
    MechanismOptions.reactionSelection = Bits(mask);
    dialog_ = std::make_unique<TMechanismDlg>(nullptr, SettingsNotifier([this](int id) { sent_.push_back(id); }));
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  // Ids passed to the notifier, in the order of sending; the tests compare whole sequences, so the
  // order counts as well as the content.
  std::vector<int> sent_;
  std::unique_ptr<TMechanismDlg> dialog_;
};

TEST_F(MechanismDlgTest, OpensOnTheReactionsTabWithTheMechanismChecked) {
  TMechanismDlg& d = Open(3, {3});
  EXPECT_TRUE(MechanismDialogOpen);
  EXPECT_EQ(d.tabs->GetCount(), 4);
  EXPECT_EQ(d.tabs->GetText(3), "Databases: Masses, Isomers");
  EXPECT_EQ(d.mechanismRadios[3]->GetCheck(), BF_CHECKED);
  // The settings button goes with the checked mechanism 3, while the additional box of 3 is
  // disabled: the main reaction can't be added to itself.
  EXPECT_TRUE(d.settingsButtons[3]->IsWindowEnabled());
  EXPECT_FALSE(d.settingsButtons[0]->IsWindowEnabled());
  EXPECT_FALSE(d.additionalBoxes[3]->IsWindowEnabled());
  EXPECT_TRUE(d.pictures[3]->IsWindowVisible());
  EXPECT_FALSE(d.pictures[0]->IsWindowVisible());
  // Radio 5 stays hidden because mechanism 5 is shown through radio 4, as the abrasion-fission
  // test below checks.
  EXPECT_FALSE(d.mechanismRadios[5]->IsWindowVisible());
  // The tab is selected by code and the command that a user's click would bring is then sent by
  // hand. Page k has the control id IDC_MECHANISM_PAGE0 + k.
  d.tabs->SetSel(2);
  d.EvCommand(IDC_MECHANISM_TABS);
  EXPECT_FALSE(d.pictures[3]->IsWindowVisible());
  EXPECT_FALSE(d.GetControl(IDC_MECHANISM_PAGE0)->IsWindowVisible());
  EXPECT_TRUE(d.GetControl(IDC_MECHANISM_PAGE0 + 2)->IsWindowVisible());
}

TEST_F(MechanismDlgTest, IsolClearsTheAdditionalReactions) {
  TMechanismDlg& d = Open(0, {0, 3});
  // The click takes effect in the global options at once, without OK: the mask goes from {0, 3},
  // which is 9, to {8}, which is 256.
  d.mechanismRadios[8]->Button()->click();
  EXPECT_EQ(MechanismOptions.reaction, 8);
  EXPECT_EQ(MechanismOptions.reactionSelection, Bits({8}));
  for (TCheckBox* box : d.additionalBoxes) {
    EXPECT_EQ(box->GetCheck(), BF_UNCHECKED);
    EXPECT_FALSE(box->IsWindowEnabled());
  }
  for (TStatic* picture : d.pictures) EXPECT_FALSE(picture->IsWindowVisible());
}

TEST_F(MechanismDlgTest, OkWithTheSameMechanismAsksForARefresh) {
  TMechanismDlg& d = Open(2, {2});
  d.additionalBoxes[0]->Button()->click();
  d.additionalBoxes[3]->Button()->click();
  d.makeDefaultBox->Check();
  d.EvCommand(win::IDOK);
  // The third id depends on the mechanism: 26202 when it is the one the dialog opened with, 18877
  // when another was chosen, as in the next test.
  EXPECT_EQ(sent_, (std::vector<int>{26203, 26208, 26202}));
  // The bit of the main mechanism 2 stays in the mask beside the two added ones: 1 + 4 + 8 = 13.
  EXPECT_EQ(MechanismOptions.reactionSelection, Bits({0, 2, 3}));
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultMechanism));
  EXPECT_FALSE(MechanismDialogOpen);
  // Destroying the dialog after OK must not run the undo of Cancel, hence the same check once
  // more.
  dialog_.reset();
  EXPECT_EQ(MechanismOptions.reactionSelection, Bits({0, 2, 3}));
}

TEST_F(MechanismDlgTest, OkWithAnotherMechanismResetsTheSettingFragment) {
  TMechanismDlg& d = Open(0, {0});
  d.mechanismRadios[1]->Button()->click();
  d.EvCommand(win::IDOK);
  EXPECT_EQ(sent_, (std::vector<int>{26203, 26208, 18877}));
  EXPECT_EQ(MechanismOptions.reaction, 1);
}

TEST_F(MechanismDlgTest, CancelPutsMechanismAndSelectionBack) {
  TMechanismDlg& d = Open(0, {0, 7});
  // Both clicks write straight into the options, so Cancel has to restore the mechanism and the
  // mask from values kept since the opening.
  d.mechanismRadios[3]->Button()->click();
  d.additionalBoxes[1]->Button()->click();
  EXPECT_EQ(MechanismOptions.reaction, 3);
  d.EvCommand(win::IDCANCEL);
  // The views of the set-up show the mechanism put back, not the one tried.
  EXPECT_EQ(sent_, (std::vector<int>{kCmRefreshSetupView}));
  EXPECT_EQ(MechanismOptions.reaction, 0);
  EXPECT_EQ(MechanismOptions.reactionSelection, Bits({0, 7}));
  EXPECT_FALSE(MechanismDialogOpen);
}

TEST_F(MechanismDlgTest, CancelWithoutAChangeTellsNothing) {
  TMechanismDlg& d = Open(1, {1});
  d.EvCommand(win::IDCANCEL);
  // Unlike the Cancel above, there is nothing to put back here, so even the refresh of the set-up
  // view is left out.
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(MechanismOptions.reaction, 1);
}

TEST_F(MechanismDlgTest, EvaporationOptionsNotifyTheMainWindowOnlyWhenAccepted) {
  struct Case {
    const char* button;
    std::vector<int> sent;
  };
  for (const Case& c : {Case{"OK", {26203, 26208}}, Case{"Cancel", {}}}) {
    SCOPED_TRACE(c.button);
    win::ScriptedMessageBox messages;
    // The fixture's list outlives one pass of the loop; without clearing, the Cancel case would
    // still hold the two ids of the OK case.
    sent_.clear();
    TMechanismDlg& d = Open(0, {0});
    // The handler has to be in place before the click below, since a modal dialog returns only
    // after it is closed. Buttons are found by their exact text, so a changed label would leave
    // the dialog unanswered.
    OnNextModal([&c](QDialog& dialog) {
      for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->text() == c.button) button->click();
    });
    Click(d.GetControl(IDC_MECHANISM_APF));
    EXPECT_EQ(sent_, c.sent);
  }
}

TEST_F(MechanismDlgTest, AbrasionFissionSettingsRunTheRegionRule) {
  win::ScriptedMessageBox messages;
  MechanismOptions.abrasionFissionRegions = 7;
  TMechanismDlg& d = Open(5, {5});
  // Mechanism 5 is shown by radio 4, and the region is the mechanism number less 4: 5 gives region
  // 1 here, and 6 gives region 2 below. Opening also widens the mask from {5} to {4, 5, 6}, which
  // is 16 + 32 + 64 = 112.
  EXPECT_EQ(d.mechanismRadios[4]->GetCheck(), BF_CHECKED);
  EXPECT_EQ(AbrasionFissionRegion, 1);
  EXPECT_EQ(MechanismOptions.reactionSelection, Bits({4, 5, 6}));
  // Set behind the dialog's back, so that the settings opened next start from the third region,
  // not the one the dialog opened with.
  MechanismOptions.reaction = 6;
  CloseNextModal(true);  // the abrasion-fission settings, with OK: HIGH stays the primary region
  d.settingsButtons[4]->Click();
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_EQ(AbrasionFissionRegion, 2);
  ReleaseAbrasionFissionRegions();
  d.EvCommand(win::IDOK);
  EXPECT_EQ(sent_.back(), 26202);
}

TEST_F(MechanismDlgTest, WrongLeonCoefficientKeepsTheDialogOpenAndCorrectable) {
  win::ScriptedMessageBox messages;
  TMechanismDlg& d = Open(0, {0});
  EXPECT_FALSE(d.leonWidthEdit->IsWindowEnabled());  // charge-state model 0
  d.leonWidthEdit->SetText("0.1");
  // The list is changed without its command, so the width field is still disabled when OK comes.
  // OK therefore has to go by the model now selected, not by the state of the fields.
  d.chargeStateList->SetSelIndex(2);
  d.EvCommand(win::IDOK);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Coefficients for Leon's distribution are wrong!");
  EXPECT_EQ(messages.Messages()[0].caption, "\"ORSO++\" -  Attention!");
  // The refusal also enables the field, otherwise the user could not correct the value complained
  // about.
  EXPECT_TRUE(d.leonWidthEdit->IsWindowEnabled());
  // A refused OK leaves nothing half done: no notification goes out and the old model 0 stays
  // stored.
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(MechanismOptions.chargeStateFormula, 0);
  // The limit is probed from both sides: 0.1 was refused, 0.1001 is taken.
  d.leonWidthEdit->SetText("0.1001");
  d.EvCommand(win::IDOK);
  EXPECT_EQ(MechanismOptions.chargeStateFormula, 2);
  EXPECT_EQ(sent_.size(), 3u);
}

TEST_F(MechanismDlgTest, RangeChecksOnlyEnabledFields) {
  win::ScriptedMessageBox messages;
  TMechanismDlg& d = Open(0, {0});
  // The same value 20 is refused in the next test. Here the field is disabled under charge-state
  // model 0, so its content is not checked and OK goes through.
  d.upperBoundaryEdit->SetText("20");
  d.EvCommand(win::IDOK);
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_EQ(sent_.size(), 3u);
}

TEST_F(MechanismDlgTest, EnabledRangeFieldOutOfRangeIsRefused) {
  win::ScriptedMessageBox messages;
  TMechanismDlg& d = Open(0, {0});
  d.chargeStateList->SetSelIndex(3);
  // Sent by hand after the selection by code; it enables the fields that belong to model 3, which
  // brings the boundary into the range check.
  d.EvCommand(IDC_CHARGE_MODEL);
  EXPECT_TRUE(d.upperBoundaryEdit->IsWindowEnabled());
  d.upperBoundaryEdit->SetText("20");
  d.EvCommand(win::IDOK);
  EXPECT_EQ(messages.Messages().size(), 1u);
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(MechanismOptions.chargeStateFormula, 0);
}

TEST_F(MechanismDlgTest, DatabaseBrowseShowsTheChoiceAndCancelTakesItBack) {
  TemporaryFolder folder;
  SetFileNameText(kSlotWorkFolder, folder.Path().string() + "/");
  SetFileNameText(kSlotIsomerDatabaseFile, "isomer.dbf");
  win::ScriptedFileChoice choice;
  TMechanismDlg& d = Open(0, {0});
  d.tabs->SetSel(3);
  d.EvCommand(IDC_MECHANISM_TABS);
  EXPECT_EQ(d.userDatabaseText->GetText(), "no file");
  EXPECT_EQ(d.isomerFileText->GetText(), "isomer.dbf");
  // The chosen file lies in bin below the work folder, yet the dialog and the slot both show the
  // bare name user.dbf, not the path.
  choice.Answer((folder.Path() / "bin" / "user.dbf").string());
  Click(d.GetControl(IDC_USER_DATABASE_BROWSE));
  ASSERT_EQ(choice.Requests().size(), 1u);
  EXPECT_EQ(choice.Requests()[0].data.filter, "User database file (*.dbf)|*.dbf|");
  EXPECT_EQ(d.userDatabaseText->GetText(), "user.dbf");
  EXPECT_EQ(FileNameText(kSlotUserDatabaseFile), "user.dbf");
  d.EvCommand(win::IDCANCEL);
  // Browsing had already written the slot, so Cancel must restore the empty name it held at the
  // opening.
  EXPECT_EQ(FileNameText(kSlotUserDatabaseFile), "");
  // The file name table is not covered by the fixture's Reset, so the test that filled it clears
  // it itself.
  ResetFileNameTable();
}

}  // namespace
