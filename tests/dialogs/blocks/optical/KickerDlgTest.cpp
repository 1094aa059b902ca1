// The RF separator dialog: field and voltage over the gap, the tuning controls, the table of a
// fragment that does not reach the block, the beam-profile window and Cancel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/KickerDlg.h"
#include "physics/Globals.h"
#include "platform/owl/Gauge.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockKicker.h"
#include "settings/MechanismOptions.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"
#include "tests/dialogs/blocks/optical/OpenerHearsLineChange.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/WindowSightings.h"

namespace {

class KickerDlgTest : public LineDialogTest {
 protected:
  void SetUp() override {
    LineDialogTest::SetUp();
    SettingFragment = Creglage(50, 82);
    kicker_ = static_cast<BLOCK_Kicker*>(Add(kBlockRFSeparator, "RF1"));
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    LineDialogTest::TearDown();
  }
  static std::string Text(TKickerDlg& d, int id) { return ControlText(d, id); }
  static void SelectRow(TKickerDlg& d, int row) {
    for (int i = 0; i < 2; ++i)
      d.ControlById<TRadioButton>(IDC_DOB_RADIO0 + i)->SetChecked(i == row);
    d.EvCommand(IDC_DOB_RADIO0 + row);
  }
  static void Choose(TKickerDlg& d, int id) { Click(d.ControlById<TRadioButton>(id)); }
  static bool Enabled(TKickerDlg& d, int id) { return d.ControlById<TControl>(id)->IsWindowEnabled(); }

  BLOCK_Kicker* kicker_ = nullptr;
};

TEST_F(KickerDlgTest, GapKeepsTheSelectedQuantity) {
  TKickerDlg d(nullptr, *kicker_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Text(d, IDC_DOB_CELL0 + 1), "100");
  EXPECT_EQ(Text(d, IDC_DOB_CELL0), "2500");
  Type(d.ControlById<TEdit>(IDC_RFS_GAP), "50");
  EXPECT_DOUBLE_EQ(kicker_->GetVoltage(), 100.0);
  EXPECT_DOUBLE_EQ(kicker_->GetField(), 2000.0);
  EXPECT_EQ(Text(d, IDC_DOB_CELL0), "2000");
  SelectRow(d, 0);
  EXPECT_EQ(kicker_->GetVoltageMode(), 0);
  Type(d.ControlById<TEdit>(IDC_RFS_GAP), "25");
  EXPECT_DOUBLE_EQ(kicker_->GetField(), 2000.0);
  EXPECT_DOUBLE_EQ(kicker_->GetVoltage(), 50.0);
}

// OK after a change tells the window that opened the dialog that the line changed, as the
// buncher's does; Cancel and OK without a change do not.
TEST_F(KickerDlgTest, OkTellsItsOpenerThatTheLineChanged) {
  const auto open = [this](TWindow* opener) { return std::make_unique<TKickerDlg>(opener, *kicker_); };
  const auto gap = [](TKickerDlg& d) { Type(d.ControlById<TEdit>(IDC_RFS_GAP), "25"); };
  EXPECT_EQ(LineChangesHeardByOpener(open, true, gap), 1);
  EXPECT_EQ(LineChangesHeardByOpener(open, false, gap), 0);
  EXPECT_EQ(LineChangesHeardByOpener(open, true, [](TKickerDlg&) {}), 0);
}

// The field that follows a typed voltage has three decimals (two when the dialog opens), as the
// voltage that follows a typed field.
TEST_F(KickerDlgTest, FieldFollowsTheVoltageWithThreeDecimals) {
  TKickerDlg d(nullptr, *kicker_);
  ASSERT_TRUE(d.Create());
  Type(d.ControlById<TEdit>(IDC_DOB_CELL0 + 1), "0.12345");  // over 40 mm: 3.08625 kV/m
  EXPECT_EQ(Text(d, IDC_DOB_CELL0), "3.086");
  EXPECT_EQ(Text(d, IDC_DOB_CELL0 + 1), "0.12345");  // the typed cell stays as typed
  SelectRow(d, 0);
  Type(d.ControlById<TEdit>(IDC_DOB_CELL0), "3.08625");
  EXPECT_EQ(Text(d, IDC_DOB_CELL0 + 1), "0.123");
}

TEST_F(KickerDlgTest, TuningControlsFollowTheMode) {
  TKickerDlg d(nullptr, *kicker_);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(Enabled(d, IDC_RFS_POSITION0));
  EXPECT_TRUE(Enabled(d, IDC_RFS_AUTO_SLITS));
  Choose(d, IDC_RFS_MODE0);
  EXPECT_EQ(kicker_->TuningMode, 0);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Enabled(d, IDC_RFS_POSITION0 + i)) << i;
  EXPECT_FALSE(Enabled(d, IDC_RFS_AUTO_SLITS));
  Choose(d, IDC_RFS_MODE0 + 1);
  Choose(d, IDC_RFS_POSITION0 + 4);
  EXPECT_EQ(kicker_->TuneOnPosition, 4);
  EXPECT_FALSE(Enabled(d, IDC_RFS_AUTO_SLITS));
  Choose(d, IDC_RFS_POSITION0 + 3);
  EXPECT_TRUE(Enabled(d, IDC_RFS_AUTO_SLITS));
}

