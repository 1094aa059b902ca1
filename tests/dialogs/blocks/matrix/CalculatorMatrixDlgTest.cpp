// The matrix calculator dialog: dimension edit, operations with undo, coefficients, timer.
#include <gtest/gtest.h>

#include "dialogs/blocks/matrix/CalculatorMatrixDlg.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/DialogTesting.h"

namespace {

// Drives the matrix calculator through its dimension edit, cells and command ids, and checks the
// shown matrix, the memory matrix and the undo button. Cell grid 0 shows the matrix that
// Calculator().X() returns; Memory() is the second operand. The coefficient is static and shared
// between calculators, so it is reset before and after each test. Operations that need it open a
// modal value dialog, whose answer must be scheduled before the command is sent.
class CalculatorDlgTest : public testing::Test {
 protected:
  void SetUp() override { MatrixCalculator::ResetCoefficient(); }
  void TearDown() override { MatrixCalculator::ResetCoefficient(); }
  win::ScriptedMessageBox messages_;
};

// Dimensions run from 2 to 6. A number outside is replaced by the nearer limit, 9 by 6 and 1 by 2,
// and the edit is emptied instead of showing a value that is not in use.
TEST_F(CalculatorDlgTest, DimensionEditClampsAndEmpties) {
  TCalculatorMatrixDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.dimensionEdit->GetText(), "6");
  Type(dialog.dimensionEdit, "3");
  EXPECT_EQ(dialog.Dimension(), 3);
  EXPECT_EQ(dialog.dimensionEdit->GetText(), "3");
  // Indices count from 0, so this cell belongs to the fourth row, hidden at dimension 3.
  EXPECT_FALSE(dialog.Cell(0, 3, 3)->IsWindowVisible());
  Type(dialog.dimensionEdit, "9");
  EXPECT_EQ(dialog.Dimension(), 6);
  EXPECT_EQ(dialog.dimensionEdit->GetText(), "");
  Type(dialog.dimensionEdit, "1");
  EXPECT_EQ(dialog.Dimension(), 2);
  EXPECT_EQ(dialog.dimensionEdit->GetText(), "");
}

// Undo goes back a single step and restores both the shown matrix and the memory.
TEST_F(CalculatorDlgTest, ExchangeAndUndoOnce) {
  TCalculatorMatrixDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Type(dialog.dimensionEdit, "2");
  Type(dialog.Cell(0, 0, 1), "5");
  EXPECT_FALSE(dialog.undoButton->IsWindowEnabled());
  dialog.EvCommand(IDC_CALC_EXCHANGE);
  EXPECT_EQ(dialog.Cell(0, 0, 1)->GetText(), "0");  // M was the unit matrix
  EXPECT_EQ(dialog.Calculator().Memory()[0][1], 5.0);
  EXPECT_TRUE(dialog.undoButton->IsWindowEnabled());
  dialog.EvCommand(IDC_CALC_UNDO);
  EXPECT_EQ(dialog.Cell(0, 0, 1)->GetText(), "5");
  EXPECT_EQ(dialog.Calculator().Memory()[0][1], 0.0);
  EXPECT_FALSE(dialog.undoButton->IsWindowEnabled());
  // Sent as a command, this bypasses the disabled button. A second undo must do nothing; swapping
  // again would show 0.
  dialog.EvCommand(IDC_CALC_UNDO);
  EXPECT_EQ(dialog.Cell(0, 0, 1)->GetText(), "5");
}

TEST_F(CalculatorDlgTest, DivisionByZeroIsRefusedAndCoefficientIsOfferedAgain) {
  TCalculatorMatrixDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Type(dialog.Cell(0, 0, 0), "3");
  // The value dialog offers this static value, so accepting it unchanged multiplies by 2: 3
  // becomes 6.
  MatrixCalculator::Coefficient() = 2.0;
  CloseNextModal(true);
  dialog.EvCommand(IDC_CALC_TIMES_COEFFICIENT);
  EXPECT_EQ(dialog.Cell(0, 0, 0)->GetText(), "6");
  EXPECT_TRUE(dialog.undoButton->IsWindowEnabled());
  CloseNextModal(true);
  dialog.EvCommand(IDC_CALC_DIVIDED);  // the 2 of the product is offered again
  EXPECT_EQ(dialog.Cell(0, 0, 0)->GetText(), "3");

  MatrixCalculator::Coefficient() = 0.0;
  CloseNextModal(true);
  dialog.EvCommand(IDC_CALC_DIVIDED);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Division to 0!");
  EXPECT_EQ(messages_.Messages()[0].caption, "Error");
  EXPECT_EQ(dialog.Cell(0, 0, 0)->GetText(), "3");
  // The refused division leaves the undo step of the earlier, successful one in place.
  EXPECT_TRUE(dialog.undoButton->IsWindowEnabled());
}

// Types the coefficient as the user does and presses OK of the value dialog.
void TypeCoefficientAndAccept(const std::string& typed, std::string* offered = nullptr) {
  // Runs when the value dialog opens, after this function has returned. The text is therefore
  // captured by value, while the string behind offered must live until then.
  OnNextModal([typed, offered](QDialog& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // Read before the text is erased, to catch what the dialog proposed.
    if (offered) *offered = edit->text().toStdString();
    edit->setFocus();
    // Typed keys are inserted into the existing text, so the proposed value has to be selected and
    // deleted first.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromStdString(typed));
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->text() == "OK") button->click();
  });
}

// The coefficient may be typed in exponent form and with a "+"; a small one is offered again
// as it was typed, not rounded to 0.00.
TEST_F(CalculatorDlgTest, CoefficientInExponentForm) {
  TCalculatorMatrixDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Type(dialog.Cell(0, 0, 0), "3");
  TypeCoefficientAndAccept("+2.5E+1");
  dialog.EvCommand(IDC_CALC_TIMES_COEFFICIENT);
  EXPECT_EQ(MatrixCalculator::Coefficient(), 25.0);
  EXPECT_EQ(dialog.Calculator().X()[0][0], 75.0);
  TypeCoefficientAndAccept("1e-5");
  dialog.EvCommand(IDC_CALC_DIVIDED);
  // 75 / 1e-5 = 7.5e6; the tolerance allows for rounding, as 1e-5 has no exact binary form.
  EXPECT_NEAR(dialog.Calculator().X()[0][0], 7.5e6, 1e-3);
  std::string offered;
  TypeCoefficientAndAccept("1e-5", &offered);
  dialog.EvCommand(IDC_CALC_TIMES_COEFFICIENT);
  // The offer comes from the stored number, which is written with a two-digit exponent.
  EXPECT_EQ(offered, "1e-05");
  EXPECT_TRUE(messages_.Messages().empty());
}

// An edit leaves the displayed determinant alone until the timer fires. The matrix is a unit
// matrix with one 4 on the diagonal, so its determinant is 4, before and after the last command.
TEST_F(CalculatorDlgTest, TimerTickRefreshesTheDeterminant) {
  TCalculatorMatrixDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Type(dialog.Cell(0, 2, 2), "4");
  EXPECT_EQ(dialog.DeterminantStatic(0)->GetText(), "1.00000");
  dialog.EvTimer(kCalculatorTimer);
  EXPECT_EQ(dialog.DeterminantStatic(0)->GetText(), "4.00000");
  dialog.EvCommand(IDC_CALC_UPPER);
  EXPECT_EQ(dialog.DeterminantStatic(0)->GetText(), "4.00000");
}

}  // namespace
