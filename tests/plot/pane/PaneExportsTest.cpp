// The pane's text tables and its projection onto one axis.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "distributions/distribution2.h"
#include "plot/pane/LegendMode29.h"
#include "plot/pane/PlotPane.h"
#include "tests/plot/pane/DrawnLines.h"

namespace {

// What a writer appends to an empty file.
std::string Written(const std::function<void(std::FILE*)>& writer) {
  std::FILE* file = std::tmpfile();
  writer(file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A curve of n points at x = 0, 1, ... with the value 2 at every point.
distribution2 Curve(int n, double value = 2) {
  distribution2 d(0.0, n - 1.0, n - 1);
  for (int i = 0; i < n; ++i) d.SetPoint(i, i, value);
  return d;
}

TEST(PaneExports, PointTableOfUnequalCurvesFillsTheShortOneWithDashes) {
  const distribution2 a = Curve(10), b = Curve(20);
  const distribution2* dists[] = {&a, &b};
  const char* names[] = {"short", "long"};
  const double weights[] = {1, 3};
  TMyPlot pane(nullptr);
  pane.SetDistribution2Curves(2, dists, names, weights, 1, false, 0, false);
  pane.SetAxisTitles("E", nullptr);
  const auto lines = Lines(Written([&](std::FILE* f) { pane.WriteCurveTable(f); }));
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "E1\tshort\tE2\tlong\t");
  EXPECT_EQ(lines[1], "0.000000\t2         \t0.000000\t6         \t");
  EXPECT_EQ(lines[10], "9.000000\t2         \t9.000000\t6         \t");
  EXPECT_EQ(lines[11], "-\t-\t10.000000\t6         \t");
  EXPECT_EQ(lines[20], "-\t-\t19.000000\t6         \t");
}

TEST(PaneExports, BlankNameIsHeadedYAndMissingValuesAndErrorsAreDashes) {
  distribution2 a = Curve(3);
  a.AddToBin(1, -779);  // a missing value, -777
  distribution errors(0.0, 2.0, 2);
  errors.SetValue(0, 0.5);
  errors.SetValue(1, 0.5);
  errors.SetValue(2, 0);
  TMyPlot pane(nullptr);
  pane.SetSingleCurve(a, " ", 0, false, 0, false);
  pane.SetCurveErrors(0, &errors);
  ASSERT_TRUE(pane.curves[0].errors);
  pane.SetAxisTitles("x", nullptr);
  const auto lines = Lines(Written([&](std::FILE* f) { pane.WriteCurveTable(f); }));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "x\tY\tERR_Y\t");
  EXPECT_EQ(lines[1], "0.000000\t2         \t0.5       \t");
  EXPECT_EQ(lines[2], "1.000000\t-\t0.5       \t");
  EXPECT_EQ(lines[3], "2.000000\t2         \t-\t");
}

// The saved table holds what the pane draws in every drawing method, whatever the sign of a
// value or its being 0; only the point without a value (x = 5) writes "-". The curve: straight
// runs (every interpolation order draws them exactly) from -6 through 0 to 2 (x 0 to 4) and from
// 4 down to -8 (x 6 to 9), drawn and saved with the weight 2. The interpolated lines are saved
// on their own grid, twice as fine as the points; the other methods draw the points and save
// them.
TEST(PaneExports, SavedTableHoldsTheDrawnValuesOfEveryMethodWhateverTheirSign) {
  distribution2 a(0.0, 9.0, 9);
  const double values[] = {-3, -2, -1, 0, 1, -777, 2, 0, -2, -4};
  for (int i = 0; i <= 9; ++i) a.SetPoint(i, i, values[i]);
  const char* names[] = {"c"};
  const double weights[] = {2};
  const distribution2* dists[] = {&a};
  for (int method = kCurveSimpleLine; method <= kCurveNoLines; ++method) {
    SCOPED_TRACE(testing::Message() << "method " << method);
    TMyPlot pane(nullptr);
    pane.SetDistribution2Curves(1, dists, names, weights, 2, false, method, true);
    pane.SetAxisTitles("x", nullptr);
    pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 9, -10, 6, false, false, false);
    const auto lines = pane.CurveLines(pane.curves[0]);
    const auto rows = Lines(Written([&](std::FILE* f) { pane.WriteCurveTable(f); }));
    const bool resampled = method >= kCurveInterpolation2 && method <= kCurveCubicSpline;
    // Resampled: x = 0, 0.5, ... 9; otherwise the ten points.
    ASSERT_EQ(rows.size(), resampled ? 20u : 11u);
    for (std::size_t r = 1; r < rows.size(); ++r) {
      std::istringstream row(rows[r]);
      std::string xText, saved;
      std::getline(row, xText, '\t');
      std::getline(row, saved, '\t');
      const double x = std::stod(xText);
      const bool inGap = resampled ? x > 4 && x < 6 : x == 5;
      if (inGap) {
        EXPECT_EQ(saved, "-") << "x " << x;
        EXPECT_FALSE(DrawnOver(lines, pane.XToLogical(x))) << "x " << x;
        continue;
      }
      ASSERT_NE(saved, "-") << "x " << x;
      const double value = std::stod(saved);
      // The straight runs, times the weight.
      EXPECT_NEAR(value, x < 5 ? 2 * (x - 3) : 28 - 4 * x, 1e-6) << "x " << x;
      // The ends lie on the frame, which an interpolated line only moves to.
      const TPoint at{pane.XToLogical(x), pane.YToLogical(value)};
      if (method != kCurveNoLines && at.x > pane.frameLogical.left && at.x < pane.frameLogical.right) {
        EXPECT_TRUE(OnADrawnLine(lines, at)) << "x " << x << ", " << value;
      }
    }
  }
}

