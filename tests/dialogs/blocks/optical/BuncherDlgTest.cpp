// The RF buncher dialog: field and voltage over the gap, the criterion choice, the plots and
// Cancel (which gives back every value).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dialogs/blocks/optical/BuncherDlg.h"
#include "physics/Globals.h"
#include "platform/owl/Gauge.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockBuncher.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"
#include "tests/dialogs/blocks/optical/OpenerHearsLineChange.h"
#include "tests/support/DialogTesting.h"

namespace {

class BuncherDlgTest : public LineDialogTest {
 protected:
  void SetUp() override {
    LineDialogTest::SetUp();
    SettingFragment = Creglage(50, 82);
    buncher_ = static_cast<BLOCK_Buncher*>(Add(kBlockBuncher, "B1"));
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    LineDialogTest::TearDown();
  }
  static std::string Text(TBuncherDlg& d, int id) { return ControlText(d, id); }
  static void SelectRow(TBuncherDlg& d, int row) {
    for (int i = 0; i < 2; ++i)
      d.ControlById<TRadioButton>(IDC_DOB_RADIO0 + i)->SetChecked(i == row);
    d.EvCommand(IDC_DOB_RADIO0 + row);
  }

  BLOCK_Buncher* buncher_ = nullptr;
};

TEST_F(BuncherDlgTest, GapKeepsTheSelectedQuantity) {
  TBuncherDlg d(nullptr, *buncher_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Text(d, IDC_DOB_CELL0 + 1), "500");
  Type(d.ControlById<TEdit>(IDC_BUN_LA + 1), "0.25");
  EXPECT_DOUBLE_EQ(buncher_->GetVoltage(), 500.0);
  EXPECT_DOUBLE_EQ(buncher_->GetField(), 2000.0);  // E = U / gap
  EXPECT_DOUBLE_EQ(buncher_->GetLength(false), 0.25);
  SelectRow(d, 0);
  Type(d.ControlById<TEdit>(IDC_BUN_LA + 1), "0.5");
  EXPECT_DOUBLE_EQ(buncher_->GetField(), 2000.0);
  EXPECT_DOUBLE_EQ(buncher_->GetVoltage(), 1000.0);
}

// OK after a change tells the window that opened the dialog that the line changed (an editor
// above it then retunes from the buncher's new values); Cancel and OK without a change do not.
TEST_F(BuncherDlgTest, OkTellsItsOpenerThatTheLineChanged) {
  const auto open = [this](TWindow* opener) { return std::make_unique<TBuncherDlg>(opener, *buncher_); };
  const auto gap = [](TBuncherDlg& d) { Type(d.ControlById<TEdit>(IDC_BUN_LA + 1), "0.3"); };
  EXPECT_EQ(LineChangesHeardByOpener(open, true, gap), 1);
  EXPECT_EQ(LineChangesHeardByOpener(open, false, gap), 0);
  EXPECT_EQ(LineChangesHeardByOpener(open, true, [](TBuncherDlg&) {}), 0);
}

TEST_F(BuncherDlgTest, FieldFollowsTheVoltageWithTwoDecimals) {
  TBuncherDlg d(nullptr, *buncher_);
  ASSERT_TRUE(d.Create());
  Type(d.ControlById<TEdit>(IDC_DOB_CELL0 + 1), "0.61725");  // over 0.2 m: 3.08625 kV/m
  EXPECT_EQ(Text(d, IDC_DOB_CELL0), "3.09");
}

TEST_F(BuncherDlgTest, CriterionComboAndControls) {
  TBuncherDlg d(nullptr, *buncher_);
  ASSERT_TRUE(d.Create());
  auto* combo = d.ControlById<TComboBox>(IDC_BUN_CRITERION);
  ASSERT_EQ(combo->GetCount(), 4);
  EXPECT_EQ(combo->GetSelIndex(), 2);
  combo->SetSelIndex(1);
  d.EvCommand(IDC_BUN_CRITERION);
  EXPECT_EQ(buncher_->tuning_mode, 1);
  EXPECT_FALSE(d.ControlById<TControl>(IDC_BUN_UNUSED_OPTIMISE)->IsWindowVisible());
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_BUN_OWN_RF)->IsWindowEnabled());
  Click(d.ControlById<TRadioButton>(IDC_BUN_TTF_PARAMETER));
  EXPECT_EQ(buncher_->ttf_mode, 0);
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_BUN_TTF)->IsWindowEnabled());
}

