/*
 * Shows a list of cross sections as a nuclide chart in its own plot window.
 * ReadEvaporationCodeFile picks the source, either the user's list in memory or a file, and has
 * BuildCrossSectionListChart turn it into a chart description. The opening functions create the
 * window, and ShowNuclideChart copies the description into a single pane. Opening and filling are
 * separate steps, so a window can also be opened with just a title and filled later.
 */
#include "dialogs/models/CrossSectionListChartWindow.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "dialogs/models/settings/CrossSectionListChart.h"
#include "models/CSfile.h"
#include "physics/NuclideAxes.h"
#include "platform/owl/Window.h"
#include "platform/win/MessageBox.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "settings/MechanismOptions.h"

namespace {

// Used both to open the window and to set the cell map, so the two agree on the kind.
constexpr int kCellMapKind = 25;

}  // namespace

TGraph& OpenNuclideChartWindow(TWindow* owner, const std::string& title, bool maximised) {
  TGraph& window = OpenPlotWindow(kCellMapKind, {.owner = owner, .maximised = maximised});
  window.SetTitle(title.c_str());
  return window;
}

void ShowNuclideChart(TGraph& window, const CrossSectionListChart& chart) {
  window.SetTitle(chart.title.c_str());
  window.CreatePanes(1, false);
  TMyPlot& pane = *window.panes[0];
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, chart.nMin, chart.nMax, chart.zMin, chart.zMax, false, false, false);
  const std::size_t count = chart.cells.size();
  // The pane takes parallel arrays, so index i must mean the same nuclide in all of them. The half
  // size 0.5 makes a cell at N = 20 span 19.5 to 20.5.
  std::vector<double> n(count), z(count), values(count), half(count, 0.5);
  for (std::size_t i = 0; i < count; ++i) {
    n[i] = chart.cells[i].n;
    z[i] = chart.cells[i].z;
    values[i] = chart.cells[i].value;
  }
  pane.SetCellMap(static_cast<int>(count), n.data(), half.data(), z.data(), half.data(), values.data(),
                  chart.positiveScale, kCellMapKind);
  pane.SetAxisTitles(chart.xTitle.c_str(), chart.yTitle.c_str());
  pane.SetChartProperty(kAxisN, kAxisZ);
  if (chart.markedNZ) {
    pane.SetXWindowMarks(0.5, (*chart.markedNZ)[0]);
    pane.SetYWindowMarks(0.5, (*chart.markedNZ)[1]);
  }
  if (chart.chartMark) pane.SetChartMark((*chart.chartMark)[0], (*chart.chartMark)[1], (*chart.chartMark)[2]);
  for (std::size_t line = 0; line < chart.header.size(); ++line)
    if (!chart.header[line].empty()) window.SetHeaderText(chart.header[line], static_cast<int>(line));
  pane.BuildColourScale();
  if (chart.sizedCells) pane.ToggleSizedCells();
  pane.AddNuclideChartBackground(kAxisN, kAxisZ);
  // Assigned after the background is added, so the chart's own choice has the last word.
  pane.hasBackground = chart.chartBackground;
  window.EnableChartTools();
  if (!chart.valueUnit.empty()) pane.SetValueUnit(chart.valueUnit);
  window.Invalidate(true);
}

TGraph& OpenNuclideChartWindow(const CrossSectionListChart& chart, TWindow* owner) {
  TGraph& window = OpenNuclideChartWindow(owner, chart.title, chart.maximised);
  ShowNuclideChart(window, chart);
  return window;
}

// Returns true only when a chart window was opened. An empty path selects the list in memory; a
// file that cannot be opened gives a message and false, while a list that yields no chart gives
// false without a message.
bool ReadEvaporationCodeFile(TWindow* parent, const std::string& path, int mode, bool markProjectile) {
  const int mechanism = MechanismOptions.reaction;
  std::optional<CrossSectionListChart> chart;
  if (path.empty()) {
    chart = BuildCrossSectionListChart(UserCrossSectionList, mode, path, markProjectile, mechanism);
  } else {
    // The stream is a temporary that only tests whether the file opens; it is closed again before
    // the list reads the file.
    if (!std::ifstream(path).is_open()) {
      char text[1100];
      std::snprintf(text, sizeof text, "File \"%s\"is absent!", path.c_str());
      win::MessageBox(parent ? parent->GetHandle() : nullptr, text, "\"ORSO++\" -  Attention!",
                      win::MB_OK | win::MB_ICONSTOP);
      return false;
    }
    CSfile list;
    list.SetFileName(path);
    list.Read(mode);
    chart = BuildCrossSectionListChart(list, mode, path, markProjectile, mechanism);
  }
  if (!chart) return false;
  OpenNuclideChartWindow(*chart);
  return true;
}
