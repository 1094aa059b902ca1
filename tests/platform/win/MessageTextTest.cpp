// What a message quotes of a file and how it lists what the file gave: short whatever the file
// holds, and never half a character.

#include "platform/win/MessageText.h"

#include <gtest/gtest.h>

#include "tests/support/ParamCases.h"

namespace {

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

struct ExcerptCase {
  const char* name;
  std::string text;
  std::string quoted;
};
PRINT_CASE_AS_NAME(ExcerptCase)

const ExcerptCase kExcerptCases[] = {
    {"Short", "Energy", "Energy"},
    {"BlanksAround", " \tEnergy spread \r", "Energy spread"},
    {"FortyCharacters", std::string(40, 'K'), std::string(40, 'K')},
    {"AMegabyteKey", std::string(1 << 20, 'K'), std::string(40, 'K') + "..."},
    {"BlanksAfterTheCut", std::string(40, 'K') + "    ", std::string(40, 'K')},
    // Of alpha and 40 two-byte letters the last goes, whole.
    {"LettersBeyondAscii", "\xCE\xB1" + Repeated("\xC3\xA9", 40), "\xCE\xB1" + Repeated("\xC3\xA9", 39) + "..."},
    {"NulCharacters", std::string("NP\0simple", 9), "NPsimple"},
};

class Excerpt : public testing::TestWithParam<ExcerptCase> {};

TEST_P(Excerpt, IsTheTextTrimmedAndCut) { EXPECT_EQ(win::QuotedExcerpt(GetParam().text), GetParam().quoted); }

INSTANTIATE_TEST_SUITE_P(Texts, Excerpt, testing::ValuesIn(kExcerptCases), CaseName());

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
