// The whole-field rule of the file readers: a field is its number and nothing else; anything
// more or less is a fault named in plain words. The writers' numbers read back exactly.

#include "platform/win/NumberField.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/ParamCases.h"

namespace {

using win::NumberFault;

struct FieldCase {
  const char* name;
  const char* field;
  bool whole;  // read as a whole number, else as a real
  NumberFault fault;
  double value;  // when there is no fault
};
PRINT_CASE_AS_NAME(FieldCase)

const FieldCase kFieldCases[] = {
    {"Real", " 140.5 ", false, NumberFault::kNone, 140.5},
    {"RealWithExponent", "1.0e-30", false, NumberFault::kNone, 1e-30},
    {"RealWithSignAndPointOnly", "+.5", false, NumberFault::kNone, 0.5},
    {"RealBeyondTheDoubles", "-1e999", false, NumberFault::kOutOfRange, 0},
    {"RealBelowTheDoubles", "1e-999", false, NumberFault::kNone, 0.0},
    // An exponent of 20 digits once overflowed the sum that tells the two ends apart.
    {"ExponentOfTwentyDigits", "1e99999999999999999999", false, NumberFault::kOutOfRange, 0},
    {"NegativeExponentOfTwentyDigits", "0.0001e-99999999999999999999", false, NumberFault::kNone, 0.0},
    {"ZeroWithAHugeExponent", "0.0e99999999999999999999", false, NumberFault::kNone, 0.0},
    {"ManyDigitsOfAnOrdinaryNumber", "1.0000000000000000000000000000000000000000e-30", false,
     NumberFault::kNone, 1e-30},
    {"RealOfDecimalComma", "140,5", false, NumberFault::kDecimalComma, 0},
    {"ExponentOfDecimalComma", "1,0e-30", false, NumberFault::kDecimalComma, 0},
    {"RealWithLetters", "140abc", false, NumberFault::kTextAfter, 0},
    {"RealWithASecondNumber", "140 5", false, NumberFault::kTextAfter, 0},
    {"RealWithATrailingComma", "140,", false, NumberFault::kTextAfter, 0},
    {"NotANumber", "nan", false, NumberFault::kNoNumber, 0},
    {"Infinity", "inf", false, NumberFault::kNoNumber, 0},
    {"Hexadecimal", "0x10", false, NumberFault::kTextAfter, 0},
    {"EmptyReal", "  ", false, NumberFault::kEmpty, 0},
    {"Whole", "-42", true, NumberFault::kNone, -42},
    {"WholeOfManyDigits", "4294967344", true, NumberFault::kNone, 4294967344.0},
    {"WholeBeyond64Bits", "99999999999999999999", true, NumberFault::kNone, 1e19},
    {"Fraction", "1.9", true, NumberFault::kNotWhole, 0},
    // A whole number written as a person may type it: "1e3" is 1000.
    {"WholeWithExponent", "1e3", true, NumberFault::kNone, 1000},
    {"WholeWithExponentAndFraction", "-1.5E+3", true, NumberFault::kNone, -1500},
    {"WholeWithAPointAndZeros", "2.000", true, NumberFault::kNone, 2},
    {"ZeroWithAHugeExponentForAWholeNumber", "0.0e99999999999999999999", true, NumberFault::kNone, 0},
    {"FractionWithExponent", "1.25e1", true, NumberFault::kNotWhole, 0},
    {"FractionInADigitTheDoubleLoses", "1.0000000000000001", true, NumberFault::kNotWhole, 0},
    // Beyond the 18 digits of a whole number written out, as "1e19" would be; not beyond the
    // doubles (told with the bounds of the setting).
    {"WholeBeyond18DigitsWithExponent", "1e300", true, NumberFault::kNone, 1e19},
    {"NegativeWholeBeyond18DigitsWithExponent", "-2.5e18", true, NumberFault::kNone, -1e19},
    {"WholeOf18DigitsWithExponent", "9.99e17", true, NumberFault::kNone, 9.99e17},
    // A number, but one beyond the doubles: told as such where a whole number belongs too.
    {"WholeBeyondTheDoubles", "1e400", true, NumberFault::kOutOfRange, 0},
    {"NegativeWholeBeyondTheDoubles", "-1.5e400", true, NumberFault::kOutOfRange, 0},
    // Infinity lies there too, and is told in the same words as 1e400.
    {"WholeInfinity", "inf", true, NumberFault::kOutOfRange, 0},
    {"NegativeWholeInfinityInCapitals", "-Infinity", true, NumberFault::kOutOfRange, 0},
    {"WholeInfinityWithText", "infinite", true, NumberFault::kNoNumber, 0},
    {"WholeBelowTheDoublesSmallest", "1e-400", true, NumberFault::kNotWhole, 0},
    {"WholeOfDecimalComma", "1,5", true, NumberFault::kDecimalComma, 0},
    {"WholeWithLetters", "1abc", true, NumberFault::kTextAfter, 0},
    {"WholeNotANumber", "nan", true, NumberFault::kNoNumber, 0},
    {"EmptyWhole", "", true, NumberFault::kEmpty, 0},
};

class NumberFieldCase : public testing::TestWithParam<FieldCase> {};

TEST_P(NumberFieldCase, ReadsTheWholeFieldOrNamesItsFault) {
  const FieldCase& c = GetParam();
  const win::FieldNumber number = c.whole ? win::ReadIntegerField(c.field) : win::ReadRealField(c.field);
  EXPECT_EQ(number.fault, c.fault);
  if (c.fault == NumberFault::kNone) EXPECT_EQ(number.value, c.value);
  else EXPECT_FALSE(win::NumberFaultText(c.fault).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberFieldCase, testing::ValuesIn(kFieldCases), CaseName());

TEST(NumberField, ADecimalCommaIsNamedSo) {
  EXPECT_NE(win::NumberFaultText(NumberFault::kDecimalComma).find("decimal comma"), std::string::npos);
  EXPECT_NE(win::NumberFaultText(NumberFault::kExtraFields).find("decimal comma"), std::string::npos);
}

TEST(NumberField, TheFieldOfASetupValueIsItsFirstWordUnlessANumberFollows) {
  EXPECT_EQ(win::NumberWordOf("100                  pnA"), "100");
  EXPECT_EQ(win::NumberWordOf("140.000000000"), "140.000000000");
  EXPECT_EQ(win::NumberWordOf("140 5"), "140 5");
  EXPECT_EQ(win::NumberWordOf("140 -5"), "140 -5") << "a sign begins a number too";
  EXPECT_EQ(win::NumberWordOf("140 +.5"), "140 +.5");
  EXPECT_EQ(win::NumberWordOf("140 -"), "140");
  EXPECT_EQ(win::NumberWordOf("1                    1/0", "1/0"), "1") << "a unit of the entry's own";
  EXPECT_EQ(win::NumberWordOf("0, 1800 ,1.848   mg/cm2"), "0, 1800 ,1.848") << "a comma list";
  EXPECT_EQ(win::NumberWordOf("140 ,5"), "140 ,5");
}

TEST(NumberField, WrittenNumbersReadBackExactly) {
  EXPECT_EQ(win::ExactNumberText("90", 89.9999), "89.9999");
  EXPECT_EQ(win::ExactNumberText("1.85", 1.85), "1.85");
  EXPECT_EQ(win::ExactNumberText("  12.5   ", 12.5), "  12.5   ");
  const std::string third = win::ExactNumberText("0.333", 1.0 / 3.0);
  EXPECT_EQ(win::ReadRealField(third).value, 1.0 / 3.0) << third;
}

}  // namespace
