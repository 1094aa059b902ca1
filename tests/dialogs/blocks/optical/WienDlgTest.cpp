// The Wien filter dialog: the selected velocity and rigidity from the two fields, the rows
// without a calibration, the construction mode and the filter length, the transport matrix
// and what the user accepts of it, the bending direction, and Cancel (which gives back all).
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/WienDlg.h"
#include "numerics/NoValue.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "separator/BlockWien.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"
#include "tests/separator/MatrixTestSupport.h"

namespace {

class WienDlgTest : public LineDialogTest {
 protected:
  void SetUp() override {
    LineDialogTest::SetUp();
    MechanismOptions.chargeStateOption = 1;
    SettingFragment = Creglage(50, 70);
    wien_ = static_cast<BLOCK_Wien*>(Add(kBlockWien, "W1"));
    wien_->E_F = 2000.0;
    wien_->B_F = 1000.0;
  }
  static std::string Text(TWienDlg& d, int id) { return ControlText(d, id); }
  static void TypeIn(TWienDlg& d, int id, const std::string& text) { d.ControlById<TEdit>(id)->SetText(text); }
  static void Click(TWienDlg& d, int id) { d.ControlById<TRadioButton>(id)->Button()->click(); }
  // The matrix dialog stand-in: ends with `result`; "Accept the Coefficient" first when asked.
  void ScriptMatrixDialog(int result, bool acceptCoefficient) {
    RegisterSharedBlockDialog(SharedBlockDialog::kWienMatrix, [=, this](const BlockDialogRequest& r) {
      ++matrixDialogRuns_;
      if (acceptCoefficient) *r.coefficient = kNoValue;
      return result;
    });
  }

  BLOCK_Wien* wien_ = nullptr;
  int matrixDialogRuns_ = 0;
};

TEST_F(WienDlgTest, FieldsSelectTheVelocityAndTheRigidity) {
  TWienDlg d(nullptr, *wien_);
  ASSERT_TRUE(d.Create());
  EXPECT_NEAR(wien_->GetBeta0(), 0.0667128, 1e-7);
  EXPECT_NE(Text(d, IDC_WIEN_BRHO), "****");
  EXPECT_GT(std::stod(Text(d, IDC_WIEN_BRHO)), 0.0);
  // E = 30 B (kV/m against G) selects just above the velocity of light: no rigidity.
  TypeIn(d, IDC_DOB_CELL0, "30000");
  EXPECT_DOUBLE_EQ(wien_->E_F, 30000.0);
  EXPECT_DOUBLE_EQ(wien_->GetBeta0(), 1.0);
  EXPECT_EQ(Text(d, IDC_WIEN_BRHO), "****");
}

// Weak fields, as the example set-up's filter has: opening the dialog shows them to four
// significant digits and leaves them, and the rigidity it shows, exactly as they were (the
// field once came back from its cell as "0.001" G, and the rigidity 12 % low).
TEST_F(WienDlgTest, OpeningKeepsWeakFieldsAndTheirRigidity) {
  wien_->E_F = 0.01;
  wien_->B_F = 0.00089;
  wien_->EB_LenEff = 0.9128;
  const double brho = wien_->GetBrho();
  TWienDlg d(nullptr, *wien_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(wien_->B_F, 0.00089);
  EXPECT_EQ(wien_->E_F, 0.01);
  EXPECT_EQ(Text(d, IDC_DOB_CELL0 + 1), "0.00089");
  EXPECT_EQ(Text(d, IDC_WIEN_BRHO), FormatText("%.4f", brho));
  // A typed field is taken as typed.
  TypeIn(d, IDC_DOB_CELL0 + 1, "0.0009");
  EXPECT_DOUBLE_EQ(wien_->B_F, 0.0009);
}

TEST_F(WienDlgTest, WithoutCalibrationBothFieldsAreTyped) {
  TWienDlg d(nullptr, *wien_);
  ASSERT_TRUE(d.Create());
  EXPECT_FALSE(d.ControlById<TRadioButton>(IDC_DOB_RADIO0 + 1)->IsWindowVisible());
  EXPECT_EQ(Text(d, IDC_WIEN_ROW_LABEL0 + 1), "B =");
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_DOB_CELL0)->IsReadOnly());
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_DOB_CELL0 + 1)->IsReadOnly());
  EXPECT_FALSE(d.IsRowShown(2));
  EXPECT_FALSE(d.IsRowShown(3));
  TypeIn(d, IDC_DOB_CELL0 + 1, "500");
  EXPECT_DOUBLE_EQ(wien_->B_F, 500.0);
  EXPECT_NEAR(wien_->GetBeta0(), 2 * 0.0667128, 2e-7);
}

