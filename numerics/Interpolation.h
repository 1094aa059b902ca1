#pragma once
// Interpolation through two and three points and in tables of (x, y) pairs, and the error
// function by table.

// The straight line through (x1, y1) and (x2, y2) at x (also extrapolates); y1 when x1 = x2.
// Inline: the distributions call it for every value they interpolate.
inline double InterpolateLinear(double x1, double y1, double x2, double y2, double x) {
  if (x1 == x2) return y1;
  return ((y1 - y2) * x - y1 * x2 + y2 * x1) / (x1 - x2);
}

// The parabola through three points at x, with the special cases of equal abscissas or equal
// neighbouring ordinates, where a straight line or a constant is used instead.
double InterpolateThreePoints(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x);

// Interpolation in a table of count (x, y) pairs stored one after the other, x rising:
// -777 when x is at or below the first abscissa or beyond the second-to-last one; between the
// first two points a straight line, elsewhere the parabola through the three points ending at
// the first abscissa >= x.
double InterpolateTable(double x, const double* pairs, int count);

// erf(x) by three-point interpolation in a table of erf at 0 to 0.4 in steps of 0.02 and 0.5
// to 4.2 in steps of 0.1; +-1 beyond |x| = 4.2.
double ErrorFunction(double x);
