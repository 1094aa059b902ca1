#pragma once
// TGraph2: the window of the sixteen identification plots. It predicts where every calculated
// result record would appear in an identification spectrum of the experiment (energy loss
// against time of flight, Z against A/Q, ...) with its resolution, and shows each as a
// two-dimensional Gaussian peak in one pane. Everything is computed once when it is set up.
// Its Monte Carlo needs the detectors until its preparation is done.

#include <memory>

#include "plot/window/IdentificationPlot.h"
#include "plot/window/PlotWindow.h"

class IdentMcRun;

class TGraph2 : public TGraph {
 public:
  // plotKind 0..15 (command id - 29010); recordCount: the result records to plot (at least 1).
  TGraph2(TWindow* parent, int plotKind, int recordCount);
  ~TGraph2() override;

  // Finds and checks the detectors, computes the points and fills the pane; on a failed check
  // the window tells why and closes.
  void SetupWindow() override;
  // The run timer first prepares the Monte Carlo, one record per slice, then drives the live
  // events of the panes.
  void EvTimer(unsigned id) override;
  // True while the Monte Carlo is being prepared.
  bool IsPreparingMonteCarlo() const { return mcRun_ != nullptr; }
  // The detectors go; a preparation under way ends with the records prepared so far, one not
  // begun cannot begin any more (the points stay).
  void LetGoOfLine() override;

  int plotKind;
  int pointCount = 0;
  int recordCount;
  DetectorSet detectors;
  IdentPoints points;

 private:
  // The axis of a quantity: its title and description, its calibration for the pane and the
  // block whose measurement it is.
  void SetUpAxis(int code, bool xAxis, std::string& descriptions);
  // Command 12053 (the run button): the Monte Carlo of the shown records over the line.
  void CmApplyIdentMonteCarlo();
  // Prepares records for a few milliseconds; the last one hands the picture to the panes.
  void StepMonteCarloPreparation();
  void FinishMonteCarloPreparation();

  std::unique_ptr<IdentMcRun> mcRun_;
};
