// The half-life commands: the alpha-decay plot on a logarithmic axis, the spontaneous-fission
// plot's floor, and the facility map drawn without its rate file, which leaves the user's
// colour-list setting as it was, drawn or not.

#include "plot/maps/HalfLifeMaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "BuildPaths.h"
#include "documents/startup/FileNameTable.h"
#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"
#include "physics/DecayTables.h"
#include "physics/NuclideAxes.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/chains/DatabasePlotKinds.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/plot/maps/DatabaseChartFixture.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"

namespace {

// The user's own decay-mode colour list.
constexpr const char* kUserColours = "my_decay_modes.isolist";

class HalfLifeMapsWindowTest : public DatabaseChartTest {
 protected:
  void SetUp() override {
    DatabaseChartTest::SetUp();
    for (int Z = 84; Z <= 92; ++Z)
      for (int N = 110; N <= 140; ++N) SetIsoTableCode(Celement(Z, N), 5);
    CSPlotMemory.plotType = kPlotIsotopes;
    CSPlotMemory.axis = 2;
    CSPlotMemory.lower = 84;
    CSPlotMemory.upper = 92;
    savedList_ = FileNameText(kSlotDecayModeListFile);
  }
  void TearDown() override {
    SavePicturesOfOpenWindows();
    SetFileNameText(kSlotDecayModeListFile, savedList_);
    SetProgramBinFolder({});
    DatabaseChartTest::TearDown();
  }
  std::string savedList_;
};

}  // namespace

TEST_F(HalfLifeMapsWindowTest, AlphaModelFourOnALogarithmicAxis) {
  DatabasePlotMemory.firstSet[kDatabasePlotAlphaDecay] = 4;
  ConfirmNextModal();
  TGraph* window = PlotAlphaHalfLifeMap(nullptr);
  ASSERT_NE(window, nullptr);
  const TMyPlot& pane = *window->panes[0];
  EXPECT_EQ(pane.curves.size(), 9u);
  EXPECT_TRUE(pane.yLog);
  double shortest = 1e30;
  for (const PaneCurve& curve : pane.curves)
    for (int i = 0; i <= curve.curve->GetLastIndex(); ++i)
      if (curve.curve->GetValue(i) > 0) shortest = std::min(shortest, curve.curve->GetValue(i));
  EXPECT_LE(pane.yMin, 0.7 * shortest * 1.0001);
  EXPECT_EQ(window->titleCopy, "Alpha decay half-life");
  EXPECT_EQ(*window->GetHeaderText(0), "<4 - Experimental half-lives>");
}

