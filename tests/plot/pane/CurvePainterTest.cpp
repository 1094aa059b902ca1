// The curve painter: pens, gaps, symbols, legend and fit box, read back from a recording
// device or probed on offscreen images.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "plot/pane/CurveStyles.h"
#include "plot/pane/PlotColours.h"
#include "plot/pane/PlotPane.h"
#include "tests/platform/owl/RecordingDevice.h"
#include "tests/plot/pane/PaneRendering.h"

namespace {

constexpr int kWidth = 600, kHeight = 400;

QColor Qt(TColor c) { return QColor(c.Red(), c.Green(), c.Blue()); }

std::vector<RecordedCall> Record(TMyPlot& pane, int width = kWidth, int fontScale = 20) {
  RecordingDevice device(width, kHeight);
  {
    TDC dc(device);
    SetWindowSpaceMapping(dc, width, kHeight, TRect(0, 0, 1000, 1000), 0);
    pane.Draw(dc, fontScale, 2, false, false);
  }
  return device.calls;
}

// Lines drawn with a pen of the colour.
std::vector<RecordedCall> LinesOf(const std::vector<RecordedCall>& calls, TColor colour) {
  std::vector<RecordedCall> lines;
  for (const RecordedCall& call : calls)
    if (call.kind == RecordedCall::kLine && call.pen.color() == Qt(colour)) lines.push_back(call);
  return lines;
}

// Marked-up texts are drawn a character or a run at a time: the texts joined.
bool Drawn(const std::vector<RecordedCall>& calls, const std::string& text) {
  std::string all;
  for (const RecordedCall& call : calls)
    if (call.kind == RecordedCall::kText) all += call.text;
  return all.find(text) != std::string::npos;
}

// Lines are smoothed: a pixel counts as the colour within a tolerance.
bool NearColour(const QImage& image, int x, int y, TColor c, int tolerance = 90) {
  const QColor p = image.pixelColor(x, y);
  return std::abs(p.red() - c.Red()) + std::abs(p.green() - c.Green()) +
             std::abs(p.blue() - c.Blue()) <= tolerance;
}

// Curves over x 0..10; curve k has the value k + 1 everywhere unless given.
class CurvePainterTest : public ::testing::Test {
 protected:
  void Load(int count, std::vector<double> weights = {}, int method = 0, bool colours = true,
            bool symbols = false, int legend = 1) {
    data_.clear();
    names_.clear();
    for (int k = 0; k < count; ++k) {
      auto d = std::make_unique<distribution>(0.0, 10.0, 10, nullptr, nullptr);
      for (int i = 0; i <= 10; ++i) d->SetValue(i, k + 1.0);
      data_.push_back(std::move(d));
      names_.push_back("curve " + std::to_string(k));
    }
    if (weights.empty()) weights.assign(static_cast<std::size_t>(count), 1.0);
    std::vector<const distribution*> dists;
    std::vector<const char*> names;
    for (int k = 0; k < count; ++k) {
      dists.push_back(data_[k].get());
      names.push_back(names_[k].c_str());
    }
    // Loaded with weight 1 so that weights of 0 and -777 can be set on the curves afterwards.
    const std::vector<double> ones(static_cast<std::size_t>(count), 1.0);
    pane_.SetDistributionCurves(count, dists.data(), names.data(), ones.data(), legend, colours,
                                method, symbols);
    for (int k = 0; k < count; ++k) pane_.curves[k].weight = weights[k];
    pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, -1, 11, 0, 20, false, false, false);
  }
  TMyPlot pane_{nullptr};
  std::vector<std::unique_ptr<distribution>> data_;
  std::vector<std::string> names_;
};

TEST_F(CurvePainterTest, WeightZeroTakesALegendLineButIsNotDrawnAndMissingWeightNeither) {
  Load(4, {1, 0, 1, -777});
  const auto calls = Record(pane_);
  EXPECT_FALSE(LinesOf(calls, CurveColour(0)).empty());
  // Only the legend's sample line in the second curve's colour, nothing of the fourth.
  EXPECT_EQ(LinesOf(calls, CurveColour(1)).size(), 1u);
  EXPECT_TRUE(LinesOf(calls, CurveColour(3)).empty());
  EXPECT_TRUE(Drawn(calls, "curve 1"));
  EXPECT_FALSE(Drawn(calls, "curve 3"));
}

