#pragma once
// The Monte Carlo statistics window of a plot window: the run as TShowMCtrans reads it, taken
// from the plot window's first pane and its trackers, and the opener the plot windows call.

#include "app/ShowMCtrans.h"

class TGraph;
class TMyPlot;

class PlotWindowRunView : public McRunView {
 public:
  explicit PlotWindowRunView(TGraph& window) : window_(window) {}

  TWindow* PlotWindow() const override;
  std::string Title() const override;
  std::optional<std::string> HeaderLine(int line) const override;
  int TrackerCount() const override;
  const Ccalc& TrackedIon(int j) const override;
  // Ions traced and counted by tracker j in the run.
  long InitialCount(int j) const override;
  long PassedCount(int j) const override;
  const BLOCK* LastBlock() const override;
  bool IsGateActive(int gate) const override;
  bool BoundsOption() const override;

 private:
  const TMyPlot* Pane() const;
  TGraph& window_;
};

// Opens the statistics window of the plot window's run (it deletes itself when closed).
void OpenMonteCarloStatistics(TGraph& window);
