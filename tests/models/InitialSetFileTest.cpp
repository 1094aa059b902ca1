// The initial-set file of the evaporation calculator: every number whole, every row within the
// ranges of its columns; a line that is no row is handed back with its line for the caller to
// tell.

#include "models/InitialSetFile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ParamCases.h"
#include "tests/support/RefusedLines.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class RefusedInitialSetRows : public testing::TestWithParam<RefusedLineCase> {
 protected:
  TemporaryFolder folder_;
};

TEST_P(RefusedInitialSetRows, AreNoRowAndAreNamed) {
  const auto path = folder_.WriteFile("set.csev", std::string("! Z N CS err shape lower upper\n20 28 10 0 0 5 15\n") +
                                                      GetParam().line + "\n");
  win::RefusedValues refused;
  const std::vector<InitialSetRow> rows = ReadInitialSetFile(path.string(), nullptr, &refused);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].crossSection, 10.0);
  EXPECT_EQ(refused.Count(), 1u);
  ExpectNamesLine(RefusedTexts(refused), 3, "row", GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedInitialSetRows,
    testing::Values(RefusedLineCase{"DecimalComma", "20 30 1,5 0 0 5 15", "decimal comma"},
                    RefusedLineCase{"DecimalCommaOfTheUpperBound", "20 30 1.5 0 0 5 15,5", "decimal comma"},
                    RefusedLineCase{"TextAfterANumber", "20 30 1.5mb 0 0 5 15", "text after the number"},
                    RefusedLineCase{"InfiniteCrossSection", "20 30 +inf 0 0 5 15", "no number"},
                    RefusedLineCase{"CrossSectionBeyondTheDoubles", "20 30 1e400 0 0 5 15", "beyond the range"},
                    RefusedLineCase{"InfiniteLowerBound", "20 30 1.5 0 0 -inf 15", "no number"},
                    RefusedLineCase{"NegativeCrossSection", "20 30 -1.5 0 0 5 15", "not below 0"},
                    RefusedLineCase{"ShapeBeyondTheFour", "20 30 1.5 0 9 5 15", "up-right triangle"},
                    RefusedLineCase{"MarkedShapeBeyondTheFour", "20 30 1.5 0 R9 5 15", "up-right triangle"},
                    RefusedLineCase{"LowerAboveUpper", "20 30 1.5 0 0 15 5", "lower at most the upper"},
                    RefusedLineCase{"NegativeLowerBound", "20 30 1.5 0 0 -5 15", "not below 0"},
                    RefusedLineCase{"ShapeBeyondTheWholeNumbers", "20 30 1.5 0 99999999999 5 15", "up-right triangle"},
                    RefusedLineCase{"NucleusOfZ0", "0 30 1.5 0 0 5 15", "Z 1 to 200"},
                    RefusedLineCase{"NucleusBeyondTheWholeNumbers", "100000000000 30 1.5 0 0 5 15", "Z 1 to 200"},
                    RefusedLineCase{"FiveColumns", "20 30 1.5 0 0", "no value"}),
    CaseName());

// A file of nothing but refused lines gives no row; every line is handed back.
TEST(InitialSetFile, AFileOfRefusedLinesGivesNoRowAndNamesEveryLine) {
  TemporaryFolder folder;
  const auto path = folder.WriteFile("set.csev", "20 30 1,5 0 0 5 15\n20 30 +inf 0 0 5 15\n20 30 1.5 0 9 5 15\n");
  win::RefusedValues refused;
  bool opened = false;
  EXPECT_TRUE(ReadInitialSetFile(path.string(), &opened, &refused).empty());
  EXPECT_TRUE(opened);
  ASSERT_EQ(refused.Count(), 3u);
  const std::string text = RefusedTexts(refused);
  ExpectTextHolds(text, {"line 1: row = ", "line 2: row = ", "line 3: row = "});
}

// The marker before the shape and the separators of the format are no fault.
TEST(InitialSetFile, MarkedShapesAndCommasAreRows) {
  TemporaryFolder folder;
  const auto path =
      folder.WriteFile("set.csev", "19,21,1.5,0.1,R1,10,12\n20\t22\t0.5\t0\tr3\t8\n(20 20 2.0 0.1 2 20 30)\n");
  win::RefusedValues refused;
  const std::vector<InitialSetRow> rows = ReadInitialSetFile(path.string(), nullptr, &refused);
  EXPECT_TRUE(refused.Empty()) << RefusedTexts(refused);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].shapeCode, 1);
  EXPECT_EQ(rows[0].upper, 12.0);
  EXPECT_EQ(rows[1].shapeCode, 3);
  EXPECT_EQ(rows[1].upper, 8.0);  // a missing upper bound equals the lower one
  EXPECT_FALSE(rows[1].seventhColumn);
  EXPECT_EQ(rows[2].shapeCode, 2);
  EXPECT_TRUE(rows[2].seventhColumn);
}

}  // namespace
