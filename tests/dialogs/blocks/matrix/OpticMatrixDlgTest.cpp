// The matrix grid base and the optical matrix dialogs: cells, units, files, inverse.
#include <gtest/gtest.h>

#include "dialogs/blocks/matrix/OpticMatrixAndBeamDlg.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/OpticalMatrix.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Tests the plain matrix grid and the optical matrix dialogs built on it: loading and saving
// files, inversion, units, editable cells and how results return to the caller. File and message
// dialogs are scripted, and files live in a temporary folder. The optical variants add a fixed
// dimension of 6, a mask of editable elements and the millimetre or centimetre display. Tests with
// a modal dialog act inside RunModal, while others call Create and send commands directly.
class MatrixDialogTest : public testing::Test {
 protected:
  void SetUp() override { ResetMatrixFileDialogData(folder_.Path().string()); }
  void TearDown() override { ResetMatrixFileDialogData(); }

  // Writes the text to m.mat, queues that file as the answer and sends the load command. The
  // result is the last message so far, which may stem from an earlier load; a quiet load is
  // recognised by an unchanged message count.
  std::string Load(TMatrixBaseDlg& dialog, const char* text, int commandId = IDC_LOAD_MATRIX) {
    files_.Answer(folder_.WriteFile("m.mat", text).string());
    dialog.EvCommand(commandId);
    return messages_.Messages().empty() ? "" : messages_.Messages().back().text;
  }

  TemporaryFolder folder_;
  win::ScriptedMessageBox messages_;
  win::ScriptedFileChoice files_;
};

// The plain grid takes the dimension from the file as long as it can show it: 7 is refused, 4 is
// accepted and shrinks the grid. An optical matrix insists on 6.
TEST_F(MatrixDialogTest, GridFileSizesAndUnits) {
  TMatrixBaseDlg grid(nullptr, 6, nullptr, "grid");
  ASSERT_TRUE(grid.Create());
  EXPECT_EQ(Load(grid, "7 0\n"), "Wrong size of matrix!");
  EXPECT_EQ(grid.Dimension(), 6);
  EXPECT_EQ(Load(grid, "4 1\n1 2 3 4\n5 6 7 8\n9 1 2 3\n4 5 6 8\n"), "Wrong size of matrix!");  // no new message
  EXPECT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(grid.Dimension(), 4);
  // The second number of the header is the unit code, and 1 stands for centimetres.
  EXPECT_EQ(grid.Matrix(0).GetUnits(), UnitsCentimetre);
  EXPECT_EQ(grid.Cell(0, 3, 0)->GetText(), "4");
  EXPECT_TRUE(grid.Cell(0, 3, 3)->IsWindowVisible());
  EXPECT_FALSE(grid.Cell(0, 4, 0)->IsWindowVisible());
  EXPECT_FALSE(grid.Cell(0, 0, 5)->IsWindowVisible());

  TOpticMatrixSimpleDlg optic(nullptr, nullptr, "optic", false);
  ASSERT_TRUE(optic.Create());
  EXPECT_EQ(Load(optic, "4 1\n1 2 3 4\n5 6 7 8\n9 1 2 3\n4 5 6 8\n"),
            "This is not an Optical matrix! \nDimension of matrix is \nnot equal to 6.");
  EXPECT_EQ(optic.Dimension(), 6);
}

