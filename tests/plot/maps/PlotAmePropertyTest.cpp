// The property plots from their command: the dialog answered, the curves with their errors
// and ranges in the pane, the header lines, and a map rendered with an external colour scale.

#include "plot/maps/PlotAmeProperty.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "documents/startup/FileNameTable.h"
#include "models/NuclideCodeTables.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FileNameEntries.h"
#include "physics/reactions/NuclideProperties.h"
#include "platform/owl/Gauge.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/chains/AmeProperties.h"
#include "plot/chains/DatabasePlotKinds.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/plot/maps/DatabaseChartFixture.h"
#include "tests/support/DialogTesting.h"

namespace {

// The chart of the tests: Z 20..28 from N = Z - 2 to Z + 8.
class PlotAmePropertyTest : public DatabaseChartTest {
 protected:
  void SetUp() override {
    DatabaseChartTest::SetUp();
    for (int Z = 20; Z <= 28; ++Z)
      for (int N = Z - 2; N <= Z + 8; ++N) SetIsoTableCode(Celement(Z, N), N % 2 == 0 ? 5 : 3);
    CSPlotMemory.plotType = kPlotIsotopes;
    CSPlotMemory.axis = kAxisN;
    CSPlotMemory.lower = 20;
    CSPlotMemory.upper = 28;
  }
  TGraph* Run(int property) {
    ConfirmNextModal();
    return PlotAmeProperty(nullptr, kCmFirstAmeProperty + property);
  }
};

}  // namespace

TEST_F(PlotAmePropertyTest, TwoNeutronSeparationCurvesWithErrors) {
  DatabasePlotMemory.checkBox[kDatabasePlotProperties] = 0;
  TGraph* window = Run(kS2n);
  ASSERT_NE(window, nullptr);
  const TMyPlot& pane = *window->panes[0];
  ASSERT_EQ(pane.curves.size(), 9u);
  EXPECT_EQ(pane.curves[0].name, "Z=20");
  EXPECT_EQ(pane.curves[8].name, "Z=28");
  for (const PaneCurve& curve : pane.curves) EXPECT_TRUE(curve.errors) << curve.name;
  EXPECT_FALSE(pane.yLog);
  // Ranges: axis values +- 0.4, values +- 5 MeV.
  EXPECT_DOUBLE_EQ(pane.xMin, 18 - 0.4);
  double error = 0;
  const double s2n48Ca = GetNuclideProperty(Celement(20, 28), kS2n, error, 100, true);
  EXPECT_DOUBLE_EQ(pane.curves[0].curve->GetValue(10), s2n48Ca);
  EXPECT_EQ(*window->GetHeaderText(0), "<Database: AME2020 (database)>");
  EXPECT_EQ(*window->GetHeaderText(1), "Z=20-28");
  EXPECT_EQ(window->titleCopy, "S~2n~") << "drawn with its subscript in the window";
  EXPECT_EQ(window->GetCaption(), "S2n") << "the title bar shows no markup";
}

// The window is on the screen with its title and gauge while the chains are built, one by one;
// Esc stops the building: the window goes and the user is told.
TEST_F(PlotAmePropertyTest, TheWindowShowsItsGaugeWhileTheChainsAreBuiltAndEscStopsThem) {
  struct Sighting {
    std::string caption;
    bool gaugeShown;
    int percent;
  };
  std::vector<Sighting> seen;
  win::SetEscapeKeyPoller([&seen] {
    const TGraph* window = NewestPlotWindow();
    if (window) seen.push_back({window->GetCaption(), window->busy && window->gauge->IsWindowVisible(),
                                window->gauge->GetValue()});
    return false;
  });
  TGraph* window = Run(kS2n);
  ASSERT_NE(window, nullptr);
  ASSERT_GE(seen.size(), 9u) << "a look at least before each chain";
  for (const Sighting& s : seen) EXPECT_TRUE(s.caption == "S2n" && s.gaugeShown) << s.caption;
  EXPECT_EQ(seen.back().percent, 100 * 8 / 9);
  EXPECT_FALSE(window->busy);

  win::ScriptedMessageBox messages;
  win::SetEscapeKeyPoller([] { return true; });
  EXPECT_EQ(Run(kS2n), nullptr);
  win::SetEscapeKeyPoller({});
  StopRequested = false;
  EXPECT_EQ(OpenPlotWindowCount(), 1) << "the stopped plot's window went";
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "The plot was stopped: nothing is drawn.");
}

