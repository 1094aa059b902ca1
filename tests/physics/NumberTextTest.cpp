#include "physics/NumberText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "numerics/NoValue.h"
#include "physics/LocaleFreeNumbers.h"

#include "tests/physics/FreshPhysicsState.h"

namespace {

// Reference texts from the number-tidying rules of printed values.
struct TrimCase {
  const char* name;
  const char* text;
  char fill;
  const char* expected;
};

PRINT_CASE_AS_NAME(TrimCase)

class TrimNumberTextCases : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimNumberTextCases, TidiesThePrintedNumber) {
  std::string text = GetParam().text;
  TrimNumberText(text, GetParam().fill);
  EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TrimNumberTextCases,
    testing::Values(TrimCase{"twoDigitExponentLosesZero", "1.500000e+05", '\0', "1.5e+5"},
                    TrimCase{"wholeValueLosesPoint", "2.000", '\0', "2"},
                    TrimCase{"percentKept", "12.50%", '\0', "12.5%"},
                    TrimCase{"negativeExponent", "3.0e-10", '\0', "3e-10"},
                    TrimCase{"noPointKeepsZeros", "100", '\0', "100"},
                    TrimCase{"blankFillKeepsLength", "1.250000", ' ', "1.25    "},
                    TrimCase{"blankFillWithPercent", "12.50%", ' ', "12.5% "},
                    TrimCase{"capitalExponent", "2.50E+07", '\0', "2.5E+7"},
                    TrimCase{"threeDigitExponentKept", "1.0e+100", '\0', "1e+100"},
                    TrimCase{"gFormExponent", "1e+05", '\0', "1e+5"},
                    TrimCase{"zero", "0.000000", '\0', "0"},
                    TrimCase{"zeroWithExponent", "0.000e+00", '\0', "0e+0"},
                    TrimCase{"negativeZeroWithExponent", "-0.000e+00", '\0', "-0e+0"},
                    TrimCase{"zeroWithExponentBlankFill", "  0.000e+00", ' ', "  0e+0     "},
                    TrimCase{"negativeNumber", "-0.5000", '\0', "-0.5"},
                    TrimCase{"leadingBlanksKept", "   4.20", '\0', "   4.2"},
                    TrimCase{"empty", "", '\0', ""}),
    CaseName());

TEST(RoundToDecimals, RoundsHalfUpByTruncation) {
  EXPECT_DOUBLE_EQ(RoundToDecimals(1.26, 1), 1.3);
  EXPECT_DOUBLE_EQ(RoundToDecimals(1.24, 1), 1.2);
  EXPECT_DOUBLE_EQ(RoundToDecimals(7.0, 0), 7.0);
  // Truncation towards zero: negative values round up, too.
  EXPECT_DOUBLE_EQ(RoundToDecimals(-1.26, 1), -1.2);
}

// Every cell, label and list shows a missing value as "---": the marker, undefined and infinite
// numbers; a real number next to the marker shows as itself.
struct ShownCase {
  const char* name;
  double value;
  const char* shown;
};

PRINT_CASE_AS_NAME(ShownCase)

class ShownNumberCases : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownNumberCases, ShowsTheNumberOrTheNoValueText) {
  EXPECT_EQ(ShownNumber("%.3f", GetParam().value), GetParam().shown);
  EXPECT_EQ(FormattedNumber("%.3f", GetParam().value), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShownNumberCases,
    testing::Values(ShownCase{"marker", kNoValue, "---"},
                    ShownCase{"notANumber", std::numeric_limits<double>::quiet_NaN(), "---"},
                    ShownCase{"infinite", std::numeric_limits<double>::infinity(), "---"},
                    ShownCase{"minusInfinite", -std::numeric_limits<double>::infinity(), "---"},
                    ShownCase{"nextToTheMarker", -776.0, "-776"},
                    ShownCase{"plainNumber", 33.6742, "33.674"},
                    // A thickness a hair below zero at the edge of a wedge is no "-0".
                    ShownCase{"roundsToZero", -0.0004, "0"},
                    ShownCase{"negativeZero", -0.0, "0"},
                    ShownCase{"smallestShownNegative", -0.0005, "-0.001"}),
    CaseName());

// A number that rounds to zero loses its minus sign, whatever the format; a minus that is no
// sign of a number, or of a number that is not zero, stays.
struct SignOfZeroCase {
  const char* name;
  const char* text;
  const char* expected;
};

PRINT_CASE_AS_NAME(SignOfZeroCase)

class DropSignOfZeroCases : public testing::TestWithParam<SignOfZeroCase> {};

TEST_P(DropSignOfZeroCases, OnlyAZeroLosesItsSign) {
  std::string text = GetParam().text;
  DropSignOfZero(text);
  EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DropSignOfZeroCases,
    testing::Values(SignOfZeroCase{"fixed", "-0.00", "0.00"}, SignOfZeroCase{"whole", "-0", "0"},
                    SignOfZeroCase{"exponent", "-0.000e+00", "0.000e+00"},
                    SignOfZeroCase{"paddedKeepsWidth", "  -0.00", "   0.00"},
                    SignOfZeroCase{"inAText", "x=-0.00 mm", "x=0.00 mm"},
                    SignOfZeroCase{"notZero", "-0.01", "-0.01"}, SignOfZeroCase{"decimalComma", "-0,05", "-0,05"},
                    SignOfZeroCase{"zeroWithDecimalComma", "-0,00", "0,00"},
                    SignOfZeroCase{"smallExponentNotZero", "-1.00e-05", "-1.00e-05"},
                    SignOfZeroCase{"dashBeforeAZero", "Z - 0", "Z - 0"},
                    SignOfZeroCase{"hyphenInAName", "Fusion-0", "Fusion-0"},
                    SignOfZeroCase{"positive", "+0.00", "+0.00"}, SignOfZeroCase{"empty", "", ""}),
    CaseName());

TEST(ShownNumber, AZeroOfAnyFormatHasNoMinus) {
  EXPECT_EQ(TrimmedNumber("%.2f", -0.001), "0");
  EXPECT_EQ(TrimmedNumber("%+.2f", -0.001), "0");
  EXPECT_EQ(TrimmedNumber("%.2e", -0.0), "0e+0");
  EXPECT_EQ(TrimmedNumber("%8.2f", -0.001), "    0");
  EXPECT_EQ(ShownUntrimmed("%.2f", -0.001), "0.00");
  EXPECT_EQ(FormattedNumber("%.2e", -0.0), "0e+0");
}

// A text whose format fixes its digits keeps them; a missing value is still "---".
TEST(ShownNumber, UntrimmedKeepsTheDigitsOfTheFormat) {
  EXPECT_EQ(ShownUntrimmed("%.2f", 17.0), "17.00");
  EXPECT_EQ(ShownUntrimmed("%.5g", 2.38e5), "2.38e+05");
  EXPECT_EQ(ShownUntrimmed("%.2f", kNoValue), "---");
}

TEST(ShownNumber, ACellShowingNoValueReadsBackAsTheMarker) {
  EXPECT_TRUE(ShowsNoValue("  ---  "));
  EXPECT_FALSE(ShowsNoValue("-"));
  EXPECT_FALSE(ShowsNoValue(""));
  EXPECT_EQ(ReadLeadingNumber(FormattedNumber("%.2f", kNoValue)), kNoValue);
  EXPECT_EQ(ReadLeadingInteger(" --- "), kNoValue);
  EXPECT_EQ(ReadLeadingNumber("-7.5 MeV"), -7.5);
}

}  // namespace
