// Titles and footnotes of the nuclear-property plots: a derived property states its formula
// and where it is described.

#include <gtest/gtest.h>

#include "plot/chains/AmeProperties.h"
#include "tests/support/ParamCases.h"

namespace {

struct PropertyTextCase {
  const char* name;
  int index;
  const char* title;
  const char* footnote;
};

PRINT_CASE_AS_NAME(PropertyTextCase)

class AmePropertyTexts : public testing::TestWithParam<PropertyTextCase> {};

TEST_P(AmePropertyTexts, TitleAndFootnote) {
  const AmeProperty& property = AmePropertyOf(GetParam().index);
  EXPECT_STREQ(property.title, GetParam().title);
  EXPECT_STREQ(property.footnote, GetParam().footnote);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, AmePropertyTexts,
    testing::Values(
        PropertyTextCase{"OneNeutronSeparation", 0, "S~1n~", ""},
        PropertyTextCase{"BetaPlus", 6, "Beta+ decay", "Q~beta+~ = Q~EC~ - 2 m~e~c$2$"},
        PropertyTextCase{"Stability", 14, "\"Stability\" plot",
                         "Reduced value based on minimum from S~1n~, S~2n~, S~1p~, S~2p~, Barrier~ Fission~ - 1    "
                         "(see v.9.8.113 documentation)"},
        PropertyTextCase{"NeutronDerivative", 15, "D~ n~", "D~ n~ (Z,N) =  (-1)$N$ [ S~n~ (Z,N) - S~n~ (Z,N+1) ];"},
        PropertyTextCase{"BeyondTheTable", 30, "", ""}),
    CaseName());

}  // namespace