TEST_F(WienDlgTest, ElementModeMakesTheFilterTheWholeBlock) {
  ASSERT_DOUBLE_EQ(wien_->GetLength(true), 10.0);
  ASSERT_DOUBLE_EQ(wien_->GetLengthJustFilter(), 0.6);
  TWienDlg d(nullptr, *wien_);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_WIEN_FILTER_LENGTH)->IsReadOnly());
  EXPECT_FALSE(d.ControlById<TControl>(IDC_WIEN_TRANSPORT)->IsWindowEnabled());
  EXPECT_EQ(Text(d, IDC_WIEN_FILTER_LENGTH), "6");
  Click(d, IDC_DOB_E_BLOCK);
  EXPECT_DOUBLE_EQ(wien_->GetLength(true), 6.0);
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_WIEN_FILTER_LENGTH)->IsReadOnly());
  EXPECT_TRUE(d.ControlById<TControl>(IDC_WIEN_TRANSPORT)->IsWindowEnabled());
  TypeIn(d, IDC_WIEN_FILTER_LENGTH, "4.5");
  EXPECT_DOUBLE_EQ(wien_->GetLength(true), 4.5);
  EXPECT_EQ(Text(d, IDC_WIEN_BLOCK_LENGTH), "4.5");
}

TEST_F(WienDlgTest, TransportMatrixStoresWhatTheUserAccepts) {
  wien_->SetSEMethod(1);
  wien_->SetLength(2.0, true);
  const OPTICAL_MATRIX before(wien_->OwnMatrix());
  const double coefficientBefore = wien_->DiC;
  const auto expected = wien_->TransportMatrix();
  ASSERT_TRUE(expected);
  ASSERT_NE(expected->coefficient, coefficientBefore);
  {
    ScriptMatrixDialog(win::IDCANCEL, true);
    TWienDlg d(nullptr, *wien_);
    ASSERT_TRUE(d.Create());
    const OPTICAL_MATRIX opened(wien_->OwnMatrix());
    d.EvCommand(IDC_WIEN_TRANSPORT);
    EXPECT_EQ(matrixDialogRuns_, 1);
    EXPECT_DOUBLE_EQ(wien_->DiC, expected->coefficient);
    EXPECT_EQ(Text(d, IDC_WIEN_COEFFICIENT_CELL), CellNumber("%.3e", expected->coefficient));
    EXPECT_DOUBLE_EQ(wien_->OwnMatrix()[2][3], opened[2][3]);
  }
  {
    ScriptMatrixDialog(win::IDOK, false);
    TWienDlg d(nullptr, *wien_);
    ASSERT_TRUE(d.Create());
    d.EvCommand(IDC_WIEN_TRANSPORT);
    EXPECT_DOUBLE_EQ(wien_->OwnMatrix()[2][3], expected->matrix[2][3]);
    EXPECT_DOUBLE_EQ(wien_->OwnMatrix()[2][2], expected->matrix[2][2]);
  }
  // Without a magnetic field there is no matrix and the dialog is not opened.
  TWienDlg d(nullptr, *wien_);
  ASSERT_TRUE(d.Create());
  TypeIn(d, IDC_DOB_CELL0 + 1, "0.000001");
  d.EvCommand(IDC_WIEN_TRANSPORT);
  EXPECT_EQ(matrixDialogRuns_, 2);
}

TEST_F(WienDlgTest, CounterclockwiseMatrixTurnsTheDispersion) {
  wien_->SetLength(2.0, true);
  const auto clockwise = wien_->TransportMatrix();
  wien_->Bending = 1;
  const auto counterclockwise = wien_->TransportMatrix();
  ASSERT_TRUE(clockwise && counterclockwise);
  // Selection plane Y (rows Y, P); the X plane is a drift of the filter length (mm/mrad).
  EXPECT_DOUBLE_EQ(counterclockwise->matrix[2][5], -clockwise->matrix[2][5]);
  EXPECT_DOUBLE_EQ(counterclockwise->matrix[3][5], -clockwise->matrix[3][5]);
  EXPECT_DOUBLE_EQ(counterclockwise->coefficient, -clockwise->coefficient);
  EXPECT_DOUBLE_EQ(clockwise->matrix[0][1], 0.6 * 2.0);
  EXPECT_DOUBLE_EQ(clockwise->matrix[4][4], 1.0);
  EXPECT_EQ(clockwise->matrix.GetUnits(), UnitsMillimetre);
}

TEST_F(WienDlgTest, DirectionChangedWithoutRecalculationKeepsTheMatrix) {
  ScriptMatrixDialog(win::IDOK, false);
  TWienDlg d(nullptr, *wien_);
  ASSERT_TRUE(d.Create());
  const OPTICAL_MATRIX opened(wien_->OwnMatrix());
  messages_.Answer(win::IDNO);
  Click(d, IDC_WIEN_COUNTERCLOCKWISE);
  ASSERT_FALSE(messages_.Messages().empty());
  EXPECT_EQ(messages_.Messages().back().caption, "Recalculate?");
  EXPECT_EQ(wien_->Bending, 1);
  EXPECT_EQ(matrixDialogRuns_, 0);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_DOUBLE_EQ(wien_->OwnMatrix()[i][j], opened[i][j]) << i << j;
}

