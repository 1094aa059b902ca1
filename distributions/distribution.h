#pragma once
// A tabulated one-dimensional distribution: n + 1 values on the uniform grid
// x_i = xmin + i * step, i = 0 ... n, step = (xmax - xmin) / max(n, 1). The range may
// run downwards (xmax < xmin). It carries every momentum, angle, position and energy
// spectrum of the transport, the curves of the reaction models and the plots.
//
// Conventions shared by all operations:
//  - -777 marks a value that is not known; sums and extremes skip it.
//  - order (interpolation): 4 natural cubic spline, 3 blended parabolas, other linear;
//    logMode interpolates the logarithm of the values (values <= 1e-43 count as -99,
//    results whose logarithm is below -98 are 0); clampNeg turns negative results into 0.
//  - Cached statistics: mean (-777 = unknown), sigma (0 = unknown), max (-1e50 =
//    unknown), min (+1e50 = unknown). Computing them never changes the values.
//  - Point indices outside 0 ... n are ignored by the setters and read as 0.
//
// The operations are spread over files by concern: distribution.cpp (construction,
// range, accessors), distributionStatistics.cpp, distributionPeaks.cpp,
// distributionInterpolation.cpp, distributionResampling.cpp, distributionIntegrals.cpp,
// distributionSmoothing.cpp, distributionShapes.cpp, distributionConvolution.cpp,
// distributionDebugLog.cpp.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numerics/NoValue.h"

struct Complex;

// Centre, width and range of a Gaussian, as the transport keeps them.
struct GaussianRecord {
  double centre = 0;
  double sigma = 0;
  double low = 0;
  double high = 0;
};

class distribution {
 public:
  // The largest n a distribution takes (16 million intervals, 128 MB of values): a larger one,
  // which only a damaged file can give, is cut to it, so that n + 1 points can always be
  // counted. Readers refuse such counts before they get here.
  static constexpr int kLargestIntervalCount = 1 << 24;

  // n + 1 points from xmin to xmax, all 0; n < 0 takes the default point count.
  // A zero-width range becomes a grid of step 1e-5 centred on xmin. Either text may be null.
  distribution(double xmin, double xmax, int n, const char* unit = nullptr,
               const char* dim = nullptr);
  distribution(const distribution& other);
  distribution& operator=(const distribution& other);
  virtual ~distribution();

  void Assign(const distribution& other);
  // All values 0, mean = xmin, sigma, max and min 0.
  void Clear();

  // --- The eleven virtual operations, in slot order ---
  virtual void ScaleRange(double factor, bool reorder);
  virtual void SetRange(double a, double b);
  virtual void AddInterpolated(const distribution& source, int order, bool logMode, bool clampNeg,
                               bool extrapolate);
  virtual void Smooth(int first, int last, double sigmaInSteps);
  virtual double GetXLow() const;
  virtual double GetXHigh() const;
  virtual int Direction() const;
  virtual int IndexOfXLow() const;
  virtual int IndexOfXHigh() const;
  // Natural cubic spline at x (derivative 0, not below 0) or its derivatives 1 to 3;
  // 0 outside the range. flatSegments keeps a segment between equal values flat.
  virtual double SplineValue(double x, int derivative, bool flatSegments) const;
  virtual void PrepareSpline() const;

  // --- Texts ---
  const char* GetUnit() const;  // "unit" when absent
  const char* GetDim() const;   // "dim" when absent
  void SetFirstText(const char* unit);
  void SetLabel(const char* dim);

  // --- Range ---
  void Shift(double dx);
  void MakeAscending();
  int GetLastIndex() const { return n_; }
  double GetBinWidth() const { return step_; }
  double GetXMin() const { return xmin_; }
  double GetXmax() const { return xmax_; }
  double GetBinX(int i) const { return xmin_ + i * step_; }
  int NearestIndex(double x) const;
  // Points around x: 0 (x on point i: i - 1, i + 1), 1 (between lo and hi),
  // -1 outside the range, -2 zero-width range, -3 not found.
  int FindBracket(double x, int& lo, int& hi) const;
  // Abscissa where the values reach level, scanning from point 0 (or from point n);
  // -777 when level lies above the largest or below the smallest value.
  double XAtValue(double level, bool fromHigh) const;

  // --- Point accessors (the transport's innermost loops: defined here, below the class) ---
  double GetValue(int i) const;
  double GetFirstValue() const { return values_[0]; }
  double GetFinalValue() const { return values_[n_]; }
  const double* GetBins() const { return values_.data(); }
  void SetBinValue(int i, double v);           // stored as given (-777 allowed)
  // Bins first..n hold no value (kNoValue): the gaps a stopped calculation leaves, not drawn.
  void SetNoValueFrom(int first);
  void SetValue(int i, double v);              // a negative value is stored as 0
  void AddToBin(int i, double v);
  void AddToBinNonNegative(int i, double v);   // a negative result becomes 0
  void ScaleBin(int i, double f);
  void ScaleBinNonNegative(int i, double f);   // a negative result becomes 0
  void SetValues(const double* values);        // n + 1 values
  void FillWithX();
  void Scale(double f);                        // statistics untouched
  void AddConstant(double c);

