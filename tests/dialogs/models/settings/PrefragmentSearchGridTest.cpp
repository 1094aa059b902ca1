// The result grid of the prefragment options on 48Ca + 9Be: both search methods, the mass for
// the automatic-mode radius, the cells, and the search method left as it was.

#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/models/settings/PrefragmentSearchGrid.h"
#include "models/EPAX.h"
#include "models/Fireball.h"
#include "models/PrefragmentExcitation.h"
#include "settings/EvaporationSettings.h"
#include "tests/models/CascadeTestSupport.h"

namespace {

// The search switches the global search method while it runs, so the evaporation settings are
// reset before the base fixture takes down its own state.
class PrefragmentSearchGridTest : public PrefragmentTest {
 protected:
  void TearDown() override {
    ResetEvaporationSettings();
    PrefragmentTest::TearDown();
  }
};

TEST_F(PrefragmentSearchGridTest, BothMethodsFindAPrefragmentBetweenTheFragmentAndTheBeam) {
  const Celement fragment(16, 26);  // 42S
  // Starting from either method shows that the search restores the caller's setting and doesn't
  // just leave a fixed one behind.
  for (int methodInForce : {0, 1}) {
    EvaporationSettings.methodSearchApf = methodInForce;
    const PrefragmentSearchGrid grid = SearchPrefragmentsByBothMethods(*AbrasionFireball(), fragment);
    EXPECT_EQ(EvaporationSettings.methodSearchApf, methodInForce) << "the method in force comes back";
    for (const PrefragmentSearchColumn& column : grid.columns) {
      // The bounds are mass numbers: 16 + 26 = 42 for the fragment and 48 for the beam.
      EXPECT_GE(column.prefragmentMass, 42.0);
      EXPECT_LE(column.prefragmentMass, 48.0);
      EXPECT_FALSE(column.lastPrefragment.empty());
      EXPECT_GT(column.probability, 0.0);
      // The excitation energy belongs to the whole mass number below the mean, so a mean of 43.25
      // would be evaluated at 43. Rounding up instead would break this exact comparison.
      EXPECT_EQ(column.excitation,
                PrefragmentExcitationEnergy(*AbrasionFireball(), std::trunc(column.prefragmentMass), false, false,
                                            true, false));
    }
    EXPECT_EQ(grid.autoMassNumber, 42.0) << "the fragment is lighter than its prefragment";
    EXPECT_GT(grid.crossSection, 0.0);
    EXPECT_DOUBLE_EQ(grid.crossSection, EPAX().CrossSectionOf(fragment, kModelEpax215, false));
  }
}

TEST_F(PrefragmentSearchGridTest, CellsOfTheTwoColumns) {
  // 43.25 is an exact tie in binary and prints as 43.2, while 31.96 rounds up to 32.0.
  PrefragmentSearchColumn column{"43S", "44S", 43.25, 31.96, 0.5, 0.25};
  const auto a = PrefragmentGridCells(column, 0);
  EXPECT_EQ(a[2], "43.2");
  EXPECT_EQ(a[3], "32.0");
  EXPECT_EQ(a[4], "5.00e-01");
  EXPECT_EQ(a[5], "") << "method A has no corrected probability";
  EXPECT_EQ(PrefragmentGridCells(column, 1)[5], "2.50e-01");
}

}  // namespace
