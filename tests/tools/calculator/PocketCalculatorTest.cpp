/*
 * Presses keys on the pocket calculator and checks the text, pending operator or state that they
 * leave. Most cases are rows of a table run by one parameterised test, each on a new calculator,
 * so no row depends on another. The rules for showing a number are tested apart through
 * FormatCalculatorNumber, which needs no calculator. The tests at the end press keys in several
 * steps on one calculator, so there each step starts from what the step before left.
 */
#include "tools/calculator/PocketCalculator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

namespace {

// Keys as a text, one character a key; '#' stands for backspace and '\r' for Enter.
std::string Press(PocketCalculator& calculator, const std::string& keys) {
  // Characters other than '#' go through as they are, '\r' included. The result of PressKey is
  // dropped here, so a test that cares about it calls PressKey itself.
  for (char key : keys) calculator.PressKey(key == '#' ? PocketCalculator::kKeyBackspace : key);
  return calculator.DisplayText();
}

// The name becomes part of the test's name, so two rows must still differ once their spaces and
// hyphens have become underscores.
struct KeyRow {
  const char* name;
  const char* keys;
  const char* shown;
};

// Key sequences and what the display shows after them.
const KeyRow kKeyRows[] = {
    {"sum", "7+5=", "12"},
    {"two thirds rounded to 12 decimals", "2/3=", "0.666666666667"},
    {"one third keeps 13 decimals", "1/3=", "0.3333333333333"},
    {"percent added", "50+10%", "55"},
    {"percent subtracted", "50-10%", "45"},
    {"percent of a product", "50*10%", "5"},
    {"power", "2X10=", "1024"},
    {"power key in lower case", "2x10=", "1024"},
    {"no precedence", "2+3*4=", "20"},
    {"enter key works as equals", "6*7\r", "42"},
    {"square root then a digit", "4Q5", "25"},
    {"square root of a product", "8*2=Q", "4"},
    {"change of sign", "5_", "-5"},
    {"negative operand", "5_+2=", "-3"},
    {"decimal point once", "1..5", "1.5"},
    {"backspace", "123#", "12"},
    {"backspace to zero", "1#", "0"},
    {"exponent form of a large result", "100000*100000=", "1.00000000e+10"},
    {"zero reached by computing", "5-5=", "0.00000000e+00"},
    {"log10", "1000G", "3"},
    {"ln of e", "1EN", "1"},
    {"sine of 30 degrees", "30I", "0.5"},
    {"cosine of 60 degrees", "60S", "0.5"},
    {"tangent of 45 degrees", "45T", "1"},
    {"asin in degrees", "1A", "90"},
    {"acos in degrees", "0O", "90"},
    {"divide by zero", "1/0=", "Error"},
    {"error ignores digits and operators", "1/0=5+3=", "Error"},
    {"clear leaves the error", "1/0=C", "0"},
    {"clear then computing again", "1/0=C2+2=", "4"},
    {"power of a negative base", "2_X2=", "Error"},
    {"root of a negative number", "4_Q", "Error"},
    {"log of zero", "0G", "Error"},
    {"ln of a negative number", "1_N", "Error"},
    {"asin above one", "2A", "Error"},
    {"acos below minus one", "2_O", "Error"},
    {"overflow is an error", "1000E", "Error"},
    {"twenty-two digits", "1234567890123456789012", "1234567890123456789012"},
    {"twenty-third digit ignored", "12345678901234567890123", "1234567890123456789012"},
    {"result starts a new number", "2+3=7", "7"},
};

class CalculatorKeys : public testing::TestWithParam<KeyRow> {};

// The calculator is made anew for each row, so an error or a pending operator cannot reach the
// next one. The keys are printed on failure.
TEST_P(CalculatorKeys, ShowsTheExpectedText) {
  PocketCalculator calculator;
  EXPECT_EQ(Press(calculator, GetParam().keys), GetParam().shown) << GetParam().keys;
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so "ln of e" is
// registered as "ln_of_e".
INSTANTIATE_TEST_SUITE_P(Sequences, CalculatorKeys, testing::ValuesIn(kKeyRows),
                         [](const testing::TestParamInfo<KeyRow>& info) {
                           std::string name;
                           // The cast matters: isalnum is undefined for a negative char other than
                           // EOF.
                           for (const char* c = info.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// The sign is kept apart from the digits: -2.5 gives "2.5" with negative set.
struct NumberRow {
  double value;
  const char* digits;
  bool negative;
};

// The display rules of a result.
const NumberRow kNumberRows[] = {
    {12.0, "12", false},
    {1.000001, "1", false},
    {0.30000000000000004, "0.3", false},
    {1e10, "1.00000000e+10", false},
    {-1e10, "1.00000000e+10", true},
    {0.0, "0.00000000e+00", false},
    {1e-9, "1.00000000e-09", false},
    {100000000.0, "100000000", false},
    {-2.5, "2.5", true},
    {1.2003, "1.2003", false},
    {1.2000003, "1.2", false},  // a digit after five zeros counts as noise
    {1024.0000000000002, "1024", false},
};

TEST(CalculatorNumber, FollowsTheDisplayRules) {
  for (const NumberRow& row : kNumberRows) {
    const CalculatorNumberText text = FormatCalculatorNumber(row.value);
    EXPECT_FALSE(text.error) << row.value;
    EXPECT_EQ(text.digits, row.digits) << row.value;
    EXPECT_EQ(text.negative, row.negative) << row.value;
    // Exponent forms count too: "1.00000000e+10" must fit the display as a whole.
    EXPECT_LE(text.digits.size(), PocketCalculator::kMaxDisplayLength) << row.value;
  }
}

// Infinity and NaN have no digits to show, so only the error flag is checked.
TEST(CalculatorNumber, ValuesThatAreNotFiniteAreErrors) {
  EXPECT_TRUE(FormatCalculatorNumber(1.0 / 0.0).error);
  EXPECT_TRUE(FormatCalculatorNumber(std::nan("")).error);
}

// The arc sine tells the modes apart: 1A gives 90 in degrees, but pi/2 rounded to 12 decimals
// here.
TEST(CalculatorAngles, RadianModeTakesAnglesAsTheyAre) {
  PocketCalculator calculator;
  calculator.SetAngleMode(PocketCalculator::kRadians);
  EXPECT_EQ(Press(calculator, "0S"), "1");
  EXPECT_EQ(Press(calculator, "C1A"), "1.570796326795");
}

// The degree and radian switches are keys: switching to radians converts the shown degrees,
// switching back converts the shown (rounded) radians again; a switch to the mode already in
// force keeps the number.
TEST(CalculatorAngles, SwitchesConvertTheShownValue) {
  PocketCalculator calculator;
  EXPECT_EQ(Press(calculator, "180R"), "3.14159265359");
  // The mode is set only after R was pressed. Without this call D would find degrees already in
  // force and keep the number.
  calculator.SetAngleMode(PocketCalculator::kRadians);
  // The shown 3.14159265359 is about 2.1e-13 above pi. Times 180/pi that is about 1.2e-11, hence
  // the 12 at the end.
  EXPECT_EQ(Press(calculator, "D"), "180.000000000012");
  EXPECT_EQ(Press(calculator, "C1D"), "57.2957795130823");
  calculator.SetAngleMode(PocketCalculator::kDegrees);
  EXPECT_EQ(Press(calculator, "C45D"), "45");
}

// PressKey returns false to ask for closing. The digit afterwards returns true, so Escape does not
// leave the calculator unusable.
TEST(CalculatorState, EscapeAsksToCloseAndChangesNothing) {
  PocketCalculator calculator;
  Press(calculator, "12+");
  EXPECT_FALSE(calculator.PressKey(PocketCalculator::kKeyEscape));
  EXPECT_EQ(calculator.DisplayText(), "12");
  EXPECT_EQ(calculator.PendingOperator(), '+');
  EXPECT_TRUE(calculator.PressKey('3'));
}

TEST(CalculatorState, FollowsEntryResultAndError) {
  PocketCalculator calculator;
  EXPECT_EQ(calculator.GetState(), PocketCalculator::kResultShown);
  Press(calculator, "4");
  EXPECT_EQ(calculator.GetState(), PocketCalculator::kEntering);
  Press(calculator, "+");
  EXPECT_EQ(calculator.GetState(), PocketCalculator::kResultShown);
  // The root of the shown 4 is 2, and it counts as an entry: a following digit is appended, as
  // "4Q5" gives "25" in the table. The waiting '+' is gone, so the next keys divide 2 by 0.
  Press(calculator, "Q");
  EXPECT_EQ(calculator.GetState(), PocketCalculator::kEntering);
  EXPECT_EQ(calculator.PendingOperator(), '=');
  Press(calculator, "/0=");
  EXPECT_EQ(calculator.GetState(), PocketCalculator::kError);
  // The clear key works in lower case too and is what leads out of the error state.
  Press(calculator, "c");
  EXPECT_EQ(calculator.GetState(), PocketCalculator::kResultShown);
}

}  // namespace