TEST_F(KickerDlgTest, FragmentThatDoesNotReachTheBlockSaysSo) {
  TKickerDlg d(nullptr, *kicker_);
  ASSERT_TRUE(d.Create());
  Type(d.ControlById<TEdit>(IDC_RFS_PHASE), "-725");
  EXPECT_DOUBLE_EQ(kicker_->PhaseShift, -725.0);
  for (int column = 0; column < 3; ++column) {
    EXPECT_EQ(Text(d, IDC_RFS_TABLE0 + column), "-");      // energy row
    EXPECT_EQ(Text(d, IDC_RFS_TABLE0 + 6 + column), "-");  // phase row
    EXPECT_EQ(Text(d, IDC_RFS_TABLE0 + 9 + column), "-");  // position row
  }
  EXPECT_EQ(d.ControlById<TGroupBox>(IDC_RFS_TABLE_GROUP)->GetText(),
            "Setting fragment at the RF separator: not reached - tune the line on the setting fragment");
  EXPECT_EQ(Text(d, IDC_RFS_SLIT_CENTRE), "0");
  Choose(d, IDC_RFS_HORIZONTAL);
  EXPECT_EQ(Text(d, IDC_RFS_SLIT_CENTRE), "no slits");
}

// The window is on the screen with its title and gauge while the phase shifts are run through.
TEST_F(KickerDlgTest, BeamProfileOpensAWindowAndKeepsThePhase) {
  kicker_->PhaseShift = 33.0;
  TKickerDlg d(nullptr, *kicker_);
  ASSERT_TRUE(d.Create());
  const TitlesWhenShown seen;
  d.EvCommand(IDC_RFS_PROFILE);
  const TGraph* plot = NewestPlotWindow();
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(seen.Of(plot->gauge).toStdString(), "Spatial distribution after the RF separator");
  EXPECT_FALSE(plot->busy);
  EXPECT_EQ(plot->panes.size(), 2u);
  EXPECT_DOUBLE_EQ(kicker_->PhaseShift, 33.0);
}

// Its own tune button ("Tune the RF separator") tells the views at once, as every optical
// editor's retune does: the tile shows the new phase while the editor is open.
TEST_F(KickerDlgTest, TheTuneTellsTheViewsAtOnce) {
  TKickerDlg d(nullptr, *kicker_);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_DOB_PREVIOUS);
  EXPECT_EQ(Commands(), std::vector<int>{kCmSetupViewChanged});
  d.EvCommand(win::IDCANCEL);
}

TEST_F(KickerDlgTest, CancelGivesBackEveryRFValueAndZmQ) {
  MechanismOptions.chargeStateOption = 1;
  struct Case {
    const char* name;
    std::function<void(TKickerDlg&)> edit;
  };
  const Case cases[] = {
      {"tune", [](TKickerDlg& d) { d.EvCommand(IDC_DOB_PREVIOUS); }},
      {"rfSource",
       [](TKickerDlg& d) {
         Choose(d, IDC_RFS_OWN_SOURCE);
         Type(d.ControlById<TEdit>(IDC_RFS_OWN_RF), "33");
       }},
      {"values",
       [](TKickerDlg& d) {
         Type(d.ControlById<TEdit>(IDC_RFS_PHASE), "120");
         Type(d.ControlById<TEdit>(IDC_DOB_CELL0 + 1), "250");
         Type(d.ControlById<TEdit>(IDC_RFS_GAP), "60");
         Type(d.ControlById<TEdit>(IDC_RFS_LA + 2), "3");
         Choose(d, IDC_RFS_HORIZONTAL);
         Choose(d, IDC_RFS_MODE0);
         SelectRow(d, 0);
       }},
  };
  for (const Case& c : cases) {
    kicker_->PhaseShift = 15.0;
    kicker_->DeflectionSlit().SetInterval(-3.0, 5.0, false, 0);
    TKickerDlg d(nullptr, *kicker_);
    ASSERT_TRUE(d.Create());
    Type(d.ControlById<TEdit>(IDC_DOB_ZMQ), "2");
    c.edit(d);
    d.EvCommand(win::IDCANCEL);
    EXPECT_EQ(kicker_->GetZmQ(), 0) << c.name;
    EXPECT_DOUBLE_EQ(kicker_->PhaseShift, 15.0) << c.name;
    EXPECT_EQ(kicker_->RFmode, 0) << c.name;
    EXPECT_DOUBLE_EQ(kicker_->GetManualFrequency(), 19.0) << c.name;
    EXPECT_EQ(kicker_->XYdirection, 1) << c.name;
    EXPECT_EQ(kicker_->TuningMode, 1) << c.name;
    EXPECT_EQ(kicker_->GetVoltageMode(), 1) << c.name;
    EXPECT_DOUBLE_EQ(kicker_->GetVoltage(), 100.0) << c.name;
    EXPECT_DOUBLE_EQ(kicker_->GetGap(), 40.0) << c.name;
    EXPECT_DOUBLE_EQ(kicker_->GetField(), 2500.0) << c.name;
    EXPECT_DOUBLE_EQ(kicker_->GetLength(false), 2.2) << c.name;
    EXPECT_DOUBLE_EQ(kicker_->DeflectionSlit().GetLeft(), -3.0) << c.name;
    EXPECT_DOUBLE_EQ(kicker_->DeflectionSlit().GetRight(), 5.0) << c.name;
  }
}

}  // namespace
