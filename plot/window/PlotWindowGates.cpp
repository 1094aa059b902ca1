// The plot window's contour gate and axis calibrations: the two dialogs on its first pane (the
// new contour is then drawn with the mouse).

#include "plot/dialogs/PlotCalibrationChoiceDlg.h"
#include "plot/dialogs/PlotContourDlg.h"
#include "plot/window/PlotWindow.h"

void TGraph::CmContour() {
  if (panes.empty()) return;
  TMyPlot& pane = *panes[0];
  if (TPlotContourDlg(this, this, pane).Execute() == win::IDOK) {
    pane.contour = std::make_unique<Contour>();
    contourMode = true;
  }
  fullyPainted = overlayOnly = false;
  Invalidate(true);
}

void TGraph::CmCalibrations() {
  if (panes.empty()) return;
  TPlotCalibrationChoiceDlg(this, this, *panes[0]).Execute();
  fullyPainted = overlayOnly = false;
  Invalidate(true);
}
