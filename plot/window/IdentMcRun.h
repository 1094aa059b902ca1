#pragma once
// The run of an identification plot's Monte Carlo over the real line, without the window: every
// selected result record (once per RF bunch) is transported again with a beam snapshot at the
// downstream end of the detector region, every point of its momentum distribution is walked
// back through the region, and the plotted values with their widths become the record's entry
// of the event picture (MonteCarloPlot). One entry per Step, so that a window can run it in
// slices between its other work and stop it at any moment.

#include <array>
#include <memory>
#include <vector>

#include "plot/window/IdentMonteCarlo.h"
#include "plot/window/IdentificationPlot.h"

class MonteCarloPlot;

struct IdentMcOptions {
  int multiplicity = 1;  // RF bunches per record (1 unless a TOF axis is measured from the RF)
  bool rf = false;
  bool checkCharges = false, checkMechanism = false, acceptAnyNuclide = true;
  double rfOffset = 0;     // [ns]
  double rfFrequency = 0;  // [MHz]
  double bunchWidth = 0;   // [ns]
};

// The options from the plot options, the primary beam and the window's mode texts (0: the
// plot shows one charge state / one mechanism).
IdentMcOptions IdentMcOptionsFromSettings(const DetectorSet& set, int chargeModeText,
                                          int reactionModeText);

// What an entry gives pane 0's peak: its centres from the picture's samplers (when placed), or
// no rate (the peak's value becomes -777).
struct IdentMcPeak {
  bool placed = false;
  bool withoutRate = false;
  double x = 0, y = 0;
};

// The ranges of the picture at the end of the preparation.
struct IdentMcFrame {
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

class IdentMcRun {
 public:
  // set: the detector set of the window with its axis blocks and the region (later, earliest);
  // recordCount: the first records of the result list that the plot shows; peakColumns: the
  // three value columns of pane 0's peaks, one per selected record in order (none: nothing is
  // selected).
  IdentMcRun(const DetectorSet& set, int recordCount,
             std::vector<std::array<double, 3>> peakColumns, const IdentMcOptions& options);
  ~IdentMcRun();
  IdentMcRun(const IdentMcRun&) = delete;
  IdentMcRun& operator=(const IdentMcRun&) = delete;

  bool Done() const { return next_ >= selection_.Count(); }
  // The progress before the next entry [%].
  int Percent() const;
  // The next entry: transport, backward walk of every momentum point, values, widths and the
  // entry of the picture. A detector or region block no longer in the line ends the run with the
  // entries made so far.
  void Step();
  // After the last entry: a negative minimum of an axis whose values stay positive is raised to
  // 0; the ranges of pane 0.
  IdentMcFrame Finish();
  // The blocks leave the line: the run ends with the entries made so far and keeps no block.
  void LetGoOfLine();

  const IdentMcSelection& Selection() const { return selection_; }
  // Per entry: what it gives its peak.
  const std::vector<IdentMcPeak>& Peaks() const { return peaks_; }
  // Events per generated event scaled to the beam intensity [pps].
  double RateScale(double intensity) const;
  std::unique_ptr<MonteCarloPlot> TakePlot();

 private:
  DetectorSet set_;
  IdentMcOptions options_;
  IdentMcSelection selection_;
  std::unique_ptr<MonteCarloPlot> plot_;
  std::vector<IdentMcPeak> peaks_;
  std::array<bool, 2> lowerBound_{};
  double rangeFactor_ = 1;
  int next_ = 0;
};
