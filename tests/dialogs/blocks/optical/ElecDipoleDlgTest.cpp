// The electrostatic dipole dialog: field, voltage and electric rigidity derived from one
// another, the gap and radius checks, the opening row, the matrix listing and Cancel.
#include <gtest/gtest.h>

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/ElecDipoleDlg.h"
#include "physics/Globals.h"
#include "platform/owl/PictureWindows.h"
#include "separator/BlockElecDipole.h"
#include "tests/dialogs/TextLinesRecorder.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

// Checks how the electrostatic dipole dialog keeps field, voltage and electric rigidity consistent
// with gap and radius. SetUp gives a block with field 2000 kV/m, gap 0.1 m and radius 2 m, so the
// voltage is 200 kV and the rigidity 4 MJ/C. The tests type into one cell and read the derived
// values from the block or the other cells. Accepted edits reach the block immediately, which is
// why Cancel has to restore them.
class ElecDipoleDlgTest : public LineDialogTest {
 protected:
  TextLinesRecorder texts_;
  void SetUp() override {
    LineDialogTest::SetUp();
    SettingFragment = Creglage(50, 70);
    deflector_ = static_cast<BLOCK_ED*>(Add(kBlockElecDipole, "ED1"));
    deflector_->SetRadius(2.0);
    deflector_->gap = 0.1;
    deflector_->E_F = 2000.0;
    // Computes field times gap, 2000 x 0.1 = 200, so it has to come after both are set.
    deflector_->UpdateVoltage();
    deflector_->SetLength(100.0, false);
  }
  static std::string Cell(TElecDipoleDlg& d, int row) { return d.ControlById<TEdit>(IDC_DOB_CELL0 + row)->GetText(); }
  static void TypeIn(TElecDipoleDlg& d, int id, const std::string& text) { d.ControlById<TEdit>(id)->SetText(text); }
  // Ticks one radio of the row group and sends its command, as the tests do before typing into a
  // row other than the one selected at opening.
  static void SelectRow(TElecDipoleDlg& d, int row) {
    for (int i = 0; i < kDobRowCount; ++i)
      d.ControlById<TRadioButton>(IDC_DOB_RADIO0 + i)->SetChecked(i == row);
    d.EvCommand(IDC_DOB_RADIO0 + row);
  }

  BLOCK_ED* deflector_ = nullptr;
};

TEST_F(ElecDipoleDlgTest, FieldVoltageAndElectricRigidity) {
  TElecDipoleDlg d(nullptr, *deflector_);
  ASSERT_TRUE(d.Create());
  EXPECT_FALSE(d.ControlById<TButton>(IDC_DOB_CALIBRATION)->IsWindowVisible());
  EXPECT_EQ(Cell(d, 0), "2000");
  EXPECT_EQ(Cell(d, 1), "200");
  EXPECT_EQ(Cell(d, 2), "4");  // 2000 kV/m x 2 m = 4e6 J/C
  SelectRow(d, 1);
  TypeIn(d, IDC_DOB_CELL0 + 1, "100");
  // 100 kV over the 0.1 m gap is 1000 kV/m.
  EXPECT_DOUBLE_EQ(deflector_->E_F, 1000.0);
  SelectRow(d, 2);
  TypeIn(d, IDC_DOB_CELL0 + 2, "6");
  // 6 MJ/C over the 2 m radius is 3000 kV/m, and times the 0.1 m gap that gives the 300 kV below.
  EXPECT_DOUBLE_EQ(deflector_->E_F, 3000.0);
  EXPECT_DOUBLE_EQ(deflector_->Voltage, 300.0);
}

TEST_F(ElecDipoleDlgTest, NarrowGapStillDerivesButOkRefuses) {
  TElecDipoleDlg d(nullptr, *deflector_);
  ASSERT_TRUE(d.Create());
  TypeIn(d, IDC_ED_GAP, "0.00005");
  // The field stays 2000, so the limit gives 2000 x 0.0001 = 0.2; the typed gap itself would have
  // given 0.1.
  EXPECT_EQ(Cell(d, 1), "0.2");  // with the smallest gap 0.0001 m
  d.EvCommand(win::IDOK);
  ASSERT_FALSE(messages_.Messages().empty());
  EXPECT_EQ(messages_.Messages().back().text, "Distance between plates\n\ris too small!");
  TypeIn(d, IDC_ED_GAP, "0");
  TypeIn(d, IDC_DOB_CELL0, "1000");
  // With a gap of 0 the typed 1000 is not taken over: the block keeps its field and the error text
  // appears.
  EXPECT_DOUBLE_EQ(deflector_->E_F, 2000.0);
  EXPECT_TRUE(d.ControlById<TStatic>(IDC_DOB_ERROR)->IsWindowVisible());
  EXPECT_TRUE(Commands().empty());
}

