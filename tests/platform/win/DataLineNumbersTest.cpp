// The rule of the data-file readers for a line of numbers: each field whole, no more numbers than
// the format takes, a decimal comma told as such, and text after the numbers a comment.

#include "platform/win/DataLineNumbers.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/ParamCases.h"

namespace {

using win::NumberFault;

struct DataLineRowCase {
  const char* name;
  const char* line;
  const char* kinds;
  std::size_t required;
  NumberFault fault;
  std::size_t faultField;
  std::vector<double> values;  // when there is no fault
};
PRINT_CASE_AS_NAME(DataLineRowCase)

const DataLineRowCase kRowCases[] = {
    {"AllFields", "26 30 1.5e-3 2e-4", "iirr", 3, NumberFault::kNone, 0, {26, 30, 1.5e-3, 2e-4}},
    {"OptionalFieldMissing", "26\t30  1.5", "iirr", 3, NumberFault::kNone, 0, {26, 30, 1.5}},
    {"OtherSeparators", "(26),[30]|{1.5}", "iirr", 3, NumberFault::kNone, 0, {26, 30, 1.5}},
    {"CommaSeparated", "26,30,1.5,0.2", "iirr", 3, NumberFault::kNone, 0, {26, 30, 1.5, 0.2}},
    {"CommaAndBlankSeparated", "26, 30, 1.5", "iirr", 3, NumberFault::kNone, 0, {26, 30, 1.5}},
    {"CommentAfterTheNumbers", "26 30 1.5 measured 2019", "iirr", 3, NumberFault::kNone, 0, {26, 30, 1.5}},
    {"CommentOfCommasAfterCommaSeparated", "20,200  comment 1,5", "rr", 2, NumberFault::kNone, 0, {20, 200}},
    {"DecimalComma", "26 30 1,5e-3 2e-4", "iirr", 3, NumberFault::kDecimalComma, 3, {}},
    {"DecimalCommaInAnOptionalColumn", "26 30 1,5", "iirr", 3, NumberFault::kDecimalComma, 3, {}},
    {"DecimalCommaOfATabbedLine", "10\t1,5", "rrr", 2, NumberFault::kDecimalComma, 2, {}},
    {"DecimalCommaOfACommaAndBlankLine", "26, 30, 1,5", "iirr", 3, NumberFault::kDecimalComma, 3, {}},
    {"LoneCommaAfterAWholeNumber", "26,30 1.5", "iirr", 3, NumberFault::kNone, 0, {26, 30, 1.5}},
    {"LoneCommasBesideBrackets", "16,16,(1),[0],2|0 3", "iirrrrr", 7, NumberFault::kNone, 0, {16, 16, 1, 0, 2, 0, 3}},
    {"MoreNumbersThanTheFormat", "26,30,1,5,0.2", "iirr", 3, NumberFault::kExtraFields, 5, {}},
    {"TextAfterANumber", "26 30 1.5abc", "iirr", 3, NumberFault::kTextAfter, 3, {}},
    {"Hexadecimal", "0x37 30 1.5", "iirr", 3, NumberFault::kTextAfter, 1, {}},
    {"BeyondTheDoubles", "26 30 1e400", "iirr", 3, NumberFault::kOutOfRange, 3, {}},
    {"NotANumber", "26 30 nan", "iirr", 3, NumberFault::kNoNumber, 3, {}},
    {"InfinityInAnOptionalColumn", "26 30 1.5 +inf", "iirr", 3, NumberFault::kNoNumber, 4, {}},
    {"NegativeInfinity", "-inf 30 1.5", "rirr", 3, NumberFault::kNoNumber, 1, {}},
    {"WordWhereANumberIsWanted", "Fe 30 1.5", "iirr", 3, NumberFault::kNoNumber, 1, {}},
    {"FractionForAWholeNumber", "26.5 30 1.5", "iirr", 3, NumberFault::kNotWhole, 1, {}},
    {"TooFewFields", "26 30", "iirr", 3, NumberFault::kEmpty, 3, {}},
};

class DataLineCase : public testing::TestWithParam<DataLineRowCase> {};

TEST_P(DataLineCase, ReadsEveryFieldWholeOrNamesTheFault) {
  const DataLineRowCase& c = GetParam();
  const win::NumberList row = win::ReadNumberRow(c.line, c.kinds, c.required);
  EXPECT_EQ(row.fault, c.fault);
  EXPECT_EQ(row.faultField, c.faultField);
  if (c.fault == NumberFault::kNone) EXPECT_EQ(row.values, c.values);
  else EXPECT_TRUE(row.values.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DataLineCase, testing::ValuesIn(kRowCases), CaseName());

TEST(DataLineNumbers, TheFaultNamesItsFieldAndADecimalComma) {
  const std::string text = win::NumberListFaultText(win::ReadNumberRow("1 0 1,5 0", "irrr", 4));
  EXPECT_NE(text.find("field 3"), std::string::npos) << text;
  EXPECT_NE(text.find("decimal comma"), std::string::npos) << text;
}

TEST(DataLineNumbers, ALineOfSeparatorsIsEmpty) {
  EXPECT_TRUE(win::IsEmptyRow(" \t,,()\r"));
  EXPECT_TRUE(win::IsEmptyRow(""));
  EXPECT_FALSE(win::IsEmptyRow(" , 0"));
}

}  // namespace
