// One press of "Search": the row pass, the joining into two-dimensional peaks, the result table
// and the model spectrum.

#include <algorithm>
#include <string>

#include "documents/spectra/SpectrumFiles.h"
#include "documents/spectra/TextLines.h"
#include "physics/CalculationRun.h"
#include "physics/FormatText.h"
#include "platform/win/WriteFailure.h"
#include "tools/utilities/peaksearch/PeakSearch.h"

namespace {

constexpr const char* kPeakListFull =
    "Too many peaks: the peak lists are full. Narrow the search window or raise the level.";

// Passes progress to the two sinks, either of which may be empty, and remembers the last values
// for the message of a stop. The sinks are held by reference and must outlive it.
class Reporter {
 public:
  Reporter(const PeakSearchPercentSink& percent, const PeakSearchCountsSink& counts)
      : percent_(percent), counts_(counts) {}
  // Moves the gauge; false when the user stopped the search there.
  bool GoOn(int value) {
    // Stored before asking, so that a stop at this step reports the percentage just reached.
    percentDone_ = value;
    return !percent_ || percent_(value);
  }
  void Counts(int line, int peaks, int perLine, int origin, int separate, int final, bool profile) {
    last_ = PeakSearchCounts{line, peaks, perLine, origin, separate, final, profile};
    if (counts_) counts_(last_);
  }
  // The counters as the stop left them, and the user told how far the search came.
  int Stopped(win::HWND owner, int rowsSearched, int rows) {
    last_.stopped = true;
    if (counts_) counts_(last_);
    TellCalculationStopped(owner, FormatText("The search was stopped at %d%% (%d of %d rows searched): no peak "
                                             "table and no model spectrum were written.",
                                             percentDone_, rowsSearched, rows));
    return kSearchStopped;
  }

 private:
  const PeakSearchPercentSink& percent_;
  const PeakSearchCountsSink& counts_;
  PeakSearchCounts last_;
  int percentDone_ = 0;
};

// Why the window of the input cannot be searched, in words.
std::string WindowProblem(const G_spectre& input, const PeakSearch& search, int code) {
  const std::string file = "The spectrum " + input.GetFileNameString() + " cannot be searched: ";
  // The sizes in this message are available because SetWindow sets the window limits before it
  // refuses them.
  if (code == kSearchWindowTooLarge)
    return file + "its search window holds " + std::to_string(search.lastX - search.firstX + 1) + " channels by " +
           std::to_string(search.lastY - search.firstY + 1) + " rows, and a line of the search at most " +
           std::to_string(kLongestSearchLine) + ". Narrow the window (min and max).";
  return file + "its coordinates are not finite 32-bit reals that rise (or fall) from channel to channel.";
}

}  // namespace

