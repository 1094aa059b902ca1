#pragma once
// Tick steps of a pane axis: about ten intervals at a step of 1, 2, 5 or 10 times a power of
// ten, from the first multiple of the step inside the axis up to (not including) the end.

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
