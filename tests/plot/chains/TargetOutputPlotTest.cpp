// The target-output plot against direct calls: the ranges of beam and fragment, the pane
// ranges of the five curves, the parents shown on the chart, the filter area and the texts
// of the middle thickness point.

#include "plot/chains/TargetOutputPlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "physics/matter/RangeEnergy.h"
#include "tests/physics/matter/FreshMatterState.h"

namespace {

// Builds the target-output plot from small made-up curves and checks its ranges, panes, parent
// map, filter area and texts. The fixture fills five fragment curves and five sum curves with
// straight lines through zero, so each expected number follows from curve index and point index. A
// test then adds parents or changes the fragment and filter before it calls the builder. The
// inputs refer to the fixture's own members, which therefore have to outlive each build.
constexpr int kPoints = 8;  // "NPsecondary_reactions": 4 intervals

class TargetOutputPlotTest : public FreshMatterState {
 protected:
  void SetUp() override {
    FreshMatterState::SetUp();
    for (int c = 0; c < kTargetOutputCurves; ++c) {
      // Four intervals over 400 give a bin width of 100 and five points, 0 to 4.
      curves_[c] = std::make_unique<distribution>(0.0, 400.0, kPoints / 2);
      sums_[c] = std::make_unique<distribution>(0.0, 400.0, kPoints / 2);
      for (int i = 0; i <= kPoints / 2; ++i) {
        // Curve c at point i is (c + 1) * i * 1e-4, so curve 2 at point 4 is 1.2e-3. The factor c
        // + 1 makes a mix-up of two curves visible; the sums are a hundred times larger, which
        // does the same for the two panes.
        curves_[c]->SetBinValue(i, (c + 1) * 1e-4 * i);  // 0 at the front of the target
        sums_[c]->SetBinValue(i, (c + 1) * 1e-2 * i);
      }
    }
    in_.projectile = Cproj(18, 22, 18, 100, 1, 0);  // 40Ar at 100 MeV/u
    in_.fragment = Celement(8, 12);
    in_.target = &target_;
    in_.thickness = 400;
    in_.pointCount = kPoints;
    in_.nuclei = 42;
    in_.square = 377;
    for (int c = 0; c < kTargetOutputCurves; ++c) {
      in_.fragmentCurves[c] = curves_[c].get();
      in_.sumCurves[c] = sums_[c].get();
    }
    // Points to the vector itself, not to its elements, so parents added by a test after SetUp are
    // seen and a reallocation does no harm.
    in_.parents = &parents_;
  }
  Compound target_ = ElementLayer(4, 400);
  std::array<std::unique_ptr<distribution>, kTargetOutputCurves> curves_, sums_;
  std::vector<Ccross> parents_;
  // Holds plain pointers to the target, the curves and the parents above and owns none of them.
  TargetOutputInputs in_;
};

TEST_F(TargetOutputPlotTest, RangesAreThoseOfTheIonsAtTheBeamEnergyPerNucleon) {
  const TargetOutputPlot plot = BuildTargetOutputPlot(in_);
  // Both ions are taken at 100 MeV/u, the energy per nucleon of the beam, not at the same total
  // energy.
  const double rp = RangeFromEnergy(in_.projectile, 100, target_);
  const double rf = RangeFromEnergy(in_.fragment, 100, target_);
  EXPECT_DOUBLE_EQ(plot.projectileRange, rp);
  EXPECT_DOUBLE_EQ(plot.fragmentRange, rf);
  EXPECT_DOUBLE_EQ(plot.rangeMarks.centre, (rp + rf) / 2);
  // The mark spans the two ranges whichever is longer; without the absolute value the width would
  // be negative when the fragment stops first.
  EXPECT_DOUBLE_EQ(plot.rangeMarks.halfWidth, std::fabs(rf - rp) / 2);
  EXPECT_NE(plot.header[1].find("with energy 100.0 MeV/u in"), std::string::npos) << plot.header[1];
  EXPECT_EQ(plot.header[2], "Number of nuclei in secondary reactions calculations: 42    Square: 377");
  EXPECT_NE(plot.header[0].find("   (NPsec=8)"), std::string::npos) << plot.header[0];
}

TEST_F(TargetOutputPlotTest, PaneRangesRunFromTheFirstSliceAndTheSmallestPositiveValue) {
  const TargetOutputPlot plot = BuildTargetOutputPlot(in_);
  EXPECT_DOUBLE_EQ(plot.fragmentPane.xLow, 0.99 * 100);  // bin width 400 / 4
  EXPECT_DOUBLE_EQ(plot.fragmentPane.xHigh, 1.01 * 400);
  // The zeros at the front of the target are passed over, so the pane starts at 0.9 * 1e-4 = 9e-5.
  // The top is 1.2 * 2e-3 = 2.4e-3.
  EXPECT_DOUBLE_EQ(plot.fragmentPane.yLow, 0.9 * 1e-4);   // curve 0, point 1
  EXPECT_DOUBLE_EQ(plot.fragmentPane.yHigh, 1.2 * 5 * 4e-4);  // curve 4, last point
  EXPECT_DOUBLE_EQ(plot.sumPane.yLow, 0.9 * 1e-2);
  EXPECT_DOUBLE_EQ(plot.sumPane.yHigh, 1.2 * 5 * 4e-2);
}

TEST_F(TargetOutputPlotTest, ParentsBeyondTheFirstAndAbove1e30AreShown) {
  parents_.emplace_back(Celement(18, 22), 1.0, 0.0, 0, 0.0, 0.0);  // the beam: never shown
  parents_.emplace_back(Celement(17, 21), 1e-3, 0.0, 0, 0.0, 0.0);
  // Below the limit of 1e-30, so this parent is dropped and Z = 9 moves up to index 1.
  parents_.emplace_back(Celement(16, 20), 1e-31, 0.0, 0, 0.0, 0.0);
  parents_.emplace_back(Celement(9, 12), 2e-5, 0.0, 0, 0.0, 0.0);
  const TargetOutputPlot plot = BuildTargetOutputPlot(in_);
  ASSERT_EQ(plot.parents.size(), 2u);
  EXPECT_EQ(plot.parents[0].Z, 17);
  EXPECT_EQ(plot.parents[0].N, 21);
  EXPECT_EQ(plot.parents[1].Z, 9);
  // N from 12 - 1 to 22 + 2, Z from 8 - 1 to 18 + 1, widened by 1.4.
  EXPECT_DOUBLE_EQ(plot.parentPane.xLow, 11 - 1.4);
  EXPECT_DOUBLE_EQ(plot.parentPane.xHigh, 24 + 1.4);
  EXPECT_DOUBLE_EQ(plot.parentPane.yLow, 7 - 1.4);
  EXPECT_DOUBLE_EQ(plot.parentPane.yHigh, 19 + 1.4);
  EXPECT_EQ(plot.parentHeader[0], plot.header[0]);
  // The middle point is index 8 / 2 = 4: 4e-4, 8e-4, 1.2e-3, ...
  EXPECT_NE(plot.parentHeader[1].find("Total: 4.00e-04     Primary: 8.00e-04     Secondary: 1.20e-03"),
            std::string::npos)
      << plot.parentHeader[1];
  // All from the middle point: 4e-4 / 8e-4 = 0.5, then curve 3 with 4 * 4e-4 = 1.6e-3 and curve 4
  // with 5 * 4e-4 = 2.0e-3.
  EXPECT_EQ(plot.parentHeader[2],
            "Total / Primary: 5.00e-01      Lost fragments: 1.60e-03      Without corrections: 2.00e-03");
}

TEST_F(TargetOutputPlotTest, NoParentAbove1e30LeavesTheMapOut) {
  parents_.emplace_back(Celement(18, 22), 1.0, 0.0, 0, 0.0, 0.0);
  // Exactly at the limit and still left out: the value has to be greater than 1e-30. The beam
  // before it does not count, so the list is empty.
  parents_.emplace_back(Celement(17, 21), 1e-30, 0.0, 0, 0.0, 0.0);
  EXPECT_TRUE(BuildTargetOutputPlot(in_).parents.empty());
}

// The filter area (corner rectangle) from the projectile's corner to the fragment's corner.
struct FilterCase {
  const char* name;
  Celement fragment;
  // Goes into all three use entries of the filter; 0 is off, while 1 and 3 both count as in use.
  int use;
  bool shown;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FilterCase. Failures then show the case name instead of raw bytes.
void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }

// Takes the curves and the beam from the plain fixture; a case replaces only the fragment and the
// filter.
class TargetOutputFilterTest : public TargetOutputPlotTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(TargetOutputFilterTest, TheFilterAreaIsMarkedForALighterFragmentWhenInUse) {
  const FilterCase& c = GetParam();
  in_.fragment = c.fragment;
  // The two 5s are the distances from the projectile's corner and the two 6s those from the
  // fragment's corner, as the expected area below shows.
  in_.filter = SecondaryReactionFilter{4, 5, 5, 6, 6, {c.use, c.use, c.use}};
  parents_.emplace_back(Celement(18, 22), 1.0, 0.0, 0, 0.0, 0.0);
  parents_.emplace_back(Celement(17, 21), 1e-3, 0.0, 0, 0.0, 0.0);
  const TargetOutputPlot plot = BuildTargetOutputPlot(in_);
  // The area exists only if the corners do not cross. For the fragment Z = 8, N = 12 the N edges
  // are 22 - 5.5 = 16.5 and 12 + 6.5 = 18.5, so a half width of zero or less is expected even with
  // the filter on.
  EXPECT_EQ(plot.filterX.halfWidth > 0, c.shown);
  EXPECT_EQ(plot.filterY.halfWidth > 0, c.shown);
  if (c.shown) {
    // 9Be: N from 22 - 5 - 0.5 down to 5 + 6 + 0.5, Z from 18 - 5 - 0.5 down to 4 + 6 + 0.5.
    EXPECT_NEAR(plot.filterX.centre, (16.5 + 11.5) / 2, 1e-12);
    // N runs from 11.5 to 16.5, centre 14 and half width 2.5; Z from 10.5 to 12.5, centre 11.5 and
    // half width 1. Both half widths carry an extra 0.00001, which the tolerance of 1e-12 does not
    // hide.
    EXPECT_NEAR(plot.filterX.halfWidth, (16.5 - 11.5) / 2 + 0.00001, 1e-12);
    EXPECT_NEAR(plot.filterY.centre, (12.5 + 10.5) / 2, 1e-12);
    EXPECT_NEAR(plot.filterY.halfWidth, (12.5 - 10.5) / 2 + 0.00001, 1e-12);
  }
}

// The case names become parts of the test names, so they must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TargetOutputFilterTest,
                         testing::Values(FilterCase{"InsideTheCornerDeltas", Celement(8, 12), 1, false},
                                         FilterCase{"LighterFilterOn", Celement(4, 5), 1, true},
                                         FilterCase{"LighterFilterBoth", Celement(4, 5), 3, true},
                                         FilterCase{"LighterFilterOff", Celement(4, 5), 0, false},
                                         FilterCase{"Heavier", Celement(20, 28), 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
