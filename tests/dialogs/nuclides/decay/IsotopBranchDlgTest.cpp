// The branching-ratio dialog: the two cells of a two-branch code, the edit that fills the other
// cell, "Save" into the branching file (a failed write told, "Save" left enabled), a
// one-branch code read-only, and the element listing.

#include "dialogs/nuclides/decay/IsotopBranchDlg.h"

#include "tests/dialogs/nuclides/decay/IsotopeDialogFixture.h"

namespace {

using IsotopBranchDialog = IsotopeDialogTest;

bool Enabled(const TDialog& d, int id) { return d.GetControl(id)->IsWindowEnabled(); }

TEST_F(IsotopBranchDialog, TwoBranchesEditedAndSaved) {
  SetIsoTableCode(Celement(84, 128), 6);
  BranchingRatioTable.Store(212, 84, 0.98, -777);
  auto d = Open<TIsotopBranchDlg>(84, 128);
  EXPECT_EQ(Text(*d, IDC_BRANCH_FIRST), "98");
  EXPECT_EQ(Text(*d, IDC_BRANCH_SECOND), "2");
  EXPECT_FALSE(Enabled(*d, IDC_BRANCH_SAVE));
  Type(d->ControlById<TEdit>(IDC_BRANCH_FIRST), "97.5");
  EXPECT_EQ(Text(*d, IDC_BRANCH_SECOND), "2.5");
  EXPECT_TRUE(Enabled(*d, IDC_BRANCH_SAVE));
  Click(d->GetControl(IDC_BRANCH_SAVE));
  double error = 0;
  EXPECT_NEAR(BranchingRatioTable.Get(212, 84, error), 0.975, 1e-6);  // the table keeps floats
  EXPECT_FALSE(Enabled(*d, IDC_BRANCH_SAVE));
  EXPECT_NE(TemporaryFolder::ReadFile(BranchingRatioFilePath()).find("84128"), std::string::npos);
}

TEST_F(IsotopBranchDialog, FailedSaveIsToldAndSaveStaysEnabled) {
  SetIsoTableCode(Celement(84, 128), 6);
  auto d = Open<TIsotopBranchDlg>(84, 128);
  EXPECT_EQ(Text(*d, IDC_BRANCH_FIRST), "50");  // no value: 50 and 50
  Type(d->ControlById<TEdit>(IDC_BRANCH_SECOND), "30");
  EXPECT_EQ(Text(*d, IDC_BRANCH_FIRST), "70");
  BreakBinFolder();
  Click(d->GetControl(IDC_BRANCH_SAVE));
  EXPECT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(Enabled(*d, IDC_BRANCH_SAVE));
}

TEST_F(IsotopBranchDialog, OneBranchIsReadOnlyAndOutOfRangeValuesAreLimited) {
  auto alpha = Open<TIsotopBranchDlg>(84, 128);  // code 5
  EXPECT_EQ(Text(*alpha, IDC_BRANCH_FIRST), "100");
  EXPECT_TRUE(alpha->ControlById<TEdit>(IDC_BRANCH_FIRST)->IsReadOnly());
  EXPECT_FALSE(Shown(*alpha, IDC_BRANCH_SECOND));
  EXPECT_FALSE(Enabled(*alpha, IDC_BRANCH_SAVE));
  SetIsoTableCode(Celement(84, 128), 6);
  BranchingRatioTable.Store(212, 84, 1.3, -777);
  auto both = Open<TIsotopBranchDlg>(84, 128);
  EXPECT_EQ(Text(*both, IDC_BRANCH_FIRST), "100");
  EXPECT_EQ(Text(*both, IDC_BRANCH_SECOND), "0");
}

}  // namespace
