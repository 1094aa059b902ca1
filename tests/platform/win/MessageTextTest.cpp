// How a message lists what a file gave: the first entries, and the others counted.

#include "platform/win/MessageText.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageList, ListsTheFirstEntriesAndCountsTheRest) {
  win::MessageList list;
  for (int line = 1; line <= 50; ++line) list.Add("line " + std::to_string(line) + ": not read.");
  list.Annotate(0, " (a note)");
  list.Annotate(30, " (not listed)");
  EXPECT_EQ(list.Count(), 50u);
  ASSERT_EQ(list.Texts().size(), win::kListedEntries);
  const std::string text = list.Text("These lines of the file were not read:");
  EXPECT_EQ(text.rfind("These lines of the file were not read:\n\nline 1: not read. (a note)\nline 2:", 0), 0u) << text;
  EXPECT_NE(text.find("\nline 20: not read.\n... and 30 more"), std::string::npos) << text;
  EXPECT_EQ(text.find("line 21"), std::string::npos) << text;
  EXPECT_EQ(text.find("not listed"), std::string::npos) << text;
}

}  // namespace
