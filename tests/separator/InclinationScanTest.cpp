// The compensating dipole's inclination scan over a source of matrix elements made up for the
// test: the ordering of the range, the minima inside the range (a zero crossing, the vertex of
// a parabola of either sign) and at its ends, the pairs' marks, the result text and the plot.
#include <gtest/gtest.h>

#include <cmath>

#include "separator/InclinationScan.h"

namespace {

TEST(InclinationRange, IsOrderedAndNeverEmpty) {
  struct Case {
    double minimum, maximum, orderedMinimum, orderedMaximum;
  };
  for (const Case& c : {Case{25, 0, 0, 25}, Case{10, 10, 10, 11}, Case{-5, 5, -5, 5}}) {
    double minimum = c.minimum, maximum = c.maximum;
    OrderInclinationRange(minimum, maximum);
    EXPECT_DOUBLE_EQ(minimum, c.orderedMinimum);
    EXPECT_DOUBLE_EQ(maximum, c.orderedMaximum);
  }
}

// Elements of known shape over the inclination x [deg].
CompensationElements MadeUpElements(double x) {
  return {
      x - 7.3,                        // X/X: crosses 0 at 7.3
      (x - 12) * (x - 12) + 2,        // X/T: positive parabola, vertex 2 at 12
      x + 5,                          // X/D: smallest at the lower end
      -(x + 5),                       // T/D: the same, negative
      -((x - 3) * (x - 3) + 1),       // Y/Y: negative parabola, smallest magnitude 1 at 3
      x - 20,                         // Y/P: crosses 0 at 20
      30 - x,                         // Y/D: smallest at the upper end
      0.0,                            // P/D: 0 everywhere
  };
}

TEST(InclinationScan, FindsTheSmallestMagnitudeOfEachElement) {
  int calls = 0;
  const InclinationScan scan = ScanInclination(0, 25, [&](double x) {
    ++calls;
    return MadeUpElements(x);
  });
  EXPECT_EQ(calls, 101);
  struct Expected {
    double smallest, angle;
  };
  const Expected expected[kCompensationElementCount] = {{0, 7.3}, {2, 12}, {5, 0}, {-5, 0},
                                                        {1, 3},   {0, 20}, {5, 25}, {0, 0}};
  for (int e = 0; e < kCompensationElementCount; ++e) {
    EXPECT_NEAR(scan.smallest[e], expected[e].smallest, 1e-9) << CompensationElementName(e);
    EXPECT_NEAR(scan.angleOfSmallest[e], expected[e].angle, 1e-9) << CompensationElementName(e);
  }
  // Pair 0 (X/X, Y/Y): marks at the two angles, 7.3 and 3.
  EXPECT_NEAR(scan.centre[0], 5.15, 1e-9);
  EXPECT_NEAR(scan.halfWidth[0], 2.15, 1e-9);
  // Pair 3 (T/D, P/D): both at 0; the marks keep a small width.
  EXPECT_DOUBLE_EQ(scan.halfWidth[3], 0.0001);
  EXPECT_EQ(InclinationResultText(scan, 2), "AbsMinimum->  \"X/D\"=5.0  at  Angle=0.00");
  EXPECT_EQ(InclinationResultText(scan, 0), "AbsMinimum->  \"X/X\"=0.0  at  Angle=7.30");
}

TEST(InclinationScan, PlotHasFourPanesOfTwoCurves) {
  const InclinationScan scan = ScanInclination(0, 25, MadeUpElements);
  const CompensationPlot plot = BuildCompensationPlot(scan, "D6", "Q5", {"line 1", "line 2"});
  EXPECT_EQ(plot.title, "Compensating Dipole: Platform Inclination Angle");
  EXPECT_EQ(plot.header[0], "Compensating Dipole : \"D6\";   Block to match GOM values : \"Q5\"");
  EXPECT_EQ(plot.header[2], "line 2");
  const char* titles[] = {"S/S (mm/mm)", "S/A (mm/mrad)", "S/D (mm/%)", "A/D (mrad/%)"};
  for (int w = 0; w < kCompensationPairCount; ++w) {
    const CompensationPane& pane = plot.panes[w];
    EXPECT_EQ(pane.yTitle, titles[w]);
    EXPECT_EQ(pane.curves[0], scan.curves[w].get());
    EXPECT_EQ(pane.curves[1], scan.curves[w + 4].get());
    EXPECT_EQ(pane.names[1], CompensationElementName(w + 4));
  }
  // Pair 2 (X/D, Y/D): values 5 .. 30, the range widened by 5 % and 0.5.
  EXPECT_DOUBLE_EQ(plot.panes[2].yLow, 5 * 0.95 - 0.5);
  EXPECT_DOUBLE_EQ(plot.panes[2].yHigh, 30 * 1.05 + 0.5);
  // Pair 3 bottom right, pair 0 top left.
  EXPECT_EQ(plot.panes[3].left, 500);
  EXPECT_EQ(plot.panes[3].top, 500);
  EXPECT_EQ(plot.panes[0].top, 1000);
  EXPECT_EQ(plot.panes[0].right, 500);
}

}  // namespace
