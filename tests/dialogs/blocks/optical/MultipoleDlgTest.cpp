// The multipole and electric-quadrupole dialogs: the effective length following the cells, a
// block linked to a matrix file, rescaling to the fragment's rigidity, fit bounds, the magnet
// current from the calibration table, OK and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>

#include "dialogs/blocks/optical/MultipoleDlg.h"
#include "dialogs/blocks/optical/QuadCalibrDlg.h"
#include "physics/FileNameEntries.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "separator/BlockDrift.h"
#include "separator/TransportServices.h"
#include "tests/support/DialogTesting.h"
#include "tests/dialogs/blocks/optical/CalibrationFolderFixture.h"

namespace {

// Exercises the multipole dialog and its electric-quadrupole variant on one block, with a fixed
// fragment momentum and a calibration folder supplied by the fixture. Typed cells go straight into
// the block and may also change derived values such as the effective length or the magnet current.
// Without a linked matrix file, an edit makes OK ask about recalculation. Cancel restores
// parameters and matrix, and several tests rely on this when they open a second dialog on the same
// block.
class MultipoleDlgTest : public CalibrationFolderTest {
 protected:
  void SetUp() override {
    CalibrationFolderTest::SetUp();
    const double p = MomentumFromEnergy(SettingFragment, 50.0, 0.0);
    // The momentum is computed once and captured by value, so the service keeps giving the same
    // answer even if SettingFragment changes during a test.
    TransportServices.transportSettingFragment = [p] { return p; };
    drift_ = static_cast<BLOCK_Drift*>(Add(kBlockDrift, "Q1"));
    // The length 0.5, field 4, radius 5 and rigidity 2 set here are the values the Cancel test
    // expects back.
    drift_->SetLength(0.5, false);
    drift_->SetMode(kDriftMagneticMultipole);
    drift_->SetMagneticField(4.0);
    drift_->SetRadius(5.0);
    drift_->SetCorrespondBrho(2.0);
    // Answers the matrix dialog with IDCANCEL at once, so a calculation in a test does not stop at
    // a window.
    RegisterSharedBlockDialog(SharedBlockDialog::kBlockOpticalMatrix,
                              [](const BlockDialogRequest&) { return win::IDCANCEL; });
  }
  void TearDown() override {
    // The service is global; it is cleared so that this momentum does not reach later tests.
    TransportServices.transportSettingFragment = nullptr;
    CalibrationFolderTest::TearDown();
  }
  static void TypeIn(TDialog& d, int id, const std::string& text) { d.ControlById<TEdit>(id)->SetText(text); }
  static std::string Cell(TDialog& d, int id) { return d.ControlById<TEdit>(id)->GetText(); }
  static bool Enabled(TDialog& d, int id) { return d.ControlById<TControl>(id)->IsWindowEnabled(); }

  BLOCK_Drift* drift_ = nullptr;
};

TEST_F(MultipoleDlgTest, EffectiveLengthFollowsTheBlockLengthByItsMode) {
  drift_->SetEffectiveLengthMode(kEffectiveLengthKeep);
  TMultipoleDlg d(nullptr, *drift_);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_MP_EFFECTIVE_LENGTH)->IsReadOnly());
  TypeIn(d, IDC_MP_LENGTH, "0.8");
  // In this mode the effective length equals the block length, so its read-only cell follows 0.5
  // to 0.8.
  EXPECT_EQ(Cell(d, IDC_MP_EFFECTIVE_LENGTH), "0.8");
  EXPECT_DOUBLE_EQ(drift_->GetEffectiveLength(), 0.8);
  // Puts the length back to 0.5, which the calculation in the second half starts from.
  d.EvCommand(win::IDCANCEL);

  drift_->SetEffectiveLengthMode(kEffectiveLengthCalc);
  drift_->SetEffectiveLengthCoefficient(0.7);
  TMultipoleDlg calc(nullptr, *drift_);
  ASSERT_TRUE(calc.Create());
  EXPECT_EQ(calc.ControlById<TButton>(IDC_MP_LEFF_MODE)->GetText(), "L_eff (effective length) \n mode:  <Calc> [c=0.70]");
  TypeIn(calc, IDC_MP_RADIUS, "10");
  // The coefficient times the radius, divided by 100, is added to the length: 0.5 + 0.7 x 10 / 100
  // = 0.57.
  EXPECT_NEAR(drift_->GetEffectiveLength(), 0.5 + 0.7 * 10 / 100, 1e-12);
  EXPECT_EQ(Cell(calc, IDC_MP_EFFECTIVE_LENGTH), "0.57");
}

