#pragma once
// The published least-squares test problems of the demonstration, in the order of its example
// number, with their start points, boxes, linear equality constraints and published minima.

#include <string>
#include <vector>

#include "numerics/levmar/Levmar.h"

struct LevmarTestProblem {
  const char* name;
  const char* source;  // publication
  const char* form;    // the form used where the publication leaves a choice ("" when none)
  int m;               // parameters
  int n;               // model values
  LevmarFunction function;
  LevmarJacobian jacobian;
  std::vector<double> measurements;  // x of the fit; empty: the zero vector
  std::vector<double> start;
  // Box of the box variant: the problem's own bounds (ownBounds) or a box holding its minimum.
  std::vector<double> lower, upper;
  bool ownBounds;
  // Linear equality constraints A p = b, A row by row (k rows); empty: none.
  std::vector<double> constraintMatrix, constraintRight;
  // The published minimum (of the problem with its own bounds and constraints).
  std::vector<double> solution;
  double minimum;  // ||x - f(solution)||^2
  int Constraints() const { return static_cast<int>(constraintRight.size()); }
};

inline constexpr int kLevmarTestProblemCount = 16;

// Problem 0 to 15; numbers outside are clamped.
const LevmarTestProblem& LevmarTestProblemAt(int example);