TEST_F(MatrixDialogTest, BrokenRowChangesNothing) {
  OPTICAL_MATRIX m;
  // Together with the ones on the diagonal, this value shows later whether any part of a refused
  // file got through.
  m[0][1] = 2.0;
  TOpticMatrixSimpleDlg optic(nullptr, &m, "optic", false);
  ASSERT_TRUE(optic.Create());
  // A row that is no row of numbers is named with its line.
  EXPECT_EQ(Load(optic, "6 1\n5 5 5 5 5 5\n5 5 5\n"),
            "Bad format of matrix!\nThese lines hold no row of numbers; the matrix was not loaded:\n\n"
            "line 3: row 2 = 5 5 5 (field 4: no value; expected 6 numbers)");
  // When the file simply ends too early there is no line to name, so the message is just its first
  // sentence.
  EXPECT_EQ(Load(optic, "6 1\n5 5 5 5 5 5\n"), "Bad format of matrix!") << "the file ends before its rows";
  EXPECT_EQ(Load(optic, "6 1\n5 5 5 5 5 5\n5 5,5 5 5 5 5\n5 5 5 5 5 5\n5 5 5 5 5 5\n5 5 5 5 5 5\n5 5 5 5 5 5\n"),
            "Bad format of matrix!\nThese lines hold no row of numbers; the matrix was not loaded:\n\n"
            "line 3: row 2 = 5 5,5 5 5 5 5 (field 2: a decimal comma: numbers are written with a decimal point, as "
            "1.5; expected 6 numbers)");
  EXPECT_EQ(messages_.Messages().back().caption, (folder_ / "m.mat").string());
  // Both the valid first row of fives and the centimetre code in the header must be dropped: a
  // file is taken whole or not at all.
  EXPECT_EQ(optic.Matrix(0)[0][1], 2.0);
  EXPECT_EQ(optic.Matrix(0)[0][0], 1.0);
  EXPECT_EQ(optic.Matrix(0).GetUnits(), UnitsMillimetre);
  EXPECT_EQ(optic.cmButton->GetCheck(), BF_UNCHECKED);
}

TEST_F(MatrixDialogTest, SingularMatrixIsNotInverted) {
  MATRIX zero(3, 3);
  TMatrixBaseDlg grid(nullptr, 3, &zero, "grid");
  ASSERT_TRUE(grid.Create());
  // With one nonzero element in a 3 x 3 matrix of zeros the determinant is 0, so the command may
  // show its message but must leave cells and matrix alone.
  Type(grid.Cell(0, 0, 0), "2");
  grid.EvCommand(IDC_INVERSE);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "It is impossible to create the inverse matrix!");
  EXPECT_EQ(messages_.Messages()[0].caption, "Determinant is equal to 0!");
  EXPECT_EQ(grid.Cell(0, 0, 0)->GetText(), "2");
  EXPECT_EQ(grid.Matrix(0)[0][0], 2.0);

  // The diagonal is now 2, 4, 0.5 with determinant 4. The inverse has 0.5, 0.25, 2 and determinant
  // 0.25, which is displayed without waiting for a timer.
  Type(grid.Cell(0, 1, 1), "4");
  Type(grid.Cell(0, 2, 2), "0.5");
  grid.EvCommand(IDC_INVERSE);
  EXPECT_EQ(grid.DeterminantStatic(0)->GetText(), "0.25000");
  EXPECT_EQ(grid.Cell(0, 1, 1)->GetText(), "0.25");
  EXPECT_EQ(grid.Cell(0, 2, 2)->GetText(), "2");
}

TEST_F(MatrixDialogTest, SavedFileReadsBack) {
  MATRIX m(2, 2);
  m[0][0] = 150.25;
  m[1][1] = 2.5;
  TMatrixBaseDlg grid(nullptr, 2, &m, "grid");
  ASSERT_TRUE(grid.Create());
  files_.Answer((folder_ / "out.mat").string());
  grid.EvCommand(IDC_SAVE_MATRIX);
  // The header holds dimension and unit code. The file mixes notations: 150.25 is written with an
  // exponent, the smaller numbers with six decimals. Blanks at the line ends belong to the
  // expected text.
  EXPECT_EQ(TemporaryFolder::ReadFile(folder_ / "out.mat"), "2 0 \n1.50250e+02 0.000000  \n0.000000 2.500000  \n");
}

