// The fission properties and fission cross-section suppression dialogs driven headless: the
// shell cells parsed as typed and put back by Cancel, the checks of OK and the notifications,
// and the potential plot, a window of the dialog.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>

#include "dialogs/models/FissionCSSuppressionDlg.h"
#include "dialogs/models/FissionPropertiesDlg.h"
#include "numerics/ScopedValue.h"
#include "platform/owl/Gauge.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/window/PlotWindow.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "tests/support/WindowSightings.h"

namespace {

// Drives the two fission settings dialogs and checks when an edit reaches the global options, what
// Cancel takes back and what OK refuses. The fixture swaps in default fission settings for the
// length of a test, records message boxes and collects the ids sent to the opener. Options needed
// at opening are set before Open(). The shell cells write to the settings as they change, whereas
// f, the TXE method and the odd-even box are read by OK, so the tests look at the settings both
// before and after the dialog closes.
class FissionPropertiesDlgTest : public testing::Test {
 protected:
  void SetUp() override { ResetMakeDefaultMask(); }
  void TearDown() override { ResetMakeDefaultMask(); }

  TFissionPropertiesDlg& Open() {
    dialog_ = std::make_unique<TFissionPropertiesDlg>(nullptr,
                                                      SettingsNotifier([this](int id) { sent_.push_back(id); }));
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  // QDialog's result is 0 until the dialog is closed with another code, so 0 here means still
  // open.
  int Result() const { return dialog_->Dialog()->result(); }

  // A reference to the live settings, so a test sees each change the dialog makes without fetching
  // them again.
  FissionSettings& f = MechanismOptions.fission;
  // Puts the former settings back when destroyed. Being declared before dialog_, it does so only
  // after the dialog is gone.
  ScopedValue<FissionSettings> keep_{MechanismOptions.fission, FissionSettings{}};
  win::ScriptedMessageBox messages_;
  std::vector<int> sent_;
  std::unique_ptr<TFissionPropertiesDlg> dialog_;
};

TEST_F(FissionPropertiesDlgTest, OpensWithTheStoredValues) {
  // Set before opening: with method 0 the f cell starts disabled, and the click on the other radio
  // below enables it at once.
  f.txeMethod = 0;
  TFissionPropertiesDlg& d = Open();
  EXPECT_EQ(d.shellEdits[0][0]->GetText(), "83");
  EXPECT_EQ(d.shellEdits[0][1]->GetText(), "-2.65");
  EXPECT_EQ(d.shellEdits[1][2]->GetText(), "0.15");
  EXPECT_EQ(d.fEdit->GetText(), "0.0035");
  EXPECT_FALSE(d.fEdit->IsWindowEnabled());
  EXPECT_FALSE(d.shapeRadios[1]->IsWindowEnabled());
  EXPECT_EQ(d.cutRadios[2]->GetCheck(), BF_CHECKED);
  d.txeRadios[1]->Button()->click();
  EXPECT_TRUE(d.fEdit->IsWindowEnabled());
}

TEST_F(FissionPropertiesDlgTest, PresetReachesTheSettingsAtOnceAndCancelPutsTheShellsBack) {
  // A copy and not a reference, since the preset overwrites f.shells while the dialog is still
  // open.
  const auto before = f.shells;
  TFissionPropertiesDlg& d = Open();
  d.EvCommand(IDC_FISPROP_PRESET_ORIGINAL);
  EXPECT_EQ(f.shells[0].N, 82);
  EXPECT_DOUBLE_EQ(f.shells[1].dU, -5.5);
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(Result(), win::IDCANCEL);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(f.shells[k].N, before[k].N);
    EXPECT_DOUBLE_EQ(f.shells[k].dU, before[k].dU);
    EXPECT_DOUBLE_EQ(f.shells[k].C, before[k].C);
  }
}

TEST_F(FissionPropertiesDlgTest, PresetThenOkStoresWithoutNotification) {
  TFissionPropertiesDlg& d = Open();
  d.EvCommand(IDC_FISPROP_PRESET_ORIGINAL);
  d.makeDefaultBox->Check();
  d.EvCommand(win::IDOK);
  EXPECT_EQ(Result(), win::IDOK);
  EXPECT_TRUE(messages_.Messages().empty());
  // Nothing is sent although the shells differ from those at opening: they were already in the
  // settings before OK ran, and no other value was changed. The tests below, which change values
  // OK itself reads, expect both ids.
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(f.shells[0].N, 82);
  EXPECT_DOUBLE_EQ(f.shells[0].dU, -2.5);
  EXPECT_DOUBLE_EQ(f.shells[0].C, 1.4);
  EXPECT_EQ(f.shells[1].N, 90);
  EXPECT_DOUBLE_EQ(f.shells[1].C, 0.16);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultFission));
}

