#pragma once
// The chart of a cross-section list in a plot window: the list in memory or a list file (the
// result files of outside evaporation codes among them).

#include <string>

class TGraph;
class TWindow;
struct CrossSectionListChart;

// A plot window of the chart (a cell map over the background of known nuclides): one kept with
// the other plots, or with an owner a window of the owner's (it closes with it and, when not
// maximised, opens beside it).
TGraph& OpenNuclideChartWindow(const CrossSectionListChart& chart, TWindow* owner = nullptr);
// The same in two steps, for a chart computed with the window's gauge: the empty window on the
// screen with its title, then the chart shown in it.
TGraph& OpenNuclideChartWindow(TWindow* owner, const std::string& title, bool maximised);
void ShowNuclideChart(TGraph& window, const CrossSectionListChart& chart);

// path empty: the user list in memory; otherwise the file at path, read into a temporary list
// (mode 2 with the rows' extra values). A missing file is told and nothing is drawn; a list
// without rows of the current mechanism draws nothing. True when a window opened.
bool ReadEvaporationCodeFile(TWindow* parent, const std::string& path, int mode, bool markProjectile);