TEST_F(MatrixDialogTest, ReadOnlyAndEditableElements) {
  TOpticMatrixSimpleDlg shown(nullptr, nullptr, "shown", true);
  ASSERT_TRUE(shown.Create());
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_TRUE(shown.Cell(0, i, j)->IsReadOnly()) << i << j;
  EXPECT_FALSE(shown.LoadButton(0)->IsWindowVisible());
  // Must precede the command, which opens the inverse in a modal dialog of its own and would
  // otherwise wait for a user.
  CloseNextModal(true);
  shown.EvCommand(IDC_INVERSE);  // the inverse still opens
  EXPECT_TRUE(messages_.Messages().empty());

  // For an editable matrix the elements that couple the X and Y planes, the D row and (L|L) stay
  // closed; those tested in the L row and the D column are open.
  TOpticMatrixSimpleDlg edited(nullptr, nullptr, "edited", false);
  ASSERT_TRUE(edited.Create());
  EXPECT_TRUE(edited.Cell(0, 0, 2)->IsReadOnly());   // (X|Y)
  EXPECT_TRUE(edited.Cell(0, 1, 3)->IsReadOnly());   // (T|P)
  EXPECT_TRUE(edited.Cell(0, 5, 0)->IsReadOnly());   // (D|X)
  EXPECT_TRUE(edited.Cell(0, 4, 4)->IsReadOnly());   // (L|L)
  EXPECT_FALSE(edited.Cell(0, 0, 1)->IsReadOnly());  // (X|T)
  EXPECT_FALSE(edited.Cell(0, 2, 5)->IsReadOnly());  // (Y|D)
  EXPECT_FALSE(edited.Cell(0, 4, 0)->IsReadOnly());  // (L|X)
  EXPECT_TRUE(edited.LoadButton(0)->IsWindowVisible());
}

TEST_F(MatrixDialogTest, UnitSwitchConvertsLengthRowsAndColumns) {
  OPTICAL_MATRIX m;
  m[0][1] = 2.0;   // (X|T) mm/mrad
  m[1][0] = 0.5;   // (T|X) mrad/mm
  m[0][5] = 3.0;   // (X|D) mm/%
  TOpticMatrixSimpleDlg dialog(nullptr, &m, "units", false);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_ROW_UNIT)->GetText(), "[mm]");
  // A length in the row divides by 10 and a length in the column multiplies by 10. So (X|T) goes
  // from 2 to 0.2, (T|X) from 0.5 to 5 and (X|D) from 3 to 0.3, while in (X|X) the two factors
  // cancel.
  Click(dialog.cmButton);
  EXPECT_EQ(dialog.Cell(0, 0, 1)->GetText(), "0.2");
  EXPECT_EQ(dialog.Cell(0, 1, 0)->GetText(), "5");
  EXPECT_EQ(dialog.Cell(0, 0, 0)->GetText(), "1");
  EXPECT_EQ(dialog.Cell(0, 5, 5)->GetText(), "1");
  EXPECT_EQ(dialog.Cell(0, 0, 5)->GetText(), "0.3");
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_ROW_UNIT)->GetText(), "[cm]");
  // Column labels are numbered like the matrix columns: 2 is Y, a length that changes its unit,
  // and 1 is T, an angle that keeps it.
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_COLUMN_UNIT + 2)->GetText(), "/[cm]");
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_COLUMN_UNIT + 1)->GetText(), "/[mrad]");
}

// The numbers of the file are already in centimetres, so the dialog changes its unit and shows
// them as they are. Converting them as well would turn 0.2 into 0.02.
TEST_F(MatrixDialogTest, CentimetreFileSwitchesTheDialogWithoutConverting) {
  TOpticMatrixSimpleDlg dialog(nullptr, nullptr, "load", false);
  ASSERT_TRUE(dialog.Create());
  Load(dialog,
       "6 1 \n1 0.2 0 0 0 0.3 \n5 1 0 0 0 0 \n0 0 1 0 0 0 \n0 0 0 1 0 0 \n0 0 0 0 1 0 \n0 0 0 0 0 1 \n");
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(dialog.ShownUnit(), UnitsCentimetre);
  EXPECT_EQ(dialog.cmButton->GetCheck(), BF_CHECKED);
  EXPECT_EQ(dialog.Cell(0, 0, 1)->GetText(), "0.2");
  EXPECT_EQ(dialog.Cell(0, 1, 0)->GetText(), "5");
}