TEST_F(CurvePainterTest, ElevenCurvesRepeatColoursByTenAndPenStylesByFive) {
  Load(11);
  // Curve k at height k + 1.5, away from the grid lines.
  for (int k = 0; k < 11; ++k)
    for (int i = 0; i <= 10; ++i) pane_.curves[k].curve->SetValue(i, k + 1.5);
  pane_.legendMode = 2;
  pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, -1, 11, 0, 13, false, false, false);
  const auto calls = Record(pane_);
  // The simple line of curve k: the pen of its first segment.
  std::vector<QPen> pens;
  for (int k = 0; k < 11; ++k) {
    const int y = pane_.YToLogical(k + 1.5);
    for (const RecordedCall& call : calls)
      if (call.kind == RecordedCall::kLine && call.points[0].y() == call.points[1].y() &&
          call.points[0].x() != call.points[1].x() &&
          std::abs(call.points[0].y() - kHeight * (10000 - y) / 10000.0) < 1) {
        pens.push_back(call.pen);
        break;
      }
  }
  ASSERT_EQ(pens.size(), 11u);
  EXPECT_EQ(pens[0].color(), pens[10].color());
  EXPECT_NE(pens[0].color(), pens[5].color());
  EXPECT_EQ(pens[0].style(), pens[5].style());
  EXPECT_EQ(pens[0].style(), pens[10].style());
  EXPECT_NE(pens[0].style(), pens[1].style());
}

TEST_F(CurvePainterTest, WithoutColoursOnePlainPenButSymbolsInTheCurveColour) {
  Load(2, {}, 0, false, true);
  const auto calls = Record(pane_);
  EXPECT_FALSE(LinesOf(calls, kPlainCurveColour).empty());
  EXPECT_TRUE(LinesOf(calls, CurveColour(0)).empty());
  std::set<QRgb> fills;
  for (const RecordedCall& call : calls)
    if (call.kind == RecordedCall::kRect) fills.insert(call.brush.color().rgb());
  EXPECT_TRUE(fills.count(Qt(CurveColour(0)).rgb()));
  EXPECT_TRUE(fills.count(Qt(CurveColour(1)).rgb()));

  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  // The symbol of the first curve's middle point, filled in the first colour.
  const int px = pane_.XToLogical(5) * kWidth / 10000;
  const int py = kHeight - pane_.YToLogical(1) * kHeight / 10000;
  bool red = false;
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy) red |= NearColour(image, px + dx, py + dy, CurveColour(0), 0);
  EXPECT_TRUE(red);
}

TEST_F(CurvePainterTest, ZeroOnALogarithmicAxisBreaksTheLine) {
  for (int method : {0, 1}) {
    Load(1, {}, method);
    data_[0]->SetValue(5, 0);
    distribution copy(*data_[0]);
    const distribution* dists[] = {&copy};
    const double weights[] = {1};
    pane_.SetDistributionCurves(1, dists, nullptr, weights, 2, true, method, false);
    pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, -1, 11, 0.1, 10, true, false, false);
    const QImage image = RenderPane(pane_, {kWidth, kHeight});
    const int y = kHeight - pane_.YToLogical(1) * kHeight / 10000;
    const auto redAt = [&](double x) {
      const int px = pane_.XToLogical(x) * kWidth / 10000;
      for (int dy = -2; dy <= 2; ++dy)
        if (NearColour(image, px, y + dy, CurveColour(0))) return true;
      return false;
    };
    EXPECT_TRUE(redAt(2.5)) << "method " << method;
    EXPECT_FALSE(redAt(5)) << "method " << method;
    EXPECT_TRUE(redAt(7.5)) << "method " << method;
  }
}