TEST_F(FissionPropertiesDlgTest, ShellErrorKeepsTheDialogOpenEvenWithAGoodF) {
  TFissionPropertiesDlg& d = Open();
  d.txeRadios[1]->Button()->click();
  // Both cells are now wrong: f is above its limit of 0.2, and dU = 0 is outside -50 < dU < 0.
  // Still only one message comes, because the shell check ends OK before f is looked at.
  d.fEdit->SetText("0.21");
  d.shellEdits[0][1]->SetText("0");
  EXPECT_TRUE(d.HasShellError());
  EXPECT_DOUBLE_EQ(f.shells[0].dU, -2.65);  // the last valid value stays
  d.EvCommand(win::IDOK);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "1<N<500\n-50<dU<0\n0<C<30");
  EXPECT_EQ(messages_.Messages()[0].caption, "Check \"shell\" cells!");
  EXPECT_EQ(f.txeMethod, 0);  // nothing else read
  // 0.2 is allowed, as the upper limit of f is inclusive, so the second refusal is due to the
  // shell cell alone.
  d.fEdit->SetText("0.2");
  d.EvCommand(win::IDOK);
  EXPECT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(Result(), 0);  // still open
  d.shellEdits[0][1]->SetText("-3");
  d.EvCommand(win::IDOK);
  EXPECT_EQ(Result(), win::IDOK);
  EXPECT_DOUBLE_EQ(f.fractionF, 0.2);
  EXPECT_EQ(f.txeMethod, 1);
  EXPECT_EQ(sent_, (std::vector<int>{kCmMechanismChanged, kCmSetupChanged}));
}

TEST_F(FissionPropertiesDlgTest, DisabledFCellIsStillCheckedButTheRestIsApplied) {
  TFissionPropertiesDlg& d = Open();
  // SetText reaches the cell although it is disabled under method 0, and OK checks it all the
  // same: 0 fails 0 < f.
  d.fEdit->SetText("0");
  d.oddEvenBox->Uncheck();
  d.EvCommand(win::IDOK);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "Check \"f\"-cell!");
  EXPECT_EQ(messages_.Messages()[0].text, "parameter should be\n0 < \"f\" <= 0.2");
  EXPECT_EQ(Result(), 0);
  EXPECT_DOUBLE_EQ(f.fractionF, 0.0035);
  // The refusal of f does not hold back the rest: the odd-even choice is stored and the opener
  // notified while the dialog stays open.
  EXPECT_EQ(f.oddEvenCorrections, 0);
  EXPECT_EQ(sent_, (std::vector<int>{kCmMechanismChanged, kCmSetupChanged}));
}

// The potential at the barrier opens in a window of the dialog, titled with the fissioning
// nucleus before the potential is computed: the title is there when the gauge comes.
TEST_F(FissionPropertiesDlgTest, PotentialPlotIsTheDialogsWindowTitledBeforeItsGaugeRuns) {
  TFissionPropertiesDlg& d = Open();
  d.Dialog()->show();
  // Has to exist before the command, as it notes the window titles at the moment windows are
  // shown.
  const TitlesWhenShown seen;
  d.EvCommand(IDC_FISPROP_POTENTIAL_PLOT);
  const TGraph* plot = NewestChildWindowOf<TGraph>(d);
  ASSERT_NE(plot, nullptr) << "a window of the dialog";
  // rfind with start 0 can only match at the beginning, so this tests the prefix and leaves the
  // nucleus after it open.
  EXPECT_EQ(plot->GetCaption().rfind("Potential energy at fission barrier for ", 0), 0u) << plot->GetCaption();
  // The title noted when the gauge appeared equals the final caption, so it was set before the
  // computation and not changed afterwards.
  EXPECT_EQ(seen.Of(plot->gauge).toStdString(), plot->GetCaption());
  EXPECT_FALSE(plot->busy);
  EXPECT_EQ(plot->panes.size(), 1u);
}

TEST(FissionCSSuppressionDlg, RefusesValuesOutsideZeroToOneAndMarksTheSection) {
  // A plain TEST has no fixture, so the settings, the mask and the message box are guarded here by
  // hand.
  ScopedValue<FissionSettings> keep{MechanismOptions.fission, FissionSettings{}};
  ResetMakeDefaultMask();
  win::ScriptedMessageBox messages;
  TFissionCS_SuppressionDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.valueEdits[0]->GetText(), "1e-9");
  EXPECT_EQ(d.valueEdits[1]->GetText(), "1e-6");
  d.makeDefaultBox->Check();
  // Both ends of the range are excluded. Each refused OK raises one message, which makes the two
  // counted below.
  for (const char* refused : {"1", "0"}) {
    d.valueEdits[1]->SetText(refused);
    d.EvCommand(win::IDOK);
  }
  ASSERT_EQ(messages.Messages().size(), 2u);
  EXPECT_EQ(messages.Messages()[1].text, "Value range:  0<x<1");
  EXPECT_EQ(messages.Messages()[1].caption, "Check cells!");
  // The box is checked, but the bit may be set only by an OK that passes.
  EXPECT_FALSE(IsMakeDefaultBitSet(kMakeDefaultFissionSuppression));
  // Values close to either end are accepted, and 1e-15 must come through the cell without being
  // rounded to 0.
  d.valueEdits[0]->SetText("0.999");
  d.valueEdits[1]->SetText("1e-15");
  d.EvCommand(win::IDOK);
  EXPECT_EQ(d.Dialog()->result(), win::IDOK);
  EXPECT_DOUBLE_EQ(MechanismOptions.fission.suppression, 0.999);
  EXPECT_DOUBLE_EQ(MechanismOptions.fission.suppressionTke, 1e-15);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultFissionSuppression));
  ResetMakeDefaultMask();
}

}  // namespace