TEST_F(MultipoleDlgTest, LinkedMatrixDisablesTheCalculationAndOkAsksNothing) {
  drift_->SetCosyFile("q1.map");
  // Starts from a value other than 0 to show that opening the dialog with a linked file resets
  // automatic calculation to 0 in the block as well as on the radios.
  drift_->SetCalculateAuto(2);
  TMultipoleDlg d(nullptr, *drift_);
  ASSERT_TRUE(d.Create());
  // The list type is spelled out so that plain ids and the sum IDC_MP_AUTO0 + 2 share one type.
  for (int id : std::initializer_list<int>{IDC_MP_CALCULATE, IDC_MP_SECOND_ORDER, IDC_MP_REMOTE, IDC_MP_FIT_B_USE, IDC_MP_FIT_S_USE, IDC_MP_AUTO0 + 2})
    EXPECT_FALSE(Enabled(d, id)) << id;
  EXPECT_EQ(drift_->GetCalculateAuto(), 0);
  EXPECT_EQ(d.ControlById<TRadioButton>(IDC_MP_AUTO0)->GetCheck(), BF_CHECKED);
  EXPECT_TRUE(d.ControlById<TControl>(IDC_MP_LINKED_NOTE)->IsWindowVisible());
  TypeIn(d, IDC_MP_FIELD, "6");
  d.EvCommand(win::IDOK);
  // The field was edited, yet OK asks nothing because the matrix comes from the linked file;
  // without a link the same kind of edit brings up the recalculation question.
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_DOUBLE_EQ(drift_->GetMagneticField(), 6.0);
}

TEST_F(MultipoleDlgTest, RescaleToTheFragmentRigidity) {
  const double brho = drift_->GetBrho();
  ASSERT_GT(brho, 0.0);
  // Makes the ratio of the fragment's rigidity to the stored one 1.1. Rescaling multiplies both
  // fields by it, 4 to 4.4 and -2 to -2.2 with the sign kept, and then stores the fragment's
  // rigidity as the new reference.
  drift_->SetCorrespondBrho(brho / 1.1);
  drift_->SetSextupoleField(-2.0);
  TMultipoleDlg d(nullptr, *drift_);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_MP_RESCALE);
  EXPECT_NEAR(drift_->GetMagneticField(), 4.4, 1e-12);
  EXPECT_NEAR(drift_->GetSextupoleField(), -2.2, 1e-12);
  EXPECT_NEAR(drift_->GetCorrespondBrho(), brho, 1e-5);  // as the cell shows it
  EXPECT_TRUE(d.IsEdited());
  // A fixed rigidity of 0 gives no ratio: the user is told and nothing changes.
  TypeIn(d, IDC_MP_FIXED_RIGIDITY, "0");
  d.EvCommand(IDC_MP_RESCALE);
  // One message in total, so the successful rescale before it was silent.
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_NEAR(drift_->GetMagneticField(), 4.4, 1e-12);
  // The typed 0 is stored in the block even though the rescale was refused.
  EXPECT_DOUBLE_EQ(drift_->GetCorrespondBrho(), 0.0);
}

TEST_F(MultipoleDlgTest, BoundsAreStoredInOrder) {
  TMultipoleDlg d(nullptr, *drift_);
  ASSERT_TRUE(d.Create());
  // The two cells end up reversed, 5 as lower and 3 as upper; the block receives them sorted, so
  // its lower bound stays below the upper one.
  TypeIn(d, IDC_MP_FIT_B_LOWER, "5");
  TypeIn(d, IDC_MP_FIT_B_UPPER, "3");
  EXPECT_DOUBLE_EQ(drift_->BFitting().lower, 3.0);
  EXPECT_DOUBLE_EQ(drift_->BFitting().upper, 5.0);
}

