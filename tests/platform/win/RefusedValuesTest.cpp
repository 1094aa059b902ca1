// The one message of a file's refused values: the first ones listed, the rest counted, and a
// damaged file of millions of lines kept in memory only as far as the message shows it.

#include "platform/win/RefusedValues.h"

#include <gtest/gtest.h>

#include "platform/win/ScriptedMessageBox.h"

namespace {

TEST(RefusedValues, ListsTheFirstValuesAndCountsTheRest) {
  win::ScriptedMessageBox box;
  win::RefusedValues refused;
  for (int line = 1; line <= 100000; ++line) refused.Add(line, "Energy", "140,5", "a real", "a decimal comma");
  EXPECT_EQ(refused.Count(), 100000u);
  EXPECT_LE(refused.Texts().size(), 20u) << "only the listed texts are kept";
  refused.Show("plan.zad");
  ASSERT_EQ(box.Messages().size(), 1u);
  const std::string& text = box.Messages()[0].text;
  EXPECT_NE(text.find("line 1: Energy = 140,5 (a decimal comma; expected a real)"), std::string::npos) << text;
  EXPECT_NE(text.find("... and 99980 more"), std::string::npos) << text;
  EXPECT_TRUE(refused.Empty());
  refused.Show("plan.zad");
  EXPECT_EQ(box.Messages().size(), 1u) << "nothing is shown twice";
}

TEST(RefusedValues, ANoteSaysWhatAListedValuesSettingHoldsNow) {
  win::ScriptedMessageBox box;
  win::RefusedValues refused;
  for (int line = 1; line <= 30; ++line) refused.Add(line, "Energy", "140,5", "a real");
  refused.Annotate(0, ": now 140 MeV/u");
  refused.Annotate(25, ": now 140 MeV/u");  // not listed: nothing to note
  EXPECT_EQ(refused.Texts().front(), "line 1: Energy = 140,5 (expected a real): now 140 MeV/u");
  EXPECT_EQ(refused.Count(), 30u);
}

TEST(RefusedValues, SkippedLinesOfADataFileAreToldWithTheLinesUsed) {
  win::ScriptedMessageBox box;
  win::RefusedValues refused;
  refused.Add(7, "row", "20 28 1,5e-3 2e-4 0", "Z N cross section [mb] error [mb]", "more fields than the line takes");
  refused.ShowSkippedLines("list.cs", 41);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].caption, "list.cs");
  EXPECT_EQ(box.Messages()[0].text.rfind("These lines of the file were refused and skipped; 41 lines were used:", 0), 0u)
      << box.Messages()[0].text;
}

}  // namespace