  // --- Statistics and extremes ---
  void ResetStatistics() const;
  double ComputeMoments() const;  // returns sigma
  double GetMean() const;
  double GetSigma() const;
  double GetMeanStored() const { return mean_; }
  double GetSigmaStored() const { return sigma_; }
  double GetMeanFresh() const;
  double GetSigmaFresh() const;
  int IndexOfMax() const;
  int IndexOfMin() const;
  double GetMaxValue() const;
  double GetMinValue() const;
  double GetXAtMax() const;
  double GetXAtMin() const;
  double GetMaxValueCached() const;
  double GetMaxStored() const { return max_; }
  double GetMaxFresh() const;
  double GetMaxValidValue() const;
  double GetMinValidValue() const;
  double GetMinPositiveValue() const;
  double SumValues() const;
  double PositiveRange(double& lo, double& hi) const;
  double GetSummary(double summary[4]) const;  // mean, sigma, positive range low and high
  void PositivePartStatistics(double& fraction, double& mean, double& sigma, double& max,
                              double& xAtMax) const;

  // --- Peak measures ---
  double PeakPosition(int k) const;
  double PeakPositionOfNegative(int k) const;
  double GaussSigma(double edges[3] = nullptr) const;  // edges: left, peak, right abscissae
  double GaussFWHM(double edges[3] = nullptr) const;
  double GaussSigmaLow() const;
  double GaussSigmaHigh() const;
  // Half-maximum abscissae around the mean; for the mechanisms of Coulomb fission and
  // abrasion-fission (codes 3 to 6) mean -/+ sigma instead.
  void HalfMaxBounds(double& lo, double& mean, double& hi, int mechanism) const;
  double PeakTopMean();
  void HalfPeakCentres(double& lower, double& upper) const;

  // --- Interpolation ---
  double ValueAtX(double x, int order, bool logMode = false) const;
  double LinearValueAt(double x, bool logMode) const;
  double ValueAtXClamped(double x, int order, bool logMode = false, bool clampNeg = false) const;
  double ValueAtXDamped(bool damped, double x, int order, bool logMode, bool clampNeg) const;

  // --- Resampling and combination ---
  void ResampleOnto(const distribution& pattern, int order, bool logMode);
  void ChangeRange(double a, double b, int order, bool logMode = false);
  void TrimToSupport(int order, bool logMode);
  void SupportRange(double& lo, double& hi) const;
  double ResampleOverSupport(const distribution& source, bool keepIntegral, int order,
                             bool logMode);
  // weights may be null; mode 0 scales each member to a value sum, 1 by the weight,
  // 2 to an area equal to its weight.
  void SumOf(int count, const distribution* const* list, int order, bool logMode,
             const double* weights, int mode);
  void MultiplyBy(const distribution& factor, int order, bool logMode, bool trim);
  void MultiplyByWindow(double width, double centre, int order);
  void WeightBySinAngle(bool degrees);
  void MinOf(const distribution& a, const distribution& b, int order, bool logMode);
  void MaxOf(const distribution& a, const distribution& b, int order, bool logMode);

  // --- Integration and normalisation ---
  double Integral() const;  // composite Simpson rule
  double IntegralTrapezoid() const;
  double IntegralBetween(double a, double b, bool logMode) const;
  double IntegralBetweenResampled(double a, double b, bool logMode) const;
  double FractionBetween(double a, double b, bool logMode, bool byResampling) const;
  double OverlapFraction(const distribution& other, bool logMode) const;
  double AverageValue() const;
  double NormalizeToMax(bool keepSmall);
  double NormalizeArea(double area);
  double NormalizeSum(double sum);

  // --- Smoothing and repair ---
  void SavitzkyGolaySmooth(bool logMode, bool clampNeg);
  void SavitzkyGolaySmoothRange(int first, int last, bool logMode, bool clampNeg, int half,
                                int order);
  double SmoothedValue(int i) const;
  void FixNegativeValues();
  int FillInteriorZeros();
  void TrimZeroEnds();
  void ExtendTails();

