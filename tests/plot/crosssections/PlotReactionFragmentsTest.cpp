// The target-output command on a small secondary-reactions calculation: the curve window with
// its two panes, the parents' map, and the parent list freed on every way out.

#include "plot/crosssections/PlotReactionFragments.h"

#include <gtest/gtest.h>

#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/transport/secondaryproducts/SecondaryReactionsFixture.h"
#include "transport/SecondaryReactionTables.h"

namespace {

// The base fixture is set up first and the secondary-reaction tables are created after it.
// Teardown runs in reverse: plot windows, then tables, then the base fixture, so no window or
// table is carried into the next test.
class PlotReactionFragmentsTest : public SecondaryReactionsLine {
 protected:
  void SetUp() override {
    SecondaryReactionsLine::SetUp();
    CreateSecondaryReactionTables();
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    ResetSecondaryReactionTables();
    SecondaryReactionsLine::TearDown();
  }
};

}  // namespace

TEST_F(PlotReactionFragmentsTest, AFragmentOutsideTheNuclideTableEndsSilently) {
  // Z 60, N 90 gives no window and no error: the command returns null and the count of open
  // windows stays at zero.
  EXPECT_EQ(PlotReactionFragments(nullptr, Celement(60, 90)), nullptr);
  EXPECT_EQ(OpenPlotWindowCount(), 0);
}

TEST_F(PlotReactionFragmentsTest, CurvesOfTheFragmentAndOfAllFragmentsThenTheParentsMap) {
  TGraph* window = PlotReactionFragments(nullptr, Celement(8, 12));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->titleCopy, "Fragments output from a target");
  // A failed count stops the test here, before panes 0 and 1 are indexed.
  ASSERT_EQ(window->paneCount, 2);
  for (int p = 0; p < 2; ++p) EXPECT_EQ(window->panes[p]->curves.size(), 5u);
  EXPECT_EQ(window->panes[0]->curves[3].name, "DX * [d(LostFragments)/dx]");
  EXPECT_EQ(window->panes[1]->subtitle, "Sum of all calculated");
  EXPECT_FALSE(window->panes[0]->yLog);
  EXPECT_TRUE(window->panes[1]->yLog) << "the sum over all fragments spans decades";
  EXPECT_GT(window->panes[0]->xWindowHalfWidth, 0);  // the two ranges
  ASSERT_EQ(OpenPlotWindowCount(), 2);
  // The command returns only the curve window, so the map, opened after it, is fetched as the
  // newest one.
  const TGraph* parents = NewestPlotWindow();
  EXPECT_EQ(parents->titleCopy, "Parent nuclei: multistep production probability");
  EXPECT_GT(parents->panes[0]->cells.size(), 0u);
  // The list is shared beyond the command, so entries left in it would outlive the call.
  EXPECT_TRUE(ContributionList.empty());
}
