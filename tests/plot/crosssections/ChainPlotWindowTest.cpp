// The chain plots handed to a plot window: curves, ranges and scales of the pane, the cell map
// with the chart background.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "models/NuclideCodeTables.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "platform/owl/Gauge.h"
#include "platform/win/ScriptedFileChoice.h"
#include "plot/chains/ChainScheme.h"
#include "plot/chains/PlotChoice.h"
#include "plot/crosssections/FusionExcitationFunction.h"
#include "plot/crosssections/PlotCrossSections.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/reactions/ReactionTestSupport.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ScriptedEscape.h"
#include "tests/support/TemporaryFolder.h"

namespace {

int InBand(int Z, int N) { return Z >= 1 && Z <= 100 && std::abs(N - static_cast<int>(1.3 * Z)) <= 6 ? 1 : 0; }
double BandValue(const Celement& n) { return InBand(n.GetZ(), n.GetN()) ? 1.0 + n.GetZ() : 0.0; }

ChainPlotRequest Request(int type, int axis, int lower, int upper, bool map = false) {
  ChainPlotRequest request;
  request.plotType = type;
  request.axis = axis;
  request.lower = lower;
  request.upper = upper;
  request.cellMap = map;
  request.methods = {{"model", BandValue, {}, false}};
  request.populated = InBand;
  return request;
}

class ChainPlotWindowTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseOpenPlotWindows(); }
  TMyPlot& Open(const ChainPlotRequest& request, const std::string& yTitle) {
    plot_ = BuildChainPlot(request);
    TGraph& window = OpenPlotWindow(ChainPlotKind(request), {});
    ShowChainPlot(window, plot_, request, {"line 0", "", ""}, 30, 26, yTitle);
    return *window.panes[0];
  }
  ChainPlot plot_;
};

TEST_F(ChainPlotWindowTest, ChainsGiveLogarithmicCurvesOverTheirAxisRange) {
  const TMyPlot& pane = Open(Request(kPlotIsotopes, kAxisA, 20, 22), "Cross Section (mb)");
  ASSERT_EQ(pane.curves.size(), 3u);
  EXPECT_EQ(pane.curves[1].name, "Z=21");
  EXPECT_TRUE(pane.yLog);
  EXPECT_DOUBLE_EQ(pane.xMin, plot_.values.lowX - 0.4);
  EXPECT_DOUBLE_EQ(pane.xMax, plot_.values.highX + 0.6);
  EXPECT_DOUBLE_EQ(pane.curves[2].weight, 23.0);
}

TEST_F(ChainPlotWindowTest, SumsRunOverTheChainValues) {
  const TMyPlot& sums = Open(Request(kPlotSumOverZ, kAxisZ, 40, 50), "sum(CS); Z=const [mb]");
  ASSERT_EQ(sums.curves.size(), 1u);
  EXPECT_EQ(sums.curves[0].curve->GetLastIndex(), 10);
  EXPECT_DOUBLE_EQ(sums.xMin, 39.6);
  EXPECT_DOUBLE_EQ(sums.xMax, 50.6);
  EXPECT_TRUE(sums.yLog);
  const TMyPlot& mean = Open(Request(kPlotMeanNOverZ, kAxisZ, 40, 50), "<N> / Z");
  EXPECT_FALSE(mean.yLog);
}

TEST_F(ChainPlotWindowTest, AMapGetsItsCellsAndTheChartBackground) {
  const TMyPlot& pane = Open(Request(kPlotIsotones, kAxisZ, 0, 200, true), "");
  EXPECT_EQ(pane.cells.size(), plot_.cells.size());
  EXPECT_GT(pane.cells.size(), 1000u);
  EXPECT_TRUE(pane.hasBackground);
  EXPECT_TRUE(pane.sizedCells);
  EXPECT_EQ(pane.cells[0].halfWidth, 0.5);
  TGraph* window = NewestPlotWindow();
  ASSERT_NE(window, nullptr);
  const QImage image = window->GetWidget()->grab().toImage();
  if (const char* folder = std::getenv("ORSO_DIALOG_PICTURES")) image.save(QString(folder) + "/chain-cell-map.png");
  // Something besides the background colour is drawn.
  const QRgb corner = image.pixel(1, 1);
  int other = 0;
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7)
      if (image.pixel(x, y) != corner) ++other;
  EXPECT_GT(other, 100);
}

TEST_F(ChainPlotWindowTest, AMapTakesTheRangesTheCommandFixes) {
  ChainPlotRequest request = Request(kPlotIsotones, kAxisZ, 40, 60, true);
  const TMyPlot& own = Open(request, "");
  EXPECT_DOUBLE_EQ(own.xMin, plot_.cellX.lowX - 0.4) << "the cells' own ranges";
  request.mapRanges = ChainMapRanges{2, 147, 2, 93};
  const TMyPlot& fixed = Open(request, "");
  EXPECT_DOUBLE_EQ(fixed.xMin, 2);
  EXPECT_DOUBLE_EQ(fixed.xMax, 147);
  EXPECT_DOUBLE_EQ(fixed.yMin, 2);
  EXPECT_DOUBLE_EQ(fixed.yMax, 93);
}