  // --- Shapes (each keeps n and chooses the range) ---
  void SetGaussian(double lo, double hi, double mean, double sigma);
  void SetGaussianCentred(double a, double b, double centre, double sigma);
  void SetTwoSidedGaussian(double a, double b, double centre, double sigmaLow, double sigmaHigh);
  void SetGaussianFromRecord(const GaussianRecord& record, bool floorLow);
  void SetAsymmetricGaussian(double lo, double hi, double centre, double sigmaLow,
                             double sigmaHigh, bool scaled);
  void SetRectangle(double fullWidth, double centre);
  void SetSoftRectangle(double fullWidth, double centre, bool soft);
  void SetLine(double x1, double y1, double x2, double y2);
  void SetRamp(double a, double b, bool rising);
  void SetPolynomialShape(double a, double b);
  // code 1 Gaussian over +-sigma, 2 rectangle of full width 2 sigma, 3 polynomial bell
  // over +-sigma, other Gaussian over +-3 sigma.
  void SetShape(int code, double centre, double sigma);
  void SetSmearedRectangle(double fullWidth, double centre, double sigma);
  void SetDifferenceOfRanges(double a1, double a2, double b1, double b2);

  // --- Convolution (components may be null; they are made ascending) ---
  void Convolve(int count, distribution* const* components, int order, bool logMode, int mode);
  void ConvolveByTransform(int count, const distribution* const* components, int order,
                           bool logMode, int mode);
  void ForwardTransform(std::vector<Complex>& spectrum) const;
  void InverseTransform(const std::vector<Complex>& spectrum, int componentCount);
  void ConvolveTwo(distribution* const pair[2], int order, bool logMode, bool keepSmall);
  // Sets [xmin, xmax] of a convolution result and its step.
  void SetConvolutionRange(const std::pair<double, double>& range);
  void ConvolveDirect(const distribution* const pair[2], int order, bool logMode, bool keepSmall);
  // One width per point; sigmaHigh may be null (sigmaLow serves both sides). Each point's
  // Gaussian peaks at the point, or, with aboutMeans, has its mean there (the point standing
  // for the mean of its ions).
  void Smear(const double* sigmaLow, const double* sigmaHigh, bool oneSided,
             bool aboutMeans = false);

  // --- Debug log "distrib.txt" ---
  void WriteDebugLog(const char* name) const;

  // --- Names other parts of the program use for the operations above ---
  void HalfMaxTriple(double bounds[3], int mechanism) const {
    HalfMaxBounds(bounds[0], bounds[1], bounds[2], mechanism);
  }
  double FindXForValue(double value, int branch) const { return XAtValue(value, branch != 0); }
  void FillPolynomialShape(double a, double b) { SetPolynomialShape(a, b); }
  void ResampleFrom(const distribution& other, int order, bool logMode) {
    AddInterpolated(other, order, logMode, false, false);
  }

 protected:
  bool IsValidIndex(int i) const { return i >= 0 && i <= n_; }
  // step recomputed from xmin, xmax and n.
  void UpdateStep() { step_ = (xmax_ - xmin_) / (n_ > 1 ? n_ : 1); }
  // Reallocates the values (and drops the spline) for a new interval count.
  void Resize(int n);
  // Called by Resize after the point count changed: subclasses with arrays of their own
  // bring them to the new count (so no index of 0 ... n ever leaves an array).
  virtual void PointCountChanged() {}
  // Interval k and fraction t of x on the uniform grid, k kept in 0 ... n - 1.
  void GridCell(double x, int& k, double& t) const;
  // SupportRange with the largest value already known.
  void SupportRangeBelow(double maximum, double& lo, double& hi) const;
  // LinearValueAt of the x that GridCell put in interval k at fraction t (n >= 1).
  double LinearValueInCell(int k, double t, bool logMode) const;

  double xmin_;
  double xmax_;
  double step_;
  int n_;
  mutable double mean_;
  mutable double sigma_;
  mutable double max_;
  mutable double min_;
  std::vector<double> values_;
  std::optional<std::string> unit_;
  std::optional<std::string> dim_;
  mutable bool splineReady_ = false;
  mutable std::vector<double> spline_;  // second derivatives; empty until first needed
};

inline double distribution::GetValue(int i) const { return IsValidIndex(i) ? values_[i] : 0.0; }

inline void distribution::SetBinValue(int i, double v) {
  if (!IsValidIndex(i)) return;
  values_[i] = v;
  ResetStatistics();
}

inline void distribution::SetNoValueFrom(int first) {
  for (int i = std::max(first, 0); i <= n_; ++i) values_[i] = kNoValue;
  ResetStatistics();
}

inline void distribution::ResetStatistics() const {
  mean_ = -777;
  sigma_ = 0;
  max_ = -1e50;
  min_ = 1e50;
  splineReady_ = false;
}

// The parabola through (-1, a), (0, b), (1, c) at t.
double ParabolaValue(double t, double a, double b, double c);

// Shared by the Simpson integrals: |step| / 3 * (v0 + vn + 4 odd + 2 even inner points).
double SimpsonRule(const double* values, int n, double step);