int RunPeakSearch(win::HWND owner, G_spectre& input, G_spectre& output,
                  const std::string& resultFileName, int& outputFlag,
                  std::unique_ptr<distribution2>& model, const PeakSearchPercentSink& percent,
                  const PeakSearchCountsSink& counts, PeakSearchSummary* summary) {
  Reporter report(percent, counts);
  CurrentSpectrumState& current = CurrentSpectrum();
  // A handle left open from before is closed first. The header read then fills the shared range
  // and header, which the search refers to for the rest of the run.
  input.CloseFile();
  const int handle = input.SetHandle(ReadSpectrumHeader(input, current.range, current.header));
  if (handle < 0) return kSearchRowsInFrontUnreadable;
  const SpectrumRange& range = current.range;
  const SpectrumHeader& header = current.header;

  PeakSearch search(CurrentBiSettings(), range, current.xChannelWidth, current.yChannelWidth);
  const int window = search.SetWindow(input);
  if (window < 0) {
    input.CloseFile();
    ShowSpectrumError(owner, WindowProblem(input, search, window).c_str());
    return window;
  }
  const int xCount = range.xCount;
  const int height = search.height;
  std::vector<unsigned char> raw(static_cast<std::size_t>(input.GetBytesPerValue()) * xCount + 1);
  const int rowBytes = input.GetBytesPerValue() * xCount;
  std::vector<std::int16_t> matrix;
  std::vector<bool> rowsWithCounts;
  // Two-dimensional text is read whole, since it is not fetched row by row like the binary forms.
  // A failed read leaves the matrix empty, which the row loop turns into kSearchRowUnreadable.
  if (input.Is2D() && input.IsText()) {
    matrix.assign(static_cast<std::size_t>(xCount) * std::max<int>(1, range.yCount), 0);
    if (ReadTextMatrix2D(owner, input, matrix.data(), range, &rowsWithCounts) < 1) matrix.clear();
  }
  int blockPosition = 0;
  if (input.IsBinary()) {
    // Binary rows are read in sequence, so those in front of the window are read and overwritten.
    // With firstY 10, ten reads bring blockPosition and the file to the first row wanted.
    for (int r = 0; r < search.firstY; ++r) {
      if (ReadBinaryRowFloat(owner, input, search.rowBuffer.data(), raw.data(), rowBytes, blockPosition) < 0) {
        input.CloseFile();
        return kSearchRowsInFrontUnreadable;
      }
    }
  }
  report.Counts(0, 0, 0, -1, -1, -1, false);
  for (int j = 0; j < height; ++j) {
    int result = kSpectrumOk;
    bool holdsCounts = true;
    if (input.IsBinary()) {
      result = ReadBinaryRowFloat(owner, input, search.rowBuffer.data(), raw.data(), rowBytes, blockPosition);
    } else if (input.Is1D()) {
      // The coordinates are handed over along with the row buffer because this form can bring its
      // own x values; SearchRow checks them afterwards with row 0.
      result = ReadSpectrumRootMacro(owner, input, search.channelCoordinates.data(),
                                     search.rowBuffer.data(), 0, range);
    } else if (matrix.empty()) {
      result = -2;
    } else {
      // A row without counts is neither copied nor searched.
      holdsCounts = rowsWithCounts[static_cast<std::size_t>(search.firstY + j)];
      // The matrix holds full rows while j counts from the window's start: with 100 channels,
      // firstY 10 and j 2, the row begins at element 1200.
      const std::size_t row = static_cast<std::size_t>(search.firstY + j) * xCount;
      for (int k = 0; holdsCounts && k < search.width; ++k)
        search.rowBuffer[search.firstX + k] = matrix[row + search.firstX + k];
    }
    if (result < 0) {
      input.CloseFile();
      return kSearchRowUnreadable;
    }
    if (!search.SearchRow(j, holdsCounts)) {
      input.CloseFile();
      ShowSpectrumError(owner, WindowProblem(input, search, kSearchCoordinatesUnusable).c_str());
      report.Counts(0, 0, 0, 0, 0, 0, false);
      return kSearchCoordinatesUnusable;
    }
    // A full list ends the run, as joining an incomplete set of peaks would give wrong results.
    if (search.work.linePeaksFull) {
      input.CloseFile();
      ShowSpectrumError(owner, kPeakListFull);
      report.Counts(0, 0, 0, 0, 0, 0, false);
      return kSearchPeakListFull;
    }
    const int peaks = search.work.LastLinePeak() + 1;
    // Both counts are last indexes, so their difference is the number of peaks this row added:
    // from 4 to 7 means three. Starting previousCount at -1 makes this hold for the first row too.
    report.Counts(j + 1, peaks, search.work.LastLinePeak() - search.previousCount, -1, -1, -1, false);
    search.previousCount = search.work.LastLinePeak();
    // The row pass takes the gauge from 0 to just under 65; for 200 rows, row 100 gives 32.
    if (!report.GoOn(j * 65 / height)) {
      input.CloseFile();
      return report.Stopped(owner, j + 1, height);
    }
  }
  input.CloseFile();
  search.ComputeTotals1D();

  // Returning here leaves an earlier result table untouched, because nothing has been committed.
  if (search.work.LastLinePeak() < 0) {
    report.Counts(height + 1, 0, 0, 0, 0, 0, true);
    return kSearchNoPeak;
  }

  // The table is built in memory and reaches its file at the Commit near the end, so the returns
  // before that leave the old file alone.
  MemoryTextFile table;
  std::FILE* text = table.get();
  if (input.Is1D()) {
    if (text) search.rowsWritten = search.WriteTable1D(text);
  } else {
    search.work.phase = 1;
    search.work.n = search.height;
    search.BuildPeaks2D();
    if (!report.GoOn(70)) return report.Stopped(owner, height, height);
    report.Counts(height + 1, search.work.LastLinePeak() + 1, 0, search.originCount + 1, -1, -1, false);
    if (!report.GoOn(75)) return report.Stopped(owner, height, height);
    search.SeparatePeaks2D();
    // Profile peaks of unsplit joined peaks were removed again, so this counts those left by peaks
    // with several maxima.
    const int profilePeaks = search.work.LastLinePeak() - search.peaksBeforeSplitting;
    report.Counts(height + 1, search.peaksBeforeSplitting + 1, profilePeaks, search.originCount + 1,
                  search.finalCount + 1, -1, true);
    // One test after both steps is enough: the joining stops when its list is full, and the
    // splitting does not start or go on once either flag is set.
    if (search.work.linePeaksFull || search.peaks2DFull) {
      ShowSpectrumError(owner, kPeakListFull);
      report.Counts(0, 0, 0, 0, 0, 0, true);
      return kSearchPeakListFull;
    }
    if (!report.GoOn(80)) return report.Stopped(owner, height, height);
    search.ComputePeaks2D();
    search.ComputeTotals2D();
    // Writing the table also applies the final test for good peaks and clears the valid mark of
    // the others, so it follows the totals.
    if (text) search.rowsWritten = search.WriteTable2D(text);
    report.Counts(height, search.peaksBeforeSplitting + 1, profilePeaks, search.originCount + 1,
                  search.finalCount + 1, search.rowsWritten, true);
    if (!report.GoOn(85)) return report.Stopped(owner, height, height);
  }
  if (!text) {
    ShowSpectrumError(owner, win::WriteFailureText("The result file cannot be written:", resultFileName).c_str());
    report.Counts(0, 0, 0, 0, 0, 0, input.Is2D());
    return kSearchResultFileFailed;
  }

  // The model first: a run whose model cannot be written leaves no result table of its own.
  const bool modelWanted = outputFlag != 0;
  // A one-dimensional search builds the model curve even without a model file, because the plot
  // needs it. The two-dimensional model is computed just when a file is wanted.
  if (input.Is1D()) {
    if (!report.GoOn(95)) return report.Stopped(owner, height, height);
    report.Counts(1, search.work.LastLinePeak() + 1, search.rowsWritten, 0, 0, 0, true);
    model = std::make_unique<distribution2>(range.xMin, range.xMax, std::max(1, xCount - 1));
    search.WriteModelSpectrum1D(owner, output, header, *model, outputFlag);
  } else if (outputFlag && !search.WriteModelSpectrum2D(owner, output, header)) {
    outputFlag = 0;
  }
  // The wish was saved before the writing because a failure clears outputFlag; comparing the two
  // tells a failed model from one not asked for.
  if (modelWanted && !outputFlag) {
    ShowSpectrumError(owner, (win::WriteFailureText("The model spectrum cannot be written:", output.GetFileNameString()) +
                              "\nThe results of the search are not kept.").c_str());
    report.Counts(0, 0, 0, 0, 0, 0, input.Is2D());
    return kSearchModelFileFailed;
  }
  if (!table.Commit(resultFileName)) {
    ShowSpectrumError(owner, win::WriteFailureText("The result file cannot be written:", resultFileName).c_str());
    report.Counts(0, 0, 0, 0, 0, 0, input.Is2D());
    return kSearchResultFileFailed;
  }
  if (summary) {
    summary->rowsWritten = search.rowsWritten;
    // For a one-dimensional search the sums come from the row peaks, and meanSigmaY stays 0
    // because ComputeTotals2D has not run.
    summary->areaSum = input.Is2D() ? search.areaSum2D : search.areaSum1D;
    summary->meanSigmaX = input.Is2D() ? search.meanSigmaX2D : search.meanSigma1D;
    summary->meanSigmaY = search.meanSigmaY2D;
  }
  // The answer is ignored on purpose, as both files are already in place.
  report.GoOn(100);  // all is written: too late to stop
  return 1;
}
