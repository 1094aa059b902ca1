// The legends, notes and date stamp of plots the sweep of the menus does not open (a dialog's
// plot button opens them, or they need a heavier nucleus than the example's): none covers a
// drawn point or an axis number, on the screen the tests run on (scaled in test_app_scaled).

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "commands/ScanPlotWindows.h"
#include "commands/core/ChargeStatePlots.h"
#include "dialogs/models/ApfExDlg.h"
#include "dialogs/models/FissionBarrierDlg.h"
#include "physics/Globals.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/app/PlotWindowChecks.h"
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

}  // namespace
