#pragma once
// A distribution whose points carry their own abscissae x[i] (i = 0 ... n): unevenly
// spaced, running upwards or downwards. Built wherever a curve comes as computed pairs
// (kinematics of reaction products, evaporation and fission spectra, a variable mapped
// through a function) and read back by interpolation, integrals and moments over x.
//
// The range update keeps xmin = x[0], xmax = x[n] and the base step = (xmax - xmin) /
// max(n, 1), the mean spacing. The base operations that this class does not redefine work
// on the base grid, as for any distribution.
//
// Files: distribution2.cpp (construction, abscissae, sorting), distribution2Interpolation.cpp,
// distribution2Integrals.cpp (integrals, moments, widths), distribution2ChangeOfVariable.cpp.

#include <functional>
#include <vector>

#include "distributions/AbscissaShape.h"
#include "distributions/distribution.h"

class distribution2 : public distribution {
 public:
  distribution2(double xmin, double xmax, int n, const char* unit = nullptr,
                const char* dim = nullptr);
  explicit distribution2(const distribution& other);
  distribution2(const distribution2& other);
  distribution2& operator=(const distribution2& other);
  ~distribution2() override;

  void AssignFromDistribution(const distribution& other);
  void Assign(const distribution2& other);

  // --- Virtual operations of distribution, over the explicit abscissae ---
  void ScaleRange(double factor, bool reorder) override;
  void SetRange(double xmin, double xmax) override;  // x back on the uniform grid
  void Smooth(int first, int last, double sigmaInSteps) override;
  double GetXLow() const override;
  double GetXHigh() const override;
  int Direction() const override;
  int IndexOfXLow() const override;
  int IndexOfXHigh() const override;
  double SplineValue(double x, int derivative, bool flatSegments) const override;
  void PrepareSpline() const override;  // sorts the points by x first

  // --- Abscissae ---
  double GetX(int i) const { return IsValidIndex(i) ? x_[i] : 0.0; }
  const double* GetXArray() const { return x_.data(); }
  const char* GetLabel() const { return GetDim(); }
  void SetX(int i, double x);
  void SetPoint(int i, double x, double value);
  void SetAllX(const double* x);  // n + 1 abscissae
  void CopyX(const distribution2& other);
  void SetXFromGrid(const distribution& other);
  // Copies x into buffer (n + 1 doubles), then puts x on the uniform grid.
  void ResetXToGrid(double* buffer);
  void UpdateRangeFromX();
  void SwapXY();
  // +1 rising, -1 falling, 0 neither (within a relative tolerance of 1e-7).
  static int DirectionOfX(const double* x, int count);
  void MakeAscending();
  // Sorts the points by rising x; indexList receives, for each new position, the point's
  // old index. Returns 1 when a sort was needed, else 0.
  int SortByX(std::vector<int>* indexList = nullptr);
  // Drops points marked -777, merges equal abscissae, fills gaps wider than two mean steps.
  void Regularize();
  double LowestNonZeroX(const double* values = nullptr) const;
  double HighestNonZeroX(const double* values = nullptr) const;
  int IndexOfLowestValidX() const;
  int IndexOfHighestValidX() const;
  double LowestValidX() const { return x_[IndexOfLowestValidX()]; }
  double HighestValidX() const { return x_[IndexOfHighestValidX()]; }
  double GetXAtMax() const { return x_[IndexOfMax()]; }
  double XAtMax() const { return GetXAtMax(); }

  // --- Values between the points (order clamped to 2 ... 4) ---
  double ValueAtX(double x, int order, bool logMode = false, bool nonNegative = false) const;
  double ValueAtXClamped(double x, int order, bool logMode = false, bool nonNegative = false) const;

  // --- Resampling and sums ---
  void ResampleFrom(const distribution2& source, int order, bool logMode, bool nonNegative,
                    bool extended);
  void CopyResampled(const distribution2& source, int order, bool logMode, bool nonNegative,
                     bool extended);
  void RegridOnto(const distribution2& pattern, int order, bool logMode, bool nonNegative,
                  bool extended);
  // RegridOnto(pattern, order, logMode, false, true) for every member, logMode only for
  // inLogarithm (may be null). Members with the same abscissae (the components of a correlated
  // set) share the search for each new abscissa: it is done once for all of them.
  static void RegridOntoTogether(const std::vector<distribution2*>& members,
                                 const distribution2& pattern, int order,
                                 const distribution2* inLogarithm);
  void RegridOntoGrid(const distribution& pattern, int order, bool logMode, bool nonNegative,
                      bool extended);
  void ChangeRange(double x1, double x2, int order, bool logMode, bool nonNegative, bool extended);
  // graded: x from the graded grid builder of DistributionDefaults when the range spans 1 or
  // more; areas (may be null): the area of each component in the sum.
  void SumOf(int count, const distribution2* const* components, int order, bool logMode,
             bool graded, const double* areas);

