#pragma once
// The line peak finder of the peak search: one line of channel contents is smoothed, marked
// where its contents rise and fall, and cut into one-dimensional peaks (height, centroid,
// width, area, extent). A one-dimensional spectrum is one line; a two-dimensional spectrum
// gives one line per row of the search window, and later one line per joined peak along y.
// Lines are 32-bit reals and point indexes 16-bit integers, as the result tables expect.

#include <cstdint>
#include <vector>

// Settings of the search (process-wide; the dialog reads them from and writes them to its
// settings file). Widths and limits in axis units, smoothing in channels. The run counter of
// the spectrum headers lives with the current spectrum (CurrentSpectrum().Nrun).
struct BiSettings {
  double xmin = -10000, xmax = 10000;
  double xsigma = 10;        // expected peak width in x; also the fallback width
  double ymin = -10000, ymax = 10000;
  double ysigma = 10;
  int minbipeak = 4;         // a two-dimensional peak needs more member lines than this
  int bi_step = 2;           // largest distance in lines between two linked members
  int stepave = 3;           // half-width of the smoothing kernel, points
  double level = 10;         // smallest area of a reported peak
  double siglevel = 0.3;     // allowed ratio of a two-dimensional width to the mean (0..1)
  double sigave = 0.8;       // sigma of the smoothing kernel, channels
  double piklev = 0.01;      // core level, fraction of the peak's height above its minimum
  double coefsi = 2.3;       // half-width of the slope window, in expected widths
  int SubstractBackground = 0;  // lower each core by its minimum before its statistics
};
BiSettings& CurrentBiSettings();

// One one-dimensional peak.
struct LinePeak {
  double maximum = 0;         // largest smoothed value of the core
  double centroid = 0;        // coordinate mean of the core weighted by the values
  double sigma = 0;           // rms width of the core around the centroid
  double minimum = 0;         // smallest smoothed value of the core
  double area = 0;            // sum of the core values
  double maxCoordinate = 0;   // coordinate of the maximum
  std::int16_t leftEdge = 0, rightEdge = 0;  // first and last point of the peak in the line
  std::int16_t line = 0;      // window row the peak was found in
  std::int16_t owner = -1;    // two-dimensional peak holding it; +10000 once that is dropped
};

inline constexpr int kLinePeakCapacity = 16384;
// Rows of the row pass add no peaks once the list holds this many.
inline constexpr int kRowPassPeakLimit = 16184;

// The state of the line being searched, and the list of one-dimensional peaks found.
struct BiWork {
  std::int16_t n = 0;          // line length
  int phase = 0;               // 0: rows along x; 1: profiles along y
  std::int16_t currentRow = 0;
  float* raw = nullptr;        // the line as read
  std::vector<float> smoothed;
  std::vector<float> coordinates;
  std::vector<double> slopes;
  // Statistics of the last LineStatistics call.
  double statMinimum = 0, statMaximum = 0;
  std::int16_t statMaxIndex = 0;
  double statMaxCoordinate = 0, statArea = 0, statCentroid = 0;
  std::vector<LinePeak> linePeaks;  // at most kLinePeakCapacity
  bool linePeaksFull = false;       // an append found the list full

  // Room for lines of up to `length` points.
  void AllocateLines(int length);
  int LastLinePeak() const { return static_cast<int>(linePeaks.size()) - 1; }
};

// How the coordinates of a line follow one another (the search lines rise; not finite: mixed).
enum class LineOrder { kRising, kFalling, kMixed };

// Slope intervals of more points than this take their marks from running sums over the line,
// in a time that does not grow with their length; shorter ones are summed point by point.
inline constexpr int kDirectSlopePoints = 64;
// Points of long intervals summed directly per point of a line, at most: the first long
// intervals of a line, and later ones whose running sums lie too close to 0 to give a sign.
inline constexpr long long kDirectSumsPerPoint = 16;

// The finder on a work record with the given settings; the channel widths are the current
// spectrum's (axis units per channel).
class LinePeakFinder {
 public:
  LinePeakFinder(BiWork& work, const BiSettings& settings, double xWidth, double yWidth)
      : w_(work), s_(settings), xWidth_(xWidth), yWidth_(yWidth) {}

  void LineStatistics(int first, int last, bool subtract);
  double LineSigma(int first, int last, bool subtract);
  void SmoothLine();
  // Slope marks of every point. On rising and falling lines the bounds are found in one pass
  // and the marks of long intervals come from running sums over the line, so that the work
  // does not grow with the width of the slope window; their signs, all that the walks read,
  // are those of the marks summed point by point.
  void ComputeSlopes();
  double SlopeOfInterval(int first, int last) const;
  LineOrder CoordinateOrder() const;
  int WalkLeft(int point, int mode) const;
  int WalkRight(int point, int mode) const;
  void AddLinePeak(int point, int& left, int& right);
  void FindLinePeaks();

 private:
  bool ChangeBetween(int k) const;  // between points k - 1 and k
  // The slope mark of an interval: 0 for nothing but zeros, summed point by point when short
  // or while the line's budget lasts, else from running sums of the line (after smoothing).
  double SlopeMark(int first, int last);
  void CountNonZeroValues();
  void SumLine();
  double SlopeFromSums(int first, int last);

  // Sums over the points before a place of the line: coordinates, values, their products,
  // absolute values and coordinates times absolute values.
  struct LineSums {
    long double c = 0, v = 0, cv = 0, size = 0, cSize = 0;
  };

  BiWork& w_;
  const BiSettings& s_;
  double xWidth_, yWidth_;
  LineOrder order_ = LineOrder::kMixed;
  std::vector<LineSums> sums_;
  long double largestCoordinate_ = 0;  // in size, on the line
  std::vector<int> nonZero_;           // values other than 0 before each place of the line
  long long directBudget_ = 0;         // points still to be summed directly on this line
};
