// The general block settings: quadrupole numbers and their validator, the end distance, the
// automatic name and Cancel, the field share k, what OK stores and posts.
#include <gtest/gtest.h>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/BlockOptionDlg.h"
#include "dialogs/blocks/optical/OpticalBlockDialogs.h"
#include "physics/FormatText.h"
#include "separator/BlockOptic.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

class BlockOptionDlgTest : public LineDialogTest {
 protected:
  static BLOCK_Optic* Dipole(double length = 2.0) {
    BLOCK_Optic* dipole = AddOptic(kBlockDipole, "D1");
    dipole->SetSEMethod(0);
    dipole->SetLength(length, true);
    dipole->SetQuadrupolesDrawn(2, 3);
    return dipole;
  }
};

TEST_F(BlockOptionDlgTest, LengthZeroResetsBothQuadrupoleNumbers) {
  BLOCK_Optic* dipole = Dipole();
  TBlockOptionDlg d(nullptr, *dipole);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.Edit(IDC_OPTION_QUADS_BEFORE)->GetText(), "2");
  EXPECT_EQ(d.Edit(IDC_OPTION_LENGTH)->GetText(), "2.0000");
  Type(d.Edit(IDC_OPTION_LENGTH), "0");
  EXPECT_EQ(d.Edit(IDC_OPTION_QUADS_BEFORE)->GetText(), "0");
  EXPECT_EQ(d.Edit(IDC_OPTION_QUADS_AFTER)->GetText(), "0");
  EXPECT_EQ(d.ControlById<TStatic>(IDC_OPTION_END_DISTANCE)->GetText(),
            FormatText("%.3f", dipole->GetEntrancePosition()));
  d.EvCommand(win::IDOK);
  EXPECT_EQ(dipole->GetBeforeQuad(), 0);
  EXPECT_EQ(dipole->GetAfterQuad(), 0);
  EXPECT_EQ(dipole->GetLength(true), 0.0);
  EXPECT_EQ(Commands(), (std::vector<int>{kCmMechanismChanged, kCmSetupChanged}));
}

TEST_F(BlockOptionDlgTest, RefusedQuadrupoleNumberKeepsTheDialogOpenAndWritesNothing) {
  BLOCK_Optic* dipole = Dipole();
  TBlockOptionDlg d(nullptr, *dipole);
  ASSERT_TRUE(d.Create());
  Type(d.Edit(IDC_OPTION_LENGTH), "3");
  d.Edit(IDC_OPTION_QUADS_BEFORE)->SetText("4");
  d.Edit(IDC_OPTION_QUADS_AFTER)->SetText("21");  // typing it is refused key by key
  d.EvCommand(win::IDOK);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(dipole->GetBeforeQuad(), 2);
  EXPECT_EQ(dipole->GetAfterQuad(), 3);
  EXPECT_EQ(dipole->GetLength(true), 2.0);
  EXPECT_TRUE(Commands().empty());
  Type(d.Edit(IDC_OPTION_QUADS_AFTER), "20");
  d.EvCommand(win::IDOK);
  EXPECT_EQ(dipole->GetBeforeQuad(), 4);
  EXPECT_EQ(dipole->GetAfterQuad(), 20);
  EXPECT_EQ(dipole->GetLength(true), 3.0);
}

TEST_F(BlockOptionDlgTest, WienFilterShareIsLimited) {
  struct Case {
    const char* typed;
    double stored;
  };
  for (const Case& c : {Case{"0.05", 0.1}, Case{"1.7", 1.0}, Case{"0.5", 0.5}}) {
    BLOCK_Optic* wien = AddOptic(kBlockWien, "W1");
    wien->SetSEMethod(0);
    TBlockOptionDlg d(nullptr, *wien);
    ASSERT_TRUE(d.Create());
    EXPECT_TRUE(d.Edit(IDC_OPTION_COEFFICIENT)->IsWindowVisible());
    Type(d.Edit(IDC_OPTION_COEFFICIENT), c.typed);
    d.EvCommand(win::IDOK);
    EXPECT_EQ(wien->GetLengthJustFilter(), c.stored) << c.typed;
  }
}

TEST_F(BlockOptionDlgTest, AutomaticNameThenCancelGivesTheUserNameBack) {
  BLOCK_Optic* dipole = Dipole();
  dipole->SetName("Bender", true);
  TBlockOptionDlg d(nullptr, *dipole);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.Box(IDC_OPTION_AUTO_NAME)->GetCheck(), BF_UNCHECKED);
  Click(d.Box(IDC_OPTION_AUTO_NAME));
  EXPECT_NE(dipole->GetName(), "Bender");
  EXPECT_FALSE(dipole->HasUserName());
  EXPECT_TRUE(d.Edit(IDC_OPTION_NAME)->IsReadOnly());
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(dipole->GetName(), "Bender");
  EXPECT_TRUE(dipole->HasUserName());
  EXPECT_EQ(Commands(), std::vector<int>{kCmSetupViewChanged}) << "only the views show the name again";
}

TEST_F(BlockOptionDlgTest, MaterialAndWedgeShowNoLengthNorQuadrupolesAndTheirOkRefusesNothing) {
  for (int type : {kBlockMaterial, kBlockWedge}) {
    BLOCK* block = Add(type, "M1");
    TBlockOptionDlg d(nullptr, *block);
    ASSERT_TRUE(d.Create());
    EXPECT_FALSE(d.Edit(IDC_OPTION_LENGTH)->IsWindowEnabled());
    EXPECT_EQ(CellDouble(d.Edit(IDC_OPTION_LENGTH)->GetText()), 0.0);
    EXPECT_FALSE(d.Edit(IDC_OPTION_QUADS_BEFORE)->IsWindowEnabled());
    EXPECT_FALSE(d.Edit(IDC_OPTION_QUADS_AFTER)->IsWindowEnabled());
    EXPECT_FALSE(d.Edit(IDC_OPTION_COEFFICIENT)->IsWindowVisible());
    // The empty greyed quadrupole cells are no input: the OK refuses nothing.
    d.EvCommand(win::IDOK);
    EXPECT_TRUE(messages_.Messages().empty()) << type;
  }
}

TEST_F(BlockOptionDlgTest, EBlockDipoleStoresNoQuadrupoles) {
  BLOCK_Optic* dipole = Dipole();
  dipole->SetSEMethod(1);
  dipole->SetQuadrupolesDrawn(4, 5);
  TBlockOptionDlg d(nullptr, *dipole);
  ASSERT_TRUE(d.Create());
  EXPECT_FALSE(d.Edit(IDC_OPTION_QUADS_AFTER)->IsWindowEnabled());
  // What it shows is what it stores.
  EXPECT_EQ(d.Edit(IDC_OPTION_QUADS_BEFORE)->GetText(), "0");
  EXPECT_EQ(d.Edit(IDC_OPTION_QUADS_AFTER)->GetText(), "0");
  d.EvCommand(win::IDOK);
  EXPECT_EQ(dipole->GetBeforeQuad(), 0);
  EXPECT_EQ(dipole->GetAfterQuad(), 0);
}

TEST_F(BlockOptionDlgTest, OpenerRunsItForTheGeneralSettingsRole) {
  RegisterOpticalBlockDialogs();
  BLOCK_Optic* dipole = Dipole();
  CloseNextModal(false);
  EXPECT_EQ(OpenSharedBlockDialog(SharedBlockDialog::kGeneralBlockSettings, BlockRequest(nullptr, dipole)),
            win::IDCANCEL);
  EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace
