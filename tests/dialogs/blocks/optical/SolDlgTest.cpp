// The solenoid dialog: the geometry of its parts, the driving row, the tuning block and
// quantity, the tuning plot, OK's geometry check and Cancel.
#include <gtest/gtest.h>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/SolDlg.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockDrift.h"
#include "separator/BlockSolenoid.h"
#include "separator/TransportServices.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

// A parent that keeps the commands its dialog gives it.
class RecordingParent : public TWindow {
 public:
  void EvCommand(int id) override { commands.push_back(id); }
  std::vector<int> commands;
};

class SolDlgTest : public LineDialogTest {
 protected:
  void SetUp() override {
    LineDialogTest::SetUp();
    TransportServices.settingFragmentBeamAt = [](const BLOCK*) -> std::optional<BeamAtBlock> {
      return BeamAtBlock{{0.0, 1.0, 0.0, 0.0}, {1.0, 2.0, 1.0, 2.0}, {30.0, 0.3}};
    };
    sol_ = static_cast<BLOCK_Sol*>(Add(kBlockSolenoid, "SOL"));
    drift_ = static_cast<BLOCK_Drift*>(Add(kBlockDrift, "D1"));
    drift_->SetLength(1.0, false);
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    TransportServices.settingFragmentBeamAt = nullptr;
    LineDialogTest::TearDown();
  }
  static void TypeIn(TDialog& d, int id, const std::string& text) { d.ControlById<TEdit>(id)->SetText(text); }
  static void Click(TDialog& d, int id, bool checked) {
    d.ControlById<TCheckBox>(id)->SetChecked(checked);
    d.EvCommand(id);
  }
  static std::string Label(TDialog& d, int id) { return d.ControlById<TStatic>(id)->GetText(); }

  BLOCK_Sol* sol_ = nullptr;
  BLOCK_Drift* drift_ = nullptr;
  RecordingParent parent_;
};

TEST_F(SolDlgTest, NonDriftPartsFollowTheCoil) {
  sol_->Drift_mode = 0;
  TSolDlg d(&parent_, *sol_);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_SOL_FIRST_PART)->IsReadOnly());
  TypeIn(d, IDC_SOL_COIL, "0.8");
  EXPECT_DOUBLE_EQ(sol_->Model().FirstHalf, 0.4);
  EXPECT_DOUBLE_EQ(sol_->Model().SecondHalf, 0.4);
  EXPECT_EQ(d.ControlById<TEdit>(IDC_SOL_SECOND_PART)->GetText(), "0.4");
  EXPECT_EQ(Label(d, IDC_SOL_BLOCK_LENGTH), "0.8000");
  d.EvCommand(win::IDOK);
  EXPECT_DOUBLE_EQ(sol_->GetLength(true), 0.8);
  EXPECT_EQ(parent_.commands, (std::vector<int>{18877}));
}

TEST_F(SolDlgTest, ClassicPartsShorterThanHalfTheCoilRefuseOk) {
  TSolDlg d(&parent_, *sol_);
  ASSERT_TRUE(d.Create());
  Click(d, IDC_SOL_NON_DRIFT, false);
  EXPECT_EQ(sol_->Drift_mode, 1);
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_SOL_FIRST_PART)->IsReadOnly());
  TypeIn(d, IDC_SOL_FIRST_PART, "0.3");
  TypeIn(d, IDC_SOL_SECOND_PART, "0.3");
  TypeIn(d, IDC_SOL_COIL, "0.8");
  d.EvCommand(win::IDOK);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "Error is the Solenoid Geometry!");
  EXPECT_TRUE(parent_.commands.empty());
  EXPECT_TRUE(Commands().empty());
}

