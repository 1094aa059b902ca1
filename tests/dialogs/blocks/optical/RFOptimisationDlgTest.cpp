// The RF separator's optimisation dialog: default ranges at first use and by tuning mode, the
// rules of "Make Analysis", "Make default", the log file's name; and the RF separator dialog
// that opens it and hands the block to the main window's scan with itself hidden.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/KickerDlg.h"
#include "dialogs/blocks/optical/RFOptimisationDlg.h"
#include "documents/startup/FileNameTable.h"
#include "physics/Globals.h"
#include "platform/win/ScriptedFileChoice.h"
#include "separator/BlockKicker.h"
#include "separator/RFOptimisation.h"
#include "settings/MakeDefaultMask.h"
#include "settings/OptimisationSettings.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"
#include "tests/support/DialogTesting.h"

namespace {

class RFOptimisationDlgTest : public LineDialogTest {
 protected:
  void SetUp() override {
    LineDialogTest::SetUp();
    ResetOptimisationSettings();
    ResetRFOptimisationLastMode();
    ResetMakeDefaultMask();
    SettingFragment = Creglage(50, 82);
    kicker_ = static_cast<BLOCK_Kicker*>(Add(kBlockRFSeparator, "RF1"));
  }
  void TearDown() override {
    ResetOptimisationSettings();
    ResetRFOptimisationLastMode();
    ResetMakeDefaultMask();
    SetFileNameText(kSlotRfOptimizationLog, "");
    SetFileNameText(kSlotOptimizationLogFolder, "");
    LineDialogTest::TearDown();
  }
  static std::string Text(T_RFopt_Dlg& d, int id) { return ControlText(d, id); }
  static void Set(T_RFopt_Dlg& d, int id, const std::string& text) { d.ControlById<TEdit>(id)->SetText(text); }

  BLOCK_Kicker* kicker_ = nullptr;
};

TEST_F(RFOptimisationDlgTest, FirstUseRangesByTuningMode) {
  kicker_->TuningMode = 1;
  {
    T_RFopt_Dlg d(nullptr, *kicker_, 12.5);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(Text(d, IDC_RFO_PARAMETER_LABEL), "Slits center (mm)");
    EXPECT_EQ(Text(d, IDC_RFO_MIN1), "-12.5");
    EXPECT_EQ(Text(d, IDC_RFO_MAX1), "12.5");
    EXPECT_EQ(Text(d, IDC_RFO_MIN2), "2");
    EXPECT_EQ(Text(d, IDC_RFO_MAX2), "12.5");
    EXPECT_EQ(Text(d, IDC_RFO_POINTS1), "20");
    EXPECT_EQ(Text(d, IDC_RFO_POINTS2), "5");
    EXPECT_EQ(Text(d, IDC_RFO_PROTONS), "3");
    EXPECT_NE(Text(d, IDC_RFO_MODE).find("\"0 (-/+)\""), std::string::npos);
    d.EvCommand(win::IDCANCEL);
  }
  kicker_->TuningMode = 0;
  T_RFopt_Dlg d(nullptr, *kicker_, 12.5);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Text(d, IDC_RFO_PARAMETER_LABEL), "Phase shift (deg)");
  EXPECT_EQ(Text(d, IDC_RFO_MIN1), "0");
  EXPECT_EQ(Text(d, IDC_RFO_MAX1), "180");
}

