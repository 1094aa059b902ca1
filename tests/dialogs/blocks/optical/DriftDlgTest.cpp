// The drift dialog: the buttons of each mode, the question on OK after a mode change, Cancel
// putting the mode back, and the shown quantity.
#include <gtest/gtest.h>

#include "dialogs/blocks/optical/DriftDlg.h"
#include "dialogs/blocks/optical/OpticalBlockDialogs.h"
#include "separator/BlockDrift.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

// Drives the drift dialog without a user: SetUp adds one block of length 0.5 in multipole mode,
// and the tests tick radios, send command ids and read the block back. Choosing a mode writes to
// the block at once and raises the changed flag. Going through a mode's settings button lowers it
// again, and OK asks its question while it is up. Cancel therefore has to undo a mode that is
// already stored.
class DriftDlgTest : public LineDialogTest {
 protected:
  void SetUp() override {
    LineDialogTest::SetUp();
    drift_ = static_cast<BLOCK_Drift*>(Add(kBlockDrift, "Q1"));
    drift_->SetLength(0.5, false);
    drift_->SetMode(kDriftMagneticMultipole);
    // Registered before a test opens the dialog, so the matrix button reaches this counter instead
    // of a real window that would wait for input.
    RegisterSharedBlockDialog(SharedBlockDialog::kBlockOpticalMatrix, [this](const BlockDialogRequest&) {
      ++matrixDialogs_;
      return win::IDOK;
    });
  }
  // Takes modes 0 to 3. The loop leaves exactly one radio ticked; the command is then sent
  // explicitly so that the dialog's handler runs.
  static void ChooseMode(TDriftDlg& d, int mode) {
    for (int i = 0; i < 4; ++i)
      d.ControlById<TRadioButton>(IDC_DRIFT_MODE0 + i)->SetChecked(i == mode);
    d.EvCommand(IDC_DRIFT_MODE0 + mode);
  }
  static bool Enabled(TDriftDlg& d, int id) { return d.ControlById<TControl>(id)->IsWindowEnabled(); }

  BLOCK_Drift* drift_ = nullptr;
  int matrixDialogs_ = 0;
};

TEST_F(DriftDlgTest, EachModeEnablesItsButton) {
  TDriftDlg d(nullptr, *drift_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.ControlById<TStatic>(IDC_DRIFT_LENGTH)->GetText(), "0.5");
  EXPECT_FALSE(Enabled(d, IDC_DRIFT_MODE_BUTTON1));
  // The buttons are counted from IDC_DRIFT_MODE_BUTTON1: multipole mode enables offset 1 and
  // leaves offsets 0 and 2 disabled.
  EXPECT_TRUE(Enabled(d, IDC_DRIFT_MODE_BUTTON1 + 1));
  EXPECT_FALSE(Enabled(d, IDC_DRIFT_MODE_BUTTON1 + 2));
  EXPECT_FALSE(d.ControlById<TControl>(IDC_DRIFT_HELP)->IsWindowVisible());
  ChooseMode(d, kDriftStandard);
  EXPECT_EQ(drift_->GetMode(), kDriftStandard);
  EXPECT_TRUE(Enabled(d, IDC_DRIFT_MODE_BUTTON1));
  EXPECT_FALSE(Enabled(d, IDC_DRIFT_MODE_BUTTON1 + 1));
  EXPECT_TRUE(d.ModeChangedFlag());
  d.EvCommand(IDC_DRIFT_MODE_BUTTON1);  // calculates and shows the matrix
  EXPECT_EQ(matrixDialogs_, 1);
  EXPECT_FALSE(d.ModeChangedFlag());
}

