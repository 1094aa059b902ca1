// The legends, notes and date stamp of plots the sweep of the menus does not open (a dialog's
// plot button opens them, or they need a heavier nucleus than the example's): none covers a
// drawn point or an axis number, on the screen the tests run on (scaled in test_app_scaled).

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "commands/ScanPlotWindows.h"
#include "commands/core/ChargeStatePlots.h"
#include "dialogs/models/ApfExDlg.h"
#include "dialogs/models/FissionBarrierDlg.h"
#include "physics/Globals.h"
#include "platform/win/EscapeKey.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/app/PlotWindowChecks.h"
#include "tools/calculators/RangeOptimizer.h"
#include "tools/calculators/dialogs/RangeScanWindows.h"
#include "transport/RunState.h"
#include "transport/TransportCrossSections.h"

namespace {

class PlotTextPlaces : public ExampleDocumentApp {
 protected:
  void TearDown() override {
    CloseOpenPlotWindows();
    ExampleDocumentApp::TearDown();
  }
  // The plot window the action opened; null for none.
  static TGraph* OpenedBy(const std::function<void()>& action) {
    const std::vector<TGraph*> before = ExistingPlotWindows();
    action();
    QApplication::processEvents();
    for (TGraph* graph : ExistingPlotWindows())
      if (std::find(before.begin(), before.end(), graph) == before.end() && graph->IsWindowVisible()) return graph;
    return nullptr;
  }
  static void UseBeam(int Z, int N, double energy) {
    GlobalProjectile.SetNuclide(Z, N, Z);
    GlobalProjectile.SetEnergy(energy);
  }
};

// The comparison of the excitation-energy models, its "Ex.Energy distribution" pane a legend of
// four long names over peaks that reach the frame's top: 42S of the example's 48Ca beam and
// 200Hg of a 238U beam of 1 GeV/u.
TEST_F(PlotTextPlaces, PrefragmentExcitationModels) {
  struct Case {
    Celement nucleus;
    int beamZ, beamN;  // 0: the example's beam
  };
  for (Case c : {Case{Celement(16, 26), 0, 0}, Case{Celement(80, 120), 92, 146}}) {
    if (c.beamZ > 0) UseBeam(c.beamZ, c.beamN, 1000);
    TApfExDlg dialog(Main(), c.nucleus, kNucleusKindNoChart);
    ASSERT_TRUE(dialog.Create());
    TGraph* graph = OpenedBy([&] { dialog.EvCommand(IDC_APFEX_PLOT); });
    ASSERT_NE(graph, nullptr) << c.nucleus.GetName(0);
    EXPECT_EQ(PlacedTextFaults(*graph), std::vector<std::string>{}) << c.nucleus.GetName(0);
  }
}

// The fission barrier and yrast line of 238U over L = 0 .. 92: the curves rise to the frame's
// top right corner above L = 70.
TEST_F(PlotTextPlaces, FissionBarrierAndYrastLines) {
  UseBeam(92, 146, 1000);
  Celement nucleus(GlobalProjectile);
  TFissionBarrierDlg dialog(Main(), nucleus);
  ASSERT_TRUE(dialog.Create());
  TGraph* graph = OpenedBy([&] { dialog.EvCommand(IDC_BARRIER_SPIN_PLOT); });
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(PlacedTextFaults(*graph), std::vector<std::string>{});
}

// The charge states of 200Hg behind the example's target from a 238U beam of 100 MeV/u: a
// legend of more than thirty names, beside the frame.
TEST_F(PlotTextPlaces, ChargeStatesOfAHeavyFragment) {
  UseBeam(92, 146, 100);
  CurrentNucleus.AssignFullyStripped(Celement(80, 120));
  ScratchCalc.AssignState(CurrentNucleus);
  CopyOrCalcCrossSections(ScratchCalc);
  TGraph* graph = OpenedBy([] { OpenChargePlotWindow(BuildChargeDistributionPlot(ScratchCalc, *BlockLine.target)); });
  ASSERT_NE(graph, nullptr);
  EXPECT_GT(graph->panes[0]->curves.size(), 33u);
  EXPECT_EQ(PlacedTextFaults(*graph), std::vector<std::string>{});
}

// The header lines and the panes' notes that do not stand whole inside the window's width, as
// the window is painted at its size and maximised on the screen.
std::vector<std::string> TextsPastTheWindowsEdges(TGraph& graph) {
  std::vector<std::string> faults;
  QWidget& window = *graph.GetWidget();
  const QSize size = window.size();
  for (const bool maximised : {false, true}) {
    if (maximised) window.resize(window.screen()->availableGeometry().size());
    window.grab();  // a paint places the texts
    const TRect client = graph.GetClientRect();
    const auto check = [&](const TRect& box, const std::string& what) {
      if (box.left < client.left || box.right > client.right)
        faults.push_back(std::string(maximised ? "maximised: " : "") + what + " runs from " +
                         std::to_string(box.left) + " to " + std::to_string(box.right) + " in a window " +
                         std::to_string(client.Width()) + " wide");
    };
    for (const TRect& line : graph.placedTexts.headerLines) check(line, "a header line");
    for (const auto& pane : graph.panes)
      for (const TRect& note : pane->placedTexts.notes) check(note, "the note \"" + pane->subtitle + "\"");
  }
  window.resize(size);
  return faults;
}

// The range optimizer's scans on the example, the detector "Material 1" the degrader before a
// 5000 micron silicon cell in place of "Material 2": stopped by Esc part way, and a wedge scan in
// which nothing stops in the cell. The stop's words and the words that nothing stops stand on a
// line of the pane's own, and every header line and note reads whole, at the window's size and
// maximised (in test_app_scaled also at the scales 2 and 1.5), covering nothing.
TEST_F(PlotTextPlaces, RangeOptimizerScansStoppedOrWithoutAStoppedFragment) {
  BLOCK_Compound* degrader = nullptr;
  BLOCK_Compound* cell = nullptr;
  BLOCK_Wedge* wedge = nullptr;
  for (BLOCK* b = BlockLine.first; b != nullptr; b = b->GetNext()) {
    if (b->GetName() == "Material 1") degrader = dynamic_cast<BLOCK_Compound*>(b);
    if (b->GetName() == "Material 2") cell = dynamic_cast<BLOCK_Compound*>(b);
    if (auto* w = dynamic_cast<BLOCK_Wedge*>(b)) wedge = w;
  }
  ASSERT_TRUE(degrader && cell && wedge);
  cell->GetMaterial().Assign(degrader->GetMaterial());
  cell->GetMaterial().SetThicknessInUnit(5000, kMicron);
  struct Row {
    const char* name;
    bool twoD;
    double xmin, xmax;  // [micron]
    int escAtPoll;      // -1: none
    const char* note;
  };
  const Row rows[] = {
      {"1D stopped", false, 0, 2858.94, 8, "Stopped at 667.09 micron (22% done)"},
      {"2D stopped", true, 0, 2858.94, 80, "Stopped at x=667.09 & y=-3.00 (23% done)"},
      {"2D, nothing stops in the cell", true, 3400, 3800, -1, "Nothing stops in Material 2 in any cell of the scan"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RangeScanSetup setup{.degrader = degrader, .stopper = cell, .wedge = wedge, .xmin = row.xmin,
                         .xmax = row.xmax, .steps = 30, .wmin = -5, .wmax = 5, .wedgeSteps = 10,
                         .retuned = OpticsBetween(degrader, cell)};
    int polls = 0;
    const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] { return ++polls == row.escAtPoll; });
    TGraph* graph = OpenedBy([&] { row.twoD ? RunRangeScan2DWindow(setup) : RunRangeScan1DWindow(setup); });
    win::SetEscapeKeyPoller(previous);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->panes.size(), 1u);
    EXPECT_EQ(graph->panes[0]->subtitle.rfind(row.note, 0), 0u) << graph->panes[0]->subtitle;
    EXPECT_EQ(TextsPastTheWindowsEdges(*graph), std::vector<std::string>{});
    EXPECT_EQ(PlacedTextFaults(*graph), std::vector<std::string>{});
    CloseOpenPlotWindows();
  }
}

}  // namespace
