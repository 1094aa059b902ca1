#pragma once
// Program-wide state that the plot windows, the main window and the printouts share.

#include "physics/CalculationRun.h"  // CalculationInProgress
#include "platform/owl/Printouts.h"

// Plot windows made while set are hidden children that only compute (no tool box, gauge or
// pictures; they paint nothing and close without asking).
extern bool HiddenPlotFlag;
// Set by a printout around the page it prints; painters then draw everything.
inline bool& PrintingFlag = WindowPrintActive;
// Where the printout places a plot window: 1 the whole page, 2 its upper half.
inline int& PrintMode = PrintAreaMode;

// Cap of the base font size of plot windows [logical units of the 1000 x 1000 window space].
inline constexpr int kPlotFontSizeCapDefault = 35;
inline constexpr int kPlotFontSizeCapMin = 10;
inline constexpr int kPlotFontSizeCapMax = 70;
extern int PlotFontSizeCap;
// Multiplier of curve pen widths given to every new pane.
extern int DefaultLineThickness;

// How plots of values over a chart of nuclides show them: 0 one-dimensional curves, 1 a
// two-dimensional cell map.
extern int PlotDisplayMode;

// The isomer (index into the isomer list) whose gamma spectrum the main window's isomeric
// gamma plot shows; -1 none.
extern int SelectedIsomer;

// Back to the values at start (for tests).
void ResetPlotFlags();
