#pragma once
// The lines a data-file reader refuses: each is named in one message (or in the refused values a
// reader hands back) as "line N: <key> = <line> (...)" with what is wrong with it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/RefusedValues.h"

// A line a reader must refuse, and words its refusal holds ("decimal comma", "not below 0").
// The line is at most 40 characters long: a refusal quotes no more.
struct RefusedLineCase {
  const char* name;
  const char* line;
  const char* reason;
};

inline void PrintTo(const RefusedLineCase& c, std::ostream* out) { *out << c.name; }

// Checks that the text names the case's line with its number and holds its reason.
inline void ExpectNamesLine(const std::string& text, int lineNumber, std::string_view key, const RefusedLineCase& c) {
  const std::string named = "line " + std::to_string(lineNumber) + ": " + std::string(key) + " = " + c.line + " (";
  EXPECT_NE(text.find(named), std::string::npos) << named << "\n" << text;
  EXPECT_NE(text.find(c.reason), std::string::npos) << c.reason << "\n" << text;
}

// Checks that the text holds each of the parts.
inline void ExpectTextHolds(const std::string& text, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

inline void ExpectTextHolds(const std::string& text, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

// The texts of the refused values, a line each.
inline std::string RefusedTexts(const win::RefusedValues& refused) {
  std::string text;
  for (const std::string& value : refused.Texts()) text += value + "\n";
  return text;
}

// The heading's count of the lines a read used.
inline std::string UsedLinesText(int used) {
  return std::to_string(used) + (used == 1 ? " line was used" : " lines were used");
}
