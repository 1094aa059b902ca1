#pragma once
// The extremum tracker of the grid optimisations (RF separator, target and wedges): the
// smallest and the largest value met so far, each with its grid point (x, y) and index.

struct s_extremum {
  struct Point {
    double value;
    double x = 0.0;
    double y = 0.0;
    int index = -1;
  };

  // Nothing met yet: smallest 1e50, largest -1e50, both without a point (index -1).
  void Reset();
  // Takes a value met at (x, y, index). A value that is not at least the smallest (smaller,
  // or not comparable: NaN) becomes the smallest; a value larger than the largest becomes the
  // largest. An equal value never replaces a stored one: the earliest of equal extrema stays.
  void Update(double value, double x, double y, int index);

  Point smallest{1e50};
  Point largest{-1e50};
};
