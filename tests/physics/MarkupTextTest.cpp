// Plain text from display texts with markup.

#include <gtest/gtest.h>

#include "physics/MarkupText.h"

namespace {

TEST(MarkupText, RaiseMarksOrAllMarksDropped) {
  const struct {
    const char* marked;
    const char* withoutRaising;  // StripDollars
    const char* plain;           // WithoutMarkup
  } rows[] = {
      {"$48$Ca", "48Ca", "48Ca"},
      {"$48$Ca$20+$ (140 MeV/u)", "48Ca20+ (140 MeV/u)", "48Ca20+ (140 MeV/u)"},
      {"mg/cm$2$", "mg/cm2", "mg/cm2"},
      {"H~2~O", "H~2~O", "H2O"},  // lowering marks are not raise marks
      {"S~2n~", "S~2n~", "S2n"},
      {"D~ n~ (Z,N) =  (-1)$N$", "D~ n~ (Z,N) =  (-1)N", "D n (Z,N) =  (-1)N"},
      {"", "", ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(StripDollars(row.marked), row.withoutRaising) << row.marked;
    EXPECT_EQ(WithoutMarkup(row.marked), row.plain) << row.marked;
  }
}

}  // namespace
