/*
 * Lets a test decide what a traced ion does by answering the tracker interface from public tables
 * and flags. TraceParticle copies the next script entry into current_, and LastBlockReached and
 * TrajectoryAt answer from that copy, so they describe the ion traced last and must be asked
 * before the next trace. The other answers come from fields that stay as the test set them,
 * whichever ion is current. Counters of the initialisations, traces and rewinds let a test check
 * how it was driven.
 */
#pragma once
// A Monte Carlo tracker whose traced ions come from a script: each TraceParticle takes the next
// scripted event (status, x, y, last block reached); the script repeats from its start when it
// runs out. Trajectories inside blocks and values at blocks are tables the test fills.

#include <map>
#include <optional>
#include <span>
#include <memory>
#include <utility>
#include <vector>

#include "distributions/distribution.h"
#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/MonteCarloTracker.h"
#include "transport/records/Ccalc.h"

struct ScriptedEvent {
  ScriptedEvent(int status = 1, double x = 0, double y = 0) : status(status), x(x), y(y) {}

  int status;
  double x, y;
  // Null unless the test sets it, which reports that the ion reached no block.
  const BLOCK* lastReached = nullptr;
  // Ray-file columns written at each location before the event returns.
  std::vector<std::vector<double>> locations;
  // Trajectory of this ion: position [mm] or angle [mrad] linear in the distance inside a
  // block: value = offset + slope * inside, per block and coordinate.
  std::map<std::pair<const BLOCK*, int>, std::pair<double, double>> trajectory;
};

class ScriptedTracker : public MonteCarloTracker {
 public:
  // Takes ownership of the record; with the default null, ResultRecord returns null. initResult is
  // what each InitIsotope call returns.
  explicit ScriptedTracker(std::unique_ptr<Ccalc> record = nullptr, int initResult = 1)
      : record_(std::move(record)), initResult_(initResult) {}

  Ccalc* ResultRecord() override { return record_.get(); }
  const Ccalc* ResultRecord() const override { return record_.get(); }
  void SetCrossSections(double target, double stripper) override {
    targetCrossSection = target;
    stripperCrossSection = stripper;
  }
  double TargetCrossSection() const override { return targetCrossSection; }
  double StripperCrossSection() const override { return stripperCrossSection; }
  int InitIsotope() override {
    ++initCalls;
    return initResult_;
  }
  int TraceParticle(double& x, double& y) override {
    ++traces;
    // An empty script yields status -1 at the origin, and the early return also keeps the modulo
    // below from dividing by zero. current_ and the location tables are left as they were.
    if (script.empty()) {
      x = y = 0;
      return -1;
    }
    // next_ only grows and the modulo wraps it: with three events the fourth call has next_ = 3
    // and takes event 0 again.
    current_ = script[next_ % script.size()];
    ++next_;
    // Stops at the shorter of the two tables, so locations without a table are skipped. Columns
    // the event does not give keep the values of an earlier event.
    for (std::size_t k = 0; k < current_.locations.size() && k < locationValues.size(); ++k)
      for (std::size_t c = 0; c < current_.locations[k].size(); ++c) locationValues[k][c] = current_.locations[k][c];
    x = current_.x;
    y = current_.y;
    return current_.status;
  }
  int PlotCodeX() const override { return codeX; }
  int PlotCodeY() const override { return codeY; }
  bool IsGateActive(int gate) const override { return gate == activeGate; }
  const BLOCK* LastBlock() const override { return lastBlock; }
  const BLOCK* LastBlockReached() const override { return current_.lastReached; }
  double ValueAtBlock(const BLOCK& block, int code) const override {
    // Blocks are matched by address, so a table entry applies to that very block object and not to
    // an equal one.
    const auto it = blockValues.find({&block, code});
    return it == blockValues.end() ? kMonteCarloNoValue : it->second;
  }
  double TrajectoryAt(const BLOCK& block, double inside, TrajectoryCoordinate c) const override {
    const auto it = current_.trajectory.find({&block, static_cast<int>(c)});
    if (it == current_.trajectory.end()) return kMonteCarloNoValue;
    // With offset 2 and slope 0.5, a distance of 4 inside the block gives 2 + 0.5 * 4 = 4.
    return it->second.first + it->second.second * inside;
  }
  bool PassesAperture(const BLOCK&, double x, double y) const override {
    // One round bore serves all blocks and its edge still passes; the default radius of 1e9 lets
    // practical positions through.
    return x * x + y * y <= boreRadius * boreRadius;
  }
  const distribution* DepthProfile(int which) const override {
    return which == 0 ? profileA.get() : which == 1 ? profileB.get() : nullptr;
  }
  const s_RayFileData* RayFileData() const override { return rayFile ? &*rayFile : nullptr; }
  bool WritesRays() const override { return writesRays; }
  void SetRayFileFlag(bool writes) override { writesRays = writes; }
  const BLOCK* RayLocationBlock(int location) const override {
    return location >= 0 && location < static_cast<int>(locationBlocks.size()) ? locationBlocks[location] : nullptr;
  }
  std::span<double> RayLocationValues(int location) override {
    // An empty span marks a location outside the tables. A valid one views the stored row, so
    // writing to it changes locationValues, and SetLocations makes it stale.
    if (location < 0 || location >= static_cast<int>(locationValues.size())) return {};
    return locationValues[static_cast<std::size_t>(location)];
  }
  bool ReadsOutsideRays() const override { return readsOutside; }
  void RewindOutsideRays() override { ++rewinds; }

  // Gives every location a table of columns.
  void SetLocations(std::vector<const BLOCK*> blocks) {
    locationBlocks = std::move(blocks);
    // Both tables get the same length, so one index serves block and values. This has to happen
    // before tracing, because TraceParticle fills existing rows and adds none.
    locationValues.assign(locationBlocks.size(), std::vector<double>(kRayFileColumnCount, 0.0));
  }

  std::vector<ScriptedEvent> script;
  std::map<std::pair<const BLOCK*, int>, double> blockValues;
  std::unique_ptr<distribution> profileA, profileB;
  std::optional<s_RayFileData> rayFile;
  std::vector<const BLOCK*> locationBlocks;
  std::vector<std::vector<double>> locationValues;
  const BLOCK* lastBlock = nullptr;
  double targetCrossSection = 0, stripperCrossSection = 0;
  double boreRadius = 1e9;
  int codeX = 0, codeY = 2;
  int activeGate = -1;
  bool writesRays = false;
  bool readsOutside = false;
  int initCalls = 0;
  int traces = 0;
  int rewinds = 0;

 private:
  std::unique_ptr<Ccalc> record_;
  int initResult_;
  ScriptedEvent current_;
  std::size_t next_ = 0;
};