// An interpolated line on a logarithmic x axis is resampled in equal ratios: it follows its
// points in every decade (resampled in equal differences, its first step spans the lowest
// decades in one straight line).
TEST_F(CurvePainterTest, InterpolatedLineOnALogarithmicAxisFollowsItsPointsInEveryDecade) {
  // 1 + x^2 over 0.001..50000 on 200 points of equal ratios: a knee at x = 1.
  distribution2 curve(0.001, 50000, 199);
  for (int i = 0; i <= 199; ++i) {
    const double x = 0.001 * std::pow(5e7, i / 199.0);
    curve.SetPoint(i, x, 1 + x * x);
  }
  const distribution2* dists[] = {&curve};
  const char* names[] = {"knee"};
  const double weights[] = {1};
  pane_.SetDistribution2Curves(1, dists, names, weights, 2, true, 1, false);
  pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0.001, 50000, 0.5, 3e9, true, false, true);
  const auto lines = LinesOf(Record(pane_), CurveColour(0));
  ASSERT_FALSE(lines.empty());
  // The drawn line's height at the device x of a value x, from the segment over it.
  const auto drawnY = [&](double x) {
    const double px = pane_.XToLogical(x) * kWidth / 10000.0;
    for (const RecordedCall& line : lines) {
      const QPointF a = line.points[0], b = line.points[1];
      if (std::min(a.x(), b.x()) <= px && px <= std::max(a.x(), b.x()) && a.x() != b.x())
        return a.y() + (px - a.x()) / (b.x() - a.x()) * (b.y() - a.y());
    }
    return -1.0;
  };
  for (double x : {0.01, 0.3, 1.0, 3.0, 30.0, 3000.0}) {
    const double expected = kHeight - pane_.YToLogical(1 + x * x) * kHeight / 10000.0;
    EXPECT_NEAR(drawnY(x), expected, 2.0) << "x = " << x;
  }
}

TEST_F(CurvePainterTest, CurveOutsideTheShownRangeDrawsNoInterpolatedLine) {
  Load(1, {}, 2);
  pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, 20, 30, 0, 20, false, false, false);
  pane_.legendMode = 2;
  EXPECT_TRUE(LinesOf(Record(pane_), CurveColour(0)).empty());
}

TEST_F(CurvePainterTest, LegendWiderThanTheFrameIsCutToIt) {
  Load(1);
  pane_.curves[0].name = std::string(200, 'M');
  const auto calls = Record(pane_, 300);
  const QColor blue = Qt(kPlotLightBlue);
  double left = 1e9, right = -1e9;
  for (const RecordedCall& call : calls)
    if (call.kind == RecordedCall::kRect && call.pen.color() == blue) {
      left = std::min(left, call.points[0].x());
      right = std::max(right, call.points[1].x());
    }
  ASSERT_LT(left, right);
  const TRect& f = pane_.frameLogical;
  // Left edge at frame right - (frame width - 4): 4 logical units right of the frame's left.
  EXPECT_NEAR(left, (f.left + 4) * 300 / 10000.0, 1.5);
}

// A histogram's bin without a value is empty: no bar at the frame's bottom edge, and no risers
// down to it from its neighbours, whose bars stand as they are.
TEST_F(CurvePainterTest, HistogramBinWithoutAValueIsEmpty) {
  Load(1, {}, 4);
  for (int i = 0; i <= 10; ++i) pane_.curves[0].curve->SetBinValue(i, i == 5 ? -777 : 5.5);
  pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, -1, 11, 1, 10, false, false, false);
  pane_.legendMode = 2;
  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  // A smoothed horizontal bar may lie over two rows of paler red.
  const auto redInColumn = [&](double x) {
    const int px = pane_.XToLogical(x) * kWidth / 10000;
    for (int y = 0; y < kHeight; ++y) {
      const QColor p = image.pixelColor(px, y);
      if (p.red() > 200 && p.green() < 200 && p.blue() < 200) return true;
    }
    return false;
  };
  for (const double x : {4.7, 5.0, 5.3}) EXPECT_FALSE(redInColumn(x)) << "x " << x;
  for (const double x : {3.0, 7.0}) EXPECT_TRUE(redInColumn(x)) << "x " << x;
}

