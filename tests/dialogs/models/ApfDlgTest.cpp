// The prefragment search and evaporation options dialog driven headless: list selections, the
// mode, protected-mode and channel rules, live edits, OK and Cancel; and its automatic-mode
// companion.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "dialogs/models/ApfDlg.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/EvaporationSettings.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"

namespace {

// Tests two dialogs that edit the global evaporation settings, the second being the one for the
// automatic mode. Most controls write to the globals while the user works, and Cancel has to put
// the old values back; the number of points is stored only at OK. Every test starts from reset
// settings and leaves them reset. Open builds the main dialog for a fixed nucleus, in the full or
// the brief form, while the automatic-mode dialog is created directly in its tests.
class ApfDlgTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    // The dialog is destroyed before the reset, so nothing it does while closing can alter the
    // fresh settings.
    dialog_.reset();
    Reset();
  }
  static void Reset() {
    ResetEvaporationSettings();
    ResetMechanismOptions();
    ResetMakeDefaultMask();
  }

  TApfDlg& Open(bool brief = false) {
    dialog_ = std::make_unique<TApfDlg>(nullptr, nucleus_, kNucleusKindNoChart, brief,
                                        SettingsNotifier([this](int id) { sent_.push_back(id); }));
    // A fatal assertion would not compile here, because the method returns a value.
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  Celement nucleus_{20, 28};
  std::vector<int> sent_;
  win::ScriptedMessageBox messages_;
  // Declared last and so destroyed first: its notifier writes into sent_, which has to outlive it.
  std::unique_ptr<TApfDlg> dialog_;
};

TEST_F(ApfDlgTest, DimensionOpensOnTheFirstEntryNotSmallerElseThirtyTwo) {
  const struct {
    int stored;
    const char* shown;
  } cases[] = {{100, "128"}, {2000, "32"}, {32, "32"}};
  for (const auto& c : cases) {
    EvaporationSettings.pointCount = c.stored;
    EXPECT_EQ(Open().dimensionCombo->GetText(), c.shown) << c.stored;
    // Cancel must keep the stored number even when the list shows another one, such as 128 for a
    // stored 100.
    dialog_->EvCommand(win::IDCANCEL);
    EXPECT_EQ(EvaporationSettings.pointCount, c.stored);
  }
}

TEST_F(ApfDlgTest, SixteenPointsAreStoredAfterTheDebuggingNote) {
  TApfDlg& d = Open();
  // Entry 0 is 16 points. The message is only a note: OK still goes through and stores the value.
  d.dimensionCombo->SetSelIndex(0);
  d.makeDefaultBox->Check();
  d.EvCommand(win::IDOK);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "NP=16 is just for\n\rdebugging purposes!\n\rAplly 32 for calculations\n\rand higher");
  EXPECT_EQ(messages_.Messages()[0].caption, "Dimension is equal to 16");
  EXPECT_EQ(EvaporationSettings.pointCount, 16);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultEvaporation));
  EXPECT_EQ(sent_, std::vector<int>{kCmSetupChanged});
}

TEST_F(ApfDlgTest, ProtectedModeForcesChannelsAndDebuggingFreesThem) {
  EvaporationSettings.protectedChannels = 0;
  // Opened on purpose, so that the switch to the protected mode has something to close.
  EvaporationSettings.channels[kChannel2n] = 1;
  TApfDlg& d = Open();
  EXPECT_TRUE(d.channelBoxes[kChannel2n]->IsWindowEnabled());
  d.protectedRadio->Button()->click();
  EXPECT_EQ(EvaporationSettings.protectedChannels, 1);
  // The mode closes the channel in the settings at once, not just in the box, and locks it.
  EXPECT_EQ(EvaporationSettings.channels[kChannel2n], 0);
  EXPECT_EQ(d.channelBoxes[kChannel2n]->GetCheck(), BF_UNCHECKED);
  EXPECT_FALSE(d.channelBoxes[kChannel2n]->IsWindowEnabled());
  // The protected mode leaves these three channels to the user.
  for (int free : {kChannelD, kChannelT, kChannel3He}) EXPECT_TRUE(d.channelBoxes[static_cast<std::size_t>(free)]->IsWindowEnabled());
  d.debuggingRadio->Button()->click();
  EXPECT_EQ(EvaporationSettings.protectedChannels, 0);
  EXPECT_TRUE(d.channelBoxes[kChannel2n]->IsWindowEnabled());
  // Going back to debugging unlocks the box but does not bring back the value it had before the
  // protected mode.
  EXPECT_EQ(d.channelBoxes[kChannel2n]->GetCheck(), BF_UNCHECKED);
}

