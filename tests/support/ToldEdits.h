#pragma once
// What a hand edit does that changes what a file says, beside the ordinary edits of
// OrdinaryEdits.h: an entry given again with another value (pasted in below its first line, or an
// older block pasted at the end of the file), a key put before any section header, a NUL character
// (of a damaged file) before a section header. The reader must read each edited file with the
// original's values (an entry given twice: the first holds; in a file read line after line, the
// later, so that the file reads as the original with that entry's other value) and tell the edit
// in one message that names the line it touched.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/OrdinaryEdits.h"

namespace told_edits {

// The lines of the text without their line ends ("\n" in the files of these tables).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  ordinary_edits::EachLine(text, [&lines](const std::string& line) {
    lines.push_back(line);
    return line;
  });
  return lines;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

inline bool IsSectionHeader(const std::string& line) { return !line.empty() && line.front() == '['; }

// An entry of an INI form ("key=value") or a data row (beginning with a number).
inline bool IsEntry(const std::string& line) {
  if (line.empty() || line.front() == ';' || line.front() == '!' || IsSectionHeader(line)) return false;
  return line.find('=') != std::string::npos || ordinary_edits::IsDigit(line.front());
}

// The entry with another value: "key=12.5", or the row's key and 12.5.
inline std::string WithOtherValue(const std::string& entry) {
  const std::size_t equals = entry.find('=');
  if (equals != std::string::npos) return entry.substr(0, equals) + "=12.5";
  return entry.substr(0, entry.find_first_of(" \t")) + " 12.5";
}

// The index of the first entry and of the header of its section (npos: none).
inline std::pair<std::size_t, std::size_t> FirstEntry(const std::vector<std::string>& lines) {
  std::size_t header = std::string::npos;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsSectionHeader(lines[i])) header = i;
    if (IsEntry(lines[i])) return {i, header};
  }
  return {std::string::npos, header};
}

// The edited text and the number (from 1) of the line the message must name.
using ToldText = std::optional<std::pair<std::string, int>>;

// The text with its first entry of the other value: what a file that gives the entry again holds
// when the later line holds.
inline std::string FirstEntryOfOtherValue(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  const std::size_t entry = FirstEntry(lines).first;
  if (entry != std::string::npos) lines[entry] = WithOtherValue(lines[entry]);
  return Joined(lines);
}

inline ToldText EntryGivenAgainBelowIt(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  const auto [entry, header] = FirstEntry(lines);
  if (entry == std::string::npos) return std::nullopt;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(entry + 1), WithOtherValue(lines[entry]));
  return std::pair{Joined(lines), static_cast<int>(entry) + 2};
}

// An older block pasted at the end: the entry's section header again (in an INI form) and the
// entry with another value.
inline ToldText OlderBlockPastedAtTheEnd(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  const auto [entry, header] = FirstEntry(lines);
  if (entry == std::string::npos) return std::nullopt;
  const std::string again = WithOtherValue(lines[entry]);
  if (header != std::string::npos) lines.push_back(lines[header]);
  lines.push_back(again);
  return std::pair{Joined(lines), static_cast<int>(lines.size())};
}

inline ToldText KeyBeforeAnySection(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  const auto [entry, header] = FirstEntry(lines);
  if (entry == std::string::npos || header == std::string::npos) return std::nullopt;
  lines.insert(lines.begin(), WithOtherValue(lines[entry]));
  return std::pair{Joined(lines), 1};
}

// The last section header of the file after a NUL character.
inline ToldText NulBeforeASectionHeader(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (!IsSectionHeader(lines[i])) continue;
    lines[i].insert(0, 1, '\0');
    return std::pair{Joined(lines), static_cast<int>(i) + 1};
  }
  return std::nullopt;
}

}  // namespace told_edits

struct ToldEdit {
  const char* name;
  std::function<told_edits::ToldText(const std::string& text)> apply;
  bool sectionsOnly = false;  // only for files of sections (INI forms)
  bool givesAnEntryAgain = false;  // the first entry with another value
};
inline void PrintTo(const ToldEdit& edit, std::ostream* out) { *out << edit.name; }

inline const std::vector<ToldEdit>& ToldEdits() {
  using namespace told_edits;
  static const std::vector<ToldEdit> edits = {
      {"EntryGivenAgainBelowIt", EntryGivenAgainBelowIt, false, /*givesAnEntryAgain=*/true},
      {"OlderBlockPastedAtTheEnd", OlderBlockPastedAtTheEnd, false, /*givesAnEntryAgain=*/true},
      {"KeyBeforeAnySection", KeyBeforeAnySection, /*sectionsOnly=*/true},
      {"NulBeforeASectionHeader", NulBeforeASectionHeader, /*sectionsOnly=*/true},
  };
  return edits;
}

using ToldEditCase = std::tuple<EditableFile, ToldEdit>;

// Each told edit that applies to each of the files; files of sections are those whose keys are
// free of case (INI forms).
inline std::vector<ToldEditCase> ToldEditCases(const std::vector<EditableFile>& files) {
  std::vector<ToldEditCase> cases;
  for (const EditableFile& file : files)
    for (const ToldEdit& edit : ToldEdits())
      if (!edit.sectionsOnly || file.caseFreeKeys) cases.emplace_back(file, edit);
  return cases;
}

inline std::string ToldEditCaseName(const testing::TestParamInfo<ToldEditCase>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

// The check of one case: the edited file reads with the original's values (or, when its later
// entry holds, with the other value of the entry given again), and one message names the line the
// edit touched.
inline void ExpectEditedFileReadsAsTheOriginalAndIsTold(const ToldEditCase& c) {
  const auto& [file, edit] = c;
  const TemporaryFolder originalFolder, editedFolder;
  const std::string original = file.text();
  const told_edits::ToldText edited = edit.apply(original);
  ASSERT_TRUE(edited.has_value()) << "the edit finds no place in the file";
  const std::string reference =
      file.laterEntryHolds && edit.givesAnEntryAgain ? told_edits::FirstEntryOfOtherValue(original) : original;
  const FileReading expected = ReadRecordingMessages(file, originalFolder.WriteFile(file.fileName, reference));
  ASSERT_TRUE(expected.messages.empty()) << "the original: " << expected.messages.front();
  const FileReading read = ReadRecordingMessages(file, editedFolder.WriteFile(file.fileName, edited->first));
  EXPECT_TRUE(read.values == expected.values) << DifferentLines(expected.values, read.values);
  ASSERT_EQ(read.messages.size(), 1u) << "one message for the file";
  const std::string line = "line " + std::to_string(edited->second) + ":";
  EXPECT_NE(read.messages.front().find(line), std::string::npos) << read.messages.front();
}