// The text table of a pane, as "txt" writes it.
std::string SavedTable(TGraph& window, const TemporaryFolder& folder) {
  win::ScriptedFileChoice files;
  const std::string path = (folder / "table.txt").string();
  files.Answer(path);
  window.CmSaveText();
  return TemporaryFolder::ReadFile(path);
}

// A model that makes none of the chosen nuclei (every value 0): chain curves, a sum over the
// chains and a map draw nothing and say so over the chains' own nuclei, ordered and finite, and
// "txt" writes the same line.
TEST_F(ChainPlotWindowTest, AModelWithoutAValueSaysSoOverTheChainsNuclei) {
  const TemporaryFolder folder;
  struct Row {
    const char* what;
    ChainPlotRequest request;
    double xLow, xHigh;  // the chains' nuclei (A 40 to 56 of Z 20 to 22 in the band) or the chains
    bool tableOfZeros;   // the sums are drawn at 0, and saved
  };
  const Row rows[] = {{"chain curves", Request(kPlotIsotopes, kAxisA, 20, 22), 40 - 0.4, 57 + 0.6, false},
                      {"sum over each chain", Request(kPlotSumOverZ, kAxisZ, 20, 22), 20 - 0.4, 22 + 0.6, true},
                      {"map", Request(kPlotIsotopes, kAxisA, 20, 22, true), 20 - 0.4, 22 + 0.4, false}};
  for (Row row : rows) {
    SCOPED_TRACE(row.what);
    row.request.methods[0].value = [](const Celement&) { return 0.0; };
    plot_ = BuildChainPlot(row.request);
    TGraph& window = OpenPlotWindow(ChainPlotKind(row.request), {});
    ShowChainPlot(window, plot_, row.request, {"line 0", "", ""}, 30, 26, "Cross Section (mb)");
    const TMyPlot& pane = *window.panes[0];
    EXPECT_EQ(pane.subtitle, kNoNucleusHasAValue);
    EXPECT_TRUE(pane.cells.empty());
    EXPECT_EQ(pane.curves.empty(), !row.tableOfZeros);
    EXPECT_NEAR(pane.xMin, row.xLow, 1e-9);
    EXPECT_NEAR(pane.xMax, row.xHigh, 1e-9);
    EXPECT_TRUE(std::isfinite(pane.yMin) && std::isfinite(pane.yMax) && pane.yMin < pane.yMax)
        << pane.yMin << " " << pane.yMax;
    if (!row.tableOfZeros) {
      EXPECT_NE(SavedTable(window, folder).find(std::string("! ") + kNoNucleusHasAValue), std::string::npos);
    }
  }
}

}  // namespace

namespace {

// The window stands titled with its gauge before the first point, the gauge following the
// points; the curves, the marks and the scale then reach its pane.
TEST(ExcitationFunctionWindow, OpensTitledWithItsGaugeBeforeTheFirstPoint) {
  ExcitationFunctionRequest request;
  request.low = 160;
  request.high = 200;
  request.intervals = 8;
  request.kinematics = {47.94, 207.93, 255.87, 47.94, -153.8};
  request.residueName = "254No";
  struct Sighting {
    std::string title;
    bool shown, gaugeShown;
    int percent;
  };
  std::vector<Sighting> sightings;
  ExcitationPointPhysics physics;
  physics.entrance = [&sightings](double Ecm) {
    const TGraph* w = NewestPlotWindow();
    sightings.push_back(w ? Sighting{w->titleCopy, w->IsWindowVisible(), w->gauge->IsWindowVisible(),
                                     w->gauge->GetValue()}
                          : Sighting{"", false, false, -1});
    return ExcitationPoint{{Ecm, Ecm, Ecm, Ecm}, Ecm - 153.8, 100};
  };
  physics.residue = [](double, double) { return ResiduePoint{1, 2, 3}; };
  ExcitationFunctionTexts texts{"Cross sections (Fusion)", {"a", "b", "c"}, 180, 170};
  TGraph& window = RunExcitationFunctionWindow(request, physics, texts).window;
  ASSERT_EQ(sightings.size(), 9u);
  for (const Sighting& s : sightings) {
    EXPECT_EQ(s.title, "Cross sections (Fusion)");
    EXPECT_TRUE(s.shown && s.gaugeShown) << s.percent;
  }
  EXPECT_EQ(sightings.front().percent, 0);
  EXPECT_GE(sightings.back().percent, 80);
  EXPECT_FALSE(window.gauge->IsWindowVisible());
  EXPECT_EQ(*window.GetHeaderText(2), "c");
  ASSERT_EQ(window.panes.size(), 1u);
  const TMyPlot& pane = *window.panes[0];
  // Without the residue and the channels only the entrance channel's four curves are shown.
  ASSERT_EQ(pane.curves.size(), 4u);
  EXPECT_EQ(pane.curves[3].name, "Total - Kox");
  EXPECT_FALSE(pane.yLog);
  EXPECT_NEAR(pane.xWindowCentre, 175, 1e-9);
  EXPECT_NEAR(pane.xWindowHalfWidth, 5.0001, 1e-9);
  CloseOpenPlotWindows();
}

// Esc before the first point: the window says where it stopped and its y axis is a plain one, not
// one spanning the extremes' starting values (1e30 and 0).
TEST(ExcitationFunctionWindow, StoppedBeforeTheFirstPointKeepsAPlainScale) {
  ExcitationFunctionRequest request;
  request.low = 160;
  request.high = 200;
  request.intervals = 8;
  request.kinematics = {47.94, 207.93, 255.87, 47.94, -153.8};
  ExcitationPointPhysics physics;
  physics.entrance = [](double Ecm) { return ExcitationPoint{{Ecm, Ecm, Ecm, Ecm}, Ecm - 153.8, 100}; };
  physics.residue = [](double, double) { return ResiduePoint{1, 2, 3}; };
  ExcitationFunctionTexts texts{"Cross sections (Fusion)", {"a", "b", "c"}, 180, 170};
  const ScriptedEscape esc({1});
  const ExcitationFunctionWindowRun run = RunExcitationFunctionWindow(request, physics, texts);
  StopRequested = false;
  EXPECT_TRUE(run.stopped);
  EXPECT_NE(run.window.GetHeaderText(2)->find("Stopped at"), std::string::npos) << *run.window.GetHeaderText(2);
  const TMyPlot& pane = *run.window.panes[0];
  EXPECT_LE(pane.yMax, 10.0);
  EXPECT_LT(pane.yMin, pane.yMax);
  CloseOpenPlotWindows();
}

}  // namespace

