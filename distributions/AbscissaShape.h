#pragma once
// The direction and extremes of a distribution's explicit abscissae. A distribution2 keeps the
// shape of its abscissae from one change of them to the next, so that its many lookups find
// the interval of an abscissa without a walk over the points each time.

struct AbscissaShape {
  int direction = 1;      // +1 rising, -1 falling, 0 neither (distribution2::DirectionOfX)
  bool strict = false;    // strictly rising or strictly falling: every x lies in one interval
  double low = 0;         // smallest abscissa
  double high = 0;        // largest abscissa
  int lowIndex = 0;       // first point holding the smallest abscissa
  int highIndex = 0;      // first point holding the largest abscissa
};

// Strictly monotonic abscissae x[0 .. n] are recognised in one pass of comparisons; others
// take the general rules.
AbscissaShape ShapeOfAbscissae(const double* x, int n);
