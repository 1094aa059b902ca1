// The rotation and axis shift dialogs: the angle list, the matrix of the chosen angle, Cancel,
// the shift's units and angles in degrees, and the main window told on OK.
#include <gtest/gtest.h>

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/RotateDlg.h"
#include "dialogs/blocks/optical/ShiftDlg.h"
#include "separator/BlockRotate.h"
#include "separator/BlockShift.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

class RotateShiftDlgTest : public LineDialogTest {
 protected:
  void SetUp() override {
    LineDialogTest::SetUp();
    rotation_ = static_cast<BLOCK_Rotate*>(Add(kBlockRotate, "R1"));
    shift_ = static_cast<BLOCK_Shift*>(Add(kBlockShift, "S1"));
    RegisterSharedBlockDialog(SharedBlockDialog::kBlockOpticalMatrix, [this](const BlockDialogRequest&) {
      angleShown_ = rotation_->GetAngle();
      matrixShown_ = rotation_->OwnMatrix()[0][2];
      return win::IDOK;
    });
  }
  static void ChooseUnit(TShiftDlg& d, int id) {
    d.ControlById<TRadioButton>(IDC_SHIFT_MM)->SetChecked(id == IDC_SHIFT_MM);
    d.ControlById<TRadioButton>(IDC_SHIFT_CM)->SetChecked(id == IDC_SHIFT_CM);
    d.EvCommand(id);
  }

  BLOCK_Rotate* rotation_ = nullptr;
  BLOCK_Shift* shift_ = nullptr;
  double angleShown_ = -1.0, matrixShown_ = -1.0;
};

TEST_F(RotateShiftDlgTest, AnAngleOutsideTheListOpensOnZero) {
  rotation_->SetAngle(45.0);
  TRotateDlg d(nullptr, *rotation_);
  ASSERT_TRUE(d.Create());
  auto* angles = d.ControlById<TComboBox>(IDC_ROTATE_ANGLE);
  ASSERT_EQ(angles->GetCount(), 4);
  EXPECT_EQ(angles->GetText(), "0");
  d.EvCommand(win::IDOK);
  EXPECT_DOUBLE_EQ(rotation_->GetAngle(), 0.0);
  EXPECT_EQ(Commands(), (std::vector<int>{18877, kCmSetupViewChanged}));
}

TEST_F(RotateShiftDlgTest, TheMatrixShowsTheChosenAngleAndCancelPutsTheSavedOneBack) {
  TRotateDlg d(nullptr, *rotation_);
  ASSERT_TRUE(d.Create());
  d.ControlById<TComboBox>(IDC_ROTATE_ANGLE)->SetSelIndex(2);  // "90"
  d.EvCommand(IDC_ROTATE_OPTICAL_MATRIX);
  EXPECT_DOUBLE_EQ(angleShown_, 90.0);
  EXPECT_DOUBLE_EQ(matrixShown_, 1.0);  // X' = Y
  d.EvCommand(win::IDCANCEL);
  EXPECT_DOUBLE_EQ(rotation_->GetAngle(), 0.0);
  EXPECT_DOUBLE_EQ(rotation_->OwnMatrix()[0][2], 0.0);
  EXPECT_EQ(Commands(), std::vector<int>{kCmSetupViewChanged}) << "the views show the angle again";
}

TEST_F(RotateShiftDlgTest, ShiftUnitsAndDegrees) {
  shift_->Shift()[0][0] = 12.5;
  shift_->Shift()[1][0] = 10.0;
  TShiftDlg d(nullptr, *shift_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.ControlById<TStatic>(IDC_SHIFT_T_DEGREES)->GetText(), "0.57");
  ChooseUnit(d, IDC_SHIFT_CM);
  EXPECT_EQ(d.ControlById<TEdit>(IDC_SHIFT_X)->GetText(), "1.25");
  EXPECT_EQ(d.ControlById<TStatic>(IDC_SHIFT_X_UNIT)->GetText(), "cm");
  EXPECT_DOUBLE_EQ(shift_->Shift()[0][0], 12.5);  // the block waits for OK
  d.ControlById<TEdit>(IDC_SHIFT_Y)->SetText("-0.5");
  d.EvCommand(win::IDOK);
  EXPECT_DOUBLE_EQ(shift_->Shift()[0][0], 12.5);
  EXPECT_DOUBLE_EQ(shift_->Shift()[2][0], -5.0);
  EXPECT_EQ(shift_->Shift().GetUnits(), 0);
  EXPECT_EQ(commands_.Commands(), (std::vector<RecordedCommand>{{kCmSetupViewChanged, CommandDelivery::kSent},
                                                                 {kCmSetupChanged, CommandDelivery::kPosted}}));
}

TEST_F(RotateShiftDlgTest, ShiftCancelLeavesTheBlock) {
  TShiftDlg d(nullptr, *shift_);
  ASSERT_TRUE(d.Create());
  d.ControlById<TEdit>(IDC_SHIFT_X)->SetText("3");
  d.ControlById<TEdit>(IDC_SHIFT_P)->SetText("4");
  d.EvCommand(win::IDCANCEL);
  EXPECT_DOUBLE_EQ(shift_->Shift()[0][0], 0.0);
  EXPECT_DOUBLE_EQ(shift_->Shift()[3][0], 0.0);
  EXPECT_TRUE(Commands().empty());
}

}  // namespace