TEST_F(MultipoleDlgTest, CurrentFromTheCalibrationTable) {
  folder_.WriteFile("calibrations/q1.cal", "2 4\n0 0\n100 5\n200 10\n300 14\n");
  // The table has no negative fields. The magnitude 7.5 lies halfway between 5 at 100 A and 10 at
  // 200 A, which gives 150 A, and the sign of the field is then put on the current.
  drift_->SetMagneticField(-7.5);
  TMultipoleDlg d(nullptr, *drift_);
  ASSERT_TRUE(d.Create());
  // The file is already on disk, but the block does not name it yet.
  EXPECT_EQ(d.ControlById<TStatic>(IDC_MP_CURRENT)->GetText(), "no calibration file");
  d.EvCommand(win::IDCANCEL);
  // Only the file name is stored; the file itself was written under the calibrations folder.
  drift_->SetCalibrationFile("q1.cal");
  TMultipoleDlg calibrated(nullptr, *drift_);
  ASSERT_TRUE(calibrated.Create());
  EXPECT_EQ(calibrated.ControlById<TStatic>(IDC_MP_CURRENT)->GetText(), "-150.00 A");
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(MultipoleDlgTest, OkWithEditedCellsAsksToRecalculate) {
  TMultipoleDlg d(nullptr, *drift_);
  bool stayedOpen = false;
  RunModal(d, [&] {
    TypeIn(d, IDC_MP_FIELD, "3");
    messages_.Answer(win::IDNO);
    d.EvCommand(win::IDOK);
    stayedOpen = d.IsWindowVisible();
    // After the No the dialog is still running, so it has to be cancelled for RunModal to return.
    d.EvCommand(win::IDCANCEL);
  });
  EXPECT_TRUE(stayedOpen);
  ASSERT_FALSE(messages_.Messages().empty());
  EXPECT_EQ(messages_.Messages()[0].caption, "Recalculate?");
}

TEST_F(MultipoleDlgTest, NotAvailableBlockKeepsItsLength) {
  drift_->SetAvailable(false);
  TMultipoleDlg d(nullptr, *drift_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Cell(d, IDC_MP_LENGTH), "0.5");
  TypeIn(d, IDC_MP_FIELD, "3");
  // The edit of the field must not disturb the length of a block that is not available, so the
  // length is read both after the edit and after Cancel.
  EXPECT_DOUBLE_EQ(drift_->GetLength(true), 0.5);
  d.EvCommand(win::IDCANCEL);
  EXPECT_DOUBLE_EQ(drift_->GetLength(true), 0.5);
}

// Cancel puts back the parameters of the opening, and the matrix a calculation gave meanwhile.
TEST_F(MultipoleDlgTest, CancelRestoresTheParameters) {
  // A copy taken before the first dialog, to compare with after each Cancel.
  const OPTICAL_MATRIX matrix = drift_->OwnMatrix();
  const struct {
    int id;
    const char* text;
    bool calculate;
  } cases[] = {
      {IDC_MP_LENGTH, "0.9", false},      {IDC_MP_FIELD, "7", false},     {IDC_MP_SEXT_FIELD, "1", false},
      {IDC_MP_RADIUS, "3", true},         {IDC_MP_FIXED_RIGIDITY, "9", true}, {IDC_MP_FIT_B_LOWER, "-9", false},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the later check that Cancel asks nothing concerns this case alone.
    messages_.Clear();
    TMultipoleDlg d(nullptr, *drift_);
    ASSERT_TRUE(d.Create());
    TypeIn(d, c.id, c.text);
    // Two cases run the calculation before Cancel, so there the matrix has to be restored along
    // with the typed parameter.
    if (c.calculate) d.EvCommand(IDC_MP_CALCULATE);
    d.EvCommand(win::IDCANCEL);
    EXPECT_DOUBLE_EQ(drift_->GetLength(true), 0.5) << c.id;
    EXPECT_DOUBLE_EQ(drift_->GetMagneticField(), 4.0) << c.id;
    EXPECT_DOUBLE_EQ(drift_->GetSextupoleField(), 0.0) << c.id;
    EXPECT_DOUBLE_EQ(drift_->GetRadius(), 5.0) << c.id;
    EXPECT_DOUBLE_EQ(drift_->GetCorrespondBrho(), 2.0) << c.id;
    // SetUp sets no fit bounds; -100 is the lower bound the block starts with.
    EXPECT_DOUBLE_EQ(drift_->BFitting().lower, -100.0) << c.id;
    EXPECT_TRUE(messages_.Messages().empty()) << c.id;
    // Compared exactly, without a tolerance, because the earlier matrix itself has to come back.
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) EXPECT_EQ(drift_->OwnMatrix()[i][j], matrix[i][j]) << c.id << ' ' << i << j;
  }
}

