// The dipole dialog on the optical block frame: rows derived through the radius and the
// calibration, the bend sector and its checks, tweak, charge state, construction mode,
// neighbours, OK and Cancel.
#include <gtest/gtest.h>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/BrhoDlg.h"
#include "dialogs/blocks/optical/OpticalBlockDialogs.h"
#include "physics/FileNameEntries.h"
#include "physics/Globals.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDipole.h"
#include "settings/ProgramSettings.h"
#include "tests/dialogs/blocks/optical/CalibrationFolderFixture.h"

namespace {

class BrhoDlgTest : public CalibrationFolderTest {
 protected:
  void SetUp() override {
    CalibrationFolderTest::SetUp();
    ResetProgramSettings();
    MechanismOptions.chargeStateOption = 1;
    SettingFragment = Creglage(50, 70);
    dipole_ = static_cast<BLOCK_D*>(Add(kBlockDipole, "D1"));
    dipole_->SetRadius(3.0);
    dipole_->SetBrho(2.0);
  }
  static std::string Text(TBrhoDlg& d, int id) { return ControlText(d, id); }
  static void SelectRow(TBrhoDlg& d, int row) {
    for (int i = 0; i < kDobRowCount; ++i)
      d.ControlById<TRadioButton>(IDC_DOB_RADIO0 + i)->SetChecked(i == row);
    d.EvCommand(IDC_DOB_RADIO0 + row);
  }
  static void TypeIn(TBrhoDlg& d, int id, const std::string& text) { d.ControlById<TEdit>(id)->SetText(text); }
  // Current [A], measured field [T] and, with three columns, set field [T].
  void WriteCalibration(const char* name, bool threeColumns) {
    folder_.WriteFile(std::string("calibrations/") + name,
                      threeColumns ? "3 4\n0 0 0\n100 0.5 0.49\n200 1.1 1.08\n300 1.8 1.77\n"
                                   : "2 4\n0 0\n100 0.5\n200 1.1\n300 1.8\n");
  }

  BLOCK_D* dipole_ = nullptr;
};

TEST_F(BrhoDlgTest, BrhoGivesTheFieldThroughTheRadius) {
  TBrhoDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Text(d, IDC_DOB_CELL0), "2");
  EXPECT_EQ(Text(d, IDC_DOB_CELL0 + 1), "0.66667");
  EXPECT_FALSE(d.IsRowShown(2));
  EXPECT_FALSE(d.IsRowShown(3));
  TypeIn(d, IDC_BRHO_RADIUS, "2.5");
  SelectRow(d, 1);
  TypeIn(d, IDC_DOB_CELL0 + 1, "1");
  EXPECT_DOUBLE_EQ(dipole_->GetBrho(), 2.5);
  EXPECT_EQ(Text(d, IDC_DOB_CELL0), "2.5");
}

TEST_F(BrhoDlgTest, TooSmallRadiusIsRefused) {
  TBrhoDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  TypeIn(d, IDC_BRHO_RADIUS, "0");
  EXPECT_TRUE(d.HasCellError());
  EXPECT_DOUBLE_EQ(dipole_->GetRadius(), 3.0);
  EXPECT_EQ(Text(d, IDC_BRHO_LENGTH), " ");
  EXPECT_TRUE(d.ControlById<TStatic>(IDC_DOB_ERROR)->IsWindowVisible());
  d.EvCommand(win::IDOK);
  ASSERT_FALSE(messages_.Messages().empty());
  EXPECT_EQ(messages_.Messages().back().text, "Error!");
  EXPECT_EQ(messages_.Messages().back().caption, "Check cells!");
  EXPECT_TRUE(Commands().empty());
}

TEST_F(BrhoDlgTest, TwoColumnsPutTheCurrentInPlaceOfTheSetField) {
  WriteCalibration("two.cal", false);
  WriteCalibration("three.cal", true);
  dipole_->SetCalibrationFile("two.cal");
  TBrhoDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.CalibrationState(), 2);
  EXPECT_EQ(d.ControlById<TRadioButton>(IDC_DOB_RADIO0 + 1)->GetText(), "B");
  EXPECT_FALSE(d.IsRowShown(2));
  EXPECT_TRUE(d.IsRowShown(3));
  auto row = [&d](int i) { return d.ControlById<TRadioButton>(IDC_DOB_RADIO0 + i)->GetLayoutCell().row; };
  EXPECT_EQ(row(3), row(2));
  // Three-point interpolation through (0, 0), (100, 0.5), (200, 1.1) at 150 A.
  SelectRow(d, 3);
  TypeIn(d, IDC_DOB_CELL0 + 3, "150");
  EXPECT_NEAR(dipole_->GetField(), 0.7875, 1e-12);
  // Linear through the last two rows beyond the table.
  TypeIn(d, IDC_DOB_CELL0 + 3, "400");
  EXPECT_NEAR(dipole_->GetField(), 2.5, 1e-12);

  dipole_->SetCalibrationFile("three.cal");
  d.ReadCalibration();
  EXPECT_EQ(d.ControlById<TRadioButton>(IDC_DOB_RADIO0 + 1)->GetText(), "B read(lu)");
  EXPECT_TRUE(d.IsRowShown(2));
  EXPECT_EQ(row(3), row(2) + 1);
}