// Opening the dialog and leaving it unchanged writes no dispersion into the matrix (the tile shows
// none); an edit writes one, and its Cancel takes it back with what the filter knows it wrote.
TEST_F(WienDlgTest, LookingAtTheFilterWritesNoDispersion) {
  const OPTICAL_MATRIX opened(wien_->OwnMatrix());
  for (int button : {win::IDOK, win::IDCANCEL}) {
    TWienDlg d(nullptr, *wien_);
    ASSERT_TRUE(d.Create());
    d.EvCommand(button);
    EXPECT_TRUE(MatricesNear(wien_->OwnMatrix(), opened, 0.0)) << button;
    EXPECT_EQ(wien_->GetWrittenDispersion().dispersion, BLOCK_Wien::kNoCachedValue) << button;
  }
  TWienDlg d(nullptr, *wien_);
  ASSERT_TRUE(d.Create());
  TypeIn(d, IDC_DOB_CELL0, "1500");
  EXPECT_NE(wien_->GetWrittenDispersion().dispersion, BLOCK_Wien::kNoCachedValue);
  EXPECT_FALSE(MatricesNear(wien_->OwnMatrix(), opened, 0.0));
  d.EvCommand(win::IDCANCEL);
  EXPECT_TRUE(MatricesNear(wien_->OwnMatrix(), opened, 0.0));
  EXPECT_EQ(wien_->GetWrittenDispersion().dispersion, BLOCK_Wien::kNoCachedValue);
}

// Cancel gives the filter back everything the dialog changed, the Z - Q typed in it included.
struct CancelCase {
  const char* name;
  int id;
  const char* text;  // typed; null: the radio is clicked
};
const CancelCase kCancelCases[] = {
    {"Electric field", IDC_DOB_CELL0, "1500"},
    {"Magnetic field", IDC_DOB_CELL0 + 1, "700"},
    {"Coefficient", IDC_WIEN_COEFFICIENT_CELL, "1e-3"},
    {"Ratio", IDC_WIEN_RATIO, "1.5"},
    {"Plane", IDC_WIEN_HORIZONTAL, nullptr},
    {"Constant parameter", IDC_WIEN_KEEP_B, nullptr},
    {"Direction", IDC_WIEN_COUNTERCLOCKWISE, nullptr},
    {"Element mode", IDC_DOB_E_BLOCK, nullptr},
};

TEST_F(WienDlgTest, CancelRestoresEverythingTheDialogChanged) {
  const double coefficient = wien_->DiC;
  wien_->UpdateDispersion();
  const OPTICAL_MATRIX opened(wien_->OwnMatrix());
  for (const CancelCase& c : kCancelCases) {
    wien_->SetZmQ(0);
    TWienDlg d(nullptr, *wien_);
    ASSERT_TRUE(d.Create());
    TypeIn(d, IDC_DOB_ZMQ, "3");
    messages_.Answer(win::IDNO);  // the direction's question
    if (c.text)
      TypeIn(d, c.id, c.text);
    else
      Click(d, c.id);
    d.EvCommand(win::IDCANCEL);
    EXPECT_EQ(wien_->GetZmQ(), 0) << c.name;
    EXPECT_EQ(wien_->GetSEMethod(), 0) << c.name;
    EXPECT_DOUBLE_EQ(wien_->GetLengthJustFilter(), 0.6) << c.name;
    EXPECT_DOUBLE_EQ(wien_->E_F, 2000.0) << c.name;
    EXPECT_DOUBLE_EQ(wien_->B_F, 1000.0) << c.name;
    EXPECT_DOUBLE_EQ(wien_->DiC, coefficient) << c.name;
    EXPECT_DOUBLE_EQ(wien_->EB_LenEff, 1.0) << c.name;
    EXPECT_EQ(wien_->SelectionPla, 1) << c.name;
    EXPECT_EQ(wien_->KeepB, 0) << c.name;
    EXPECT_EQ(wien_->Bending, 0) << c.name;
    EXPECT_DOUBLE_EQ(wien_->GetLength(true), 10.0) << c.name;
    EXPECT_TRUE(MatricesNear(wien_->OwnMatrix(), opened, 1e-12)) << c.name;
    messages_.Clear();
  }
  // The line is as it was: only the views hear of it, the results stay.
  EXPECT_EQ(Commands(), std::vector<int>(std::size(kCancelCases), kCmSetupViewChanged));
}

// A filter switched off (no electric field) stays off through the dialog and its Cancel.
TEST_F(WienDlgTest, CancelKeepsAFilterWithoutElectricFieldSwitchedOff) {
  wien_->E_F = 0.0;
  TWienDlg d(nullptr, *wien_);
  ASSERT_TRUE(d.Create());
  TypeIn(d, IDC_WIEN_RATIO, "1.5");
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(wien_->E_F, 0.0);
}

}  // namespace