TEST_F(DriftDlgTest, OkAfterAModeChangeAsks) {
  TDriftDlg d(nullptr, *drift_);
  bool stayedOpen = false;
  // Run modally because the result of OK is checked too. The first OK, answered No, leaves the
  // dialog visible; the second, answered Yes, ends it with IDOK. Two OKs give the two messages
  // counted below.
  const int result = RunModal(d, [&] {
    ChooseMode(d, kDriftBeamLine);
    messages_.Answer(win::IDNO);
    d.EvCommand(win::IDOK);
    stayedOpen = d.IsWindowVisible();
    messages_.Answer(win::IDYES);
    d.EvCommand(win::IDOK);
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(result, win::IDOK);
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Messages()[0].caption, "Quit the dialog?");
  EXPECT_EQ(drift_->GetMode(), kDriftBeamLine);
}

TEST_F(DriftDlgTest, SettingsSubDialogClearsTheQuestion) {
  TDriftDlg d(nullptr, *drift_);
  ASSERT_TRUE(d.Create());
  ChooseMode(d, kDriftStandard);
  ChooseMode(d, kDriftMagneticMultipole);
  // Arranged before the command, since the sub-dialog opens inside EvCommand.
  CloseNextModal(false);
  d.EvCommand(IDC_DRIFT_MODE_BUTTON1 + 1);
  EXPECT_FALSE(d.ModeChangedFlag());
  d.EvCommand(win::IDOK);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(DriftDlgTest, CancelPutsTheModeBackAndRecomputes) {
  TDriftDlg d(nullptr, *drift_);
  ASSERT_TRUE(d.Create());
  ChooseMode(d, kDriftStandard);
  // In a first-order drift the position grows by length times angle, so element [0][1] is the
  // length.
  EXPECT_DOUBLE_EQ(drift_->OwnMatrix()[0][1], 0.5);  // a drift of 0.5 m
  drift_->SetMagneticField(5.0);
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(drift_->GetMode(), kDriftMagneticMultipole);
  EXPECT_EQ(drift_->GetSEMethod(), 1);
}

TEST_F(DriftDlgTest, TheCurrentCanNeverBeChosenButIsKept) {
  drift_->SetShowLength(3);
  TDriftDlg d(nullptr, *drift_);
  ASSERT_TRUE(d.Create());
  // The radio at offset 3 is disabled yet ticked, because it has to show the value stored in the
  // block; OK then writes the same 3 back.
  auto* current = d.ControlById<TRadioButton>(IDC_DRIFT_SHOWN0 + 3);
  EXPECT_FALSE(current->IsWindowEnabled());
  EXPECT_EQ(current->GetCheck(), BF_CHECKED);
  d.EvCommand(win::IDOK);
  EXPECT_EQ(drift_->GetShowLength(), 3);
  TDriftDlg again(nullptr, *drift_);
  ASSERT_TRUE(again.Create());
  // No command follows these two ticks, so OK has to store 1 from the state of the radios alone.
  again.ControlById<TRadioButton>(IDC_DRIFT_SHOWN0 + 3)->SetCheck(BF_UNCHECKED);
  again.ControlById<TRadioButton>(IDC_DRIFT_SHOWN0 + 1)->SetCheck(BF_CHECKED);
  again.EvCommand(win::IDOK);
  EXPECT_EQ(drift_->GetShowLength(), 1);
}

// A mode other code set beyond the dialog's radio buttons ticks none of them; Cancel keeps it.
TEST_F(DriftDlgTest, AModeBeyondTheRadioButtonsTicksNone) {
  // The radios cover 0 to 3, so 4 and 8 lie above the range and -1 below it; used as offsets they
  // would name controls outside the group.
  for (const int mode : {4, 8, -1}) {
    drift_->SetMode(mode);
    TDriftDlg d(nullptr, *drift_);
    ASSERT_TRUE(d.Create()) << mode;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(d.ControlById<TRadioButton>(IDC_DRIFT_MODE0 + i)->IsChecked()) << mode;
    // The group for the shown quantity is filled independently of the mode and still has its tick.
    EXPECT_TRUE(d.ControlById<TRadioButton>(IDC_DRIFT_SHOWN0 + drift_->GetShowLength())->IsChecked());
    d.EvCommand(win::IDCANCEL);
    EXPECT_EQ(drift_->GetMode(), mode);
  }
}

TEST_F(DriftDlgTest, OpenedByTheBlockOpenerAndTheMultipoleButton) {
  RegisterOpticalBlockDialogs();
  for (int type : {kBlockDrift, kBlockRotate, kBlockShift, kBlockSolenoid}) EXPECT_TRUE(IsBlockDialogRegistered(type)) << type;
  drift_->SetMode(kDriftStandard);
  // In standard mode the multipole request ends with IDCANCEL. No modal handler is set up for this
  // call, so it has to return by itself.
  EXPECT_EQ(OpenSharedBlockDialog(SharedBlockDialog::kMultipoles, BlockRequest(nullptr, drift_)), win::IDCANCEL);
  drift_->SetMode(kDriftElectricQuadrupole);
  std::string caption;
  // The handler reads the title and rejects the dialog, which lets the modal call below return.
  // The title ends with the block name given in SetUp.
  OnNextModal([&caption](QDialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    dialog.reject();
  });
  OpenSharedBlockDialog(SharedBlockDialog::kMultipoles, BlockRequest(nullptr, drift_));
  EXPECT_EQ(caption, "E-quadrupole: Q1");
}

}  // namespace
