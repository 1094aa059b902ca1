#pragma once
// TShowMCtrans: the statistics of a Monte Carlo transmission run shown in a plot window: for
// every tracked ion how many started and passed, with the transmission and its statistical
// error, then for every block from the target to the run's last block the share of ions that
// survived the block and each of its loss stages, and the transmission of each active filter
// gate. A snapshot of the run when it opens.

#include <optional>
#include <string>

#include "app/ListWindows.h"

class BLOCK;
class Ccalc;

// What the window reads of the plot window whose run it shows and of that window's first
// pane, which holds the run's trackers (one per tracked ion).
class McRunView {
 public:
  virtual ~McRunView() = default;
  // The plot window (the statistics window's parent), its title and header lines 0 to 2.
  virtual TWindow* PlotWindow() const = 0;
  virtual std::string Title() const = 0;
  virtual std::optional<std::string> HeaderLine(int line) const = 0;
  virtual int TrackerCount() const = 0;
  // The ion of tracker j: name, Z, N, reaction mechanism and stage charges.
  virtual const Ccalc& TrackedIon(int j) const = 0;
  virtual long InitialCount(int j) const = 0;
  virtual long PassedCount(int j) const = 0;
  // The last block of the run and the filter gates (0 to 3) of the first tracker.
  virtual const BLOCK* LastBlock() const = 0;
  virtual bool IsGateActive(int gate) const = 0;
  // The Monte Carlo option that keeps ions inside the bounds of the line.
  virtual bool BoundsOption() const = 0;
};

// Percentages in the block formats: "100.0%", "12.34%" above 1, "0.1234%" otherwise.
std::string BlockPercentText(double percent);
// The transmission and error texts of a tracker with p of i ions passing (i > 0).
std::string TrackerTransmissionText(long passed, long initial);
std::string TrackerErrorText(long passed, long initial);

class TShowMCtrans : public TListShowWindow {
 public:
  explicit TShowMCtrans(const McRunView& run);

  double GetTotalTransmission() const { return totalTransmission_; }
  long GetPassedTotal() const { return passedTotal_; }
  long GetInitialTotal() const { return initialTotal_; }

  void SetupWindow() override;

 private:
  void AddTrackerLines();
  void AddBlockLines();
  void AddGateLines();
  void AddRule(const char* markers, int blanks);

  const McRunView& run_;
  double totalTransmission_ = 100.0;
  long passedTotal_ = 0;
  long initialTotal_ = 0;
};