// A name longer than the legend's column is cut to it, ending in "..." (it was left out whole),
// and a box that would reach over the pane's subtitle goes under it: the excitation-energy
// models' names in a third of a window.
TEST_F(CurvePainterTest, LongNamesAreCutToTheBoxWhichLeavesTheSubtitleFree) {
  Load(2);
  pane_.curves[0].name = "1 - Hole energies in the Fermi sea (Nucl. Phys. A 531 (1991) 709)";
  pane_.curves[1].name = "short";
  pane_.SetSubtitle("Ex.Energy distribution of the prefragments, four models");
  const auto calls = Record(pane_, 300);
  EXPECT_TRUE(Drawn(calls, "1 - Hole energies"));
  EXPECT_TRUE(Drawn(calls, "..."));
  EXPECT_TRUE(Drawn(calls, "short"));
  double boxTop = 1e9, subtitleBottom = 0;
  for (const RecordedCall& call : calls) {
    if (call.kind == RecordedCall::kRect && call.pen.color() == Qt(kPlotLightBlue)) boxTop = std::min(boxTop, call.points[0].y());
    if (call.kind == RecordedCall::kText && call.pen.color() == Qt(kPlotLightMagenta))
      subtitleBottom = std::max(subtitleBottom, call.points[0].y() + QFontMetricsF(call.font).descent());
  }
  EXPECT_GT(subtitleBottom, 0);
  EXPECT_GE(boxTop, subtitleBottom);
}

// A legend of more curves than its frame holds (an isomeric gamma spectrum of hundreds of
// lines): the box stays inside the frame and names the curves that carry the most, drawn in
// their colours; the others are drawn in one grey that its last line names with their count.
TEST_F(CurvePainterTest, ALegendOfMoreCurvesThanTheFrameHoldsNamesTheStrongestAndGreysTheRest) {
  constexpr int kCount = 800, kWide = 6000, kFontScale = 40;
  // Curve k: a narrow peak at x = k / 80 of height 1 + (7 k mod 10), its area in proportion.
  const auto peakX = [](int k) { return k / 80.0; };
  const auto height = [](int k) { return 1.0 + (7 * k) % 10; };
  std::vector<distribution2> peaks;
  std::vector<std::string> names;
  for (int k = 0; k < kCount; ++k) {
    distribution2 d(peakX(k) - 0.004, peakX(k) + 0.004, 2);
    d.SetPoint(0, peakX(k) - 0.004, 0);
    d.SetPoint(1, peakX(k), height(k));
    d.SetPoint(2, peakX(k) + 0.004, 0);
    peaks.push_back(d);
    names.push_back("[" + std::to_string(k) + "] a long name of an isomeric gamma line");
  }
  std::vector<const distribution2*> dists;
  std::vector<const char*> namePointers;
  for (int k = 0; k < kCount; ++k) {
    dists.push_back(&peaks[k]);
    namePointers.push_back(names[k].c_str());
  }
  const std::vector<double> weights(kCount, 1.0);
  pane_.SetDistribution2Curves(kCount, dists.data(), namePointers.data(), weights.data(), 1, true, 0, false);
  pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, -0.5, 10.5, 0, 12, false, false, false);
  const auto calls = Record(pane_, kWide, kFontScale);

  // The box inside the frame.
  const QColor blue = Qt(kPlotLightBlue);
  const auto box = std::find_if(calls.begin(), calls.end(), [&](const RecordedCall& c) {
    return c.kind == RecordedCall::kRect && c.pen.color() == blue;
  });
  ASSERT_NE(box, calls.end());
  const TRect& f = pane_.frameLogical;
  EXPECT_LT(std::max(box->points[0].y(), box->points[1].y()), kHeight - f.bottom * kHeight / 10000.0);
  // The peak of curve k drawn in the colour: a sloped line within its own few pixels.
  const auto drawnIn = [&](const std::vector<RecordedCall>& recorded, int k, TColor colour) {
    const double left = pane_.XToLogical(peakX(k) - 0.006) * kWide / 10000.0;
    const double right = pane_.XToLogical(peakX(k) + 0.006) * kWide / 10000.0;
    return std::any_of(recorded.begin(), recorded.end(), [&](const RecordedCall& c) {
      return c.kind == RecordedCall::kLine && c.pen.color() == Qt(colour) && c.points[0].y() != c.points[1].y() &&
             c.points[0].x() >= left && c.points[1].x() >= left && c.points[0].x() <= right &&
             c.points[1].x() <= right;
    });
  };
  std::string texts;
  for (const RecordedCall& call : calls)
    if (call.kind == RecordedCall::kText) texts += call.text;
  int named = 0;
  double weakestNamed = 1e9, strongestLeftOut = 0;
  for (int k = 0; k < kCount; ++k) {
    const bool hasName = texts.find(names[k]) != std::string::npos;
    EXPECT_TRUE(drawnIn(calls, k, hasName ? CurveColour(k) : kWeakerCurveColour)) << names[k];
    named += hasName ? 1 : 0;
    if (hasName)
      weakestNamed = std::min(weakestNamed, height(k));
    else
      strongestLeftOut = std::max(strongestLeftOut, height(k));
  }
  EXPECT_GT(named, 10);
  EXPECT_LT(named, kCount);
  EXPECT_GE(weakestNamed, strongestLeftOut);
  EXPECT_TRUE(Drawn(calls, "+" + std::to_string(kCount - named) + " weaker, zoom in"));

  // Zoomed in on a range that holds a few peaks: every one is named and drawn in its colour.
  pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, 2.01, 2.29, 0, 12, false, false, false);
  const auto zoomed = Record(pane_, kWide, kFontScale);
  for (int k = 161; k <= 183; ++k) {
    EXPECT_TRUE(Drawn(zoomed, names[k])) << names[k];
    EXPECT_TRUE(drawnIn(zoomed, k, CurveColour(k))) << names[k];
  }
  EXPECT_FALSE(Drawn(zoomed, "weaker"));
}