namespace {

// The command itself on fragmentation chains of zinc, gallium and germanium isotopes (86Kr beam;
// without a line there is no target, and every cross section is 0).
class CrossSectionCommandTest : public EvaluatedMasses {
 protected:
  void SetUp() override {
    EvaluatedMasses::SetUp();
    ResetNuclideCodeTables();
    for (int Z = 30; Z <= 32; ++Z)
      for (int N = 34; N <= 44; ++N) SetIsoTableCode(Celement(Z, N), 3);
    ResetCSPlotMemory();
    CSPlotMemory.plotType = kPlotIsotopes;
    CSPlotMemory.axis = kAxisN;
    CSPlotMemory.lower = 30;
    CSPlotMemory.upper = 32;
    CSPlotMemory.method = 1;  // a formula: no cascade to follow
    MechanismOptions.reaction = kMechanismFragmentation;
    GlobalProjectile = Cproj(36, 50, 36, 500, 1, 0);
    SettingFragment.AssignFullyStripped(Celement(30, 38));
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    ResetNuclideCodeTables();
    ResetCSPlotMemory();
    MechanismOptions = {};
    EvaluatedMasses::TearDown();
  }
};

// The window stands on the screen under its title before the chains are computed, and its own
// gauge moves with the curves: at the third of three chains it stood at two thirds.
TEST_F(CrossSectionCommandTest, TheWindowShowsItsGaugeWhileTheChainsAreComputed) {
  ConfirmNextModal();
  TGraph* window = PlotCrossSections(nullptr, 0);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->titleCopy, " Cross sections (Projectile Fragmentation)");
  ASSERT_NE(window->gauge, nullptr);
  EXPECT_EQ(window->gauge->GetValue(), 100 * 2 / 3) << "the gauge ran over the chains";
  EXPECT_FALSE(window->busy);
  EXPECT_EQ(window->panes.size(), 1u) << "the chains drawn in the window that showed the gauge";
  SavePicturesOfOpenWindows();
}

// Tin isotopes from a 78Kr beam, a Z above the beam's: the pane says that none has a value, over
// the tin isotopes' mass numbers.
TEST_F(CrossSectionCommandTest, AZTheBeamCannotMakeSaysSo) {
  for (int N = 50; N <= 82; ++N) SetIsoTableCode(Celement(50, N), 3);
  GlobalProjectile = Cproj(36, 42, 36, 500, 1, 0);
  CSPlotMemory.axis = kAxisA;
  CSPlotMemory.lower = CSPlotMemory.upper = 50;
  ConfirmNextModal();
  TGraph* window = PlotCrossSections(nullptr, 0);
  ASSERT_NE(window, nullptr);
  const TMyPlot& pane = *window->panes[0];
  EXPECT_EQ(pane.subtitle, kNoNucleusHasAValue);
  EXPECT_TRUE(pane.curves.empty());
  EXPECT_NEAR(pane.xMin, 100 - 0.4, 1e-9);
  EXPECT_NEAR(pane.xMax, 133 + 0.6, 1e-9) << "to one past the last tin isotope";
  SavePicturesOfOpenWindows();
}

}  // namespace