TEST_F(ElecDipoleDlgTest, StoredMagneticRigidityRowOpensOnTheVoltage) {
  // Row 3 is a stored value that this dialog does not open on; it falls back to row 1, the
  // voltage.
  deflector_->SetDialogRow(3);
  TElecDipoleDlg d(nullptr, *deflector_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.SelectedRow(), 1);
}

TEST_F(ElecDipoleDlgTest, RefusedListingStoresNothing) {
  // Set before the dialog is created, because the enabled state of the matrix button is checked
  // right after opening.
  deflector_->SetSEMethod(1);
  deflector_->BendType = kElectrodesToroidal;
  const double before = deflector_->OwnMatrix()[0][0];
  TElecDipoleDlg d(nullptr, *deflector_);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.ControlById<TButton>(IDC_ED_MATRIX)->IsWindowEnabled());
  // The listing is shown before the question, so its lines can be read even though the answer No
  // leaves the matrix of the block unchanged. The same command answered Yes stores it.
  messages_.Answer(win::IDNO);
  d.EvCommand(IDC_ED_MATRIX);
  ASSERT_NE(texts_.Last(), nullptr);
  const auto& lines = texts_.Last()->lines;
  // Lines are found by position, so a line added near the top of the listing shifts these indexes.
  EXPECT_EQ(lines[2], "mode = Toroidal");
  EXPECT_EQ(lines[6], " tor_r = 10 m");
  EXPECT_EQ(messages_.Messages().back().caption, "Accept?");
  EXPECT_DOUBLE_EQ(deflector_->OwnMatrix()[0][0], before);
  messages_.Answer(win::IDYES);
  d.EvCommand(IDC_ED_MATRIX);
  EXPECT_NE(deflector_->OwnMatrix()[0][0], before);
}

TEST_F(ElecDipoleDlgTest, SchemeOpensTheDeflectorPicture) {
  deflector_->SetSEMethod(1);
  std::string caption;
  int kind = -1;
  // The opener is shared beyond this test and the replacement refers to local variables, so the
  // previous one is kept and put back at the end.
  const PictureWindowOpener previous = SetPictureWindowOpener([&](TWindow*, const std::string& c, int k) {
    caption = c;
    kind = k;
  });
  TElecDipoleDlg d(nullptr, *deflector_);
  ASSERT_TRUE(d.Create());
  ASSERT_TRUE(d.ControlById<TButton>(IDC_ED_SCHEME)->IsWindowEnabled());
  d.EvCommand(IDC_ED_SCHEME);
  EXPECT_EQ(caption, "Electrostatic dipole (deflector) scheme");
  EXPECT_EQ(kind, kPictureKindDeflectorScheme);
  SetPictureWindowOpener(previous);
}

// Cancel puts every value back; the voltage too, so that U = E x gap still holds.
struct CancelCase {
  const char* name;
  int id;
  const char* text;
};
const CancelCase kCancelCases[] = {
    {"Field", IDC_DOB_CELL0, "500"}, {"Gap", IDC_ED_GAP, "0.3"}, {"Radius", IDC_ED_RADIUS, "4"},
    {"Angle", IDC_ED_ANGLE, "-30"},  {"Torus", IDC_ED_TORUS_RADIUS, "3"},
};

TEST_F(ElecDipoleDlgTest, CancelPutsEverythingBack) {
  // The cases share one block, so a value that Cancel failed to restore would also show in the
  // next case.
  for (const CancelCase& c : kCancelCases) {
    TElecDipoleDlg d(nullptr, *deflector_);
    ASSERT_TRUE(d.Create());
    TypeIn(d, c.id, c.text);
    d.EvCommand(win::IDCANCEL);
    EXPECT_DOUBLE_EQ(deflector_->E_F, 2000.0) << c.name;
    // The field case types 500, which corresponds to 500 x 0.1 = 50 kV; restoring the field alone
    // would leave the voltage wrong.
    EXPECT_DOUBLE_EQ(deflector_->Voltage, 200.0) << c.name;
    EXPECT_DOUBLE_EQ(deflector_->gap, 0.1) << c.name;
    EXPECT_DOUBLE_EQ(deflector_->GetRadius(), 2.0) << c.name;
    // SetUp sets neither the angle nor the torus radius, so 45 and 10 are the values the block
    // starts with.
    EXPECT_DOUBLE_EQ(deflector_->GetAngle(), 45.0) << c.name;
    EXPECT_DOUBLE_EQ(deflector_->TorRad, 10.0) << c.name;
  }
  // Only the views hear of it: they show the block as it is again.
  EXPECT_EQ(Commands(), std::vector<int>(std::size(kCancelCases), kCmSetupViewChanged));
}

}  // namespace
