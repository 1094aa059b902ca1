#pragma once
// One run of the two-dimensional peak search over an input spectrum: the rows of the search
// window are searched for one-dimensional peaks, the peaks of neighbouring rows are joined
// into two-dimensional peaks, joined peaks with several maxima along y are split, and the good
// peaks go into a result table (*.bir) and, on request, into a model spectrum (the sum of the
// peaks' Gaussians) in any spectrum form.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution2.h"
#include "documents/spectra/Spectrum.h"
#include "platform/win/MessageBox.h"
#include "tools/utilities/peaksearch/LinePeakFinder.h"

// One two-dimensional peak.
struct Peak2D {
  double amplitude = 0;   // largest member area
  double maximum = 0;     // largest member maximum
  double area = 0;        // sum of the member areas
  double sigmaX = 0, sigmaY = 0;
  double xMean = 0, yMean = 0;
  double xOfLargest = 0, yOfLargest = 0;  // centroid and row coordinate of the largest member
  double xFactor = 0, yFactor = 0;        // 1 / (2 sigma^2)
  std::vector<std::int16_t> members;      // one-dimensional peaks, one per member line, ascending
  int lastMember = -1;                    // member count - 1
  bool valid = true;
};

inline constexpr int kPeak2DCapacity = 4096;

// Counters shown while a search runs; a negative number shows as "wait", or as "-" once the
// search was stopped before it reached that count.
struct PeakSearchCounts {
  int line = 0, peaks = 0, perLine = 0, origin = 0, separate = 0, final = 0;
  bool profile = false;  // the profile pass along y is running
  bool stopped = false;
};
using PeakSearchCountsSink = std::function<void(const PeakSearchCounts&)>;
// Told the percentage done after each row and each later step; false stops the search there.
using PeakSearchPercentSink = std::function<bool(int percent)>;

// Results of RunPeakSearch besides its positive success value.
enum PeakSearchResult {
  kSearchRowsInFrontUnreadable = -1,
  kSearchRowUnreadable = -2,
  kSearchNoPeak = -3,
  kSearchResultFileFailed = -4,  // the result table could not be written
  kSearchPeakListFull = -5,      // more peaks than the lists hold
  kSearchModelFileFailed = -6,   // the model spectrum asked for could not be written
  kSearchWindowTooLarge = -7,    // more channels or rows in the window than a line holds
  kSearchCoordinatesUnusable = -8,  // coordinates beyond 32-bit reals, or out of order
  kSearchStopped = -9,           // the user stopped it: nothing written
};

// Points of a line at most: point indexes are 16-bit integers.
inline constexpr int kLongestSearchLine = 32767;

// The state of one run; its steps are public so that they can be checked one by one.
class PeakSearch {
 public:
  PeakSearch(const BiSettings& settings, const SpectrumRange& range, double xWidth, double yWidth);

  // Window, buffers and coordinates for the input spectrum's form: 1, or kSearchWindowTooLarge
  // (nothing allocated) or kSearchCoordinatesUnusable (a row coordinate not finite).
  int SetWindow(const G_spectre& input);
  // One line of the row pass from the row buffer (window row j, the rows in order from 0); false,
  // and no search, when the line's coordinates are not finite or neither rise nor fall (a
  // one-dimensional text spectrum's own x values). A row the reader found without counts
  // (holdsCounts false) is not looked at: the row buffer need not hold it.
  bool SearchRow(int j, bool holdsCounts = true);

  // Joining, splitting and parameters of the two-dimensional peaks.
  void BuildPeaks2D();
  // The free one-dimensional peak of the largest area (the first of equal areas), or -1.
  int LargestFreePeak();
  void AddMember(int linePeak);
  int LinkBelow();
  int LinkAbove();
  void SortMembers();
  bool KeepPeak2D(int& lastIndex);
  void SeparatePeaks2D();
  void ComputePeaks2D();
  void ComputeTotals1D();
  void ComputeTotals2D();
  bool IsGoodPeak2D(int index);
  bool IsGoodLinePeak(int index) const;

  // Result tables; they return the number of rows written.
  int WriteTable1D(std::FILE* file);
  int WriteTable2D(std::FILE* file);

  // Model spectra: the one-dimensional one also fills the model curve (for the plot) when no
  // file is wanted. Both write through a temporary file that replaces the output at the end.
  int WriteModelSpectrum1D(win::HWND owner, G_spectre& output, const SpectrumHeader& header,
                           distribution2& model, int& outputFlag);
  int WriteModelSpectrum2D(win::HWND owner, G_spectre& output, const SpectrumHeader& header);

  const BiSettings& settings;
  const SpectrumRange& range;
  BiWork work;
  LinePeakFinder finder;
  double xWidth, yWidth;
  bool root = false;  // the input is a macro form: bin centres, window one channel shorter

  int firstX = 0, lastX = 0, firstY = 0, lastY = 0;
  std::int16_t width = 0, height = 0;
  std::vector<float> rowBuffer;            // one value per x channel of the spectrum
  std::vector<float> channelCoordinates;   // one per x channel
  std::vector<float> rowCoordinates;       // one per window row
  std::vector<float> profile;              // raw values of the profile pass
  int previousCount = -1;

  double areaSum1D = 0, meanSigma1D = 0;
  double areaSum2D = 0, meanSigmaX2D = 0, meanSigmaY2D = 0;
  std::vector<Peak2D> peaks2D;
  int originCount = -1, finalCount = -1;   // last index after joining / after splitting
  int peaksBeforeSplitting = -1;
  int rowsWritten = 0;
  bool peaks2DFull = false;

  // Joining state.
  int memberCount = 0;
  int current = -1;
  double joinLow = 0, joinHigh = 0;

 private:
  Peak2D& Building() { return peaks2D.back(); }
  LineOrder rowOrder_ = LineOrder::kMixed;  // of the channel coordinates, taken with row 0
  // The one-dimensional peaks by falling area, for the seeds of the joining: a peak once
  // joined stays so, and the next seed is the first free one after the last.
  void OrderSeeds();
  std::vector<int> seeds_;
  std::size_t nextSeed_ = 0;
  int LinkNeighbour(int step);
  void LoadProfile(const Peak2D& peak);
};

// What the plots of a search show beside its tables.
struct PeakSearchSummary {
  int rowsWritten = 0;
  double areaSum = 0, meanSigmaX = 0, meanSigmaY = 0;  // two-dimensional, or one-dimensional
};

// The whole run. The input's header has been read, the settings validated. outputFlag asks
// for a model file and is cleared when that cannot be written; model receives the model curve
// of a one-dimensional search. The result table is written after the model: a model that
// cannot be written is told, and the run then writes no table (kSearchModelFileFailed). A stop
// (percent answering false) ends the run there: it writes neither table nor model (the files of
// an earlier search stay as they were), tells the user how far it came and gives kSearchStopped.
// Result: 1, or a PeakSearchResult.
int RunPeakSearch(win::HWND owner, G_spectre& input, G_spectre& output,
                  const std::string& resultFileName, int& outputFlag,
                  std::unique_ptr<distribution2>& model, const PeakSearchPercentSink& percent,
                  const PeakSearchCountsSink& counts, PeakSearchSummary* summary = nullptr);
