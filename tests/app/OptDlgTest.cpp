// The Preferences driven headless: what the dialog shows, what OK stores and which
// notifications it sends, the start files chosen in the file dialogs, Cancel.

#include "app/OptDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <memory>

#include "app/CommandIds.h"
#include "distributions/DistributionDefaults.h"
#include "documents/startup/FileNameTable.h"
#include "physics/FileNameEntries.h"
#include "physics/Globals.h"
#include "platform/owl/CommandRecorder.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/DistributionSizes.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "settings/SchemeOptions.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Opens the preferences on known settings, works the controls as a user would and checks what the
// dialog shows and what OK or Cancel leaves in the global settings, the file-name slots and the
// recorded commands. A test changes settings first and then calls Open, since the controls take
// their values when the dialog is created. Pick supplies what a choice made by code lacks:
// setCurrentIndex moves the selection, but Qt emits activated just for a user's choice, so the
// signal is sent by hand. Two parameterized fixtures repeat the same steps over tables of switches
// and threshold texts.
void Pick(TComboBox* combo, int index) {
  combo->Combo()->setCurrentIndex(index);
  emit combo->Combo()->activated(index);
}


class OptDlgTest : public FreshLine {
 protected:
  // The slots are filled after Reset, which also resets the file-name table. NP starts equal to
  // the simple count, so OK finds no new point count unless a test picks one.
  void SetUp() override {
    FreshLine::SetUp();
    Reset();
    // Appending an empty path adds a trailing separator: "/tmp/x" becomes "/tmp/x/".
    SetFileNameText(kSlotWorkFolder, (work_.Path() / "").string());
    SetFileNameText(kSlotInstallationFolder, (installation_.Path() / "").string());
    SetFileNameText(kSlotDefaultConfiguration, "VEDR/FragSepDefault.lcn");
    SetFileNameText(kSlotDefaultOptions, "FragSepDefault.lopt");
    StartFlags.installationIniWritable = true;
    NP = DistributionSizes.simple;
  }
  // The dialog is destroyed before the settings it works on are reset and before the base fixture
  // tears down.
  void TearDown() override {
    dialog_.reset();
    Reset();
    FreshLine::TearDown();
  }
  // Runs before and after a test because these settings are global: a value left by one test would
  // change what the next dialog shows and which changes OK detects.
  static void Reset() {
    ResetMechanismOptions();
    ResetDistributionSizes();
    ResetSchemeOptions();
    ResetMakeDefaultMask();
    ResetFileNameTable();
    GetDistributionDefaults().cutEdgeEffect = true;
    GetDistributionDefaults().debugLog = false;
  }

  // The reference stays valid until TearDown or another Open. Creation is checked with EXPECT_TRUE
  // because a fatal ASSERT cannot stand in a function that returns a value.
  TOptDlg& Open() {
    Map();
    dialog_ = std::make_unique<TOptDlg>(nullptr);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  TemporaryFolder work_;
  TemporaryFolder installation_;
  CommandRecorder commands_;
  win::ScriptedMessageBox messages_;
  win::ScriptedFileChoice files_;
  std::unique_ptr<TOptDlg> dialog_;
};

TEST_F(OptDlgTest, ShowsTheSettings) {
  MechanismOptions.minimalRate = 2.5e-3;
  MechanismOptions.showNavigator = 0;
  MechanismOptions.crossSectionFromFile = 0;
  TOptDlg& d = Open();
  EXPECT_EQ(d.GetCaption(), "Preferences");
  EXPECT_EQ(d.thresholdEdit->GetText(), "2.5e-03");
  // The slot holds "VEDR/FragSepDefault.lcn"; the dialog shows the name without its folder.
  EXPECT_EQ(d.configurationText->GetText(), "FragSepDefault.lcn");
  EXPECT_EQ(d.optionsText->GetText(), "FragSepDefault.lopt");
  EXPECT_EQ(d.pointsSimpleCombo->GetCount(), 7);
  EXPECT_EQ(d.pointsSimpleCombo->GetText(), "64");
  EXPECT_EQ(d.pointsChargeStatesCombo->GetText(), "32");
  EXPECT_EQ(d.pointsWedgeCombo->GetText(), "16");
  EXPECT_EQ(d.display1Combo->GetCount(), BlockLine.columnMap->GetCount());
  EXPECT_EQ(d.display2Combo->GetSelIndex(), MechanismOptions.chartDisplay2);
  EXPECT_EQ(d.navigationBox->GetCheck(), BF_UNCHECKED);
  EXPECT_EQ(d.chargeNoRadio->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.edgeYesRadio->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.csFitRadio->GetCheck(), BF_CHECKED);
  EXPECT_FALSE(d.csFileSettingsButton->IsWindowEnabled()) << "only for cross sections from a file";
  EXPECT_EQ(d.momentumRadios[1]->GetCheck(), BF_CHECKED) << "the mean, for fragmentation";
  EXPECT_FALSE(d.momentumRadios[2]->IsWindowEnabled());
  EXPECT_FALSE(d.momentumRadios[3]->IsWindowEnabled());
  EXPECT_EQ(d.makeDefaultBox->GetCheck(), BF_UNCHECKED);
}

TEST_F(OptDlgTest, ReadOnlyInstallationDisablesTheWorkFolderChoice) {
  // Must be cleared before Open, because the dialog enables or disables the two radio buttons
  // while it is being created.
  StartFlags.installationIniWritable = false;
  TOptDlg& d = Open();
  EXPECT_EQ(d.writableText->GetText(), "No");
  EXPECT_FALSE(d.userFolderRadio->IsWindowEnabled());
  EXPECT_FALSE(d.rootFolderRadio->IsWindowEnabled());
  EXPECT_EQ(d.userFolderRadio->GetCheck(), BF_CHECKED);
  // The two work folders as the README names them.
  EXPECT_EQ(d.userFolderRadio->GetText(), "ORSO in the user's documents folder");
  EXPECT_EQ(d.rootFolderRadio->GetText(), "The installation folder");
}

TEST_F(OptDlgTest, AnotherWorkFolderModeIsStoredAndAsksForARestart) {
  TOptDlg& d = Open();
  EXPECT_EQ(d.writableText->GetText(), "Yes");
  Click(d.rootFolderRadio);
  d.CmOk();
  EXPECT_EQ(WorkInROOT, 1);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "ORSO++ work directory was changed");
  EXPECT_EQ(messages_.Messages()[0].text, "It is necessary to restart ORSO++ to make effective some of your changes!");
}

