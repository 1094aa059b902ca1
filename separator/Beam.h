#pragma once
// A beam vector of the six phase-space coordinates x, x', y, y', l, delta (in the units of
// its unit code) with the distribution word of each coordinate.

#include <array>

#include "separator/BeamParamShape.h"
#include "separator/Vector.h"

class BEAM : public VECTOR {
 public:
  static constexpr int kSize = 6;
  // The index of delta, the momentum deviation.
  static constexpr int kMomentumDeviation = 5;

  // The zero vector with six default shape words.
  BEAM();
  // The six values x, x', y, y', l, delta with default shape words.
  BEAM(double x, double xAngle, double y, double yAngle, double l, double delta);

  // The values, unit code and the six shape words.
  void Assign(const BEAM& source);
  // The values and unit code only (the shape words stay).
  using MATRIX::Assign;

  void ResetShapes();
  BeamParamShape& Shape(int coordinate) { return shapes_[coordinate]; }  // 0-based
  const BeamParamShape& Shape(int coordinate) const { return shapes_[coordinate]; }

  // sqrt(x^2 + y^2) and sqrt(x'^2 + y'^2).
  double TransverseSize() const;
  double AngularSize() const;

  // Makes the shape words consistent and returns the number of corrections: every
  // two-dimensional coordinate must form a pair with a partner that links back; the pair
  // takes the 2D shape of its first member, and each member's 1D shape follows it
  // ("Ellipse uniform (proj.)" for an elliptic pair, "Rectangle uniform" otherwise).
  // A word that cannot be made part of a pair is reset to the default.
  int CheckLinks();

 private:
  std::array<BeamParamShape, kSize> shapes_{};
};