TEST_F(SolDlgTest, WithTheCurrentDrivingMAconstChangesTheField) {
  TSolDlg d(&parent_, *sol_);
  ASSERT_TRUE(d.Create());
  d.ControlById<TRadioButton>(IDC_DOB_RADIO0)->SetCheck(BF_UNCHECKED);
  d.ControlById<TRadioButton>(IDC_DOB_RADIO0 + 1)->SetCheck(BF_CHECKED);
  d.EvCommand(IDC_DOB_RADIO0 + 1);
  EXPECT_EQ(sol_->Model().Sstate, 1);
  const double current = sol_->Model().Current;
  const double field = sol_->Model().BfieldMax;
  TypeIn(d, IDC_SOL_MACONST, "0.05");
  EXPECT_DOUBLE_EQ(sol_->Model().Current, current);
  EXPECT_NEAR(sol_->Model().BfieldMax, field * 0.05 / 0.03618, 1e-4);
  EXPECT_EQ(Label(d, IDC_SOL_MA), FormatText("%.5f", 0.05 * current));
}

// A driving state and a tuning quantity other code set beyond the dialog's rows and list: the
// field drives, no quantity is selected, and a geometry change recomputes the current.
TEST_F(SolDlgTest, StatesBeyondTheRowsAndListAreNotTrusted) {
  for (const int state : {7, -2147483647 - 1}) {
    sol_->Model().Sstate = state;
    sol_->TuningParameter = -1;
    TSolDlg d(&parent_, *sol_);
    ASSERT_TRUE(d.Create()) << state;
    EXPECT_TRUE(d.ControlById<TRadioButton>(IDC_DOB_RADIO0)->IsChecked()) << state;
    EXPECT_EQ(d.ControlById<TComboBox>(IDC_SOL_TUNING_QUANTITY)->GetSelIndex(), -1);
    const double field = sol_->Model().BfieldMax;
    TypeIn(d, IDC_SOL_MACONST, "0.05");
    EXPECT_DOUBLE_EQ(sol_->Model().BfieldMax, field);
    EXPECT_NEAR(sol_->Model().Current, sol_->Model().GetSheetField() / 0.05, 1e-6 * sol_->Model().Current);
    EXPECT_EQ(sol_->Model().Sstate, kSolenoidFieldDrives);
    d.EvCommand(IDC_SOL_PLOT);  // "Plot v=f(B)" names the quantity nearest to the list's start
    ASSERT_NE(NewestPlotWindow(), nullptr);
    EXPECT_NE(NewestPlotWindow()->GetHeaderText(0)->find("\"01. beam sigma: X\""), std::string::npos);
    d.EvCommand(win::IDCANCEL);
  }
}

TEST_F(SolDlgTest, TuningBlockAndAnEntryThatLeftTheLine) {
  TSolDlg d(&parent_, *sol_);
  ASSERT_TRUE(d.Create());
  auto* blocks = d.ControlById<TComboBox>(IDC_SOL_TUNING_BLOCK);
  ASSERT_EQ(blocks->GetCount(), 2);
  EXPECT_EQ(blocks->GetText(), "SOL");
  blocks->SetSelIndex(1);
  d.EvCommand(IDC_SOL_TUNING_BLOCK);
  EXPECT_EQ(sol_->GetCalculateForBlock(), drift_);
  sol_->SetCalculateForBlock(nullptr);
  drift_->SetAvailable(false);
  d.EvCommand(IDC_SOL_TUNING_BLOCK);
  EXPECT_EQ(sol_->GetCalculateForBlock(), nullptr);
}

TEST_F(SolDlgTest, TuningPlotOpensOnePanePerGroupPane) {
  sol_->TuningParameter = 13;
  TSolDlg d(&parent_, *sol_);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_SOL_PLOT);
  ASSERT_NE(NewestPlotWindow(), nullptr);
  EXPECT_EQ(NewestPlotWindow()->panes.size(), 4u);
  EXPECT_EQ(*NewestPlotWindow()->GetHeaderText(0),
            "Tuning Parameter is  <Matrix coefficients>: \"14. matrix: X/T\";       Tuning is after the \"SOL\" block");
}