TEST_F(OptDlgTest, SameWorkFolderModeAgainAsksNothing) {
  TOptDlg& d = Open();
  // Goes to the other folder and back. OK compares the final choice with the stored mode, not the
  // clicks in between, so no restart is asked for.
  Click(d.rootFolderRadio);
  Click(d.userFolderRadio);
  d.CmOk();
  EXPECT_EQ(WorkInROOT, 0);
  EXPECT_TRUE(messages_.Messages().empty());
}

// Three changes are made, yet one command goes out: with the charge-state option switched on, the
// fragment reset replaces the commands that a new point count sends by itself. NP becomes 256, the
// charge-state count picked here, because that count is in use once the option is on.
TEST_F(OptDlgTest, ChargeStatesOnSendOnlyTheFragmentReset) {
  TOptDlg& d = Open();
  Click(d.chargeYesRadio);
  Click(d.csFitRadio);                // the cross-section source changes too
  Pick(d.pointsChargeStatesCombo, 4);  // and the point count in use
  d.CmOk();
  EXPECT_EQ(MechanismOptions.chargeStateOption, 1);
  EXPECT_EQ(MechanismOptions.crossSectionFromFile, 0);
  EXPECT_EQ(NP, 256);
  EXPECT_EQ(commands_.Ids(), std::vector<int>{kCmResetFragment});
}

TEST_F(OptDlgTest, OnlyTheFirstDisplayColumnChangedSendsNothing) {
  TOptDlg& d = Open();
  // The column is stored by OK but needs no recalculation or redraw, hence the empty command list.
  Pick(d.display1Combo, 6);
  d.CmOk();
  EXPECT_EQ(MechanismOptions.chartDisplay1, 6);
  EXPECT_TRUE(commands_.Ids().empty());
}

TEST_F(OptDlgTest, NewPointCountIsAppliedAndRecalculatesEverything) {
  TOptDlg& d = Open();
  // The offered counts double from 16, so index 5 gives 16 * 32 = 512 and index 0 gives 16. With
  // charge states off, NP follows the simple count. The comparison of the commands also fixes
  // their order: mechanism first, then setup.
  Pick(d.pointsSimpleCombo, 5);
  Pick(d.pointsWedgeCombo, 0);
  d.CmOk();
  EXPECT_EQ(DistributionSizes.simple, 512);
  EXPECT_EQ(DistributionSizes.wedge, 16);
  EXPECT_EQ(NP, 512);
  EXPECT_EQ(commands_.Ids(), (std::vector<int>{kCmMechanismChanged, kCmSetupChanged}));
}

// One row for each check box. An empty command list means that OK stores the switch without
// notifying anyone.
struct SwitchCase {
  const char* name;
  int box;                    // control id of the check box clicked
  std::vector<int> commands;  // what OK sends
};
PRINT_CASE_AS_NAME(SwitchCase)