TEST_F(MatrixDialogTest, CancelDialogLowerTriangleAndCancel) {
  OPTICAL_MATRIX caller;
  caller[3][1] = 7.0;
  {
    // The last argument decides about the unit switch: 0 locks it, 1 in the dialog further down
    // leaves it free.
    TOpticMatrixSimpleCancelDlg dialog(nullptr, &caller, "second order", kMaskLowerTriangle, 0);
    // The lambda runs while the dialog is open; RunModal returns the code with which the command
    // inside closed it.
    const int result = RunModal(dialog, [&] {
      EXPECT_FALSE(dialog.Cell(0, 3, 1)->IsReadOnly());
      // The diagonal counts as part of the lower triangle.
      EXPECT_FALSE(dialog.Cell(0, 2, 2)->IsReadOnly());
      EXPECT_TRUE(dialog.Cell(0, 1, 3)->IsReadOnly());
      EXPECT_FALSE(dialog.cmButton->IsWindowEnabled());  // the unit is locked
      Type(dialog.Cell(0, 3, 1), "9");
      dialog.EvCommand(win::IDCANCEL);
    });
    EXPECT_EQ(result, win::IDCANCEL);
  }
  // The 9 typed before Cancel must not reach the caller's matrix; the same edit followed by OK
  // does.
  EXPECT_EQ(caller[3][1], 7.0);
  TOpticMatrixSimpleCancelDlg dialog(nullptr, &caller, "second order", kMaskLowerTriangle, 1);
  RunModal(dialog, [&] {
    EXPECT_TRUE(dialog.cmButton->IsWindowEnabled());
    Type(dialog.Cell(0, 3, 1), "9");
    dialog.EvCommand(win::IDOK);
  });
  EXPECT_EQ(caller[3][1], 9.0);
}

// A comma desktop's user types "2,5": the element is 2.5, not 2.
TEST_F(MatrixDialogTest, AnElementTypedWithADecimalCommaIsTheUsersNumber) {
  OPTICAL_MATRIX caller;
  TOpticMatrixSimpleCancelDlg dialog(nullptr, &caller, "second order", kMaskLowerTriangle, 1);
  RunModal(dialog, [&] {
    Type(dialog.Cell(0, 3, 1), "2,5");
    // The cell rewrites the comma as a point right after typing, before OK reads it.
    EXPECT_EQ(dialog.Cell(0, 3, 1)->GetText(), "2.5");
    dialog.EvCommand(win::IDOK);
  });
  EXPECT_EQ(caller[3][1], 2.5);
}

TEST_F(MatrixDialogTest, BeamBehindTheMatrixAndTheGivenBeamBackInMillimetres) {
  OPTICAL_MATRIX R;
  R[0][1] = 2.0;  // (X|T) 2 mm/mrad
  BEAM beam(0.3, 2.0, 0.1, 1.0, 0.0, 0.5);  // cm, mrad, %
  // Labels the numbers as centimetres without converting them, so 0.3 means 3 mm from here on.
  beam.SetUnitCode(UnitsCentimetre);
  {
    TOpticMatrixAndBeamDlg dialog(nullptr, &R, &beam, "Global spectrometer matrix", true);
    ASSERT_TRUE(dialog.Create());
    // X behind: sqrt(3^2 + (2 x 2)^2) = 5 mm.
    EXPECT_EQ(dialog.SigmaStatic(0)->GetText(), "5");
    // Y has 0.1 cm at the start and a transfer of 1, so 1 mm remains.
    EXPECT_EQ(dialog.SigmaStatic(2)->GetText(), "1");
    Click(dialog.cmButton);
    EXPECT_EQ(dialog.SigmaStatic(0)->GetText(), "0.5");
    // The size in T is an angle, which the switch to centimetres does not touch.
    EXPECT_EQ(dialog.SigmaStatic(1)->GetText(), "2");
  }
  // Checked after the dialog is gone: the caller's beam ends in millimetres, although it came in
  // centimetres and the dialog last displayed centimetres.
  EXPECT_EQ(beam.GetUnits(), UnitsMillimetre);
  EXPECT_NEAR(beam[0][0], 3.0, 1e-12);
  EXPECT_NEAR(beam[1][0], 2.0, 1e-12);
}

TEST_F(MatrixDialogTest, WienCoefficientAccepted) {
  double coefficient = 1.25e-3;
  // The coefficient is passed by pointer, so accepting it can change the caller's variable.
  TWienMatrixDlg dialog(nullptr, nullptr, &coefficient);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.coefficientStatic->GetText(), "1.25e-3");
  EXPECT_TRUE(dialog.Cell(0, 0, 1)->IsReadOnly());
  Click(dialog.acceptCoefficientButton);
  // Accepting replaces the caller's 1.25e-3 by the value -777 and disables the button, so it
  // cannot be pressed twice.
  EXPECT_EQ(coefficient, -777.0);
  EXPECT_FALSE(dialog.acceptCoefficientButton->IsWindowEnabled());
}

}  // namespace
