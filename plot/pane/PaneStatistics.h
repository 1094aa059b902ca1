#pragma once
// The statistics table of the curves of a pane, as the plot window's "Statistics" text window
// lists it: one row per curve with its mean, the x of its maximum, the maximum, the standard
// deviation, the FWHM, the area, the sum of its values and the two half widths of its peak.

#include <optional>
#include <string>
#include <vector>

#include "plot/pane/PaneRecords.h"

inline constexpr int kStatisticsTableWidth = 136;

// The row of curve k (0-based); none for a curve whose integral is 0 or whose weight is -777.
// The name, without its "$" signs, fills columns 5 to 21; a value wider than its column
// widens the row instead of running into the next one.
std::optional<std::string> CurveStatisticsRow(int k, const PaneCurve& curve);

// The whole table: the caption, the header lines, "Plot n" of the pane (0-based index), the
// column header between two rules, then the curve rows.
std::vector<std::string> StatisticsTableLines(const std::string& caption,
                                              const std::vector<std::string>& headerLines,
                                              int paneIndex, const std::vector<PaneCurve>& curves);
