// The block-distribution commands of the main window on the default line of a fresh start.

#include <gtest/gtest.h>

#include <QDialog>
#include <string>

#include "app/BlockPlotCommands.h"
#include "app/MainWindow.h"
#include "physics/Globals.h"
#include "plot/blockplots/BlockPlotBuilder.h"
#include "plot/blockplots/BlockPlotKinds.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/OpenPlotWindows.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "settings/MechanismOptions.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DialogTesting.h"
#include "transport/records/CalcList.h"

namespace {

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

TEST_F(BlockPlotCommands, ChargeStatePlotLeavesTheListAndTheLineAsTheyWere) {
  ASSERT_NE(Start(), nullptr);
  Ccalc first(16, 18), second(17, 19);
  first.SetResultsToOne();
  second.SetResultsToOne();
  CalcList.Append(first);
  CalcList.Append(second);
  const double sum = CalcList.RateSum();
  const int blocks = CountAllBlocks();
  const int chargeStates = MechanismOptions.chargeStateOption;
  PlotBlockDistribution(*Main(), BlockPlotId(kChargeStateKind, 1));
  EXPECT_EQ(CalcList.Last(), 1);
  EXPECT_EQ(CalcList.At(0)->GetZ(), 16);
  EXPECT_EQ(CalcList.At(1)->GetZ(), 17);
  EXPECT_EQ(CalcList.RateSum(), sum);
  EXPECT_EQ(CountAllBlocks(), blocks) << "the Faraday cup is gone";
  EXPECT_EQ(MechanismOptions.chargeStateOption, chargeStates);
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

}  // namespace
