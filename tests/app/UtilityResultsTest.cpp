// Utilities of the started application that must show the numbers of the set-up: the range
// optimizer's rate of the setting fragment after the chart's rates were calculated, the
// transmission statistics' loss in the wedge as the Goodies window gives it, the Goodies
// window's time of flight of the fragment itself, and the catcher Monte Carlo drawing the events
// it counts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "app/CommandIds.h"
#include "commands/core/TransmissionStatistics.h"
#include "dialogs/montecarlo/IsolCatcherDlg.h"
#include "physics/CalculationRun.h"
#include "physics/Globals.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/PlotWindow.h"
#include "physics/Ctarget.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockOptic.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/LineOptics.h"
#include "separator/LineTrace.h"
#include "settings/IdentPlotSettings.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tools/calculators/GoodiesCalculator.h"
#include "tools/calculators/dialogs/RangeOptimDlg.h"
#include "transport/Rates.h"
#include "transport/RunState.h"
#include "transport/TransportDriver.h"
#include "transport/records/CalcList.h"

namespace {

class RangeOptimizerOfTheExample : public ExampleDocumentApp {
 protected:
  void TearDown() override {
    IdentPlotSettings = {};
    ExampleDocumentApp::TearDown();
  }
};

// After "All nuclei" the last nucleus calculated is a light one; the rate of 42S arriving at the
// degrader is still 42S's own.
TEST_F(RangeOptimizerOfTheExample, ShowsTheRateOfTheSettingFragment) {
  SendMainWindowCommand(kCmAllNuclei);
  int settingRecord = -1;
  for (int i = 0; i <= CalcList.Last(); ++i)
    if (CalcList.At(i)->IsSameNuclide(SettingFragment)) settingRecord = i;
  ASSERT_GE(settingRecord, 0);
  BLOCK* detector = nullptr;  // the first silicon detector behind the Wien filter
  for (BLOCK* b = BlockLine.first; b && !detector; b = b->GetNext())
    if (b->GetName() == "Material 1") detector = b;
  ASSERT_NE(detector, nullptr);
  IdentPlotSettings.rangeTilting = "M1";
  IdentPlotSettings.rangeStopper = "M2";
  TRangeOptimDlg optimizer(Main());
  ASSERT_TRUE(optimizer.Create());
  ASSERT_EQ(optimizer.Degrader(), detector);
  const double expected = RateUpToBlock(detector, settingRecord, false);  // [pps]
  EXPECT_GT(expected, 1e3);
  EXPECT_NEAR(optimizer.Rate(), expected, 1e-6 * expected);
}

using WedgeLossOfTheExample = ExampleDocumentApp;

// The loss of 42S in the example's 200 micron aluminium wedge as the transmission statistics
// show it (mean and St.Dev. of its distribution) is the Goodies window's: 112.7 MeV with a
// sigma of 2.5 MeV there (the Monte Carlo gives 112.7 MeV and 2.7 MeV), never a width of the
// size of the loss itself. The statistics fold the straggling into the spread of the energies
// entering the wedge; the Goodies window takes the spread from its rays and the wedge's
// thickness over the beam spot: the two agree within 10 %.
TEST_F(WedgeLossOfTheExample, TransmissionStatisticsGiveTheLossOfTheGoodiesWindow) {
  const Ccalc* record = CalculateSettingFragment();
  ASSERT_NE(record, nullptr);
  ScratchCalc.Assign(*record);
  RunTransport(ScratchCalc, true);  // the blocks hold 42S's distributions, as in the dialog
  BLOCK* wedge = BlockLine.first;
  while (wedge != nullptr && wedge->GetType() != kBlockWedge) wedge = wedge->GetNext();
  ASSERT_NE(wedge, nullptr);
  const auto loss = EnergyLossInBlock(wedge, *record);
  ASSERT_NE(loss, nullptr);

  LineTraceRequest trace(SettingFragment);
  trace.blocks.energyLossBlock1 = wedge;
  trace.blocks.energyAtBlock = wedge;
  TraceAlongLine(trace);
  const TraceResults& goodies = trace.results;
  EXPECT_NEAR(loss->GetMean(), goodies.energyLoss1, 0.01 * goodies.energyLoss1);
  EXPECT_NEAR(loss->GetSigma(), goodies.energyLossWidth1, 0.1 * goodies.energyLossWidth1);
  EXPECT_GT(loss->GetXLow(), 0.0) << "no negative losses";
}

class GoodiesOfTheExample : public ExampleDocumentApp {
 protected:
  // Time of flight, its spread and the note from the target to Material 1.
  CellTexts TargetToMaterial1() {
    const std::vector<BLOCK*> flight = GoodiesFlightBlocks();
    int material1 = -1;
    for (std::size_t i = 0; i < flight.size(); ++i)
      if (flight[i]->GetName() == "Material 1") material1 = static_cast<int>(i);
    EXPECT_GT(material1, 0);
    return GoodiesCalculator().Compute(SettingFragment, 2, 0, material1);
  }
  static BLOCK* BlockNamed(const std::string& name) {
    for (BLOCK* b = BlockLine.first; b != nullptr; b = b->GetNext())
      if (b->GetName() == name) return b;
    return nullptr;
  }
  static double TimeOf(const CellTexts& cells) { return std::stod(FindCellText(cells, kGoodiesTimeOfFlight)); }
};

// The Goodies window's time of flight of 42S from the target to Material 1 is its own, from its
// transported distributions: 28 m at 10.3 cm/ns, 271.6 ns, as the line's five-ray trace gives it
// on the tuned line (within 0.1 %). With the wedge at 300 micron instead of 200 the slower 42S
// no longer gets through Dipole 2, nor does any with Dipole 2 set 5 % low: the window says where
// it is lost and shows no time.
TEST_F(GoodiesOfTheExample, TimeOfFlightIsTheFragmentsOwn) {
  const CellTexts tuned = TargetToMaterial1();
  EXPECT_EQ(FindCellText(tuned, kGoodiesLength), "28");
  EXPECT_NEAR(TimeOf(tuned), 271.645, 0.5);
  LineTraceRequest trace(SettingFragment);
  trace.blocks.timeStartBlock = LineTarget();
  trace.blocks.timeStopBlock = BlockNamed("Material 1");
  TraceAlongLine(trace);
  EXPECT_NEAR(TimeOf(tuned), trace.results.timeOfFlight, 0.001 * trace.results.timeOfFlight);
  EXPECT_EQ(FindCellText(tuned, kGoodiesFlightNote), " ");

  auto* wedge = dynamic_cast<BLOCK_Compound*>(BlockNamed("Wedge"));
  ASSERT_NE(wedge, nullptr);
  wedge->GetMaterial().SetThicknessInUnit(300.0, kMicron);
  const CellTexts thick = TargetToMaterial1();
  EXPECT_EQ(FindCellText(thick, kGoodiesTimeOfFlight), "---");
  EXPECT_EQ(FindCellText(thick, kGoodiesTimeSpread), "---");
  EXPECT_EQ(FindCellText(thick, kGoodiesFlightNote), "Not transmitted: 42S is lost at Dipole 2");
  wedge->GetMaterial().SetThicknessInUnit(200.0, kMicron);
  EXPECT_NEAR(TimeOf(TargetToMaterial1()), TimeOf(tuned), 1e-3);

  auto* dipole = dynamic_cast<BLOCK_Optic*>(BlockNamed("Dipole 2"));
  ASSERT_NE(dipole, nullptr);
  dipole->SetBrho(0.95 * dipole->GetBrho());
  RecomputeLineOptics();
  const CellTexts mistuned = TargetToMaterial1();
  EXPECT_EQ(FindCellText(mistuned, kGoodiesTimeOfFlight), "---");
  EXPECT_EQ(FindCellText(mistuned, kGoodiesFlightNote), "Not transmitted: 42S is lost at Dipole 2");
}

using CatcherMonteCarlo = StartedAppFixture;

TEST_F(CatcherMonteCarlo, DrawsTheEventsItCountsOnAScaleOfCounts) {
  TIsolCatcherDlg dialog(Main());
  ASSERT_TRUE(dialog.Create());
  TGraph* graph = dialog.RunIsolCatcher();
  ASSERT_NE(graph, nullptr);
  TMyPlot& pane = *graph->panes[0];
  EXPECT_EQ(graph->runState, 0) << "the run starts at once";
  for (int slice = 0; slice < 40 && pane.mcAccepted < 200; ++slice) {
    graph->GetWidget()->grab();  // a paint lays out the grid of cells
    graph->EvTimer(kLiveRunTimer);
  }
  ASSERT_GT(pane.mcAccepted, 0);
  int drawnCells = 0;
  for (int y = 0; y < pane.mcGridImage.height(); ++y)
    for (int x = 0; x < pane.mcGridImage.width(); ++x) drawnCells += qAlpha(pane.mcGridImage.pixel(x, y)) > 0 ? 1 : 0;
  EXPECT_GT(drawnCells, 0);
  constexpr int kTopLevel = 14;  // the live plots' 15 levels of counts
  EXPECT_EQ(pane.ColourScaleLabel(0), "1") << "the lowest level is one count";
  EXPECT_NE(pane.ColourScaleLabel(kTopLevel), pane.ColourScaleLabel(0));
}

TEST_F(CatcherMonteCarlo, RunWaitsWhileACalculationRuns) {
  TIsolCatcherDlg dialog(Main());
  ASSERT_TRUE(dialog.Create());
  TGraph* graph = dialog.RunIsolCatcher();
  ASSERT_NE(graph, nullptr);
  const TMyPlot& pane = *graph->panes[0];
  const auto slices = [graph, &pane](int count) {
    for (int slice = 0; slice < count && pane.mcAccepted == 0; ++slice) {
      graph->GetWidget()->grab();
      graph->EvTimer(kLiveRunTimer);
    }
  };
  {
    const CalculationRun calculation;
    slices(10);
    EXPECT_EQ(pane.mcAccepted, 0);
  }
  slices(40);
  EXPECT_GT(pane.mcAccepted, 0);
}

}  // namespace
