// The statistics of a walk over charge-state combinations: counts, shares of all tried, and
// the window that shows them.

#include <gtest/gtest.h>

#include "platform/owl/Controls.h"
#include "tools/utilities/chargestats/ChargeStateStatisticsFigures.h"
#include "tools/utilities/chargestats/ShowChStOptimDlg.h"
#include "transport/ChargeStateOptimization.h"

namespace {

// Sets the four counters the figures are made from and passes the same constructor arguments for
// each case, so that differences between cases come from the counters alone.
ChargeStateOptimization Walk(int tried, int transmitted, int lostLate, int skipped) {
  ChargeStateOptimization walk(0, 3);
  walk.nTried = tried;
  walk.nTransmitted = transmitted;
  walk.nLostLate = lostLate;
  walk.nSkipped = skipped;
  return walk;
}

TEST(ChargeStateStatistics, CountsAndSharesOfAllTried) {
  struct Case {
    const char* name;
    int tried, transmitted, lostLate, skipped;
    // Expected remainder of the tried combinations: 8 - 3 - 1 - 2 = 2. The last row gives 2 - 2 -
    // 1 - 1 = -2, so the remainder is not cut off at 0.
    int zero;
    const char* goodPercent;
  };
  const Case cases[] = {
      {"a walk", 8, 3, 1, 2, 2, "37.5"},
      {"nothing tried: shares of 1", 0, 0, 0, 0, 0, "0"},
      {"one tried counts as nothing", 1, 1, 0, 0, 0, "100"},
      {"counters that do not add up", 2, 2, 1, 1, -2, "100"},
  };
  for (const Case& c : cases) {
    const ChargeStateStatisticsFigures f = FiguresOf(Walk(c.tried, c.transmitted, c.lostLate, c.skipped));
    EXPECT_EQ(f.zero, c.zero) << c.name;
    EXPECT_EQ(f.PercentOfAll(f.good), c.goodPercent) << c.name;
  }
  // A share of 0 cannot tell a divisor of 1 from a special case that returns 0; 3 / 1 = 300
  // percent can.
  EXPECT_EQ(FiguresOf(Walk(0, 0, 0, 3)).PercentOfAll(3), "300") << "0 tried divides by 1";
}

TEST(ChargeStateStatistics, TheWindowKeepsItsValuesAfterTheWalkWent) {
  auto walk = std::make_unique<ChargeStateOptimization>(Walk(8, 3, 1, 2));
  TShowChStOptimDlg window(nullptr, *walk, "132Sn");
  // The walk is destroyed before Create fills the controls, so the window must have taken its
  // figures in the constructor and must not read the walk again.
  walk.reset();
  ASSERT_TRUE(window.Create());
  EXPECT_EQ(window.ControlById<TStatic>(IDC_CHST_ALL)->GetText(), "8");
  EXPECT_EQ(window.ControlById<TStatic>(IDC_CHST_ZERO)->GetText(), "2");
  // Shares of the 8 tried: 2 left over and 2 skipped are 25 percent each, 1 lost late is 12.5.
  EXPECT_EQ(window.ControlById<TStatic>(IDC_CHST_ZERO_PERCENT)->GetText(), "25");
  EXPECT_EQ(window.ControlById<TStatic>(IDC_CHST_REMOVED_PERCENT)->GetText(), "25");
  EXPECT_EQ(window.ControlById<TStatic>(IDC_CHST_LAST_PERCENT)->GetText(), "12.5");
  EXPECT_EQ(window.ControlById<TStatic>(IDC_CHST_FRAGMENT)->GetText(), "132Sn");
}

}  // namespace