TEST_F(BrhoDlgTest, StoredSetFieldOrCurrentRowOpensOnBrho) {
  for (int stored : {2, 3}) {
    dipole_->SetDialogRow(stored);
    TBrhoDlg d(nullptr, *dipole_);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.SelectedRow(), 0) << stored;
  }
}

TEST_F(BrhoDlgTest, TweakStepsTheSelectedRow) {
  TBrhoDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_DOB_PLUS0);
  EXPECT_EQ(Text(d, IDC_DOB_CELL0), "2.00200");
  EXPECT_NEAR(dipole_->GetBrho(), 2.002, 1e-12);
  EXPECT_FALSE(d.ControlById<TButton>(IDC_DOB_PLUS0 + 2)->IsWindowEnabled());

  TypeIn(d, IDC_DOB_TWEAK, "50");
  EXPECT_TRUE(d.HasTweakError());
  EXPECT_DOUBLE_EQ(ProgramSettings.tweakPercentage, 0.1);
  EXPECT_TRUE(d.ControlById<TStatic>(IDC_DOB_ERROR)->IsWindowVisible());
  d.EvCommand(win::IDOK);
  EXPECT_EQ(messages_.Messages().back().text, "Error!");
  TypeIn(d, IDC_DOB_TWEAK, "1");
  EXPECT_DOUBLE_EQ(ProgramSettings.tweakPercentage, 1.0);
}

struct ZmQCase {
  const char* typed;
  int stored;
};
const ZmQCase kZmQCases[] = {{"3", 3}, {"49", 49}, {"60", 49}, {"-2", 0}};

TEST_F(BrhoDlgTest, ChargeStateStaysBetweenFullyStrippedAndOneCharge) {
  TBrhoDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  for (const ZmQCase& c : kZmQCases) {
    TypeIn(d, IDC_DOB_ZMQ, c.typed);
    EXPECT_EQ(dipole_->GetZmQ(), c.stored) << c.typed;
    EXPECT_EQ(Text(d, IDC_DOB_ZMQ), c.typed);
  }
}

TEST_F(BrhoDlgTest, ChargeStateIsReadOnlyWithoutTheOption) {
  MechanismOptions.chargeStateOption = 0;
  TBrhoDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_DOB_ZMQ)->IsReadOnly());
}

TEST_F(BrhoDlgTest, ConstructionModeTellsOnceEachWayAndDrivesTheLength) {
  dipole_->SetSEMethod(0);
  dipole_->SetLength(1.0, false);
  TBrhoDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_FALSE(d.ControlById<TButton>(IDC_BRHO_MATRIX_CALCULATIONS)->IsWindowEnabled());
  auto choose = [&d](int id) {
    d.ControlById<TRadioButton>(IDC_DOB_S_BLOCK)->SetChecked(id == IDC_DOB_S_BLOCK);
    d.ControlById<TRadioButton>(IDC_DOB_E_BLOCK)->SetChecked(id == IDC_DOB_E_BLOCK);
    d.EvCommand(id);
  };
  choose(IDC_DOB_E_BLOCK);
  EXPECT_TRUE(d.ControlById<TButton>(IDC_BRHO_MATRIX_CALCULATIONS)->IsWindowEnabled());
  TypeIn(d, IDC_BRHO_ANGLE, "30");
  EXPECT_NEAR(dipole_->GetLength(false), 3.0 * 30.0 * 0.017453292519943, 1e-9);
  choose(IDC_DOB_S_BLOCK);
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Messages()[0].caption, "\"E\"-block mode selected!");
  EXPECT_EQ(messages_.Messages()[1].caption, "\"S\"-block mode selected!");
  // In S-block mode the length stays; an arc above it by more than 1 % is told on OK.
  dipole_->SetLength(1.0, false);
  TypeIn(d, IDC_BRHO_ANGLE, "45");
  EXPECT_DOUBLE_EQ(dipole_->GetLength(false), 1.0);
  choose(IDC_DOB_E_BLOCK);
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(dipole_->GetSEMethod(), 0);
}

