#pragma once
// The samplers of the live two-dimensional Monte Carlo picture of a group of calculated
// nuclides: every event picks an entry (nuclide) by one of three weightings and draws an
// (x, y) pair from that entry's x and y samplers; the picture's limits grow with every entry
// to its grids widened by five smearing widths.
//
// Calling order: construct with the weights of all entries, SetEntry for every entry of the
// group, then any number of Sample calls; SelectTable switches between the weightings.

#include <array>
#include <memory>
#include <vector>

#include "distributions/distributionR.h"
#include "distributions/distributionRint.h"

class MonteCarloPlot {
 public:
  static constexpr int kWeightTables = 3;

  // weights[k] holds count weights of table k (null: all 0); each table is prepared at once.
  MonteCarloPlot(int count, bool sharedDraw,
                 const std::array<const double*, kWeightTables>& weights);

  // Builds the x and y samplers of entry i (nothing unless the current table's cumulative
  // weight at i is above 0), returns their medians and widens the limits.
  void SetEntry(int i, const distribution& xWeights, const distribution& yWeights,
                const distribution2& xGrid, const distribution2& yGrid, double widthAx,
                double widthAy, double widthBx, double widthBy, double& xMedian, double& yMedian);
  // One event: the chosen entry, with x and y clamped to the limits; -1 with x = y = 0 when the
  // current table is not ready or the chosen entry has no samplers.
  int Sample(double& x, double& y);
  // Switches to table k when it is ready; returns the table in use.
  int SelectTable(int k);

  bool IsReady(int k) const { return k >= 0 && k < kWeightTables && ready_[k]; }
  int GetCount() const { return count_; }
  double GetXLow() const { return xLow_; }
  double GetXHigh() const { return xHigh_; }
  double GetYLow() const { return yLow_; }
  double GetYHigh() const { return yHigh_; }
  // A negative lower limit of x (of y) becomes 0, for values that are never negative.
  void RaiseMinimaToZero(bool x, bool y);

 private:
  std::array<bool, kWeightTables> ready_{};
  double xLow_ = 1e50;
  double yLow_ = 1e50;
  double xHigh_ = -1e50;
  double yHigh_ = -1e50;
  int count_ = 0;
  bool sharedDraw_ = false;
  int current_ = 0;
  std::array<std::unique_ptr<distributionRint>, kWeightTables> tables_;
  std::vector<std::unique_ptr<distributionR>> xSamplers_;
  std::vector<std::unique_ptr<distributionR>> ySamplers_;
};
