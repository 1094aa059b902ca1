// The Coulomb fission settings dialog driven headless: the mode buttons and manual cells, the
// plot normalization kept after Cancel, OK and its notifications.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>

#include "dialogs/models/CoulombFissionDlg.h"
#include "dialogs/models/settings/CoulombFission.h"
#include "numerics/ScopedValue.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"

namespace {

// Checks which of the Coulomb fission dialog's controls act at once and which wait for OK. The
// tests set the mode in the global fission settings, open the dialog, click the real Qt buttons or
// type into the cells, and close it. They then compare the settings and the notifications gathered
// in sent_. The settings and the plot normalization are held at known values for each test.
class CoulombFissionDlgTest : public testing::Test {
 protected:
  void SetUp() override { ResetMakeDefaultMask(); }
  void TearDown() override { ResetMakeDefaultMask(); }

  TMechanismCoulombFissionDlg& Open() {
    dialog_ = std::make_unique<TMechanismCoulombFissionDlg>(nullptr,
                                                            SettingsNotifier([this](int id) { sent_.push_back(id); }));
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  // A reference to the live settings, not a copy, so a test sees through it what the dialog
  // stores.
  FissionSettings& f = MechanismOptions.fission;
  ScopedValue<FissionSettings> keep_{MechanismOptions.fission, FissionSettings{}};
  ScopedValue<int> keepNormalization_{FissionPlotNormalization, 1};
  win::ScriptedMessageBox messages_;
  std::vector<int> sent_;
  std::unique_ptr<TMechanismCoulombFissionDlg> dialog_;
};

TEST_F(CoulombFissionDlgTest, StoredThreePointModeIsShownCheckedButDisabledAndKept) {
  f.excitationFunctionPoints = 1;
  TMechanismCoulombFissionDlg& d = Open();
  EXPECT_EQ(d.modeRadios[1]->GetCheck(), BF_CHECKED);
  EXPECT_FALSE(d.modeRadios[1]->IsWindowEnabled());
  EXPECT_FALSE(d.exEdit->IsWindowEnabled());
  EXPECT_FALSE(d.csEdit->IsWindowEnabled());
  d.makeDefaultBox->Check();
  d.EvCommand(win::IDOK);
  EXPECT_EQ(d.Dialog()->result(), win::IDOK);
  EXPECT_EQ(f.excitationFunctionPoints, 1);
  // OK without a change of mode or values sends nothing, but the make-default bit is set all the
  // same.
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultCoulombFission));
}

TEST_F(CoulombFissionDlgTest, ManualValuesAreStoredNotifiedAndShownAgain) {
  TMechanismCoulombFissionDlg& d = Open();
  EXPECT_EQ(d.exEdit->GetText(), "20");
  EXPECT_EQ(d.csEdit->GetText(), "1000");
  // A click on the Qt button runs the same signal path as the user's, so no command has to be
  // sent.
  d.modeRadios[2]->Button()->click();
  EXPECT_TRUE(d.exEdit->IsWindowEnabled());
  EXPECT_TRUE(d.csEdit->IsWindowEnabled());
  d.exEdit->SetText("25");
  d.csEdit->SetText("800");
  d.EvCommand(win::IDOK);
  EXPECT_EQ(f.excitationFunctionPoints, 2);
  EXPECT_DOUBLE_EQ(f.manualExcitation, 25);
  EXPECT_DOUBLE_EQ(f.manualCrossSection, 800);
  // The order counts in this comparison: the mechanism message goes before the setup message.
  EXPECT_EQ(sent_, (std::vector<int>{kCmMechanismChanged, kCmSetupChanged}));
  // Opening again destroys the first dialog, so d is dead from here; the new one must find its
  // values in the settings.
  TMechanismCoulombFissionDlg& again = Open();
  EXPECT_EQ(again.exEdit->GetText(), "25");
  EXPECT_EQ(again.csEdit->GetText(), "800");
  EXPECT_TRUE(again.exEdit->IsWindowEnabled());
}

TEST_F(CoulombFissionDlgTest, ValuesTypedBeforeLeavingTheManualModeAreNotRead) {
  f.excitationFunctionPoints = 2;
  TMechanismCoulombFissionDlg& d = Open();
  d.exEdit->SetText("33");
  // An empty cell would show if it were read. The mode goes from 2 to 0 before OK, so both cells
  // are ignored, 20 and 1000 stay, and the two messages come from the change of mode alone.
  d.csEdit->SetText("");
  d.modeRadios[0]->Button()->click();
  EXPECT_FALSE(d.exEdit->IsWindowEnabled());
  d.EvCommand(win::IDOK);
  EXPECT_EQ(f.excitationFunctionPoints, 0);
  EXPECT_DOUBLE_EQ(f.manualExcitation, 20);
  EXPECT_DOUBLE_EQ(f.manualCrossSection, 1000);
  EXPECT_EQ(sent_.size(), 2u);
}

TEST_F(CoulombFissionDlgTest, EmptyExcitationCellInTheManualModeStoresZeroWithoutNotification) {
  f.excitationFunctionPoints = 2;
  TMechanismCoulombFissionDlg& d = Open();
  // Empty text reads as 0, which replaces the default 20. The mode stays manual, and no message is
  // sent for this value.
  d.exEdit->SetText("");
  d.EvCommand(win::IDOK);
  EXPECT_DOUBLE_EQ(f.manualExcitation, 0);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(CoulombFissionDlgTest, NormalizationChangesAtOnceAndStaysAfterCancel) {
  f.excitationFunctionPoints = 0;
  TMechanismCoulombFissionDlg& d = Open();
  EXPECT_EQ(d.normalizationRadios[1]->GetCheck(), BF_CHECKED);
  // The normalization is written by the click itself and Cancel leaves it, while the mode clicked
  // below waits for OK and is lost.
  d.normalizationRadios[0]->Button()->click();
  EXPECT_EQ(FissionPlotNormalization, 0);
  d.modeRadios[2]->Button()->click();
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(FissionPlotNormalization, 0);
  EXPECT_EQ(f.excitationFunctionPoints, 0);
  EXPECT_TRUE(sent_.empty());
}

}  // namespace