// Cancel puts back the solenoid model and the block's settings; OK makes the tuning start from
// the global matrix.
TEST_F(SolDlgTest, CancelRestoresAndOkTakesTheGlobalMatrix) {
  sol_->UseGlobalMatrix = 0;
  const o_solenoid before = sol_->Model();
  const struct {
    const char* name;
    std::function<void(TSolDlg&)> edit;
  } cases[] = {
      {"field", [](TSolDlg& d) { TypeIn(d, IDC_DOB_CELL0, "1.1"); }},
      {"coil", [](TSolDlg& d) { TypeIn(d, IDC_SOL_COIL, "0.9"); }},
      {"direction",
       [](TSolDlg& d) {
         d.ControlById<TRadioButton>(IDC_SOL_PLUS)->SetCheck(BF_UNCHECKED);
         d.ControlById<TRadioButton>(IDC_SOL_MINUS)->SetCheck(BF_CHECKED);
         d.EvCommand(IDC_SOL_MINUS);
       }},
      {"soft edge", [](TSolDlg& d) { Click(d, IDC_SOL_SOFT_EDGE, false); }},
      {"drift mode", [](TSolDlg& d) { Click(d, IDC_SOL_NON_DRIFT, false); }},
      {"quantity",
       [](TSolDlg& d) {
         d.ControlById<TComboBox>(IDC_SOL_TUNING_QUANTITY)->SetSelIndex(20);
         d.EvCommand(IDC_SOL_TUNING_QUANTITY);
       }},
  };
  for (const auto& c : cases) {
    parent_.commands.clear();
    TSolDlg d(&parent_, *sol_);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(sol_->UseGlobalMatrix, 1);
    c.edit(d);
    d.EvCommand(win::IDCANCEL);
    EXPECT_DOUBLE_EQ(sol_->Model().BfieldMax, before.BfieldMax) << c.name;
    EXPECT_DOUBLE_EQ(sol_->Model().CoilLength, before.CoilLength) << c.name;
    EXPECT_EQ(sol_->Direction, 1) << c.name;
    EXPECT_EQ(sol_->UseSoftCorrections, 1) << c.name;
    EXPECT_EQ(sol_->Drift_mode, 0) << c.name;
    EXPECT_EQ(sol_->TuningParameter, 0) << c.name;
    EXPECT_EQ(sol_->UseGlobalMatrix, 0) << c.name;
    EXPECT_TRUE(parent_.commands.empty()) << c.name << ": the line is as it was, the results stay";
  }
  TSolDlg d(&parent_, *sol_);
  ASSERT_TRUE(d.Create());
  d.EvCommand(win::IDOK);
  EXPECT_EQ(sol_->UseGlobalMatrix, 1);
}

TEST_F(SolDlgTest, TuneButtonSetsTheFieldOnTheSettingFragment) {
  sol_->TuningParameter = 6;  // x of the ray behind the drift
  sol_->Model().BfieldMax = 1.0;
  sol_->Model().UpdateGeometry();
  TSolDlg d(&parent_, *sol_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.ControlById<TGlyphButton>(IDC_DOB_PREVIOUS)->GetText(), "  Tune Solenoid using\n  the Setting fragment");
  EXPECT_FALSE(d.ControlById<TControl>(IDC_DOB_NEXT)->IsWindowVisible());
  d.ControlById<TComboBox>(IDC_SOL_TUNING_BLOCK)->SetSelIndex(1);
  d.EvCommand(IDC_SOL_TUNING_BLOCK);
  d.EvCommand(IDC_DOB_PREVIOUS);
  EXPECT_NE(sol_->Model().BfieldMax, 1.0);
  EXPECT_EQ(d.ControlById<TEdit>(IDC_DOB_CELL0)->GetText(), CellNumber("%.5f", sol_->Model().BfieldMax));
}

}  // namespace

TEST_F(SolDlgTest, TwinsolButtonOffersTheUtilityOnThisBlock) {
  const BLOCK* offered = nullptr;
  RegisterSharedBlockDialog(SharedBlockDialog::kTwinsolUtility, [&](const BlockDialogRequest& request) {
    offered = request.block;
    return win::IDOK;
  });
  TSolDlg d(&parent_, *sol_);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_SOL_TWINSOL);
  EXPECT_EQ(offered, sol_);
}
