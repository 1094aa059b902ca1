#pragma once
// The figures of the limits page (doc/limits.md): runs of both engines on a set-up, each giving
// the analytical transport's and the Monte Carlo tracer's value of the quantities measured, with
// the tracer's statistical error.

#include <string>
#include <vector>

#include "bench/documents/limits/LimitsSetups.h"

enum class Quantity {
  kThrough,       // the share of the nucleus's ions that leave the block (from the target on)
  kShare,         // the block's own transmission
  kCentralWidth,  // of the kind's distribution behind the block: half its central 68.3 %
  kRmsWidth,      // its r.m.s. width
  kCentre,        // its median; compared as the difference of the engines
  kPathExcess,    // 1 / cos a - 1 of the ions' angles behind the block, (a_x^2 + a_y^2) / 2
  kShareBelow,    // the share of the kind's values behind the block below the edge
  kShareAbove,    // ... above it
  kRate,          // the analytical rate at the end of the line [pps]; the tracer gives none
  kThickness,     // the analytical engine's alone: the matter block's thickness [mg/cm2]
  kEnergy,        // ... the mean energy of the nucleus's ions leaving the block [MeV/u]
  kLeaving,       // ... the share of the ions arriving that leave the matter block, reactions
                  // apart (its unstopped factor)
  kDepthBeyond,   // ... the share of the depth distribution of the ions arriving beyond the
                  // matter block's thickness (transport/RangeDistribution.h)
  kDepthWidth,    // ... the r.m.s. width of that depth distribution, uncut [mg/cm2]
};

// Places of the blocks, counted from the stripper, in the example's line and in the short lines.
inline constexpr int kBehindTarget = 0;
inline constexpr int kFirstDipole = 1;
inline constexpr int kWedge = 2;
inline constexpr int kSecondDipole = 3;
inline constexpr int kFirstDetector = 5;  // the example's "Material 1"
inline constexpr int kSecondDetector = 6;
inline constexpr int kEndOfLine = -1;

struct Measure {
  Quantity quantity;
  int block;    // BlockFromStripper
  int kind = 0;  // of the widths and means (montecarlo/ParameterKinds.h)
  double edge = 0;  // of the shares below and above it, in the kind's unit
};

inline Measure Through(int block) { return {Quantity::kThrough, block}; }
inline Measure Share(int block) { return {Quantity::kShare, block}; }
inline Measure Width(int kind, int block) { return {Quantity::kCentralWidth, block, kind}; }
inline Measure Rms(int kind, int block) { return {Quantity::kRmsWidth, block, kind}; }
inline Measure Centre(int kind, int block) { return {Quantity::kCentre, block, kind}; }
inline Measure PathExcess(int block) { return {Quantity::kPathExcess, block}; }
inline Measure Below(int kind, int block, double edge) { return {Quantity::kShareBelow, block, kind, edge}; }
inline Measure Above(int kind, int block, double edge) { return {Quantity::kShareAbove, block, kind, edge}; }
inline Measure Rate() { return {Quantity::kRate, kEndOfLine}; }
inline Measure Thickness(int block) { return {Quantity::kThickness, block}; }
inline Measure Energy(int block) { return {Quantity::kEnergy, block}; }
inline Measure Leaving(int block) { return {Quantity::kLeaving, block}; }
inline Measure DepthBeyond(int block) { return {Quantity::kDepthBeyond, block}; }
inline Measure DepthWidth(int block) { return {Quantity::kDepthWidth, block}; }

// The quick runs take a few minutes together; the long ones, on far tails where few ions of
// many pass, about half an hour of one core.
enum class Tier { kQuick, kLong };

// A run: a set-up document with its changes, the nucleus, the tracer's events and what is
// measured. Its name sets the tracer's seed.
struct FigureRun {
  std::string name;
  std::string document;
  SetupChanges changes;
  int Z, N;
  int events;
  std::vector<Measure> measures;
  Tier tier = Tier::kQuick;
};

const std::vector<FigureRun>& LimitsFigureRuns();

// The key of a measure's line, by which the manual's pages cite it: the run's name, the quantity
// and the block's place from the stripper ("range-end-3-48Ca:share@5", "example-42S:p-cw@3",
// "@end" for the line's last block). Unique over all runs of both tiers.
std::string MeasureKey(const FigureRun& run, const Measure& m);

// One line of the table: its key, the analytical and the Monte Carlo value of a measure, their
// ratio (the difference for a centre) and its statistical error, the tracer's ions behind the
// block. A measure of the analytical engine alone has no Monte Carlo value (NaN).
struct FigureRow {
  std::string key;
  std::string nucleus;
  std::string quantity;
  std::string block;
  double analytical = 0;
  double monteCarlo = 0;
  double compared = 0;
  double error = 0;
  long ions = 0;
};

// Both engines on the run's set-up (opened by the model); the rows of its measures, or the
// error in words.
std::vector<FigureRow> MeasureRun(LimitsModel& model, const FigureRun& run, double eventScale, std::string& error);

// The table's head and a row, in columns.
std::string FigureTableHead();
std::string FigureTableLine(const FigureRow& row);