// On a logarithmic axis the resampled table holds the line as drawn, interpolated in the
// logarithm and with no value around a 0 the axis cannot show; the points are saved as they
// are, the 0 with them.
TEST(PaneExports, ResampledTableOnALogarithmicAxisIsTheDrawnLine) {
  distribution2 a(0.0, 4.0, 4);
  const double values[] = {1, 10, 0, 10, 100};
  for (int i = 0; i <= 4; ++i) a.SetPoint(i, i, values[i]);
  TMyPlot pane(nullptr);
  pane.SetSingleCurve(a, "c", 0, false, kCurveInterpolation2, false);
  pane.SetAxisTitles("x", nullptr);
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 4, 0.1, 1000, true, false, false);
  const auto resampled = Lines(Written([&](std::FILE* f) { pane.WriteCurveTable(f); }));
  // x = 0, 0.5, ... 4.
  const std::vector<std::string> expected{"1", "3.16228", "10", "-", "-", "-", "10", "31.6228", "100"};
  ASSERT_EQ(resampled.size(), expected.size() + 1);
  for (std::size_t r = 1; r < resampled.size(); ++r) {
    std::string saved = resampled[r].substr(resampled[r].find('\t') + 1);
    saved.erase(saved.find_last_not_of(' ') + 1);
    EXPECT_EQ(saved, expected[r - 1]) << resampled[r];
  }
  pane.drawMethod = kCurveSimpleLine;
  const auto points = Lines(Written([&](std::FILE* f) { pane.WriteCurveTable(f); }));
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(points[3], "2.000000\t0         \t");
}

// Half-lives on a logarithmic axis that ends at 1e10 s, with the placeholder 1e20 s of stable
// nuclei between them, and a chain that swings over four decades from point to point: every
// interpolation runs in the logarithm and through no placeholder, and the drawing and its saved
// table agree: no value at or below 0, no line from the bottom edge, none over the
// placeholders (nor over the single point between them), every saved value inside the frame
// on a drawn line.
TEST(PaneExports, LogarithmicInterpolationsStayAboveZeroAndPassNoPlaceholder) {
  const double halfLives[] = {0.01, 0.1, 1, 30, 1e20, 1e20, 1e20, 7e6, 1e20, 300, 5, 0.2, 0.01};
  distribution stable(0.0, 12.0, 12), swinging(0.0, 12.0, 12);
  for (int i = 0; i <= 12; ++i) {
    stable.SetBinValue(i, halfLives[i]);
    swinging.SetBinValue(i, i % 2 == 0 ? 0.01 : 100);
  }
  const distribution* dists[] = {&stable, &swinging};
  const char* names[] = {"Z=16", "Z=17"};
  const double weights[] = {1, 1};
  for (int method = kCurveInterpolation2; method <= kCurveCubicSpline; ++method) {
    SCOPED_TRACE(testing::Message() << "method " << method);
    TMyPlot pane(nullptr);
    pane.SetDistributionCurves(2, dists, names, weights, 2, true, method, false);
    pane.placeholderValue = 1e20;
    pane.SetAxisTitles("A", nullptr);
    pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 12, 1e-5, 1e10, true, false, false);
    const TRect& f = pane.frameLogical;
    const auto rows = Lines(Written([&](std::FILE* file) { pane.WriteCurveTable(file); }));
    ASSERT_EQ(rows.size(), 26u);  // x = 0, 0.5, ... 12
    for (std::size_t c = 0; c < 2; ++c) {
      const auto lines = pane.CurveLines(pane.curves[c]);
      for (const std::vector<TPoint>& line : lines)
        for (const TPoint& p : line) EXPECT_GT(p.y, f.bottom + 1) << names[c] << ": a line from the bottom edge";
      for (std::size_t r = 1; r < rows.size(); ++r) {
        std::vector<std::string> cells;
        std::istringstream row(rows[r]);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        ASSERT_EQ(cells.size(), 3u) << rows[r];
        const double x = std::stod(cells[0]);
        const std::string& saved = cells[c + 1];
        if (c == 0 && x > 3 && x < 9) {
          EXPECT_EQ(saved, "-") << "x " << x;
          EXPECT_FALSE(DrawnOver(lines, pane.XToLogical(x))) << "x " << x;
          continue;
        }
        ASSERT_NE(saved, "-") << names[c] << ", x " << x;
        const double value = std::stod(saved);
        EXPECT_GT(value, 0) << names[c] << ", x " << x;
        const TPoint at{pane.XToLogical(x), pane.YToLogical(value)};
        if (at.x > f.left && at.x < f.right && at.y > f.bottom && at.y < f.top) {
          EXPECT_TRUE(OnADrawnLine(lines, at)) << names[c] << ", x " << x << ", " << value;
        }
      }
    }
  }
}