  // --- Integrals, moments and widths ---
  double Integral() const;
  double IntervalIntegral(int i, double& meanOut) const;
  double IntegralResampled(bool logMode) const;
  double IntegralAroundPoint(int i, bool logMode) const;
  double IntegralBetween(double x1, double x2, bool logMode);
  void NormalizeArea(double area, bool exact = true, bool logMode = false);
  double AverageValue() const;
  double ComputeMoments() const;
  double GetMean() const;
  double GetSigma() const;
  double GetMaxValueCached() const;
  double PeakPosition(int k) const;
  double GaussSigma(double edges[3] = nullptr);
  double GaussFWHM(double edges[3] = nullptr);
  double GaussSigmaLow();
  double GaussSigmaHigh();

  // --- Change of variable ---
  // Re-expresses the distribution in the variable whose value at point i is newX[i] (n + 1
  // values), with the Jacobian |dx/dy| so that the content is conserved. mode 0 keeps the
  // part at new values >= 0 and returns its share; mode 2 with a grid (n + 1 values) puts the
  // result on those abscissae; quadratic interpolates by parabolas instead of splines.
  // Returns the share of the content kept, 0 for an empty distribution, 1 after a remapping.
  double TransformVariable(double* newX, int mode, const double* grid, bool quadratic);
  // For a mapping that turns back: spreads the content of every interval over the new values
  // it covers. Returns the direction of newX (+1, -1; nothing changed) or 0 after remapping.
  int RemapNonMonotonic(const double* newX, int mode);

 protected:
  void PointCountChanged() override;

 private:
  void FillXFromGrid();
  // Every change of x_ ends with this: the kept shape is found again on first need.
  void AbscissaeChanged() { shapeKnown_ = false; }
  const AbscissaShape& Shape() const;
  // Index j of the interval [x[j], x[j + 1]] that holds x, or -1 outside the points.
  int Bracket(double x) const;
  // The same for x within the points of a shape with direction != 0, j kept in 0 ... n - 1:
  // the interval of the last search and its neighbours are tried first (lookups over sorted
  // abscissae walk), then a binary search.
  int IntervalHolding(double x) const;
  // Point index whose abscissa equals x exactly, or -1.
  int ExactPoint(double x, int j) const;
  // The interval j (x_[j] < x < x_[j + 1]) of x, or -1 with `point` the point x hits exactly
  // (-1 when x lies outside the points or they have no direction). Needs n >= 1.
  int IntervalOrPoint(double x, int& point) const;
  // The interval j (x_[j] < x < x_[j + 1]) to interpolate in, or -1 with `value` set when the
  // answer needs no interpolation (spline order, a single point, outside, a point hit exactly).
  // Lowers `order` to 2 when there are too few points for a parabola.
  int BracketForInterpolation(double x, int& order, bool logMode, double& value) const;
  // The interpolations inside interval j (from BracketForInterpolation, with its order).
  double LinearValueAt(double x, int j, bool logMode, bool nonNegative) const;
  // ValueAtX inside interval j from BracketForInterpolation (order as asked, usedOrder as the
  // bracket left it).
  double ValueInInterval(double x, int j, int order, int usedOrder, bool logMode,
                         bool nonNegative) const;
  // ValueAtX of order 2 without logarithm: the same value, the common case taken directly.
  double LinearValueAtX(double x, bool nonNegative) const;
  // ValueAtXClamped outside the points: the straight line through the lower (below) or upper
  // end point and the middle point.
  double EndLineValue(double x, bool below) const;
  // The straight-line value of LinearValueAtX in interval j.
  double LinearValueInInterval(double x, int j, bool nonNegative) const;
  double BlendedValueAt(double x, int j, int order, bool logMode, bool nonNegative) const;
  double LocalValueAt(double x, int j, int order, bool logMode, bool nonNegative) const;
  // Simpson integral of ValueAtX(order, logMode, nonNegative) over [a, b] on 2m points.
  double ResampledIntegral(double a, double b, int intervals, int order, bool logMode) const;
  void HalfMaxEdges(double& left, int& m, double& right);
  // Reverses the points (x and values) in place.
  void ReversePoints();

  std::vector<double> x_;
  mutable AbscissaShape shape_;     // of x_, valid while shapeKnown_
  mutable bool shapeKnown_ = false;
  mutable int lastInterval_ = 0;    // interval of the last IntervalHolding
};

// Ascending selection sort of values; indices (when given) start as 0 ... count - 1 and
// move with the values.
void SortWithIndex(int count, double* values, int* indices);
// The same, then indices[old position] = new position.
void SortWithInverseIndex(int count, double* values, int* indices);
