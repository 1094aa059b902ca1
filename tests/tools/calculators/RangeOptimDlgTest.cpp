// The range optimiser's dialog on the test line: its lists and remembered references, the rate
// and backward thickness and how they follow a changed set-up, the enabling rules, the stored
// inputs and the 80-degree refusal.

#include <gtest/gtest.h>

#include "physics/LocaleFreeNumbers.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockLine.h"
#include "separator/SetupChange.h"
#include "settings/IdentPlotSettings.h"
#include "tests/support/DialogTesting.h"
#include "tests/tools/calculators/RangeLineSupport.h"
#include "tests/tools/calculators/SetupSnapshot.h"
#include "tools/calculators/dialogs/RangeOptimDlg.h"

namespace {

class RangeOptimizerWindow : public RangeLine {
 protected:
  void SetUp() override {
    RangeLine::SetUp();
    IdentPlotSettings.rangeTilting = "M1";
    IdentPlotSettings.rangeStopper = "M2";
    IdentPlotSettings.rangeWedge = "W1";
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    IdentPlotSettings = {};
    RangeLine::TearDown();
  }
  static std::string Text(TDialog& d, int id) {
    if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
    return d.ControlById<TStatic>(id)->GetText();
  }
  static void Choose(TDialog& d, int id, int index) {
    d.ControlById<TComboBox>(id)->SetSelIndex(index);
    d.EvCommand(id);  // the selection-change notification
  }
  win::ScriptedMessageBox messages_;
};

TEST_F(RangeOptimizerWindow, RemembersTheBlocksAndShowsTheRate) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.Degrader(), degrader);
  EXPECT_EQ(dialog.Stopper(), cell);
  EXPECT_EQ(dialog.Wedge(), wedge);
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_RO_DEGRADER)->GetCount(), 2);
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_RO_STOPPER)->GetCount(), 1);
  EXPECT_GT(dialog.Rate(), 0.0);
  EXPECT_EQ(Text(dialog, IDC_RO_RATE), FormattedNumber("%.3g", dialog.Rate()));
  EXPECT_NE(Text(dialog, IDC_RO_BACKWARD), "N/A");
  EXPECT_EQ(Text(dialog, IDC_RO_BACKWARD_UNIT), "mg/cm2");
  EXPECT_TRUE(dialog.GetControl(IDC_RO_SCAN)->IsWindowEnabled());
  EXPECT_EQ(dialog.OpticsCount(), 1);
  EXPECT_TRUE(dialog.GetControl(IDC_RO_AUTO_TUNE)->IsWindowEnabled());

  // Thickness mode: the maximum is the thickness that stops the fragment in the degrader.
  Click(dialog.GetControl(IDC_RO_VARY_THICKNESS));
  EXPECT_EQ(RangeOptimizerSettings.varyAngle, 0);
  EXPECT_EQ(Text(dialog, IDC_RO_MAXIMUM),
            FormattedNumber("%.2f", ComputeRangeDegraderFigures(degrader, cell).stoppingThickness));
  EXPECT_EQ(dialog.ControlById<TGroupBox>(IDC_RO_RANGE_GROUP)->GetText(), "Adjustable Degrader Thickness");
  EXPECT_EQ(Text(dialog, IDC_RO_MIN_UNIT), "mg/cm2");
}

// A faster beam brings another rate to the degrader and needs more matter to stop the fragment:
// the figures follow a changed set-up, the chosen blocks stay.
TEST_F(RangeOptimizerWindow, RateAndThicknessesFollowAChangedSetup) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Click(dialog.GetControl(IDC_RO_VARY_THICKNESS));
  const double rate = dialog.Rate();
  const std::string maximum = Text(dialog, IDC_RO_MAXIMUM);
  GlobalProjectile.SetEnergy(1.2 * GlobalProjectile.GetEnergy());
  CountSetupChange();
  TellSetupWatchers();
  EXPECT_EQ(dialog.Degrader(), degrader);
  EXPECT_EQ(dialog.Stopper(), cell);
  const RangeDegraderFigures figures = ComputeRangeDegraderFigures(degrader, cell);
  EXPECT_NE(dialog.Rate(), rate);
  EXPECT_EQ(dialog.Rate(), figures.rate);
  EXPECT_EQ(Text(dialog, IDC_RO_RATE), FormattedNumber("%.3g", figures.rate));
  EXPECT_NE(Text(dialog, IDC_RO_MAXIMUM), maximum);
  EXPECT_EQ(Text(dialog, IDC_RO_MAXIMUM), FormattedNumber("%.1f", figures.stoppingThickness));
}