// A missing point splits the resampled table as it splits the drawn line: no value across it,
// the values on both sides those of their own points.
TEST(PaneExports, ResampledTableHasNoValueAcrossAMissingPoint) {
  distribution2 a = Curve(5);
  a.SetBinValue(2, -777);
  for (int method = 1; method <= 3; ++method) {
    TMyPlot pane(nullptr);
    pane.SetSingleCurve(a, "c", 0, false, method, false);
    pane.SetAxisTitles("x", nullptr);
    pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 4, 0, 3, false, false, false);
    const auto lines = Lines(Written([&](std::FILE* f) { pane.WriteCurveTable(f); }));
    // Steps of (4 - 0) / (2 * 4): x = 0, 0.5, ... 4.
    ASSERT_EQ(lines.size(), 10u);
    for (int row = 1; row < 10; ++row) {
      const double x = (row - 1) * 0.5;
      const std::string value = lines[static_cast<std::size_t>(row)].substr(lines[static_cast<std::size_t>(row)].find('\t') + 1);
      EXPECT_EQ(value, x > 1 && x < 3 ? "-" : "2         ") << "method " << method << ", x " << x;
    }
  }
}

// On a logarithmic x axis the resampled table steps in equal ratios, as the line is drawn.
TEST(PaneExports, ResampledTableOnALogarithmicAxisStepsInEqualRatios) {
  distribution2 a(1, 1000, 3);
  for (int i = 0; i <= 3; ++i) a.SetPoint(i, std::pow(10.0, i), i + 1.0);
  TMyPlot pane(nullptr);
  pane.SetSingleCurve(a, "c", 0, false, 1, false);
  pane.SetAxisTitles("E", nullptr);
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, 1, 1000, 1, 5, false, false, true);
  const auto lines = Lines(Written([&](std::FILE* f) { pane.WriteCurveTable(f); }));
  // Six steps from the shown low to the shown high x.
  ASSERT_EQ(lines.size(), 8u);
  const double low = pane.scale.ShownXLow(), high = pane.scale.ShownXHigh();
  for (int k = 0; k <= 6; ++k)
    EXPECT_NEAR(std::stod(lines[k + 1]), low * std::pow(high / low, k / 6.0), 1e-6 * high) << k;
}

TEST(PaneExports, CellTableSkipsMissingValues) {
  const double x[] = {1, 2, 3}, y[] = {4, 5, 6}, half[] = {0.5, 0.5, 0.5}, v[] = {10, -777, 1.5e-3};
  TMyPlot pane(nullptr);
  pane.SetCellMap(3, x, half, y, half, v, true, kPaneCellMap);
  pane.SetAxisTitles("N", "Z");
  pane.SetValueUnit("pps");
  // The loader may leave out missing cells itself; put one back to see the writer skip it.
  pane.cells.push_back(PaneCell{7, 0.5, 8, 0.5, -777, 0, {}});
  const auto lines = Lines(Written([&](std::FILE* f) {
    pane.WriteCellTable(f, "Chart", {"first", nullptr, "third"});
  }));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "! Chart");
  EXPECT_EQ(lines[1], "! first");
  EXPECT_EQ(lines[2], "! third");
  EXPECT_EQ(lines[3], "! \tN\tZ\tValue [pps]");
  EXPECT_EQ(lines[4], "1\t4\t10");
  EXPECT_EQ(lines[5], "3\t6\t0.0015");
}

