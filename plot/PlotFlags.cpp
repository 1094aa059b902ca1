#include "plot/PlotFlags.h"

bool HiddenPlotFlag = false;
int PlotFontSizeCap = kPlotFontSizeCapDefault;
int DefaultLineThickness = 2;
int PlotDisplayMode = 0;
int SelectedIsomer = -1;

void ResetPlotFlags() {
  HiddenPlotFlag = false;
  PrintingFlag = false;
  PrintMode = 1;
  ResetCalculationRuns();
  PlotFontSizeCap = kPlotFontSizeCapDefault;
  DefaultLineThickness = 2;
  PlotDisplayMode = 0;
  SelectedIsomer = -1;
}
