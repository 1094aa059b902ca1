#pragma once
// Tick steps of a pane axis: about ten intervals at a step of 1, 2, 5 or 10 times a power of
// ten, from the first multiple of the step inside the axis up to (not including) the end.

#include <functional>
#include <vector>

struct AxisTicks {
  double step = 0;
  double first = 0;
  double end = 0;
  // The tick values first, first + step, ... below end.
  std::vector<double> Values() const;
};

// span: the axis's value range; low, high: its smaller and larger bound. wideValues (an x
// axis reaching beyond +-10000) widens the raw step 2.5 times for the longer labels. An x axis
// with more than 10 intervals, a y axis with 10 or more, takes twice the step.
AxisTicks TickSteps(double span, double low, double high, bool wideValues, bool isY);

// The ticks at the next round step (1, 2, 5 times a power of ten above the step), from the first
// multiple of the new step inside [low, high].
AxisTicks WiderTicks(const AxisTicks& ticks, double low, double high);
// The ticks widened step by step until every label fits between its neighbours: room(ticks) is
// the room the largest label of those ticks needs along the axis, spacing(ticks) the distance
// of two neighbouring ticks, both in the same units (the device's, where the labels are read).
AxisTicks TicksWithRoomForLabels(AxisTicks ticks, double low, double high,
                                 const std::function<double(const AxisTicks&)>& room,
                                 const std::function<double(const AxisTicks&)>& spacing);
// On a logarithmic axis every n-th decade is labelled: the smallest n of 1, 2, 5, 10, 20, ...
// for which a label of `room` fits into n decades of `decadeSpacing`.
int DecadesPerLabel(double room, double decadeSpacing);

// A tick of a logarithmic axis: value = mantissa x 10^decade (mantissa 1 to 9), at a logical
// position along the axis.
struct LogTick {
  double value;
  int mantissa;
  int decade;
  int position;
};
// The ticks of a logarithmic axis from 10^lowLog to 10^highLog whose position (by `position`)
// lies strictly inside (low + 1, high - 1), in rising value.
std::vector<LogTick> InsideLogTicks(double lowLog, double highLog, const std::function<int(double)>& position,
                                    int low, int high);
// Which ticks carry a label with their full value: every labelEvery-th decade; on an axis that
// shows none of those, so that it still tells its decade, the ticks at 2 and 5 times it where
// both lie on the axis, else any ticks, each at least `room` (logical units) beyond the last.
std::vector<bool> FullValueLabels(const std::vector<LogTick>& ticks, int labelEvery, double room);