TEST_F(RangeOptimizerWindow, ANewDegraderClearsAStopperNoLongerBehindIt) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Choose(dialog, IDC_RO_DEGRADER, 1);  // the gas cell itself
  EXPECT_EQ(dialog.Degrader(), cell);
  EXPECT_EQ(IdentPlotSettings.rangeTilting, "M2");
  EXPECT_EQ(dialog.Stopper(), nullptr);
  EXPECT_EQ(IdentPlotSettings.rangeStopper, "??");
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_RO_STOPPER)->GetCount(), 0);
  EXPECT_EQ(Text(dialog, IDC_RO_BACKWARD), "N/A");
  EXPECT_FALSE(dialog.GetControl(IDC_RO_SCAN)->IsWindowEnabled());
  EXPECT_EQ(dialog.OpticsCount(), -1);
  EXPECT_FALSE(dialog.GetControl(IDC_RO_AUTO_TUNE)->IsWindowVisible());
  Choose(dialog, IDC_RO_DEGRADER, -1);
  EXPECT_EQ(IdentPlotSettings.rangeTilting, "??");
  EXPECT_EQ(Text(dialog, IDC_RO_RATE), "0");
}

TEST_F(RangeOptimizerWindow, ALineWithoutMaterialBehindTheStripperOffersNothing) {
  degrader->SetAvailable(false);
  cell->SetAvailable(false);
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_RO_DEGRADER)->GetCount(), 0);
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_RO_STOPPER)->GetCount(), 0);
  EXPECT_FALSE(dialog.GetControl(IDC_RO_SCAN)->IsWindowEnabled());
  EXPECT_EQ(Text(dialog, IDC_RO_RATE), "0");
}

TEST_F(RangeOptimizerWindow, StepsBelowTwoAreStoredAsTwo) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  for (const char* typed : {"0", "1"}) {
    dialog.ControlById<TEdit>(IDC_RO_STEPS)->SetText(typed);
    dialog.ControlById<TEdit>(IDC_RO_WEDGE_STEPS)->SetText(typed);
    dialog.Store();
    EXPECT_EQ(RangeOptimizerSettings.steps, 2) << typed;
    EXPECT_EQ(RangeOptimizerSettings.wedgeSteps, 2) << typed;
  }
}

TEST_F(RangeOptimizerWindow, AnglesAbove80DegreesAreRefused) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  ComputeRangeDegraderFigures(degrader, cell);  // the first transport sets the beam's least widths
  const std::string before = SetupSnapshot();
  dialog.ControlById<TEdit>(IDC_RO_STEPS)->SetText("4");
  dialog.ControlById<TEdit>(IDC_RO_MINIMUM)->SetText("10");
  dialog.ControlById<TEdit>(IDC_RO_MAXIMUM)->SetText("85");
  dialog.CmOk();  // Enter
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "The angle should be\n\rless than 80 degrees!");
  EXPECT_EQ(messages_.Messages()[0].caption, "\"ORSO++\" -  Attention!");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
  dialog.ControlById<TEdit>(IDC_RO_MINIMUM)->SetText("0");
  dialog.ControlById<TEdit>(IDC_RO_MAXIMUM)->SetText("80");
  Click(dialog.GetControl(IDC_RO_SCAN));
  EXPECT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(OpenPlotWindowCount(), 1);
  EXPECT_EQ(SetupSnapshot(), before) << "degrader and retuned dipole put back";
}

TEST_F(RangeOptimizerWindow, TwoDimensionalScanNeedsAWedgeAndPutsItBack) {
  TRangeOptimDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  ComputeRangeDegraderFigures(degrader, cell);
  const std::string before = SetupSnapshot();
  Click(dialog.GetControl(IDC_RO_VARY_THICKNESS));
  Click(dialog.GetControl(IDC_RO_MODE_2D));
  EXPECT_TRUE(dialog.GetControl(IDC_RO_WEDGE_MIN)->IsWindowVisible());
  dialog.ControlById<TEdit>(IDC_RO_STEPS)->SetText("3");
  dialog.ControlById<TEdit>(IDC_RO_WEDGE_STEPS)->SetText("2");
  dialog.ControlById<TEdit>(IDC_RO_MINIMUM)->SetText("1500");
  Choose(dialog, IDC_RO_WEDGE, -1);
  Click(dialog.GetControl(IDC_RO_SCAN));
  EXPECT_EQ(OpenPlotWindowCount(), 0) << "no wedge chosen";
  Choose(dialog, IDC_RO_WEDGE, 0);
  EXPECT_EQ(IdentPlotSettings.rangeWedge, "W1");
  Click(dialog.GetControl(IDC_RO_SCAN));
  ASSERT_EQ(OpenPlotWindowCount(), 1);
  EXPECT_EQ(NewestPlotWindow()->panes[0]->valueUnit, "pps");
  EXPECT_EQ(SetupSnapshot(), before) << "degrader, dipole and wedge put back";
  Click(dialog.GetControl(IDC_RO_MODE_1D));
  EXPECT_FALSE(dialog.GetControl(IDC_RO_WEDGE_MIN)->IsWindowVisible());
}

}  // namespace