// The note that asks for a new matrix after an edit takes its room from the start: the dialog
// keeps its size, narrower than a laptop's screen, and its buttons stay under the mouse.
TEST_F(MultipoleDlgTest, AnEditKeepsTheSizeOfTheDialogAndThePlaceOfItsButtons) {
  TMultipoleDlg d(nullptr, *drift_);
  RunModal(d, [&] {
    // Qt finishes layout through posted events, so they are processed before the size is measured
    // and again after the edit; otherwise a later resize would go unnoticed.
    QApplication::processEvents();
    const QSize size = d.Dialog()->size();
    const QRect cancel = d.ControlById<TControl>(win::IDCANCEL)->GetWidget()->geometry();
    EXPECT_LT(size.width(), 1000);
    Type(d.ControlById<TEdit>(IDC_MP_FIELD), "6");
    QApplication::processEvents();
    // Confirms that the note really appeared; without it the equal sizes below would prove
    // nothing.
    EXPECT_TRUE(d.ControlById<TControl>(IDC_MP_RECALCULATE_NOTE)->IsWindowVisible());
    EXPECT_EQ(d.Dialog()->size(), size);
    EXPECT_EQ(d.ControlById<TControl>(win::IDCANCEL)->GetWidget()->geometry(), cancel);
    d.EvCommand(win::IDCANCEL);
  });
}

TEST_F(MultipoleDlgTest, ElectricQuadrupoleHasNoSecondOrderAndShowsMegajoules) {
  drift_->SetMode(kDriftElectricQuadrupole);
  // Switched on beforehand to show that opening this dialog clears the flag in the block too, not
  // just the tick, and that Cancel brings it back.
  drift_->SetIncludeSecondOrder(true);
  drift_->SetCorrespondErho(2.5e6);
  drift_->SetVoltage(10.0);
  {
    TEQuadDlg d(nullptr, *drift_);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.ControlById<TCheckBox>(IDC_MP_SECOND_ORDER)->GetCheck(), BF_UNCHECKED);
    EXPECT_FALSE(Enabled(d, IDC_MP_SECOND_ORDER));
    EXPECT_FALSE(drift_->GetIncludeSecondOrder());
    // The cell shows the stored rigidity divided by one million: 2.5e6 reads 2.5, and typing 3
    // stores 3e6.
    EXPECT_EQ(Cell(d, IDC_MP_FIXED_RIGIDITY), "2.5");
    // The field cell holds the voltage in this variant.
    EXPECT_EQ(Cell(d, IDC_MP_FIELD), "10");
    EXPECT_FALSE(d.ControlById<TControl>(IDC_MP_SEXT_FIELD)->IsWindowVisible());
    TypeIn(d, IDC_MP_FIXED_RIGIDITY, "3");
    EXPECT_DOUBLE_EQ(drift_->GetCorrespondErho(), 3e6);
    d.EvCommand(win::IDCANCEL);
  }
  // Cancel gives back the second-order flag as it was before the dialog.
  EXPECT_TRUE(drift_->GetIncludeSecondOrder());
  EXPECT_DOUBLE_EQ(drift_->GetCorrespondErho(), 2.5e6);
}

TEST_F(MultipoleDlgTest, AcceptedSubDialogsReachTheCells) {
  folder_.WriteFile("calibrations/q1.cal", "2 3\n0 0\n100 5\n200 10\n");
  drift_->SetCalibrationFile("q1.cal");
  TMultipoleDlg d(nullptr, *drift_);
  ASSERT_TRUE(d.Create());
  // The calibration dialog gives back the field of the current typed there.
  OnNextModal([](QDialog& dialog) {
    // Its second radio and cell are those of the current.
    const auto radios = dialog.findChildren<QRadioButton*>();
    const auto cells = dialog.findChildren<QLineEdit*>();
    // The controls are picked by index, so the counts are checked first; another radio or cell in
    // that dialog would make the indexes point elsewhere.
    ASSERT_EQ(radios.size(), 2);
    ASSERT_EQ(cells.size(), 2);
    // The row of the current is selected before its cell is filled.
    radios[1]->click();
    cells[1]->setText("50");
    for (auto* button : dialog.findChildren<QAbstractButton*>())
      if (button->text().startsWith("Accept")) button->click();
  });
  d.EvCommand(IDC_MP_CALIBRATION);
  // 50 A is halfway between 0 and 100 A in the table, so the field is half of 5. It reaches the
  // block and the cell, and the dialog counts as edited.
  EXPECT_DOUBLE_EQ(drift_->GetMagneticField(), 2.5);
  EXPECT_EQ(Cell(d, IDC_MP_FIELD), "2.5");
  EXPECT_TRUE(d.IsEdited());
}

}  // namespace
