// A line of numbers read by the one rule of the file readers: each field whole, no more and no
// fewer fields than the format takes, a decimal comma told as such wherever it can be told, and
// text after the numbers a comment only where the format allows one; "nan" and "inf" never
// numbers. The comma lists of set-up documents share the field rule and the fault texts.

#include "platform/win/NumberRow.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "tests/support/ParamCases.h"

namespace {

using win::NumberFault;

// Data lines of calibrations, efficiency curves and spectra: every field a real or every one
// whole, separated as the format says.
constexpr win::RowFormat kBlankPair{.fewest = 2, .most = 2, .separators = " \t"};
constexpr win::RowFormat kWholePair{.kinds = "i", .fewest = 2, .most = 2, .separators = " \t"};
constexpr win::RowFormat kCommaPairWithComment{.fewest = 2, .most = 2, .separators = " \t,()", .comment = true};
constexpr win::RowFormat kTwoOrThree{.fewest = 2, .most = 3, .separators = " \t,", .comment = true};
constexpr win::RowFormat kPair{.fewest = 2, .most = 2};
// Data lines of cross-section lists, rays, mass tables: a kind per field, the last optional.
constexpr win::RowFormat kCrossSectionRow{.kinds = "iirr", .fewest = 3, .most = 4, .comment = true};
constexpr win::RowFormat kPointRow{.kinds = "rr", .fewest = 2, .most = 2, .comment = true};
constexpr win::RowFormat kOptionalPoints{.kinds = "rrr", .fewest = 2, .most = 3, .comment = true};
constexpr win::RowFormat kSevenColumns{.kinds = "iirrrrr", .fewest = 7, .most = 7, .comment = true};
constexpr win::RowFormat kRealFirst{.kinds = "rirr", .fewest = 3, .most = 4, .comment = true};
constexpr win::RowFormat kFourNumbers{.kinds = "rrrr", .fewest = 4, .most = 4};
constexpr win::RowFormat kMassRow{.kinds = "iirrr", .fewest = 5, .most = 5, .comment = true};
// A differential cross section's points, of which a third column (an error) is not read.
constexpr win::RowFormat kLeadingPoint{.kinds = "rr", .fewest = 1, .most = 2, .comment = true, .laterFieldsIgnored = true};
// The blank-separated lists of documents ("%d %d %.3f %.3f").
constexpr win::RowFormat kItems{.kinds = "iirr", .fewest = 4, .most = 4, .blankSeparated = true};

struct RowCase {
  const char* name;
  const char* line;
  win::RowFormat format;
  NumberFault fault;
  std::size_t faultField;
  std::vector<double> values;  // all of them without a fault, those before it with one
};
PRINT_CASE_AS_NAME(RowCase)

const RowCase kRowCases[] = {
    // Sound lines.
    {"Pair", " 100\t0.95\r", kBlankPair, NumberFault::kNone, 0, {100, 0.95}},
    {"Whole", "3 12", kWholePair, NumberFault::kNone, 0, {3, 12}},
    {"FewerThanMostFields", "1, 2", kTwoOrThree, NumberFault::kNone, 0, {1, 2}},
    {"MostFields", "1 2 -3e2 set", kTwoOrThree, NumberFault::kNone, 0, {1, 2, -300}},
    {"AllFields", "26 30 1.5e-3 2e-4", kCrossSectionRow, NumberFault::kNone, 0, {26, 30, 1.5e-3, 2e-4}},
    {"OptionalFieldMissing", "26\t30  1.5", kCrossSectionRow, NumberFault::kNone, 0, {26, 30, 1.5}},
    {"OtherSeparators", "(26),[30]|{1.5}", kCrossSectionRow, NumberFault::kNone, 0, {26, 30, 1.5}},
    {"CommaSeparated", "26,30,1.5,0.2", kCrossSectionRow, NumberFault::kNone, 0, {26, 30, 1.5, 0.2}},
    {"CommaAndBlankSeparated", "26, 30, 1.5", kCrossSectionRow, NumberFault::kNone, 0, {26, 30, 1.5}},
    {"LoneCommaAfterAWholeNumber", "26,30 1.5", kCrossSectionRow, NumberFault::kNone, 0, {26, 30, 1.5}},
    {"LoneCommasBesideBrackets", "16,16,(1),[0],2|0 3", kSevenColumns, NumberFault::kNone, 0, {16, 16, 1, 0, 2, 0, 3}},
    {"ListWritten", "1 1 -10.000 10.000", kItems, NumberFault::kNone, 0, {1, 1, -10, 10}},
    {"ListOfBracketsAndCommasBesideBlanks", "(1, 1) [-10 | 10]", kItems, NumberFault::kNone, 0, {1, 1, -10, 10}},
    {"ListOfACommaBeforeASign", "1, 1,-10 10", kItems, NumberFault::kNone, 0, {1, 1, -10, 10}},
    // What an editor or a colleague's program writes for a number.
    {"SignsPointsAndExponents", "+5 .5 5. 1.5E+02", kFourNumbers, NumberFault::kNone, 0, {5, 0.5, 5, 150}},
    // A comma right after a number with a point or an exponent separates: it is no decimal comma.
    {"CommaAfterANumberWithAPoint", "20 28 12.5,0.5 R0", kCrossSectionRow, NumberFault::kNone, 0, {20, 28, 12.5, 0.5}},
    {"CommasAfterNumbersWithPoints", "22 22 -375.5,1.3,1.1", kMassRow, NumberFault::kNone, 0, {22, 22, -375.5, 1.3, 1.1}},
    {"CommaAfterAnExponent", "26 30 1e-3,2e-4", kCrossSectionRow, NumberFault::kNone, 0, {26, 30, 1e-3, 2e-4}},
    {"MatrixRowOfCommas", "0.01,0.02", kPair, NumberFault::kNone, 0, {0.01, 0.02}},
    {"ListOfACommaAfterAPoint", "1 1 -10.5,10.5", kItems, NumberFault::kNone, 0, {1, 1, -10.5, 10.5}},
    // Columns beyond those a reader takes, where it passes them over: a decimal comma among them
    // still refuses the line.
    {"ColumnsNotRead", "90 1.5 0.05 0.5x", kLeadingPoint, NumberFault::kNone, 0, {90, 1.5}},
    {"ColumnNotReadAfterAComma", "90 1.5,0.05", kLeadingPoint, NumberFault::kNone, 0, {90, 1.5}},
    {"DecimalCommaOfAColumnNotRead", "90 1.5 0,05", kLeadingPoint, NumberFault::kDecimalComma, 3, {90, 1.5}},
    {"DecimalCommaBeforeAColumnNotRead", "90 1,5 0.05", kLeadingPoint, NumberFault::kDecimalComma, 2, {90}},
    // Comments.
    {"CommentAfterTheNumbers", "26 30 1.5 measured 2019", kCrossSectionRow, NumberFault::kNone, 0, {26, 30, 1.5}},
    {"CommentInBrackets", "(100, 0.95) ! fitted 2019", kCommaPairWithComment, NumberFault::kNone, 0, {100, 0.95}},
    {"CommentOfCommasAfterCommaSeparated", "20,200  comment 1,5", kPointRow, NumberFault::kNone, 0, {20, 200}},
    {"CommentWhereNoneIsAllowed", "100 0.95 fitted", kBlankPair, NumberFault::kExtraFields, 3, {100, 0.95}},
    {"CommentWhereANumberIsWanted", "! no data", kCommaPairWithComment, NumberFault::kNoNumber, 1, {}},
    {"WordWhereANumberIsWanted", "Fe 30 1.5", kCrossSectionRow, NumberFault::kNoNumber, 1, {}},
    {"PointBeginsANumber", "26 30 1.5 .x", kCrossSectionRow, NumberFault::kNoNumber, 4, {26, 30, 1.5}},
    {"TextAfterANumberBeforeAComment", "100 0.95x fitted", kCommaPairWithComment, NumberFault::kTextAfter, 2, {100}},
    {"CommentRightAfterTheNumbers", "10 0.5!fitted", kPointRow, NumberFault::kNone, 0, {10, 0.5}},
    {"CommentRightAfterAnOptionalNumber", "26 30 1.5;measured", kCrossSectionRow, NumberFault::kNone, 0, {26, 30, 1.5}},
    {"CommentBeforeTheFewestNumbers", "10!fitted 0.5", kPointRow, NumberFault::kEmpty, 2, {10}},
    // A character beyond ASCII where a comment could begin is refused, never a comment.
    {"TypographicMinusWhereACommentMayBegin", "26 30 1.5 \xE2\x88\x92" "0.5", kCrossSectionRow, NumberFault::kNotAscii,
     4, {26, 30, 1.5}},
    {"TypographicMinusOfAField", "\xE2\x88\x92" "5 0.5", kPointRow, NumberFault::kNotAscii, 1, {}},
    {"PlusMinusAfterTheNumbers", "100 0.95 \xC2\xB1" "0.01", kCommaPairWithComment, NumberFault::kNotAscii, 3,
     {100, 0.95}},
    // Decimal commas.
    {"DecimalCommaOfBlankFields", "100 0,95", kBlankPair, NumberFault::kDecimalComma, 2, {100}},
    {"DecimalCommaOfWholeFields", "3 1,5", kWholePair, NumberFault::kDecimalComma, 2, {3}},
    {"DecimalCommaWhereCommasSeparate", "1,5 0,3", kCommaPairWithComment, NumberFault::kDecimalComma, 1, {}},
    {"DecimalComma", "26 30 1,5e-3 2e-4", kCrossSectionRow, NumberFault::kDecimalComma, 3, {26, 30}},
    {"DecimalCommaInAnOptionalColumn", "26 30 1,5", kCrossSectionRow, NumberFault::kDecimalComma, 3, {26, 30}},
    {"DecimalCommaOfATabbedLine", "10\t1,5", kOptionalPoints, NumberFault::kDecimalComma, 2, {10}},
    {"DecimalCommaOfACommaAndBlankLine", "26, 30, 1,5", kCrossSectionRow, NumberFault::kDecimalComma, 3, {26, 30}},
    {"DecimalCommaBeyondTheLine", "1 2 3,5", kPair, NumberFault::kDecimalComma, 3, {1, 2}},
    {"DecimalCommasOfAList", "1 1 -10,5 10,5", kItems, NumberFault::kDecimalComma, 3, {1, 1}},
    {"CommaListOfAList", "1,1,-10,10", kItems, NumberFault::kDecimalComma, 1, {}},
    {"MoreNumbersThanTheFormat", "26,30,1,5,0.2", kCrossSectionRow, NumberFault::kExtraFields, 5, {26, 30, 1, 5}},
    {"OneItemTooMany", "1 1 -10 10 5", kItems, NumberFault::kExtraFields, 5, {1, 1, -10, 10}},
    // Fields that are no number of their kind.
    {"TextAfterANumber", "26 30 1.5abc", kCrossSectionRow, NumberFault::kTextAfter, 3, {26, 30}},
    {"TextAfterTheLastNumber", "100 0.95x", kBlankPair, NumberFault::kTextAfter, 2, {100}},
    {"LettersAfterAnExponent", "3.000e+02abc 25.00 5.00", kItems, NumberFault::kTextAfter, 1, {}},
    {"Hexadecimal", "0x37 30 1.5", kCrossSectionRow, NumberFault::kTextAfter, 1, {}},
    {"BeyondTheDoubles", "26 30 1e400", kCrossSectionRow, NumberFault::kOutOfRange, 3, {26, 30}},
    {"FirstBeyondTheDoubles", "1e999 1", kBlankPair, NumberFault::kOutOfRange, 1, {}},
    {"FractionForAWholeNumber", "26.5 30 1.5", kCrossSectionRow, NumberFault::kNotWhole, 1, {}},
    {"NotWhole", "3 12.5", kWholePair, NumberFault::kNotWhole, 2, {3}},
    {"FractionForAWholeNumberOfAList", "1.5 1 -10 10", kItems, NumberFault::kNotWhole, 1, {}},
    {"NotANumber", "26 30 nan", kCrossSectionRow, NumberFault::kNoNumber, 3, {26, 30}},
    {"NotANumberOfBlankFields", "1 nan", kBlankPair, NumberFault::kNoNumber, 2, {1}},
    {"NotANumberOfAList", "nan 25 5", kItems, NumberFault::kNoNumber, 1, {}},
    {"NotANumberWhereACommentMayBegin", "1 2 nan", kTwoOrThree, NumberFault::kNoNumber, 3, {1, 2}},
    {"NotANumberAfterTheColumns", "26 30 1.5 0.1 nan", kCrossSectionRow, NumberFault::kNoNumber, 5, {26, 30, 1.5, 0.1}},
    {"InfinityInAnOptionalColumn", "26 30 1.5 +inf", kCrossSectionRow, NumberFault::kNoNumber, 4, {26, 30, 1.5}},
    {"NegativeInfinity", "-inf 30 1.5", kRealFirst, NumberFault::kNoNumber, 1, {}},
    // Fields missing.
    {"FieldMissing", "100", kBlankPair, NumberFault::kEmpty, 2, {100}},
    {"TooFewFields", "26 30", kCrossSectionRow, NumberFault::kEmpty, 3, {26, 30}},
    {"OneItemTooFew", "1 1 -10", kItems, NumberFault::kEmpty, 4, {1, 1, -10}},
    {"EmptyList", "  ", kItems, NumberFault::kEmpty, 1, {}},
};

class NumberRowCase : public testing::TestWithParam<RowCase> {};

TEST_P(NumberRowCase, ReadsEveryFieldWholeOrNamesTheFault) {
  const RowCase& c = GetParam();
  const win::NumberRow row = win::ReadNumberRow(c.line, c.format);
  EXPECT_EQ(row.fault, c.fault);
  EXPECT_EQ(row.faultField, c.faultField);
  EXPECT_EQ(row.values, c.values);
}

INSTANTIATE_TEST_SUITE_P(Lines, NumberRowCase, testing::ValuesIn(kRowCases), CaseName());

TEST(NumberRow, TheEndOfTheNumbersIsWhereTheCommentBegins) {
  const std::string_view line = "26 30 1.5 measured";
  const win::NumberRow row = win::ReadNumberRow(line, kCrossSectionRow);
  ASSERT_TRUE(row.Ok());
  EXPECT_EQ(line.substr(row.end), " measured");
  EXPECT_EQ(win::ReadNumberRow("26 30 1.5", kCrossSectionRow).end, 9u);
  EXPECT_EQ(win::ReadNumberRow("90 1.5 0.05", kLeadingPoint).end, 6u) << "after the last number read";
}

// The comma list of a set-up line: each comma ends a field, the list may end early, and what
// follows it after a blank is the unit column.
struct ListCase {
  const char* name;
  const char* value;
  const char* kinds;
  const char* unit;
  NumberFault fault;
  std::size_t faultField;
  std::vector<double> values;  // when there is no fault
};
PRINT_CASE_AS_NAME(ListCase)

const ListCase kListCases[] = {
    {"EndsEarlyBeforeItsUnit", "0, 1800 ,1.848   mg/cm2", "irrri", "", NumberFault::kNone, 0, {0, 1800, 1.848}},
    {"UnitOfTheEntry", "2,1                    1/0", "ii", "1/0", NumberFault::kNone, 0, {2, 1}},
    // A decimal comma shifts every later field: the density 1,848 would become 1 and the angle 848.
    {"DecimalCommaShifts", "0,1800,1,848,0,0", "irrri", "", NumberFault::kExtraFields, 6, {}},
    {"LettersAfterANumber", "0,1800x,1.85", "irrri", "", NumberFault::kTextAfter, 2, {}},
    {"FractionForAWholeNumber", "1.5,2", "ir", "", NumberFault::kNotWhole, 1, {}},
    {"NumberAfterTheList", "0,1800 5", "irr", "", NumberFault::kTextAfter, 2, {}},
    {"EmptyField", "1,,2", "rrr", "", NumberFault::kEmpty, 2, {}},
};

class NumberListCase : public testing::TestWithParam<ListCase> {};

TEST_P(NumberListCase, ReadsEveryFieldWholeOrNamesTheFault) {
  const ListCase& c = GetParam();
  const win::NumberRow list = win::ReadNumberList(c.value, c.kinds, c.unit);
  EXPECT_EQ(list.fault, c.fault);
  EXPECT_EQ(list.faultField, c.faultField);
  if (c.fault == NumberFault::kNone) {
    EXPECT_EQ(list.values, c.values);
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, NumberListCase, testing::ValuesIn(kListCases), CaseName());

TEST(NumberRow, TheFaultTextNamesTheFieldAndADecimalComma) {
  const std::string text = win::NumberRowFaultText(win::ReadNumberRow("1 0 1,5 0", kCrossSectionRow));
  EXPECT_EQ(text, "field 3: " + win::NumberFaultText(NumberFault::kDecimalComma));
  EXPECT_NE(text.find("decimal comma"), std::string::npos) << text;
  EXPECT_EQ(win::NumberRowFaultText(win::ReadNumberRow("100", kBlankPair)), "field 2: no value");
  EXPECT_EQ(win::NumberRowFaultText(win::ReadNumberList("0,1800x", "ir")), "field 2: text after the number");
  // More fields than the line takes name no field: the comma that made them may be anywhere.
  EXPECT_EQ(win::NumberRowFaultText(win::ReadNumberRow("26,30,1,5,0.2", kCrossSectionRow)),
            win::NumberFaultText(NumberFault::kExtraFields));
  EXPECT_EQ(win::NumberRowFaultText(win::ReadNumberRow("1 2", kBlankPair)), "");
}

TEST(NumberRow, ALineOfSeparatorsIsEmpty) {
  EXPECT_TRUE(win::IsEmptyRow(" \t,,()\r"));
  EXPECT_TRUE(win::IsEmptyRow(""));
  EXPECT_FALSE(win::IsEmptyRow(" , 0"));
  EXPECT_EQ(win::RowFields("(26, 30)|1.5 x"), (std::vector<std::string_view>{"26", "30", "1.5", "x"}));
}

}  // namespace