TEST_F(CurvePainterTest, FitBoxOnlyWithAnAlmostCount) {
  Load(1);
  pane_.SetFitResult("fit", 10, 0, 1, 2, 3, 4);
  EXPECT_FALSE(Drawn(Record(pane_), "this plot"));
  pane_.SetFitResult(nullptr, 10, 7, 1, 2, 3, 4);
  const auto calls = Record(pane_);
  EXPECT_TRUE(Drawn(calls, "this plot"));
  EXPECT_TRUE(Drawn(calls, "N = 7"));
  EXPECT_TRUE(Drawn(calls, "fit"));
}

// A curve without values below x = 3 and at x = 7 (the equilibrium thickness of a method that
// gives none at low energy): every drawing method leaves gaps there, drawn and saved alike. The
// interpolated lines used to join the missing values, -777 far below the frame, as lines rising
// from its bottom edge, and the vertical histogram its bars.
TEST_F(CurvePainterTest, MissingValuesAreGapsInEveryDrawingMethod) {
  for (int method = kCurveSimpleLine; method <= kCurveVerticalHistogram; ++method) {
    SCOPED_TRACE(testing::Message() << "method " << method);
    Load(1, {}, method);
    for (int i = 0; i <= 10; ++i) pane_.curves[0].curve->SetBinValue(i, i < 3 || i == 7 ? -777 : 5 + 0.1 * i);
    pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, -1, 11, 1, 10, false, false, false);
    pane_.legendMode = 2;
    // Each line within one run of valued points: 3 to 6 or 8 to 10, and both runs drawn whole; a
    // horizontal histogram's bars reach half a step beyond their points.
    const double reach = method == kCurveHorizontalHistogram ? 0.5 : 0;
    const auto lines = pane_.CurveLines(pane_.curves[0]);
    std::vector<std::pair<double, double>> spans;
    for (const std::vector<TPoint>& line : lines) {
      double low = 1e9, high = -1e9;
      for (const TPoint& p : line) {
        low = std::min(low, pane_.LogicalToX(p.x)), high = std::max(high, pane_.LogicalToX(p.x));
        EXPECT_GT(p.y, pane_.YToLogical(4)) << "nothing below the curve's values";
      }
      spans.emplace_back(low, high);
    }
    const double unit = 0.01;  // a logical unit is 0.0012 in x
    const auto covered = [&](double from, double to) {
      return std::any_of(spans.begin(), spans.end(),
                         [&](const auto& s) { return s.first <= from + unit && s.second >= to - unit; });
    };
    if (method == kCurveVerticalHistogram) {
      // Bars at the points, joined by horizontal runs within a run.
      for (const double x : {3.0, 6.0, 8.0, 10.0}) EXPECT_TRUE(covered(x, x)) << "x " << x;
      EXPECT_TRUE(covered(3, 4));
      EXPECT_TRUE(covered(9, 10));
    } else {
      EXPECT_TRUE(covered(3, 6));
      EXPECT_TRUE(covered(8, 10));
    }
    for (const auto& [low, high] : spans) {
      EXPECT_GE(low, 3 - reach - unit);
      EXPECT_FALSE(low < 7 && high > 7) << "across the gap at x = 7";
    }
    // The picture: no line in the columns of the gaps.
    const QImage image = RenderPane(pane_, {kWidth, kHeight});
    for (const double x : {1.5, 7.0}) {
      const int px = pane_.XToLogical(x) * kWidth / 10000;
      for (int y = 0; y < kHeight; ++y) EXPECT_FALSE(NearColour(image, px, y, CurveColour(0), 60)) << "x " << x;
    }
  }
}

