// Numbers the user types into cells: a decimal comma, as typed on a desktop with a comma locale
// or on a German keypad, is the number the user meant, never cut at the comma.

#include <gtest/gtest.h>

#include <optional>

#include "numerics/NoValue.h"
#include "physics/LocaleFreeNumbers.h"
#include "tests/support/ParamCases.h"

namespace {

struct LeadingCase {
  const char* name;
  const char* typed;
  std::size_t characters;  // the cell's read limit (0: all)
  double read;
};

PRINT_CASE_AS_NAME(LeadingCase)

class TypedLeadingNumber : public testing::TestWithParam<LeadingCase> {};

TEST_P(TypedLeadingNumber, IsTheNumberTheUserMeant) {
  EXPECT_DOUBLE_EQ(ReadLeadingNumber(GetParam().typed, GetParam().characters), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TypedLeadingNumber,
    testing::Values(LeadingCase{"decimalPoint", "2.5", 0, 2.5},
                    LeadingCase{"decimalComma", "2,5", 0, 2.5},
                    LeadingCase{"commaWithSignBlanksAndUnit", "  +2,5 MeV", 0, 2.5},
                    LeadingCase{"negativeCommaWithExponent", "-0,5e-3", 0, -0.5e-3},
                    LeadingCase{"commaWithoutWholeDigits", ",25", 0, 0.25},
                    LeadingCase{"negativeCommaWithoutWholeDigits", "-,25", 0, -0.25},
                    LeadingCase{"commaOfAGermanThousandth", "1,000", 0, 1.0},
                    LeadingCase{"trailingComma", "7,", 0, 7.0},
                    LeadingCase{"commaAfterThePointEndsTheNumber", "1.5,3", 0, 1.5},
                    LeadingCase{"commaWithinTheCellsLimit", "12,75", 4, 12.7},
                    LeadingCase{"noValue", " --- ", 0, kNoValue},
                    LeadingCase{"noNumber", "abc", 0, 0.0}),
    CaseName());

struct WholeCase {
  const char* name;
  const char* typed;
  std::optional<double> read;
};

PRINT_CASE_AS_NAME(WholeCase)

class TypedWholeNumber : public testing::TestWithParam<WholeCase> {};

TEST_P(TypedWholeNumber, IsANumberOrRefused) { EXPECT_EQ(ReadWholeNumber(GetParam().typed), GetParam().read); }

INSTANTIATE_TEST_SUITE_P(
    Cells, TypedWholeNumber,
    testing::Values(WholeCase{"decimalPointAmidBlanks", " 2.5 ", 2.5},
                    WholeCase{"decimalComma", "2,5", 2.5},
                    WholeCase{"plusSignAndExponent", "+1,5E3", 1500.0},
                    WholeCase{"unitAfterTheNumber", "2,5 cm", std::nullopt},
                    WholeCase{"twoCommas", "1,2,3", std::nullopt},
                    WholeCase{"twoPoints", "2.5.1", std::nullopt},
                    WholeCase{"empty", "  ", std::nullopt},
                    WholeCase{"beyondTheDoubles", "1e400", std::nullopt},
                    WholeCase{"infinite", "inf", std::nullopt}),
    CaseName());

}  // namespace