TEST_F(RFOptimisationDlgTest, MakeAnalysisWritesTheRecordByItsRules) {
  kicker_->TuningMode = 0;
  T_RFopt_Dlg d(nullptr, *kicker_, 10.0);
  ASSERT_TRUE(d.Create());
  Set(d, IDC_RFO_MIN1, "90");
  Set(d, IDC_RFO_MAX1, "30");
  Set(d, IDC_RFO_POINTS1, "abc");
  Set(d, IDC_RFO_MIN2, "4");
  Set(d, IDC_RFO_MAX2, "4");
  Set(d, IDC_RFO_POINTS2, "3");
  Set(d, IDC_RFO_PROTONS, "2");
  Set(d, IDC_RFO_WI + 2, "0.5");
  Click(d.ControlById<TCheckBox>(IDC_RFO_PRIMARY_BEAM));
  Click(d.ControlById<TCheckBox>(IDC_RFO_MAKE_DEFAULT));
  d.EvCommand(win::IDOK);
  const TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  EXPECT_EQ(r.target.points, 1);
  EXPECT_EQ(r.target.minimum, 30.0);  // exchanged, then a single point at the minimum
  EXPECT_EQ(r.target.maximum, 30.0);
  EXPECT_EQ(r.wedge1.minimum, 4.0);
  EXPECT_EQ(r.wedge1.maximum, 5.0);
  EXPECT_EQ(r.wedge1.points, 3);
  EXPECT_EQ(r.dP, 2);
  EXPECT_EQ(r.coefficients[2], 0.5);
  EXPECT_EQ(r.primaryBeam, 0);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultTwoWedge));
  EXPECT_EQ(RFOptimisationLastMode, 0);
  // The same mode again: the ranges are those of the record, not the defaults.
  T_RFopt_Dlg again(nullptr, *kicker_, 10.0);
  ASSERT_TRUE(again.Create());
  EXPECT_EQ(Text(again, IDC_RFO_MIN1), "30");
  EXPECT_EQ(Text(again, IDC_RFO_POINTS1), "1");
}

TEST_F(RFOptimisationDlgTest, BrowseStoresANameInsideTheLogFolderWithoutTheFolder) {
  win::ScriptedFileChoice files;
  SetFileNameText(kSlotOptimizationLogFolder, "/tmp/results");
  SetFileNameText(kSlotRfOptimizationLog, "old.fit");
  T_RFopt_Dlg d(nullptr, *kicker_, 10.0);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Text(d, IDC_RFO_FILE), "old.fit");
  files.Answer("/tmp/results/scan.fit");
  d.EvCommand(IDC_RFO_BROWSE);
  EXPECT_EQ(FileNameText(kSlotRfOptimizationLog), "scan.fit");
  files.Answer("/elsewhere/scan.fit");
  d.EvCommand(IDC_RFO_BROWSE);
  EXPECT_EQ(FileNameText(kSlotRfOptimizationLog), "/elsewhere/scan.fit");
  EXPECT_EQ(Text(d, IDC_RFO_FILE), "scan.fit");
}

TEST_F(RFOptimisationDlgTest, SeparatorDialogHandsTheBlockToTheScanWhileHidden) {
  kicker_->TuningMode = 1;
  kicker_->TuneOnPosition = 3;  // "Maximum"
  kicker_->DeflectionSlit().SetInterval(-4.0, 6.0, false, 0);
  TKickerDlg d(nullptr, *kicker_);
  bool sawBlock = false, hidden = false;
  int positionDuringScan = -1;
  MainWindowCommandSink previous = SetMainWindowCommandSink([&](int id, CommandDelivery) {
    if (id != kCmRFseparatorOptimization) return;
    sawBlock = RFOptimisationBlock().Find() == kicker_ && RFOptimisationRunning();
    hidden = !d.Dialog()->isVisible();
    positionDuringScan = kicker_->TuneOnPosition;
    kicker_->DeflectionSlit().SetInterval(-1.0, 1.0, false, 0);  // the scan moves the slit
  });
  int positionAfter = -1;
  double leftAfter = 0, rightAfter = 0;
  bool shownAgain = false;
  int result = RunModal(d, [&] {
    CloseNextModal(true);  // "Make Analysis"
    d.EvCommand(IDC_RFS_OPTIMISE);
    QTimer::singleShot(0, [&] {
      shownAgain = d.Dialog()->isVisible();
      positionAfter = kicker_->TuneOnPosition;
      leftAfter = kicker_->DeflectionSlit().GetLeft();
      rightAfter = kicker_->DeflectionSlit().GetRight();
      d.Dialog()->reject();
    });
  });
  SetMainWindowCommandSink(previous);
  EXPECT_EQ(result, win::IDCANCEL);
  EXPECT_TRUE(sawBlock);
  EXPECT_TRUE(hidden);
  EXPECT_EQ(positionDuringScan, 5);  // "manually (-/+)" during the scan
  EXPECT_TRUE(shownAgain);
  EXPECT_EQ(positionAfter, 3);  // "Maximum" again
  EXPECT_FALSE(RFOptimisationRunning());
  EXPECT_DOUBLE_EQ(leftAfter, -4.0);  // the slit as it was before the scan
  EXPECT_DOUBLE_EQ(rightAfter, 6.0);
}

}  // namespace