TEST_F(BuncherDlgTest, PlotsOpenWindowsAndKeepTheBlock) {
  TBuncherDlg d(nullptr, *buncher_);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_BUN_PLOT);
  ASSERT_NE(NewestPlotWindow(), nullptr);
  EXPECT_EQ(NewestPlotWindow()->VisiblePaneCount(), 4);
  d.EvCommand(IDC_BUN_OPTIMISE);
  EXPECT_EQ(OpenPlotWindowCount(), 2);
  const TGraph& map = *NewestPlotWindow();
  EXPECT_EQ(map.panes[0]->kind, kPaneCellMap);
  ASSERT_NE(map.gauge, nullptr);
  EXPECT_EQ(map.gauge->GetValue(), 100) << "the gauge ran over the voltages";
  EXPECT_FALSE(map.busy);
  EXPECT_DOUBLE_EQ(buncher_->PhaseShift, 90.0);
  EXPECT_DOUBLE_EQ(buncher_->GetVoltage(), 500.0);
}

TEST_F(BuncherDlgTest, CancelGivesBackEveryValue) {
  struct Case {
    const char* name;
    std::function<void(TBuncherDlg&)> edit;
  };
  const Case cases[] = {
      {"drifts",
       [](TBuncherDlg& d) {
         Type(d.ControlById<TEdit>(IDC_BUN_LA), "0.4");
         Type(d.ControlById<TEdit>(IDC_BUN_LA + 2), "0.7");
       }},
      {"rf",
       [](TBuncherDlg& d) {
         Click(d.ControlById<TRadioButton>(IDC_BUN_OWN_SOURCE));
         Type(d.ControlById<TEdit>(IDC_BUN_OWN_RF), "50");
         Type(d.ControlById<TEdit>(IDC_BUN_PHASE), "-30");
         Type(d.ControlById<TEdit>(IDC_BUN_TTF), "0.5");
       }},
      {"fieldAndGap",
       [](TBuncherDlg& d) {
         SelectRow(d, 0);
         Type(d.ControlById<TEdit>(IDC_DOB_CELL0), "100");
         Type(d.ControlById<TEdit>(IDC_BUN_LA + 1), "0.3");
       }},
      {"tune", [](TBuncherDlg& d) { d.EvCommand(IDC_DOB_PREVIOUS); }},
  };
  for (const Case& c : cases) {
    TBuncherDlg d(nullptr, *buncher_);
    ASSERT_TRUE(d.Create());
    c.edit(d);
    d.EvCommand(win::IDCANCEL);
    EXPECT_DOUBLE_EQ(buncher_->La, 0.0) << c.name;
    EXPECT_DOUBLE_EQ(buncher_->Lb, 0.0) << c.name;
    EXPECT_DOUBLE_EQ(buncher_->GetGap(), 0.2) << c.name;
    EXPECT_DOUBLE_EQ(buncher_->GetLength(false), 0.2) << c.name;
    EXPECT_EQ(buncher_->GetVoltageMode(), 1) << c.name;
    EXPECT_DOUBLE_EQ(buncher_->GetVoltage(), 500.0) << c.name;
    EXPECT_DOUBLE_EQ(buncher_->GetField(), 2500.0) << c.name;
    EXPECT_DOUBLE_EQ(buncher_->PhaseShift, 90.0) << c.name;
    EXPECT_EQ(buncher_->RFmode, 0) << c.name;
    EXPECT_DOUBLE_EQ(buncher_->GetManualFrequency(), 97.0) << c.name;
    EXPECT_DOUBLE_EQ(buncher_->GetManualTransitTimeFactor(), 1.0) << c.name;
  }
}

}  // namespace