// A cross section of 0 on a logarithmic axis (the geometrical cross section of the prefragments
// without the central-collision correction, 0 below a mass): no drawing method draws a line from
// the frame's bottom edge towards it; the values are drawn from their first point on.
TEST_F(CurvePainterTest, ZerosOnALogarithmicAxisDrawNoLineFromTheFrame) {
  for (int method = kCurveSimpleLine; method <= kCurveVerticalHistogram; ++method) {
    SCOPED_TRACE(testing::Message() << "method " << method);
    Load(1, {}, method);
    for (int i = 0; i <= 10; ++i) pane_.curves[0].curve->SetBinValue(i, i < 4 ? 0 : i - 2.0);
    pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, -1, 11, 1, 20, true, false, false);
    const auto lines = pane_.CurveLines(pane_.curves[0]);
    ASSERT_FALSE(lines.empty());
    double lowest = 1e9;
    for (const std::vector<TPoint>& line : lines)
      for (const TPoint& p : line) {
        EXPECT_GT(p.y, pane_.frameLogical.bottom + 1) << "a line from the bottom edge";
        lowest = std::min(lowest, pane_.LogicalToX(p.x));
      }
    EXPECT_NEAR(lowest, method == kCurveHorizontalHistogram ? 3.5 : 4, 0.01);
  }
}

// A line leaving the frame, simple or interpolated, ends on the frame's edge where it crosses
// it (not at its last point inside, in mid-air), never over the axes beyond; the points outside
// draw nothing.
TEST_F(CurvePainterTest, LineLeavingTheFrameEndsOnItsEdgeInEveryMethodOfLines) {
  struct Row {
    const char* side;
    double xHigh, yHigh;
  };
  const Row rows[] = {{"top", 11, 4.5}, {"right", 6.5, 20}};
  for (int method = kCurveSimpleLine; method <= kCurveCubicSpline; ++method) {
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << row.side << ", method " << method);
      Load(1, {}, method);
      for (int i = 0; i <= 10; ++i) pane_.curves[0].curve->SetValue(i, i);  // rising: 0 at x 0 to 10 at x 10
      pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, -1, row.xHigh, 0, row.yHigh, false, false, false);
      pane_.legendMode = 2;
      const auto lines = LinesOf(Record(pane_), CurveColour(0));
      ASSERT_FALSE(lines.empty());
      const TRect& f = pane_.frameLogical;
      const double left = f.left * kWidth / 10000.0, right = f.right * kWidth / 10000.0;
      const double top = kHeight - f.top * kHeight / 10000.0, bottom = kHeight - f.bottom * kHeight / 10000.0;
      double rightmost = -1e9, highest = 1e9;
      for (const RecordedCall& line : lines)
        for (const QPointF& p : line.points) {
          EXPECT_GE(p.x(), left - 1);
          EXPECT_LE(p.x(), right + 1);
          EXPECT_GE(p.y(), top - 1);
          EXPECT_LE(p.y(), bottom + 1);
          rightmost = std::max(rightmost, p.x());
          highest = std::min(highest, p.y());
        }
      if (row.side == std::string("top"))
        EXPECT_NEAR(highest, top, 1.5) << "the last segment reaches the edge";
      else
        EXPECT_NEAR(rightmost, right, 1.5) << "the last segment reaches the edge";
    }
  }
}