// A map a stop left unfinished: its subtitle (where it stopped) heads the columns, and the cells
// not calculated follow the others with "-", also in the window of its pane and with the axes
// swapped.
TEST(PaneExports, CellTableListsTheCellsNotCalculated) {
  const double x[] = {1, 1, 2, 2}, y[] = {4, 5, 4, 5}, half[] = {0.5, 0.5, 0.5, 0.5}, v[] = {10, 0, -777, -777};
  TMyPlot pane(nullptr);
  pane.SetCellMap(4, x, half, y, half, v, true, kPaneCellMap);
  pane.SetCellsNotCalculated(4, x, y, v);
  pane.SetAxisTitles("D", "W");
  pane.SetValueUnit("pps");
  pane.SetSubtitle("Stopped at x=2.00 & y=4.00 (50% done): the cells from there on were not calculated");
  const auto table = [](const TMyPlot& p) { return Lines(Written([&](std::FILE* f) { p.WriteCellTable(f, "Map", {}); })); };
  const std::vector<std::string> expected = {
      "! Map", "! Stopped at x=2.00 & y=4.00 (50% done): the cells from there on were not calculated",
      "! \tD\tW\tValue [pps]", "1\t4\t10", "1\t5\t0", "2\t4\t-", "2\t5\t-"};
  EXPECT_EQ(table(pane), expected);
  TMyPlot copy(nullptr);
  copy.CopyCellMapFrom(pane, kPaneCellMap);
  copy.SetAxisTitles("D", "W");
  copy.SetValueUnit("pps");
  copy.SetSubtitle(pane.subtitle);
  EXPECT_EQ(table(copy), expected);
  pane.SwapAxes();
  EXPECT_EQ(table(pane).back(), "5\t2\t-");
}

TEST(PaneExports, PeaksLeftOutKeepTheirNumber) {
  TMyPlot pane(nullptr);
  pane.SetAxisTitles("TOF", "dE");
  for (int i = 0; i < 4; ++i) {
    PanePeak& p = pane.peaks.emplace_back();
    p.name = "p" + std::to_string(i + 1);
    p.xMean = 10 + i;
    p.yMean = 20;
    p.sigmaX = p.sigmaY = 1;
    p.value = 5;
  }
  pane.peaks[1].good = false;
  pane.peaks[2].yMean = -777;
  const auto lines = Lines(Written([&](std::FILE* f) { pane.WritePeakTable(f, nullptr, {}); }));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "N\t ion\tTOF\tSigma\tdE\tSigma\tValue (pps)");
  EXPECT_EQ(lines[1].substr(0, 5), "1\tp1\t");
  EXPECT_EQ(lines[2].substr(0, 5), "4\tp4\t");
}

class CellProjection : public ::testing::Test {
 protected:
  void Load(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& v) {
    const std::vector<double> half(x.size(), 0.5);
    pane_.SetCellMap(static_cast<int>(x.size()), x.data(), half.data(), y.data(), half.data(), v.data(),
                     false, kPaneCellMap);
    pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 10, 0, 10, false, false, false);
  }
  TMyPlot pane_{nullptr};
};

TEST_F(CellProjection, CellsOfEqualXShareOnePoint) {
  Load({3, 3, 5}, {1, 2, 2}, {10, 20, 7});
  distribution2 target(0, 10, 9);
  ASSERT_EQ(pane_.ProjectOntoDistribution(0, target), 1);
  EXPECT_DOUBLE_EQ(target.GetX(0), 3);
  EXPECT_DOUBLE_EQ(target.GetValue(0), 30);
  EXPECT_DOUBLE_EQ(target.GetX(1), 5);
  EXPECT_DOUBLE_EQ(target.GetValue(1), 7);
  // The points left free follow the last placed x, one bin width apart.
  EXPECT_DOUBLE_EQ(target.GetX(2), 5 + 10.0 / 9);
}

TEST_F(CellProjection, CellsOutsideTheShownRangeOrWithoutAContourGiveNothing) {
  Load({30}, {1}, {10});
  distribution2 target(0, 10, 9);
  EXPECT_EQ(pane_.ProjectOntoDistribution(1, target), 0);
  Load({3}, {1}, {10});
  EXPECT_EQ(pane_.ProjectOntoDistribution(2, target), 0);
}