TEST_F(ApfDlgTest, ClosedChannelsDisableTheirParameters) {
  EvaporationSettings.protectedChannels = 0;
  TApfDlg& d = Open();
  EXPECT_TRUE(d.kramersBox->IsWindowEnabled());
  // The channel is open after the reset, so one click closes it.
  d.channelBoxes[kChannelFission]->Button()->click();
  EXPECT_EQ(EvaporationSettings.channels[kChannelFission], 0);
  // The list type is spelled out because the controls have different pointer types, from which no
  // common type can be deduced.
  for (TWindow* control : std::initializer_list<TWindow*>{d.kramersBox, d.stepFunctionBox, d.betaEdit})
    EXPECT_FALSE(control->IsWindowEnabled());
  // Closing fission must not touch the breakup parameters; they are disabled only by their own
  // channel.
  EXPECT_TRUE(d.breakupEdits[0]->IsWindowEnabled());
  d.channelBoxes[kChannelBreakup]->Button()->click();
  for (TEdit* edit : d.breakupEdits) EXPECT_FALSE(edit->IsWindowEnabled());
}

TEST_F(ApfDlgTest, BreakupValuesAreRaisedToTheirFloors) {
  TApfDlg& d = Open();
  d.breakupEdits[0]->SetText("0");
  d.breakupEdits[3]->SetText("0");
  // A zero is replaced as it is entered, and the floors differ: 0.01 for the temperature, 0.001
  // for the diffuseness.
  EXPECT_EQ(MechanismOptions.breakupTemperature050, 0.01);
  EXPECT_EQ(MechanismOptions.breakupDiffuseness, 0.001);
  // An edit that was not touched keeps its default.
  EXPECT_EQ(MechanismOptions.breakupTemperature150, 5.9);
}

TEST_F(ApfDlgTest, AutomaticModeDisablesTheManualParameters) {
  EvaporationSettings.modeManual = 1;
  TApfDlg& d = Open();
  EXPECT_TRUE(d.radiusEdit->IsWindowEnabled());
  EXPECT_EQ(d.radiusEdit->GetText(), "5.7");
  EXPECT_FALSE(d.autoSettingsButton->IsWindowEnabled());
  d.autoRadio->Button()->click();
  EXPECT_EQ(EvaporationSettings.modeManual, 0);
  for (TRadioButton* radio : d.densityRadios) EXPECT_FALSE(radio->IsWindowEnabled());
  EXPECT_FALSE(d.tunnellingBox->IsWindowEnabled());
  EXPECT_FALSE(d.radiusEdit->IsWindowEnabled());
  // The field is blanked with a single space, not emptied.
  EXPECT_EQ(d.radiusEdit->GetText(), " ");
  EXPECT_FALSE(d.deltaEdit->IsWindowEnabled());
  EXPECT_FALSE(d.deltaFissionEdit->IsWindowEnabled());
  EXPECT_TRUE(d.autoSettingsButton->IsWindowEnabled());
  // Blanking must not be taken for user input: the stored radius survives, ready for a return to
  // the manual mode.
  EXPECT_EQ(EvaporationSettings.radiusEvaporation, 5.7);
}

TEST_F(ApfDlgTest, CancelRestoresTheLiveSettingsAndDropsTheOthers) {
  EvaporationSettings.protectedChannels = 0;
  // The manual mode makes the delta field available for editing.
  EvaporationSettings.modeManual = 1;
  TApfDlg& d = Open();
  d.searchRadios[1]->Button()->click();
  d.deltaEdit->SetText("7.5");
  d.channelBoxes[kChannelD]->Button()->click();
  d.dimensionCombo->SetSelIndex(3);
  // Checked before Cancel to prove that these changes were live; otherwise the checks after it
  // would pass even if nothing had been written.
  EXPECT_EQ(EvaporationSettings.methodSearchApf, 1);
  EXPECT_EQ(EvaporationSettings.deltaOddEven, 7.5);
  EXPECT_EQ(EvaporationSettings.channels[kChannelD], 1);
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(EvaporationSettings.methodSearchApf, 0);
  EXPECT_EQ(EvaporationSettings.deltaOddEven, 12);
  EXPECT_EQ(EvaporationSettings.channels[kChannelD], 0);
  // The dimension was changed only in the list, so Cancel has nothing to restore here.
  EXPECT_EQ(EvaporationSettings.pointCount, 32);
  // Live edits are not announced; a cancelled dialog leaves no trace for the rest of the program.
  EXPECT_TRUE(sent_.empty());
}

