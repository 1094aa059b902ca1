#pragma once
// TGraph2: the window of the sixteen identification plots. It predicts where every calculated
// result record would appear in an identification spectrum of the experiment (energy loss
// against time of flight, Z against A/Q, ...) with its resolution, and shows each as a
// two-dimensional Gaussian peak in one pane. Everything is computed once when it is set up.

#include "plot/window/IdentificationPlot.h"
#include "plot/window/PlotWindow.h"

class TGraph2 : public TGraph {
 public:
  // plotKind 0..15 (command id - 29010); recordCount: the result records to plot (at least 1).
  TGraph2(TWindow* parent, int plotKind, int recordCount);

  // Finds and checks the detectors, computes the points and fills the pane; on a failed check
  // the window tells why and closes.
  void SetupWindow() override;

  int plotKind;
  int pointCount = 0;
  int recordCount;
  DetectorSet detectors;
  IdentPoints points;

 private:
  // The axis of a quantity: its title and description, its calibration for the pane and the
  // block whose measurement it is.
  void SetUpAxis(int code, bool xAxis, std::string& descriptions);
};