TEST_F(PlotAmePropertyTest, DerivativeDifferenceShowsItsFootnote) {
  DatabasePlotMemory.difference[kDatabasePlotProperties] = 1;
  TGraph* window = Run(kDn);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->titleCopy, "D~ n~  (difference between models)");
  EXPECT_EQ(*window->GetHeaderText(2), AmePropertyOf(kDn).footnote);
  EXPECT_FALSE(window->panes[0]->curves[0].errors);
}

TEST_F(PlotAmePropertyTest, AMapWithExternalColours) {
  const TemporaryFolder bin;
  const std::string savedWork = UserWorkFolder();
  const std::string savedIso = FileNameText(kSlotIsoTableFile), savedList = FileNameText(kSlotDecayModeListFile);
  SetUserWorkFolder(bin.Path().string());
  std::filesystem::create_directories(bin.Path() / "bin");
  // Codes 1 (even N) and 2 (odd N) over Z 20..28, coloured red and blue.
  {
    std::ofstream iso(bin.Path() / "bin" / "two.iso");
    iso << "0\n";
    for (int Z = 1; Z <= 28; ++Z) {
      std::string row(60, '0');
      if (Z >= 20)
        for (int N = Z - 2; N <= Z + 8; ++N) row[static_cast<std::size_t>(N)] = N % 2 == 0 ? '1' : '2';
      iso << row << "\n";
    }
    std::ofstream(bin.Path() / "bin" / "two.isolist") << "1 \"even N\" 255\n2 \"odd N\" 16711680\n";
  }
  SetFileNameText(kSlotIsoTableFile, "two.iso");
  SetFileNameText(kSlotDecayModeListFile, "two.isolist");
  CSPlotMemory.Dimension = 1;
  DatabasePlotMemory.colourSource = 1;
  TGraph* window = Run(kSn);
  ASSERT_NE(window, nullptr);
  const TMyPlot& pane = *window->panes[0];
  EXPECT_EQ(pane.kind, kPaneNamedColourCells);
  EXPECT_GT(pane.cells.size(), 80u);
  EXPECT_EQ(*window->GetHeaderText(2), "The color scale board is based on \"two.iso\" & \"two.isolist\" files");
  const QImage image = window->GetWidget()->grab().toImage();
  if (const char* folder = std::getenv("ORSO_DIALOG_PICTURES")) image.save(QString(folder) + "/property-map.png");
  int red = 0, blue = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
      if (c.blue() > 200 && c.green() < 60 && c.red() < 60) ++blue;
    }
  EXPECT_GT(red, 50);
  EXPECT_GT(blue, 50);
  SetFileNameText(kSlotIsoTableFile, savedIso);
  SetFileNameText(kSlotDecayModeListFile, savedList);
  SetUserWorkFolder(savedWork);
}

// D p (odd) of the even chain Z = 20 has no value at all: the pane says which nuclei have one,
// over the axis the chain runs along (an ordered range, not the placeholders +1e9 down to -1e9),
// as curves and as a map.
TEST_F(PlotAmePropertyTest, APropertyWithoutAnyValueSaysWhichNucleiHaveOne) {
  CSPlotMemory.upper = 20;
  for (const int dimension : {0, 1}) {
    CSPlotMemory.Dimension = dimension;
    TGraph* window = Run(kDpOddZ);
    ASSERT_NE(window, nullptr) << dimension;
    const TMyPlot& pane = *window->panes[0];
    EXPECT_EQ(pane.subtitle, "D~ po~ has values for nuclei of odd Z only: none of the chosen nuclei has one")
        << dimension;
    EXPECT_LT(pane.xMin, pane.xMax) << dimension;
    EXPECT_LT(pane.yMin, pane.yMax) << dimension;
    EXPECT_LT(std::abs(pane.xMax), 1e3) << dimension;
  }
}

// D p (odd) of Z = 20 to 23: the odd chains are drawn and named, the even ones have no value and
// no line in the legend; the pane names them and says why.
TEST_F(PlotAmePropertyTest, ChainsWithoutAValueAreNotNamedButTold) {
  CSPlotMemory.upper = 23;
  CSPlotMemory.Dimension = 0;
  TGraph* window = Run(kDpOddZ);
  ASSERT_NE(window, nullptr);
  std::vector<std::string> named;
  for (const PaneCurve& curve : window->panes[0]->curves) named.push_back(curve.name);
  EXPECT_EQ(named, (std::vector<std::string>{"Z=21", "Z=23"}));
  EXPECT_EQ(window->panes[0]->subtitle, "No value on Z=20, Z=22: D~ po~ has values for nuclei of odd Z only");
}
