/*
 * Turns the text of measured points into a table, runs the weighted statistics on it and formats
 * the results for the window, the results file and the plot. The stream and file readers both load
 * the whole text and hand it to ReadErrorMeanText, which keeps the good lines and reports the
 * others. ComputeErrorMeanResults then fills one results array, which the text and plot functions
 * read by index. It does not test the table itself; IsUsableErrorMeanTable is the test for that.
 * The column format reaches the readers as an argument, not through the global setting.
 */
#include "tools/errormean/ErrorMeanData.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "platform/win/FileLines.h"
#include "platform/win/NumberRow.h"
#include "platform/win/UserFileReading.h"

int ErrorMeanColumnFormat = kErrorMeanXYdY;

namespace {

// Sizes the array the numbers of a line are copied into, so it must not be less than the most
// numbers ReadNumberRow is told to accept.
constexpr int kNumbersPerLine = 4;

std::string Format(const char* format, ...) {
  // vsnprintf cuts the result at 255 characters plus the terminator, so texts of unknown length,
  // such as paths, are joined outside this function.
  char buffer[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  return buffer;
}

// Index 0 describes the short format and index 1 the one with dX; the refusal below picks the
// entry from the format.
constexpr const char* kPointFormat[] = {"a point \"X Y [dY]\"", "a point \"X dX [Y [dY]]\""};

}  // namespace

ErrorMeanTable ReadErrorMeanTable(std::istream& in, int format, win::RefusedValues* refused) {
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ReadErrorMeanText(text, format, refused);
}

ErrorMeanTable ReadErrorMeanText(std::string_view text, int format, win::RefusedValues* refused) {
  ErrorMeanTable table;
  std::string line;
  win::FileLines lines(text);
  while (lines.Next(line)) {
    const int lineNumber = lines.Number();
    // The cut comes before parsing, so numbers beyond the limit are not read and the rest of the
    // line is still used.
    if (line.size() > kErrorMeanLineLength) line.resize(kErrorMeanLineLength);
    // Comments and blank lines are passed over without a report. The test for an empty line must
    // come before front(), which needs at least one character.
    if ((!line.empty() && line.front() == '!') || win::IsEmptyRow(line)) continue;
    // Reports the current line when the caller gave a list and does nothing otherwise; either way
    // the line is dropped by the continue that follows each call.
    const auto refuse = [&](std::string_view expected, std::string_view fault) {
      if (refused) refused->Add(lineNumber, "point", win::TrimmedField(line), expected, fault);
    };
    // The limit is tested before the numbers are parsed, so with a full table every further line
    // that is neither blank nor a comment is reported as surplus, even one that holds no valid
    // point. Reading goes on to the end so that each of them is listed.
    if (table.rows >= kMaxErrorMeanPoints) {
      refuse("no point more than the " + std::to_string(kMaxErrorMeanPoints) + " a table holds", {});
      continue;
    }
    // Up to four numbers, whichever the format: the short one ignores the fourth.
    const win::NumberRow numbers = win::ReadNumberRow(line, {.kinds = "rrrr", .fewest = 2, .most = 4, .comment = true});
    if (!numbers.Ok()) {
      refuse(kPointFormat[format == kErrorMeanXdXYdY ? 1 : 0], win::NumberRowFaultText(numbers));
      continue;
    }
    // Starts at zero so that values the line lacks stay 0. The line "5 10" gives X = 5, Y = 10, dY
    // = 0 in the short format, but X = 5, dX = 10, Y = 0, dY = 0 in the long one.
    std::array<double, kNumbersPerLine> n{};
    std::copy(numbers.values.begin(), numbers.values.end(), n.begin());
    WeightedMeasurement point;
    point.value = n[0];
    if (format == kErrorMeanXdXYdY) {
      point.valueError = n[1];
      point.weight = n[2];
      point.weightError = n[3];
    } else {
      point.weight = n[1];
      point.weightError = n[2];
    }
    // Only the errors are tested for sign; a negative X or Y is accepted.
    if (point.valueError < 0 || point.weightError < 0) {
      refuse("errors dX and dY not below 0", {});
      continue;
    }
    table.points.push_back(point);
    table.rows = static_cast<int>(table.points.size());
    // Counts the numbers read, not those used: "1 2 3 4" makes it 4 even in the short format.
    table.columns = std::max(table.columns, static_cast<int>(numbers.values.size()));
  }
  return table;
}

std::optional<ErrorMeanTable> ReadErrorMeanFile(const std::string& path, int format, win::RefusedValues* refused) {
  // Read as files named by documents are: a pipe or a device is refused at once.
  const std::optional<std::string> text = win::ReadUserFile(path);
  // An unreadable file gives nullopt, while a readable one without a valid point gives a table
  // with no rows, so callers can tell the two apart.
  if (!text) return std::nullopt;
  return ReadErrorMeanText(*text, format, refused);
}

bool IsUsableErrorMeanTable(const ErrorMeanTable& table) { return table.rows > 0 && table.columns >= 2; }

WeightedResults ComputeErrorMeanResults(ErrorMeanTable& table) {
  WeightedResults results{};
  WeightedMeanStatistics(table.points, results);
  MonteCarloErrors(table.points, results);
  return results;
}

void RefreshMonteCarloErrors(ErrorMeanTable& table, WeightedResults& results) {
  MonteCarloErrors(table.points, results);
}

std::array<std::string, 8> ErrorMeanShownValues(const WeightedResults& results) {
  std::array<std::string, 8> shown;
  // Takes the first eight entries in index order; the Monte Carlo mean and width come after them
  // and appear only in the results text.
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = Format("%.3e", results[i]);
  return shown;
}

std::string ErrorMeanResultsText(const std::string& dataPath, const ErrorMeanTable& table,
                                 const WeightedResults& r) {
  std::string text = "Original file:\n" + dataPath + "\n";
  text += Format("N_row=%d  N_column=%d\n\n", table.rows, table.columns);
  text += Format("<X>\t%.4e\n", r[kWeightedMean]);
  text += Format("Sig(X)\t%.4e\n", r[kWidth]);
  text += Format("d[<X>]stat\t%.4e\n", r[kMeanStatisticalError]);
  text += Format("d[<X>]instr\t%.4e\n", r[kMeanError]);
  text += Format("d[<X>]ins_MC\t%.4e\n", r[kMeanErrorMonteCarlo]);
  text += Format("d[Sig(X)]stat\t%.4e\n", r[kWidthStatisticalError]);
  text += Format("d[Sig(X)]instr\t%.4e\n", r[kWidthError]);
  text += Format("d[Sig(X)]ins_MC\t%.4e\n", r[kWidthErrorMonteCarlo]);
  text += Format("<X>_MC\t%.4e\n", r[kMeanMonteCarlo]);
  text += Format("Sig_MC\t%.4e\n", r[kWidthMonteCarlo]);
  return text;
}

ErrorMeanPlot DescribeErrorMeanPlot(const std::string& fileName, const ErrorMeanTable& table,
                                    const WeightedResults& r) {
  ErrorMeanPlot plot;
  plot.title = "Error of mean : file \"" + fileName + "\"";
  plot.header[0] = Format("<X>=%.4e;  Sig(X)=%.4e;     N_row=%d;   N_column=%d\n\n", r[kWeightedMean], r[kWidth],
                          table.rows, table.columns);
  plot.header[1] = Format("d[<X>] ==>   stat=%.4e;   instr=%.4e;   instr_MC=%.4e", r[kMeanStatisticalError],
                          r[kMeanError], r[kMeanErrorMonteCarlo]);
  plot.header[2] = Format("d[Sig(X)] ==>   stat=%.4e;   instr=%.4e;   instr_MC=%.4e", r[kWidthStatisticalError],
                          r[kWidthError], r[kWidthErrorMonteCarlo]);
  plot.markCentre = r[kWeightedMean];
  plot.markHalfWidth = r[kWidth];
  // An empty table has no first point to start the ranges from, so the plot goes back with its
  // title, header and marks but with zero ranges.
  if (table.points.empty()) return plot;
  // The ranges hold every point with its error bars, from the first point on (whatever the
  // size of the values), widened by a twentieth of their width on each side, so that the bars
  // of the outermost points end inside the frame rather than on it.
  const WeightedMeasurement& first = table.points.front();
  plot.xLow = first.value - first.valueError;
  plot.xHigh = first.value + first.valueError;
  plot.yLow = first.weight - first.weightError;
  plot.yHigh = first.weight + first.weightError;
  for (const WeightedMeasurement& p : table.points) {
    plot.x.push_back(p.value);
    plot.y.push_back(p.weight);
    plot.dx.push_back(p.valueError);
    plot.dy.push_back(p.weightError);
    plot.xLow = std::min(plot.xLow, p.value - p.valueError);
    plot.xHigh = std::max(plot.xHigh, p.value + p.valueError);
    plot.yLow = std::min(plot.yLow, p.weight - p.weightError);
    plot.yHigh = std::max(plot.yHigh, p.weight + p.weightError);
  }
  constexpr double kMarginShare = 0.05;
  // Both margins are computed before any limit moves, so each side gets the same share of the
  // original width: limits 10 and 30 give a margin of 1 and a frame from 9 to 31.
  const double xMargin = kMarginShare * (plot.xHigh - plot.xLow);
  const double yMargin = kMarginShare * (plot.yHigh - plot.yLow);
  plot.xLow -= xMargin;
  plot.xHigh += xMargin;
  plot.yLow -= yMargin;
  plot.yHigh += yMargin;
  return plot;
}