TEST_F(ApfDlgTest, BriefFormHidesTheNucleusAndKeepsTheSearchMethod) {
  EvaporationSettings.methodSearchApf = 1;
  TApfDlg& d = Open(true);
  EXPECT_EQ(d.GetCaption(), "Evaporation calculations settings");
  EXPECT_EQ(d.GetResourceId(), kApfBriefResource);
  EXPECT_FALSE(d.GetControl(IDC_NUCLEUS_A)->IsWindowVisible());
  // The brief form has no search-method buttons, so its code must not assume that these pointers
  // are set.
  EXPECT_EQ(d.searchRadios[0], nullptr);
  EvaporationSettings.methodSearchApf = 0;  // as another dialog opened from it might leave it
  d.EvCommand(win::IDCANCEL);
  // The full form would put back the 1 found at opening. The brief form does not own this setting,
  // so the later 0 has to stay.
  EXPECT_EQ(EvaporationSettings.methodSearchApf, 0);
}

TEST_F(ApfDlgTest, ClosedNecessaryChannelIsReported) {
  EvaporationSettings.protectedChannels = 0;
  // The protected mode must be off for this, since it controls the channels itself.
  EvaporationSettings.channels[kChannelAlpha] = 0;
  Open();
  // The warning comes while the dialog opens, before any user action.
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "One of the  necessary channels (n,p,a) is turned off");
  EXPECT_EQ(messages_.Messages()[0].caption, "You are in debug mode!");
}

TEST_F(ApfDlgTest, AutoModeRadiusFollowsItsCoefficientsAndCancelRestoresThem) {
  // A light and a heavy nucleus, to show that the result below does not depend on the mass.
  for (double massNumber : {12.0, 238.0}) {
    TApfAutoDlg d(nullptr, massNumber);
    ASSERT_TRUE(d.Create());
    // On the second pass this also relies on the Cancel of the first one having restored the
    // coefficient.
    EXPECT_EQ(d.coefficientEdits[0]->GetText(), "-0.61392");
    d.coefficientEdits[0]->SetText("1");
    d.coefficientEdits[1]->SetText("0");
    d.coefficientEdits[2]->SetText("0");
    // With the second and third coefficients at zero only the constant term is left, so the radius
    // is 1.00 for both masses.
    EXPECT_EQ(d.radiusText->GetText(), "1.00") << massNumber;
    EXPECT_EQ(EvaporationSettings.autoRadiusA0, 1);
    d.EvCommand(win::IDCANCEL);
    EXPECT_EQ(EvaporationSettings.autoRadiusA0, -0.61392);
    EXPECT_EQ(EvaporationSettings.autoRadiusA1, 0.44559);
    EXPECT_EQ(EvaporationSettings.autoRadiusA2, 0.12008);
  }
}

TEST_F(ApfDlgTest, AutoModeMassLimitsAreTruncatedOnOk) {
  TApfAutoDlg d(nullptr, 40);
  ASSERT_TRUE(d.Create());
  d.boundEdit->SetText("40.9");  // past the digit filter, as a pasted text would be
  d.makeDefaultBox->Check();
  d.EvCommand(win::IDOK);
  // The fraction is cut off, not rounded: 40.9 becomes 40, not 41.
  EXPECT_EQ(EvaporationSettings.autoABound, 40);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultEvaporationAuto));
}

}  // namespace

namespace {

// Cancel of the choose-a-nucleus dialog ends either plot quietly, with the settings as before.
TEST_F(ApfDlgTest, CancelOfTheNucleusChoiceEndsThePlotsQuietly) {
  TApfDlg& d = Open();
  EvaporationSettings.stateDensityMode = 1;
  for (int id : {IDC_APF_DENSITY_PLOTS, IDC_APF_WIDTH_PLOTS}) {
    // Queued before the command because EvCommand blocks in the chooser's modal loop. The timer
    // fires inside that loop and presses Esc; without it the test would wait for ever.
    QTimer::singleShot(0, [] {
      QWidget* chooser = QApplication::activeModalWidget();
      ASSERT_NE(chooser, nullptr);
      QTest::keyClick(chooser, Qt::Key_Escape);
    });
    d.EvCommand(id);
  }
  EXPECT_TRUE(messages_.Messages().empty());
  // Set to 1 after the dialog opened, so a plot that changed the mode and left without restoring
  // it would show up here.
  EXPECT_EQ(EvaporationSettings.stateDensityMode, 1);
  EXPECT_EQ(EvaporationSettings.modeManual, 0);
}

}  // namespace
