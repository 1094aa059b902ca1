// Plain text from display texts with markup.

#include <gtest/gtest.h>

#include "physics/MarkupText.h"

namespace {

TEST(MarkupText, StripDollarsKeepsEverythingButTheRaiseMarks) {
  const struct {
    const char* marked;
    const char* plain;
  } rows[] = {
      {"$48$Ca", "48Ca"},
      {"$48$Ca$20+$ (140 MeV/u)", "48Ca20+ (140 MeV/u)"},
      {"mg/cm$2$", "mg/cm2"},
      {"H~2~O", "H~2~O"},  // lowering marks are not raise marks
      {"", ""},
  };
  for (const auto& row : rows) EXPECT_EQ(StripDollars(row.marked), row.plain) << row.marked;
}

TEST(MarkupText, WithoutMarkupDropsRaiseAndLowerMarks) {
  const struct {
    const char* marked;
    const char* plain;
  } rows[] = {
      {"S~2n~", "S2n"},
      {"$48$Ca", "48Ca"},
      {"D~ n~ (Z,N) =  (-1)$N$", "D n (Z,N) =  (-1)N"},
      {"", ""},
  };
  for (const auto& row : rows) EXPECT_EQ(WithoutMarkup(row.marked), row.plain) << row.marked;
}

}  // namespace