TEST_F(BrhoDlgTest, OkSendsTheResetAndPostsTheViewChange) {
  dipole_->SetLength(100.0, false);
  {
    TBrhoDlg unchanged(nullptr, *dipole_);
    ASSERT_TRUE(unchanged.Create());
    unchanged.EvCommand(win::IDOK);
    FlushPostedMessages();
    EXPECT_TRUE(commands_.Commands().empty()) << "OK without a change tells nobody";
  }
  TBrhoDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  SelectRow(d, 1);
  TypeIn(d, IDC_DOB_CELL0 + 1, "1");
  d.EvCommand(win::IDOK);
  FlushPostedMessages();
  ASSERT_EQ(commands_.Commands().size(), 2u);
  EXPECT_EQ(commands_.Commands()[0], (RecordedCommand{18877, CommandDelivery::kSent}));
  EXPECT_EQ(commands_.Commands()[1], (RecordedCommand{kCmSetupViewChanged, CommandDelivery::kPosted}));
  EXPECT_EQ(dipole_->GetDialogRow(), 1);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(BrhoDlgTest, NeighboursOfALoneDipole) {
  auto* stripper = static_cast<BLOCK_Compound*>(BlockLine.first->GetNext());
  for (const double thickness : {0.0, 10.0}) {
    stripper->SetThicknessInUnit(thickness, kMgCm2AlongBeam);
    TBrhoDlg d(nullptr, *dipole_);
    ASSERT_TRUE(d.Create());
    EXPECT_FALSE(d.ControlById<TButton>(IDC_DOB_NEXT)->IsWindowEnabled());
    // Without a section start before it the dipole is tuned from the stripper when that has
    // matter, else from the target.
    const BLOCK* expected = thickness > 0 ? static_cast<BLOCK*>(stripper) : BlockLine.first;
    EXPECT_EQ(d.PreviousSectionStart(), expected) << thickness;
    EXPECT_EQ(d.ControlById<TButton>(IDC_DOB_PREVIOUS)->GetText(), expected->GetName());
  }
}

// The retune from the section start before the dipole (the target of a lone dipole) shows the
// new Brho in the editor and tells the views at once, so that the dipole's tile shows it while
// the editor is open; Cancel puts the dipole back and tells them again.
TEST_F(BrhoDlgTest, RetuneFromThePreviousBlockTellsTheViewsAtOnce) {
  TBrhoDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_DOB_PREVIOUS);
  const double retuned = dipole_->GetBrho();
  EXPECT_NE(retuned, 2.0);
  EXPECT_EQ(Text(d, IDC_DOB_CELL0), CellNumber("%.5f", retuned));
  EXPECT_EQ(Commands(), std::vector<int>{kCmSetupViewChanged});
  d.EvCommand(win::IDCANCEL);
  EXPECT_DOUBLE_EQ(dipole_->GetBrho(), 2.0);
  EXPECT_EQ(Commands(), (std::vector<int>{kCmSetupViewChanged, kCmSetupViewChanged}));
}

// Every change a user can make is undone by Cancel.
struct CancelCase {
  const char* name;
  int id;
  const char* text;
};
const CancelCase kCancelCases[] = {
    {"Brho", IDC_DOB_CELL0, "4"},
    {"Radius", IDC_BRHO_RADIUS, "5"},
    {"Angle", IDC_BRHO_ANGLE, "-20"},
    {"ZmQ", IDC_DOB_ZMQ, "7"},
};

TEST_F(BrhoDlgTest, CancelPutsEverythingBack) {
  dipole_->SetLength(100.0, false);
  for (const CancelCase& c : kCancelCases) {
    TBrhoDlg d(nullptr, *dipole_);
    ASSERT_TRUE(d.Create());
    TypeIn(d, c.id, c.text);
    d.EvCommand(win::IDCANCEL);
    EXPECT_DOUBLE_EQ(dipole_->GetBrho(), 2.0) << c.name;
    EXPECT_DOUBLE_EQ(dipole_->GetField(), 2.0 / 3.0) << c.name;
    EXPECT_DOUBLE_EQ(dipole_->GetRadius(), 3.0) << c.name;
    EXPECT_DOUBLE_EQ(dipole_->GetAngle(), 45.0) << c.name;
    EXPECT_EQ(dipole_->GetZmQ(), 0) << c.name;
  }
  // Only the views hear of it: they show the dipole as it is again.
  EXPECT_EQ(Commands(), std::vector<int>(std::size(kCancelCases), kCmSetupViewChanged));
}

TEST_F(BrhoDlgTest, OpenedByTheBlockOpener) {
  RegisterOpticalBlockDialogs();
  EXPECT_TRUE(IsBlockDialogRegistered(kBlockDipole));
}

}  // namespace
