// The charge states of a nucleus along the line: its rows, the charge typed for one element or
// for it and those behind it, OK and Cancel and their notifications.

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/line/SetupQDlg.h"
#include "separator/Sections.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

class SetupQDlgTest : public LineDialogTest {
 protected:
  static void Select(TSetupQDlg& d, int row) {
    d.List().SetSel(row, true);
    SendCommand(&d, CM_SELECTION_CHANGED);
  }
  // Target, stripper, D1 (row 2), a drift, D2 (row 4), D3 (row 5), in three sections.
  void BuildLine() {
    MechanismOptions.chargeStateOption = 1;
    Add(kBlockDipole, "D1");
    Add(kBlockDrift, "drift");
    Add(kBlockDipole, "D2");
    Add(kBlockDipole, "D3");
    NumberSections();
  }
  static std::vector<int> Charges(const Creglage& nucleus) {
    std::vector<int> charges;
    for (int s = 0; s < nucleus.GetChargeStateCount(); ++s) charges.push_back(nucleus.GetStageCharge(s));
    return charges;
  }
  static void Paste(TEdit* edit, const std::string& text) { edit->SetText(text); }
  static TEdit* Charge(const TSetupQDlg& d) { return d.ControlById<TEdit>(IDC_CHARGE_VALUE); }
};

TEST_F(SetupQDlgTest, TargetAndStripperAloneShowNoCharges) {
  Creglage nucleus(20, 28);
  TSetupQDlg d(nullptr, nucleus);
  ASSERT_TRUE(d.Create());
  d.Dialog()->show();
  ASSERT_EQ(d.List().GetItemCount(), 2);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(d.List().GetItemText(row, 2), " ");
    EXPECT_EQ(d.List().GetItemText(row, 3), " ");
  }
  EXPECT_EQ(d.SelectedRow(), 0);
  EXPECT_EQ(d.List().GetNextItem(-1), 0);
  for (int id : {IDC_CHARGE_VALUE, IDC_CHARGE_LABEL, IDC_CHARGE_FOLLOWING})
    EXPECT_FALSE(d.GetControl(id)->IsWindowVisible()) << id;
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_CHARGE_NAME)->IsReadOnly());
}

TEST_F(SetupQDlgTest, ChargesOfCalciumSetForOneElementOrFromItOn) {
  BuildLine();
  Creglage calcium(20, 28);
  TSetupQDlg d(nullptr, calcium);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.SelectedRow(), 2);  // the first element with a field of its own
  EXPECT_EQ(d.ControlById<TStatic>(IDC_CHARGE_ION)->GetText().rfind("Selected ion : 48Ca", 0), 0u);
  EXPECT_EQ(Charge(d)->GetText(), "20");
  Select(d, 4);  // D2
  Paste(Charge(d), "21");
  EXPECT_EQ(Charges(d.WorkingCopy()), (std::vector<int>{20, 20, 20}));
  EXPECT_EQ(Charge(d)->GetText(), "21");  // the edit keeps what the user typed
  EXPECT_EQ(d.List().GetItemText(4, 3), "20");
  Paste(Charge(d), "18");
  EXPECT_EQ(Charges(d.WorkingCopy()), (std::vector<int>{20, 18, 20}));
  EXPECT_EQ(d.List().GetItemText(4, 2), "2");
  EXPECT_EQ(d.List().GetItemText(4, 3), "18");
  EXPECT_EQ(d.List().GetItemText(5, 3), "20");
  d.EvCommand(IDC_CHARGE_FOLLOWING);
  EXPECT_EQ(Charges(d.WorkingCopy()), (std::vector<int>{20, 18, 18}));
  EXPECT_EQ(Charges(calcium), (std::vector<int>{20, 20, 20}));  // until OK
  d.CmOk();
  EXPECT_EQ(Charges(calcium), (std::vector<int>{20, 18, 18}));
  EXPECT_EQ(Commands(), std::vector<int>{kCmRefreshAll});
}

// OK that changed no charge (and no block) tells the main window nothing: the results stay.
TEST_F(SetupQDlgTest, OkWithoutAChangeTellsNothing) {
  BuildLine();
  Creglage calcium(20, 28);
  TSetupQDlg d(nullptr, calcium);
  const int result = RunModal(d, [&] {
    Type(Charge(d), "20");
    d.CmOk();
  });
  EXPECT_EQ(result, win::IDOK);
  EXPECT_EQ(Charges(calcium), (std::vector<int>{20, 20, 20}));
  EXPECT_EQ(Commands(), std::vector<int>{});
}

// Cancel drops the copy. It tells the main window only of a line changed meanwhile (by a block's
// dialog opened from here), and not while the statistics are open: a look leaves the results.
TEST_F(SetupQDlgTest, CancelLeavesTheNucleusAndTellsOnlyOfAChangedLine) {
  BuildLine();
  for (const bool lineChanged : {false, true}) {
    for (const bool statisticsOpen : {false, true}) {
      commands_.Clear();
      StatisticsDialogOpen = statisticsOpen;
      Creglage calcium(20, 28);
      TSetupQDlg d(nullptr, calcium);
      const int result = RunModal(d, [&] {
        Type(Charge(d), "17");
        if (lineChanged) BlockLine.last->SetLength(BlockLine.last->GetLength(true) + 1.0, true);
        d.CmCancel();
      });
      EXPECT_EQ(result, win::IDCANCEL);
      EXPECT_EQ(Charges(calcium), (std::vector<int>{20, 20, 20}));
      const bool told = lineChanged && !statisticsOpen;
      EXPECT_EQ(Commands(), told ? std::vector<int>{kCmRefreshAll} : std::vector<int>{})
          << lineChanged << statisticsOpen;
    }
  }
  StatisticsDialogOpen = false;
}

TEST_F(SetupQDlgTest, WithTheChargeStatesOffTheChargeIsReadOnly) {
  BuildLine();
  MechanismOptions.chargeStateOption = 0;
  Creglage calcium(20, 28);
  TSetupQDlg d(nullptr, calcium);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(Charge(d)->IsReadOnly());
}

TEST_F(SetupQDlgTest, ADoubleClickOpensTheBlocksDialogWhereThereIsOne) {
  BuildLine();
  Add(kBlockFaradayCup, "FC");
  std::vector<std::string> opened;
  for (int type : {kBlockDipole, kBlockFaradayCup})
    RegisterBlockDialog(type, [&](const BlockDialogRequest& r) {
      opened.push_back(r.block->GetName());
      return win::IDOK;
    });
  Creglage calcium(20, 28);
  TSetupQDlg d(nullptr, calcium);
  ASSERT_TRUE(d.Create());
  d.EvCommand(CM_EDIT_BLOCK);  // D1
  Select(d, 6);                // the Faraday cup: none here
  d.EvCommand(CM_EDIT_BLOCK);
  Select(d, 0);
  d.EvCommand(CM_EDIT_BLOCK);
  EXPECT_EQ(opened, std::vector<std::string>{"D1"});
  EXPECT_EQ(Commands(), std::vector<int>{kCmTargetDialog});
}

}  // namespace