const SwitchCase kSwitches[] = {
    {"Animation", IDC_PREF_ANIMATION, {kCmToggleSpeedBall}},
    {"Navigation", IDC_PREF_NAVIGATION, {kCmToggleNavigator}},
    {"Scheme", IDC_PREF_SCHEME, {kCmToggleScheme}},
    {"ShowFit", IDC_PREF_SHOW_FIT, {kCmRefreshAll}},
    {"ShowTime", IDC_PREF_SHOW_TIME, {kCmSetupChanged}},
    {"Scattering", IDC_PREF_SCATTERING, {kCmSetupChanged}},
    {"ConfigurationCheck", IDC_PREF_CHECK_CONFIGURATIONS, {kCmMechanismChanged}},
    {"OptionCheck", IDC_PREF_CHECK_OPTIONS, {kCmMechanismChanged}},
    {"Sound", IDC_PREF_SOUND, {}},
    {"AnglesTogether", IDC_PREF_ANGLES_TOGETHER, {}},
};

class OptDlgSwitch : public OptDlgTest, public testing::WithParamInterface<SwitchCase> {};

// One click inverts the box from its reset state. Whole lists are compared, so a superfluous
// command fails the test as well as a missing one.
TEST_P(OptDlgSwitch, EachSwitchSendsItsNotification) {
  TOptDlg& d = Open();
  Click(d.ControlById<TCheckBox>(GetParam().box));
  d.CmOk();
  EXPECT_EQ(commands_.Ids(), GetParam().commands);
}

// The row's name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Switches, OptDlgSwitch, testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptDlgTest, SwitchesAndEdgeEffectAreStored) {
  TOptDlg& d = Open();
  // Sound and the common angle setting send nothing by themselves, as the switch table shows, so
  // the single setup command comes from the remaining changes and is not repeated for several of
  // them.
  Click(d.soundBox);
  Click(d.distributionDebugBox);
  Click(d.anglesTogetherBox);
  Click(d.chargeDebugBox);
  Click(d.edgeNoRadio);
  d.makeDefaultBox->Check();
  d.CmOk();
  EXPECT_EQ(MechanismOptions.sound, 1);
  EXPECT_TRUE(GetDistributionDefaults().debugLog);
  EXPECT_EQ(MechanismOptions.angleTargetStripper, 1);
  EXPECT_EQ(MechanismOptions.chargeStateOptimizationDebug, 1) << "the next charge-state walk shows its statistics";
  EXPECT_FALSE(GetDistributionDefaults().cutEdgeEffect);
  EXPECT_EQ(commands_.Ids(), std::vector<int>{kCmSetupChanged});
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultPreferences));
  EXPECT_TRUE(std::filesystem::exists(work_ / "zidova.ini")) << "the program settings are written";
}

// With reaction 3 the side-peak buttons 2 and 3 are enabled, and 3 is checked at first. Choosing 2
// goes to brhoMaxMeanLeftRight; brhoMaxMean, which serves the other mechanisms, must keep the
// value noted before the dialog opened.
TEST_F(OptDlgTest, FissionMechanismChoosesASidePeakIntoItsOwnSetting) {
  MechanismOptions.reaction = 3;
  const int other = MechanismOptions.brhoMaxMean;
  TOptDlg& d = Open();
  EXPECT_TRUE(d.momentumRadios[2]->IsWindowEnabled());
  EXPECT_EQ(d.momentumRadios[3]->GetCheck(), BF_CHECKED);
  Click(d.momentumRadios[2]);
  d.CmOk();
  EXPECT_EQ(MechanismOptions.brhoMaxMeanLeftRight, 2);
  EXPECT_EQ(MechanismOptions.brhoMaxMean, other);
}

// A text typed into the threshold field and the rate that OK must store for it.
struct ThresholdCase {
  const char* name;
  const char* text;
  double stored;
};

// The floor is 1e-30. Zero, a negative number and a text without a number end there, and so does
// 1e-40, which is positive but smaller than the floor.
const ThresholdCase kThresholds[] = {
    {"Ordinary", "2.5e-3", 2.5e-3},   {"Zero", "0", 1e-30},      {"Negative", "-5", 1e-30},
    {"NoNumber", "e", 1e-30},         {"Tiny", "1e-40", 1e-30},  {"CutAfterFifteen", "1.0000000000000009", 1.0},
};