// A peak over zeros below the frame (a scan whose range starts and ends without rate): the line
// rises from the frame's bottom edge as it falls back to it, on both sides alike.
TEST_F(CurvePainterTest, SimpleLineEntersTheFrameAsItLeavesIt) {
  Load(1);
  for (int i = 0; i <= 10; ++i) pane_.curves[0].curve->SetValue(i, i >= 4 && i <= 6 ? 8 : 0);
  pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, -1, 11, 1, 20, false, false, false);
  pane_.legendMode = 2;
  const auto lines = LinesOf(Record(pane_), CurveColour(0));
  const double bottom = kHeight - pane_.frameLogical.bottom * kHeight / 10000.0;
  const auto device = [](int logicalX) { return logicalX * kWidth / 10000.0; };
  // Whether the line meets the bottom edge between two points (a value below the frame is drawn
  // on its edge).
  const auto meetsBottomBetween = [&](double x1, double x2) {
    return std::any_of(lines.begin(), lines.end(), [&](const RecordedCall& line) {
      return std::any_of(line.points.begin(), line.points.end(), [&](const QPointF& p) {
        return std::abs(p.y() - bottom) < 1.5 && p.x() >= device(pane_.XToLogical(x1)) - 0.5 &&
               p.x() <= device(pane_.XToLogical(x2)) + 0.5;
      });
    });
  };
  EXPECT_TRUE(meetsBottomBetween(3, 4)) << "rising into the frame";
  EXPECT_TRUE(meetsBottomBetween(6, 7)) << "falling out of it";
}

// The symbols of the points the axes show, those on the frame's left and right edges too (the
// first and last rigidity of a scan over exactly its range); a point beyond the range has none.
TEST_F(CurvePainterTest, PointsOnTheFramesEdgeKeepTheirSymbols) {
  Load(1, {}, 0, true, true);
  for (int i = 0; i <= 10; ++i) pane_.curves[0].curve->SetValue(i, i == 5 ? 30 : 10);
  pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 10, 0, 20, false, false, false);
  int symbols = 0;
  std::set<int> columns;
  for (const RecordedCall& call : Record(pane_))
    if (call.kind == RecordedCall::kRect && call.brush.color() == Qt(CurveColour(0))) {
      ++symbols;
      columns.insert(static_cast<int>(std::lround((call.points[0].x() + call.points[1].x()) / 2)));
    }
  EXPECT_EQ(symbols, 10) << "x 0 to 10 but the point at 30, above the range";
  const auto column = [&](double x) { return static_cast<int>(std::lround(pane_.XToLogical(x) * kWidth / 10000.0)); };
  for (const double x : {0.0, 10.0})
    EXPECT_TRUE(columns.count(column(x)) || columns.count(column(x) - 1) || columns.count(column(x) + 1)) << x;
}

// Half-lives of 1e20 s stand for stable nuclei: with a shorter value drawn the logarithmic axis
// ends below 1e20 s, the stable ones lie beyond it, and each gets a triangle above the frame's
// top, none inside the frame; without the placeholder the axis reaches over them.
TEST_F(CurvePainterTest, PlaceholdersBeyondTheAxisAreMarkedAboveTheFrame) {
  Load(1, {}, 0, true, true);
  const double halfLives[] = {1e-3, 1, 1e3, 1e6, 1e9, 1e12, 1e15, 1.7e18, 1e20, 1e20, 1e20};
  for (int i = 0; i <= 10; ++i) pane_.curves[0].curve->SetValue(i, halfLives[i]);
  for (const bool placeholder : {true, false}) {
    SCOPED_TRACE(placeholder ? "placeholder 1e20" : "no placeholder");
    pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, -0.4, 10.4, 7e-4, 1.7e18 + 5, true, false, false);
    pane_.SetPlaceholder(placeholder ? 1e20 : 0);
    EXPECT_EQ(pane_.scale.ShownYHigh() < 1e20, placeholder) << pane_.scale.ShownYHigh();
    const auto calls = Record(pane_);
    const double frameTop = pane_.plotAreaDevice.top;
    int marks = 0, symbols = 0;
    for (const RecordedCall& call : calls) {
      if (call.kind == RecordedCall::kPolygon && call.points.size() == 3 && call.brush.color() == Qt(CurveColour(0))) {
        ++marks;
        for (const QPointF& p : call.points) EXPECT_LT(p.y(), frameTop) << "above the frame";
      }
      if (call.kind == RecordedCall::kRect && call.brush.color() == Qt(CurveColour(0))) ++symbols;
    }
    EXPECT_EQ(marks, placeholder ? 3 : 0);
    EXPECT_EQ(symbols, placeholder ? 8 : 11);
  }
}

}  // namespace
