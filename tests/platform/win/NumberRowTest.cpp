// A data line read as a row of whole fields: a decimal comma that would shift the columns, text
// after a number and a missing field are refused; a comment after the numbers is not.

#include "platform/win/NumberRow.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/ParamCases.h"

namespace {

using win::NumberFault;

constexpr win::RowFormat kBlankPair{2, 2, " \t", false, false};
constexpr win::RowFormat kCommaPairWithComment{2, 2, " \t,()", true, false};
constexpr win::RowFormat kTwoOrThree{2, 3, " \t,", true, false};
constexpr win::RowFormat kWholePair{2, 2, " \t", false, true};

struct RowCase {
  const char* name;
  const char* line;
  win::RowFormat format;
  NumberFault fault;
  std::size_t faultField;
  std::vector<double> values;  // when there is no fault
};
PRINT_CASE_AS_NAME(RowCase)

const RowCase kRowCases[] = {
    {"Pair", " 100\t0.95\r", kBlankPair, NumberFault::kNone, 0, {100, 0.95}},
    {"DecimalCommaOfBlankFields", "100 0,95", kBlankPair, NumberFault::kDecimalComma, 2, {}},
    {"DecimalCommaWhereCommasSeparate", "1,5 0,3", kCommaPairWithComment, NumberFault::kExtraFields, 3, {}},
    {"TextAfterANumber", "100 0.95x", kBlankPair, NumberFault::kTextAfter, 2, {}},
    {"TextAfterANumberBeforeAComment", "100 0.95x fitted", kCommaPairWithComment, NumberFault::kTextAfter, 2, {}},
    {"CommentAfterTheNumbers", "(100, 0.95) ! fitted 2019", kCommaPairWithComment, NumberFault::kNone, 0, {100, 0.95}},
    {"CommentWhereNoneIsAllowed", "100 0.95 fitted", kBlankPair, NumberFault::kExtraFields, 3, {}},
    {"FieldMissing", "100", kBlankPair, NumberFault::kEmpty, 2, {}},
    {"OnlyAComment", "! no data", kCommaPairWithComment, NumberFault::kEmpty, 1, {}},
    {"FewerThanMostFields", "1, 2", kTwoOrThree, NumberFault::kNone, 0, {1, 2}},
    {"MostFields", "1 2 -3e2 set", kTwoOrThree, NumberFault::kNone, 0, {1, 2, -300}},
    {"NoNumber", "1 nan", kBlankPair, NumberFault::kNoNumber, 2, {}},
    {"BeyondTheDoubles", "1e999 1", kBlankPair, NumberFault::kOutOfRange, 1, {}},
    {"Whole", "3 12", kWholePair, NumberFault::kNone, 0, {3, 12}},
    {"NotWhole", "3 12.5", kWholePair, NumberFault::kNotWhole, 2, {}},
};

class NumberRowCase : public testing::TestWithParam<RowCase> {};

TEST_P(NumberRowCase, ReadsEveryFieldWholeOrNamesTheFault) {
  const RowCase& c = GetParam();
  const win::NumberRow row = win::ReadNumberRow(c.line, c.format);
  EXPECT_EQ(row.fault, c.fault);
  EXPECT_EQ(row.faultField, c.faultField);
  if (c.fault == NumberFault::kNone) {
    EXPECT_EQ(row.values, c.values);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, NumberRowCase, testing::ValuesIn(kRowCases), CaseName());

TEST(NumberRowTest, TheFaultTextNamesTheField) {
  EXPECT_EQ(win::NumberRowFaultText(win::ReadNumberRow("100 0,95", kBlankPair)),
            "field 2: " + win::NumberFaultText(NumberFault::kDecimalComma));
  EXPECT_EQ(win::NumberRowFaultText(win::ReadNumberRow("1,5 0,3", kCommaPairWithComment)),
            win::NumberFaultText(NumberFault::kExtraFields));
  EXPECT_EQ(win::NumberRowFaultText(win::ReadNumberRow("1 2", kBlankPair)), "");
}

}  // namespace