class OptDlgThreshold : public OptDlgTest, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(OptDlgThreshold, ThresholdNotAboveTheFloorStoresTheFloor) {
  TOptDlg& d = Open();
  Type(d.thresholdEdit, GetParam().text);
  d.CmOk();
  EXPECT_DOUBLE_EQ(MechanismOptions.minimalRate, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Texts, OptDlgThreshold, testing::ValuesIn(kThresholds),
                         [](const auto& info) { return std::string(info.param.name); });

// A count between two offered ones selects the next larger: 100 gives 128. An offered count
// selects itself, so 16 gives index 0. Above the whole list the second argument of PointCountIndex
// is the answer, as 5000 with 3 gives 3.
TEST_F(OptDlgTest, PointCountsPreselectTheNextOfferedCount) {
  DistributionSizes.simple = 100;
  DistributionSizes.chargeStates = 5000;
  DistributionSizes.wedge = 5000;
  TOptDlg& d = Open();
  EXPECT_EQ(d.pointsSimpleCombo->GetText(), "128");
  EXPECT_EQ(d.pointsChargeStatesCombo->GetText(), "64") << "none above: the third";
  EXPECT_EQ(d.pointsWedgeCombo->GetText(), "64");
  EXPECT_EQ(PointCountIndex(5000, 3), 3);
  EXPECT_EQ(PointCountIndex(16, 3), 0);
}

TEST_F(OptDlgTest, StartConfigurationInTheConfigFolderIsStoredRelative) {
  TOptDlg& d = Open();
  // The answer is scripted before the browse call, which asks for it at once. The chosen file lies
  // below the work folder's "config", so OK stores "ring/a.lcn", while the dialog shows just
  // "a.lcn". A file outside, such as "/elsewhere/b.lopt", keeps its full path.
  files_.Answer((work_ / "config" / "ring" / "a.lcn").string());
  d.CmBrowseConfiguration();
  ASSERT_EQ(files_.Requests().size(), 1u);
  EXPECT_EQ(files_.Requests()[0].data.initialFolder, WorkFolderPath("config"));
  EXPECT_EQ(files_.Requests()[0].data.fileName, "VEDR/FragSepDefault.lcn");
  EXPECT_EQ(files_.Requests()[0].data.filter, "ORSO++ Configurations (*.lcn)|*.lcn|");
  EXPECT_EQ(d.configurationText->GetText(), "a.lcn");
  files_.Answer("/elsewhere/b.lopt");
  d.CmBrowseOptions();
  d.CmOk();
  EXPECT_EQ(FileNameText(kSlotDefaultConfiguration), "ring/a.lcn");
  EXPECT_EQ(FileNameText(kSlotDefaultOptions), "/elsewhere/b.lopt");
  EXPECT_EQ(DefaultOptionsFileName(), "/elsewhere/b.lopt") << "the option file written at teardown follows";
}

TEST_F(OptDlgTest, OptionButtonsOpenTheirDialogsModally) {
  TOptDlg& d = Open();
  std::string opened;
  // Registered before the click, because the click does not return until the modal dialog has
  // closed. The handler notes the title and rejects the dialog; without that the test would hang.
  // It serves one dialog, so the second button registers its own.
  OnNextModal([&opened](QDialog& dialog) {
    opened = dialog.windowTitle().toStdString();
    dialog.reject();
  });
  Click(d.GetControl(IDC_PREF_TARGET_OPTIONS));
  EXPECT_EQ(opened, "Target optimization options");
  OnNextModal([&opened](QDialog& dialog) {
    opened = dialog.windowTitle().toStdString();
    dialog.reject();
  });
  Click(d.GetControl(IDC_PREF_SCHEME_OPTIONS));
  EXPECT_EQ(opened, "Spectrometer Scheme Options");
}

// Touches a radio button, the work folder, the threshold, a start file and the make-default box. A
// file chosen by browsing is held in the dialog until OK, so the slot still has its old name here.
TEST_F(OptDlgTest, CancelStoresNothing) {
  TOptDlg& d = Open();
  Click(d.chargeYesRadio);
  Click(d.rootFolderRadio);
  Type(d.thresholdEdit, "5");
  files_.Answer((work_ / "config" / "a.lcn").string());
  d.CmBrowseConfiguration();
  d.makeDefaultBox->Check();
  d.CmCancel();
  EXPECT_EQ(MechanismOptions.chargeStateOption, 0);
  EXPECT_EQ(WorkInROOT, 0);
  EXPECT_DOUBLE_EQ(MechanismOptions.minimalRate, 1e-30);
  EXPECT_EQ(FileNameText(kSlotDefaultConfiguration), "VEDR/FragSepDefault.lcn");
  EXPECT_TRUE(commands_.Ids().empty());
  EXPECT_TRUE(IsMakeDefaultMaskEmpty());
}

}  // namespace
