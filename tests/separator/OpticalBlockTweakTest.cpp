// The tweak of a row value, the row formats and the charge state a block may take.
#include <gtest/gtest.h>

#include "physics/FormatText.h"
#include "separator/OpticalBlockTweak.h"

namespace {

TEST(OpticalBlockTweak, PercentMustLieStrictlyBetweenZeroAndFifty) {
  EXPECT_TRUE(IsValidTweak(0.1));
  EXPECT_TRUE(IsValidTweak(49.9));
  EXPECT_FALSE(IsValidTweak(0.0));
  EXPECT_FALSE(IsValidTweak(50.0));
  EXPECT_FALSE(IsValidTweak(-1.0));
}

TEST(OpticalBlockTweak, PlusOnTwoInAKindOneDialog) {
  EXPECT_EQ(FormatText(TweakRowFormat(1, 0), TweakedValue(2.0, 0.1, +1)), "2.00200");
  EXPECT_EQ(FormatText(TweakRowFormat(1, 0), TweakedValue(2.0, 0.1, -1)), "1.99800");
}

TEST(OpticalBlockTweak, RowFormats) {
  struct Case {
    int kind, row;
    const char* format;
  };
  const Case cases[] = {{1, 0, "%.5f"}, {1, 3, "%.3f"}, {2, 0, "%.2f"}, {2, 1, "%.3f"},
                        {5, 2, "%.2f"}, {6, 0, "%.2f"}, {3, 1, "%.4f"}, {7, 0, "%.4f"}};
  for (const Case& c : cases) EXPECT_STREQ(TweakRowFormat(c.kind, c.row), c.format) << c.kind << " " << c.row;
}

TEST(OpticalBlockTweak, ChargeStateStaysBetweenZeroAndZMinusOne) {
  const int z = 50;
  EXPECT_EQ(LimitedZmQ(49, z), 49);
  EXPECT_EQ(LimitedZmQ(60, z), 49);
  EXPECT_EQ(LimitedZmQ(3, z), 3);
  EXPECT_EQ(LimitedZmQ(0, z), 0);
  EXPECT_EQ(LimitedZmQ(-2, z), 0);
}

}  // namespace