// Sulphur (Z = 16, A 26 to 49 on this chart), the plots' first chain: no isotope can emit an
// alpha particle (Q-alpha < 0 for all) and every fission formula with a value gives 1e20 s and
// more (the recommended largest of them too), formula 1 none. Each pane says so and spans the
// chain's mass numbers and finite, ordered half-lives.
TEST_F(HalfLifeMapsWindowTest, SulphurChainSaysWhyNothingIsDrawn) {
  for (int N = 10; N <= 33; ++N) SetIsoTableCode(Celement(16, N), N < 16 ? 2 : N > 16 ? 3 : 1);
  CSPlotMemory.lower = CSPlotMemory.upper = 16;
  CSPlotMemory.axis = kAxisA;
  constexpr int kRecommended = 4, kFormulaOne = 0;
  struct Case {
    TGraph* (*plot)(TWindow*, const Celement*);
    int fissionFormula;
    const char* note;
  };
  for (const Case& c :
       {Case{PlotAlphaHalfLifeMap, 0, "Nothing to draw: alpha decay closed for all 24 nuclei"},
        // 24 nuclei and the point one past the chain's last (50S), each drawn at 1e20 s.
        Case{PlotFissionHalfLifeMap, kRecommended, "All 25 nuclei practically stable (1e20 s or longer), drawn at 1e20 s"},
        Case{PlotFissionHalfLifeMap, kFormulaOne,
             "Nothing to draw: formula 1 needs its authors' shell corrections for all 24 nuclei"}}) {
    SCOPED_TRACE(c.note);
    DatabasePlotMemory.firstSet[kDatabasePlotFission] = c.fissionFormula;
    ConfirmNextModal();
    TGraph* window = c.plot(nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const TMyPlot& pane = *window->panes[0];
    EXPECT_EQ(pane.subtitle, c.note);
    EXPECT_DOUBLE_EQ(pane.xMin, 26 - 0.4);
    EXPECT_DOUBLE_EQ(pane.xMax, 50 + 0.4);  // the chain's interval ends one beyond its last nucleus
    EXPECT_TRUE(std::isfinite(pane.yMin) && std::isfinite(pane.yMax) && pane.yMin > 0 && pane.yMin < pane.yMax)
        << pane.yMin << " " << pane.yMax;
  }
  // The map of the chart without a cell: Z = 16 across, the chain's mass numbers up.
  CSPlotMemory.Dimension = 1;
  ConfirmNextModal();
  const TMyPlot& map = *PlotAlphaHalfLifeMap(nullptr)->panes[0];
  EXPECT_EQ(map.subtitle, "Nothing to draw: alpha decay closed for all 24 nuclei");
  EXPECT_TRUE(map.cells.empty());
  EXPECT_DOUBLE_EQ(map.xMin, 16 - 0.4);
  EXPECT_DOUBLE_EQ(map.xMax, 16 + 0.4);
  EXPECT_DOUBLE_EQ(map.yMin, 26 - 0.4);
  EXPECT_DOUBLE_EQ(map.yMax, 50 + 0.4);
}

// The table model over the polonium isotopes (A 194 to 224). Below Q-alpha 6 MeV, where the table
// holds no calculated value, the measured partial half-lives hold: 210Po (Q-alpha 5.41 MeV) decays
// by alpha emission alone with 138.376(2) d (NUBASE2020, F.G. Kondev et al., Chinese Phys. C 45
// (2021) 030001), not "practically stable" at 1e20 s. No polonium isotope is stable, so none is
// called practically stable; one whose alpha decay was never measured is named, not drawn.
TEST_F(HalfLifeMapsWindowTest, MeasuredHalfLivesHoldBelowTheTablesCalculatedValues) {
  CreateDecayTables();
  const std::filesystem::path bin = ORSO_BIN_DIR;
  ReadDecayTables(bin / "beta_halflives.ltime", bin / "alpha_halflives.ltime", bin / "branching_ratio.lbase");
  CSPlotMemory.lower = CSPlotMemory.upper = 84;
  CSPlotMemory.axis = kAxisA;
  ConfirmNextModal();
  const TGraph* window = PlotAlphaHalfLifeMap(nullptr);
  ASSERT_NE(window, nullptr);
  const TMyPlot& pane = *window->panes[0];
  ASSERT_EQ(pane.curves.size(), 1u);
  const distribution2& polonium = *pane.curves[0].curve;
  double po210 = 0;
  for (int i = 0; i <= polonium.GetLastIndex(); ++i)
    if (std::lround(polonium.GetX(i)) == 210) po210 = polonium.GetValue(i);
  EXPECT_NEAR(po210, 138.376 * 86400, 200);  // the uncertainty, 0.002 d
  EXPECT_EQ(pane.subtitle.find("practically stable"), std::string::npos) << pane.subtitle;
  EXPECT_GT(pane.yMax, po210);
  ReleaseDecayTables();
}

// The count of nuclei the pane's note gives a reason (0 none).
int NucleiNotDrawnFor(const TGraph& window, const std::string& why) {
  const std::string& note = window.panes[0]->subtitle;
  const std::string reason = why + " for ";
  const std::size_t at = note.find(reason);
  return at == std::string::npos ? 0 : std::atoi(note.c_str() + at + reason.size() + (note.compare(at + reason.size(), 4, "all ") == 0 ? 4 : 0));
}
const std::string kNoTableValue = "no value in the alpha half-life table";
const std::string kNotMeasured = "alpha decay not measured (Q-alpha below 6 MeV)";

// The table model over polonium to uranium (N 110 to 140): without the table the pane says that
// the table lacks the nuclei from Q-alpha = 6 MeV on, and that the alpha decay of those below
// was not measured, and draws none of them; with the table the build writes, the plot draws
// them, and only the nuclei beyond the mass evaluation (whose masses come from the mass formula)
// and those below 6 MeV whose alpha decay was never measured lack a value.
TEST_F(HalfLifeMapsWindowTest, TableModelWithAndWithoutTheTable) {
  ASSERT_EQ(AlphaHalfLifeTable, nullptr);
  CreateDecayTables();
  ConfirmNextModal();
  const TGraph* empty = PlotAlphaHalfLifeMap(nullptr);
  ASSERT_NE(empty, nullptr);
  const int withoutTable = NucleiNotDrawnFor(*empty, kNoTableValue);
  const int notMeasured = NucleiNotDrawnFor(*empty, kNotMeasured);
  EXPECT_GT(withoutTable, 150) << empty->panes[0]->subtitle;
  EXPECT_GT(notMeasured, 20) << empty->panes[0]->subtitle;

  const std::filesystem::path bin = ORSO_BIN_DIR;
  ReadDecayTables(bin / "beta_halflives.ltime", bin / "alpha_halflives.ltime", bin / "branching_ratio.lbase");
  ConfirmNextModal();
  const TGraph* window = PlotAlphaHalfLifeMap(nullptr);
  ASSERT_NE(window, nullptr);
  int points = 0;
  for (const PaneCurve& curve : window->panes[0]->curves)
    for (int i = 0; i <= curve.curve->GetLastIndex(); ++i)
      if (curve.curve->GetValue(i) > 0 && curve.curve->GetValue(i) < 1e20) ++points;
  // Each nucleus the plot without the table named is drawn now or named for the same reason.
  const int stillWithoutTable = NucleiNotDrawnFor(*window, kNoTableValue);
  const int stillNotMeasured = NucleiNotDrawnFor(*window, kNotMeasured);
  EXPECT_GE(points + stillWithoutTable + stillNotMeasured, withoutTable + notMeasured) << window->panes[0]->subtitle;
  EXPECT_LT(stillWithoutTable, withoutTable);
  EXPECT_LT(stillNotMeasured, notMeasured) << "measured below 6 MeV";
  EXPECT_GT(points, 170);
  ReleaseDecayTables();
}

// The T 1/2 plot of sulphur (A 26 to 49) from the database: the scale ends above the longest
// half-life of the radioactive isotopes, and the pane says that the four stable ones (32S, 33S,
// 34S, 36S; NUBASE2020) lie beyond it, as the alpha-decay and fission plots say of theirs.
TEST_F(HalfLifeMapsWindowTest, HalfLifePlotSaysTheStableLieBeyondItsScale) {
  for (int N = 10; N <= 33; ++N) SetIsoTableCode(Celement(16, N), N < 16 ? 2 : N > 16 ? 3 : 1);
  CSPlotMemory.lower = CSPlotMemory.upper = 16;
  CSPlotMemory.axis = kAxisA;
  ConfirmNextModal();
  TGraph* window = PlotHalfLifeRateMap(nullptr, 0, 1.0, 1);
  ASSERT_NE(window, nullptr);
  const TMyPlot& pane = *window->panes[0];
  EXPECT_LT(pane.yMax, 1e20);
  EXPECT_EQ(pane.subtitle.rfind("Beyond the scale: 4 nuclei practically stable (1e20 s or longer)", 0), 0u)
      << pane.subtitle;
}

TEST_F(HalfLifeMapsWindowTest, FissionDifferenceAgainstTheBarrierFormula) {
  DatabasePlotMemory.difference[kDatabasePlotFission] = 1;
  DatabasePlotMemory.firstSet[kDatabasePlotFission] = 0;
  DatabasePlotMemory.secondSet[kDatabasePlotFission] = 5;
  ConfirmNextModal();
  TGraph* window = PlotFissionHalfLifeMap(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetHeaderText(2)->rfind("Fission Barrier model : ", 0), 0u);
  EXPECT_EQ(window->titleCopy, "Spontaneous fission half-life  (difference between models)");
}

TEST_F(HalfLifeMapsWindowTest, FacilityMapWithoutItsRateFile) {
  const TemporaryFolder bin;
  std::filesystem::create_directories(bin.Path() / "rates");
  std::ofstream(bin.Path() / "rates" / "QAMT_decay.isolist") << "1 \"known\" 255\n";
  SetProgramBinFolder(bin.Path());
  SetFileNameText(kSlotDecayModeListFile, kUserColours);
  win::ScriptedMessageBox messages;
  TGraph* window = PlotHalfLifeRateMap(nullptr, 1, 2.0, 5);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(messages.Messages().size(), 1u);  // the reader's message on the rate file
  const TMyPlot& pane = *window->panes[0];
  EXPECT_EQ(pane.kind, kPaneNamedColourCells);
  EXPECT_EQ(CSPlotMemory.Dimension, 1);
  EXPECT_DOUBLE_EQ(pane.yMax, 93.4);
  EXPECT_GT(pane.cells.size(), 100u);
  EXPECT_EQ(FileNameText(kSlotDecayModeListFile), kUserColours);
  EXPECT_NE(window->GetHeaderText(2)->find("Number of days to run: 2;"), std::string::npos);
}

TEST_F(HalfLifeMapsWindowTest, FacilityMapEndsWithoutItsColourList) {
  const TemporaryFolder bin;
  SetProgramBinFolder(bin.Path());
  SetFileNameText(kSlotDecayModeListFile, kUserColours);
  win::ScriptedMessageBox messages;
  EXPECT_EQ(PlotHalfLifeRateMap(nullptr, 1, 2.0, 5), nullptr);
  ASSERT_FALSE(messages.Messages().empty());
  EXPECT_EQ(messages.Messages().back().text, "Can't open ISOLIST-file!");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
  // The next map with an external colour scale still finds the user's list.
  EXPECT_EQ(FileNameText(kSlotDecayModeListFile), kUserColours);
}

// The isotopes of Rn, Ra and Th on the chart of 2016 by the first Viola-Seaborg set: the
// neutron-rich ends are practically stable (Rn 227 to 231 and 232, one past the chain's last
// nucleus, which the curve runs to). The pane says as many lie beyond its scale as it draws
// there: its logarithmic axis ends below 1e20 s.
TEST_F(HalfLifeMapsWindowTest, AsManyBeyondTheScaleAsAreDrawnThere) {
  ASSERT_GT(ReadIsoTableFile(std::filesystem::path(ORSO_BIN_DIR) / "table2016.iso"), 0);
  IsoTable = IsoFileTable;
  DatabasePlotMemory.firstSet[kDatabasePlotAlphaDecay] = 1;
  CSPlotMemory.axis = kAxisA;
  const struct {
    int Z;
    int stable;
  } rows[] = {{86, 6}, {88, 8}, {90, 8}};
  for (const auto& row : rows) {
    CSPlotMemory.lower = CSPlotMemory.upper = row.Z;
    ConfirmNextModal();
    TGraph* window = PlotAlphaHalfLifeMap(nullptr);
    ASSERT_NE(window, nullptr);
    const TMyPlot& pane = *window->panes[0];
    int drawnAsStable = 0;
    for (const PaneCurve& curve : pane.curves)
      for (int i = 0; i <= curve.curve->GetLastIndex(); ++i) drawnAsStable += curve.curve->GetValue(i) >= 1e20;
    EXPECT_EQ(drawnAsStable, row.stable) << row.Z;
    EXPECT_EQ(pane.subtitle.rfind("Beyond the scale: " + std::to_string(row.stable) + " nuclei practically stable", 0), 0u)
        << pane.subtitle;
    EXPECT_LT(pane.scale.ShownYHigh(), 1e20) << row.Z;
    window->CloseWindow();
  }
  IsoTable.Clear();
  IsoFileTable.Clear();
}
