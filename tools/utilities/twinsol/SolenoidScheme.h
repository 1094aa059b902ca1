#pragma once
// The geometry of one solenoid drawn in its own coordinates (block entrance at 0): the coil at
// its effective radius, the solenoid's bore over its drawn length and the electrode when used.

#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution2.h"
#include "tools/utilities/twinsol/TwinsolResultPlot.h"

class o_solenoid;

struct SolenoidScheme {
  std::vector<std::unique_ptr<distribution2>> curves;  // closed outlines of five points
  std::vector<std::string> names;
  std::vector<TwinsolPlotMark> marks;
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
  double xMarkHalfWidth = 0, xMarkCentre = 0, yMarkHalfWidth = 0, yMarkCentre = 0;
};

SolenoidScheme BuildSolenoidScheme(const o_solenoid& solenoid);