TEST_F(CellProjection, ContourKeepsOnlyTheCellsInside) {
  Load({2, 8}, {2, 8}, {4, 9});
  pane_.contour = std::make_unique<Contour>();
  for (const auto& [px, py] : {std::pair{0.0, 0.0}, {5.0, 0.0}, {5.0, 5.0}, {0.0, 5.0}})
    pane_.contour->AddPoint(px, py, true);
  pane_.contour->closed = true;
  distribution2 target(0, 10, 9);
  ASSERT_EQ(pane_.ProjectOntoDistribution(3, target), 1);
  EXPECT_DOUBLE_EQ(target.GetX(0), 2);
  EXPECT_DOUBLE_EQ(target.GetValue(0), 4);
  EXPECT_DOUBLE_EQ(target.GetValue(1), 0);
}

TEST_F(CellProjection, CellWithNoFreePointLeftGoesToTheNearestPoint) {
  // Two points 2 apart: 0 and 1.2 take one each, 2.4 lies within the bins but matches neither.
  Load({0, 1.2, 2.4}, {1, 1, 1}, {1, 2, 3});
  distribution2 target(0, 2, 1);
  ASSERT_EQ(pane_.ProjectOntoDistribution(0, target), 1);
  EXPECT_DOUBLE_EQ(target.GetX(0), 0);
  EXPECT_DOUBLE_EQ(target.GetX(1), 1.2);
  EXPECT_DOUBLE_EQ(target.GetValue(0), 1);
  EXPECT_DOUBLE_EQ(target.GetValue(1), 5);
}

TEST(GridProjection, SpectrumRowsAndColumnsAddToTheirBins) {
  TMyPlot pane(nullptr);
  pane.kind = kPaneSpectrum2D;
  pane.spectrumColumns = 3;
  pane.spectrumRows = 2;
  pane.spectrumXMin = pane.spectrumYMin = 1;
  pane.channelWidthX = pane.channelWidthY = 1;
  pane.channels16 = {1, 2, 3, 4, 5, 6};
  pane.channelCount = 6;
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 10, 0, 10, false, false, false);
  distribution2 onX(0, 2, 2), onY(0, 1, 1);
  ASSERT_EQ(pane.ProjectOntoDistribution(0, onX), 1);
  EXPECT_DOUBLE_EQ(onX.GetValue(0), 5);
  EXPECT_DOUBLE_EQ(onX.GetValue(2), 9);
  ASSERT_EQ(pane.ProjectOntoDistribution(1, onY), 1);
  EXPECT_DOUBLE_EQ(onY.GetValue(0), 6);
  EXPECT_DOUBLE_EQ(onY.GetValue(1), 15);
}

// Energy-deposition cells hold the deposit per unit of both axes; the projection onto one axis
// sums the other out, so each cell is taken back per unit of the projection's axis alone (its
// value over the legend's factor of the axis summed out; the depth axis has factor 1).
TEST(GridProjection, EnergyDepositionIsPerUnitOfTheProjectionAxis) {
  TMyPlot pane(nullptr);
  pane.kind = kPaneEnergyDeposition;
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 10, 0, 10, false, false, false);
  pane.gridColumns = pane.gridRows = 2;
  pane.channelsF = {1, 2, 3, 4};
  ClassLegendMode29 legend("Edeposition", "MeV/particle", "Z", "mm", "X", "mm");
  legend.y.factor = 0.5;  // cells 2 mm high; the depth runs along x
  pane.SetLegend29(legend);
  distribution2 onX(0, 1, 1), onY(0, 1, 1);
  ASSERT_EQ(pane.ProjectOntoDistribution(0, onX), 1);
  EXPECT_DOUBLE_EQ(onX.GetValue(0), (1 + 3) / 0.5);
  EXPECT_DOUBLE_EQ(onX.GetValue(1), (2 + 4) / 0.5);
  ASSERT_EQ(pane.ProjectOntoDistribution(1, onY), 1);
  EXPECT_DOUBLE_EQ(onY.GetValue(0), 1 + 2);
  EXPECT_DOUBLE_EQ(onY.GetValue(1), 3 + 4);
}

TEST(GridProjection, OtherKindsAreNotProjected) {
  TMyPlot pane(nullptr);
  pane.kind = kPaneDistributionCurves;
  distribution2 target(0, 1, 1);
  EXPECT_EQ(pane.ProjectOntoDistribution(0, target), 0);
}

}  // namespace
