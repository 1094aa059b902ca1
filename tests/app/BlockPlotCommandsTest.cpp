// The block-distribution commands of the main window on the default line of a fresh start.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <cmath>
#include <string>
#include <vector>

#include "app/BlockPlotCommands.h"
#include "app/App.h"
#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "physics/Globals.h"
#include "plot/blockplots/BlockPlotBuilder.h"
#include "plot/blockplots/BlockPlotKinds.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/OpenPlotWindows.h"
#include "platform/owl/Application.h"
#include "platform/owl/Controls.h"
#include "platform/owl/StatusBar.h"
#include "separator/CalcBlock.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "settings/MechanismOptions.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/support/DialogTesting.h"
#include "transport/RunState.h"
#include "transport/records/CalcList.h"

namespace {

// The status bar's fields.
constexpr int kCalculationsGadgetId = 1;
constexpr int kChargeStatesGadgetId = 3;

// The in-use state of every result column of the line.
std::vector<int> ColumnStates() {
  std::vector<int> states;
  for (int i = 0; i < BlockLine.columnMap->GetCount(); ++i) states.push_back(BlockLine.columnMap->GetColumn(i).state);
  return states;
}

using BlockPlotCommands = AppFixture;

TEST_F(BlockPlotCommands, IdBeyondTheLineDoesNothing) {
  ASSERT_NE(Start(), nullptr);
  const int windows = OpenPlotWindowCount();
  PlotBlockDistribution(*Main(), BlockPlotId(2, 490));
  EXPECT_EQ(OpenPlotWindowCount(), windows);
  EXPECT_TRUE(box_->Messages().empty());
}

TEST_F(BlockPlotCommands, DebugStripperItemOfTheMenuAsksTheDebugChoice) {
  TFrameWindow* frame = Start();
  ASSERT_NE(frame, nullptr);
  Ccalc record(16, 18);
  record.SetResultsToOne();
  CalcList.Append(record);
  std::string title;
  OnNextModal([&title](QDialog& dialog) {
    title = dialog.windowTitle().toStdString();
    dialog.reject();
  });
  DispatchUserCommand(*frame, BlockPlotId(kPlotDebug, 1));
  EXPECT_FALSE(title.empty()) << "the debug choice opened";
  EXPECT_TRUE(box_->Messages().empty()) << box_->Messages()[0].text;
  CloseOpenPlotWindows();
}

// The click order 1D-Plot > "Beam and Setting fragment charge state distributions" > Target
// without charge states: the list, the line, the charge-state mode, the status bar with its
// box and the result columns of the next calculation are those of before.
TEST_F(BlockPlotCommands, ChargeStatePlotLeavesTheListTheLineAndTheModeAsTheyWere) {
  ASSERT_NE(Start(), nullptr);
  ASSERT_EQ(MechanismOptions.chargeStateOption, 0);
  Ccalc first(16, 18), second(17, 19);
  first.SetResultsToOne();
  second.SetResultsToOne();
  CalcList.Append(first);
  CalcList.Append(second);
  const double sum = CalcList.RateSum();
  const int blocks = CountAllBlocks();
  const std::vector<int> columnStates = ColumnStates();
  PlotBlockDistribution(*Main(), BlockPlotId(kChargeStateKind, 0));
  EXPECT_EQ(CalcList.Last(), 1);
  EXPECT_EQ(CalcList.At(0)->GetZ(), 16);
  EXPECT_EQ(CalcList.At(1)->GetZ(), 17);
  EXPECT_EQ(CalcList.RateSum(), sum);
  EXPECT_EQ(CountAllBlocks(), blocks) << "the Faraday cup is gone";
  EXPECT_EQ(MechanismOptions.chargeStateOption, 0);
  EXPECT_EQ(ColumnStates(), columnStates) << "no charge-ratio rows in the next calculation";
  EXPECT_EQ(app_->GetStatusBar()->GadgetWithId(kChargeStatesGadgetId)->GetText(), "No charge states");
  EXPECT_FALSE(app_->GetChargeStateBox()->IsChecked());
  EXPECT_EQ(app_->GetStatusBar()->GadgetWithId(kCalculationsGadgetId)->GetText(), "Ncalc=2   ");
  CloseOpenPlotWindows();
}

TEST_F(BlockPlotCommands, FissionDebugViewDrawsItsSixPanes) {
  ASSERT_NE(Start(), nullptr);
  // The beam's neighbour made in a two-body reaction on the target.
  Ccalc product(GlobalProjectile.GetZ() - 1, GlobalProjectile.GetN() + 1);
  product.SetResultsToOne();
  product.SetReactionMechanism(7);
  CalcList.Append(product);
  BLOCK* block = NextActiveNonFitBlock(BlockLine.stripper);
  ASSERT_NE(block, nullptr);
  const BlockDistributionPlot plot = BuildFissionDebugPlot({block, kPlotDebugFission}, 1);
  TGraph& graph = OpenBlockDistributionWindow(plot);
  ASSERT_EQ(graph.panes.size(), 6u);
  for (const auto& pane : graph.panes) EXPECT_EQ(pane->curves.size(), 1u);
  CloseOpenPlotWindows();
}

using ExampleBlockPlots = ExampleDocumentApp;

// The electric rigidity is Erho = p v / q = Brho v, with Brho = p / q [T m x m/s = V]
// (H. Wollnik, Optics of Charged Particles, Academic Press 1987, ch. 1). The first dipole of the
// example is set for 42S16+ (Brho about 3.04 T m, v/c about 0.35): the fragment's Erho plot there
// holds it at about 318 MJ/C. 1 %: the mean of what the slits before the dipole let through
// around its setting; a value in V (J/C) under the axis in MJ/C is off by a million.
TEST_F(ExampleBlockPlots, ErhoPlotShowsMomentumTimesVelocityOverChargeInMegajoulePerCoulomb) {
  const Ccalc* fragment = CalculateSettingFragment();
  ASSERT_NE(fragment, nullptr);
  int record = 0;
  while (CalcList.At(record) != fragment) ++record;
  BLOCK* dipole = BlockLine.first;
  while (dipole && dipole->GetName() != "Dipole 1") dipole = dipole->GetNext();
  ASSERT_NE(dipole, nullptr);

  const int q = fragment->GetStageCharge(SectionIndexAt(dipole));
  const double brho = static_cast<BLOCK_Optic*>(dipole)->GetBrho();     // [T m]
  constexpr double kLightSpeed = 299.792458;  // [1e6 m/s]
  constexpr double kMassUnitEnergy = 931.494061;  // [MeV], CODATA 2006
  const double pc = brho * q * kLightSpeed;  // [MeV]
  const double restEnergy = SettingFragment.GetIonMass(q) * kMassUnitEnergy;
  const double beta = pc / std::hypot(pc, restEnergy);
  const double erho = brho * beta * kLightSpeed;  // [MV] = [MJ/C]
  EXPECT_NEAR(erho, 318, 5) << "42S16+ at the example's energy";

  const BlockDistributionPlot plot = BuildBlockDistributionPlot({dipole, kPlotErho}, record + 1);
  ASSERT_EQ(plot.panes.size(), 1u);
  EXPECT_EQ(plot.panes[0].xTitle, "Erho (MJ/C)");
  distribution& curve = *plot.panes[0].curves[static_cast<std::size_t>(record)];
  curve.ComputeMoments();
  EXPECT_NEAR(curve.GetMean(), erho, 0.01 * erho);
  EXPECT_LE(plot.panes[0].xLow, erho);
  EXPECT_GE(plot.panes[0].xHigh, erho);
}

// Every plot of the 1D-Plot menu of the target and of the first dipole, opened from the menu and
// closed by its close box, on the saved example with the rate of 42S: the document stays as it
// was saved (File > Exit asks nothing) and so does the rate.
TEST_F(ExampleBlockPlots, PlotsOpenedAndClosedLeaveTheDocumentUnchanged) {
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  TFrameWindow& frame = *app_->GetMainWindow();
  frame.Show();
  DispatchUserCommand(frame, kCmFileSave);
  ASSERT_FALSE(DocumentModified);
  ASSERT_FALSE(CalcList.HasUnsavedResults());
  const int records = CalcList.Last() + 1;
  const double rateSum = CalcList.RateSum();
  int dipole = 0;
  for (BLOCK* b = BlockLine.first; b && b->GetName() != "Dipole 1"; b = NextNonFitBlock(b)) ++dipole;
  for (const int position : {0, dipole}) {
    for (int kind = kPlotBlockSelection; kind <= kPlotChargeStates; ++kind) {
      DispatchUserCommand(frame, BlockPlotId(kind, position));
      EXPECT_GT(OpenPlotWindowCount(), 0) << "kind " << kind << " at " << position;
      // Each window closed by its close box.
      for (QWidget* window : QApplication::topLevelWidgets())
        if (window != frame.GetWidget() && window->isVisible()) window->close();
      QApplication::processEvents();
      EXPECT_EQ(OpenPlotWindowCount(), 0) << "kind " << kind << " at " << position;
      EXPECT_FALSE(DocumentModified) << "kind " << kind << " at " << position;
      EXPECT_EQ(CalcList.Last() + 1, records) << "kind " << kind << " at " << position;
      EXPECT_EQ(CalcList.RateSum(), rateSum) << "kind " << kind << " at " << position;
    }
  }
  EXPECT_TRUE(box_->Messages().empty()) << box_->Messages()[0].text;
  DispatchUserCommand(frame, kCmExit);
  EXPECT_TRUE(box_->Messages().empty()) << box_->Messages()[0].text;
  EXPECT_FALSE(frame.IsWindowVisible());
}

}  // namespace
