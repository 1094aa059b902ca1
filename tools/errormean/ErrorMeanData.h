#pragma once
// The data of the error-of-the-mean tool: a calibration file of measured points (X with its
// weight Y and their errors), the mean <X> and width Sig(X) of X weighted by Y with their
// statistical, instrumental and Monte Carlo instrumental errors, and the texts and plot the
// tool shows and saves.
//
// File: ASCII text; a line beginning with '!' is a comment; on other lines two to four numbers
// are read from the start, separated by blanks, commas or tabulations, each whole
// (win::ReadNumberRow); text after them is a comment. The column format says which number is
// which (values a line does not give stay 0). A line that breaks that rule, or gives an error
// below 0, is skipped, and so is every point beyond the 499 a table holds.

#include <array>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "physics/WeightedStatistics.h"
#include "platform/win/RefusedValues.h"

enum ErrorMeanFormat {
  kErrorMeanXYdY = 0,    // "X, Y, d_Y"
  kErrorMeanXdXYdY = 1,  // "X, d_X, Y, d_Y"
};

// The column format of the tool, kept while the program runs.
extern int ErrorMeanColumnFormat;

inline constexpr int kMaxErrorMeanPoints = 499;
inline constexpr std::size_t kErrorMeanLineLength = 999;  // characters of a line read

// The points as weighted measurements: value X, weight Y, valueError dX, weightError dY.
struct ErrorMeanTable {
  std::vector<WeightedMeasurement> points;
  int rows = 0;     // the number of points
  int columns = 0;  // the largest number of values on one line
};

// The lines skipped go to refused (when given) with their numbers.
ErrorMeanTable ReadErrorMeanTable(std::istream& in, int format, win::RefusedValues* refused = nullptr);
// The same of the text of a whole file.
ErrorMeanTable ReadErrorMeanText(std::string_view text, int format, win::RefusedValues* refused = nullptr);
// Null when the file cannot be opened.
std::optional<ErrorMeanTable> ReadErrorMeanFile(const std::string& path, int format,
                                                win::RefusedValues* refused = nullptr);

// A table the statistics can use: a point, and at least two columns.
bool IsUsableErrorMeanTable(const ErrorMeanTable& table);

// The weighted statistics and then the Monte Carlo errors (3000 trials).
WeightedResults ComputeErrorMeanResults(ErrorMeanTable& table);
// New Monte Carlo draws for results 3, 7, 8 and 9; the others stay.
void RefreshMonteCarloErrors(ErrorMeanTable& table, WeightedResults& results);

// The eight shown values, "%.3e": <X> and its statistical, instrumental and Monte Carlo
// instrumental errors, then Sig(X) and its three errors.
std::array<std::string, 8> ErrorMeanShownValues(const WeightedResults& results);

// The text of the results file.
std::string ErrorMeanResultsText(const std::string& dataPath, const ErrorMeanTable& table,
                                 const WeightedResults& results);

// The plot of the points with their error bars.
struct ErrorMeanPlot {
  std::string title;
  std::array<std::string, 3> header;
  std::string xTitle = "X";
  std::string yTitle = "Y";
  std::vector<double> x, y, dx, dy;
  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
  // Marks on the X axis: at <X> - Sig(X) and <X> + Sig(X).
  double markCentre = 0, markHalfWidth = 0;
};
ErrorMeanPlot DescribeErrorMeanPlot(const std::string& fileName, const ErrorMeanTable& table,
                                    const WeightedResults& results);
