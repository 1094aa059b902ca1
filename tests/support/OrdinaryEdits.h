#pragma once
// What a physicist's text editor does to a file without changing what it says: line ends (also
// the lone carriage returns of old Mac editors), UTF-16 text with its mark, tabs for blanks, blanks at line ends, the other ways of writing a number, an empty last line, a byte
// order mark, keys and unit words in another case, a comment right after a value. Every reader
// must read each edited legitimate file with the original's values and no message: a test applies
// the table of edits to its table of files (EditedFileCase below) and compares what its reader
// took.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/TemporaryFolder.h"

namespace ordinary_edits {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Applies edit to every line of the text (without its "\n"), keeping the line ends as they are.
template <class LineEdit>
std::string EachLine(const std::string& text, LineEdit edit) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    const bool cr = !line.empty() && line.back() == '\r';
    if (cr) line.pop_back();
    if (end == text.size() && line.empty() && !cr) break;  // nothing after the last line end
    out += edit(line);
    if (cr) out += '\r';
    if (end < text.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

// A number token: an optional sign, digits with at most one point, an optional exponent, standing
// between blanks, tabs, "=", ",", ";" or the line's ends. Its length at `at`, 0 when none starts
// there.
inline std::size_t NumberTokenAt(std::string_view line, std::size_t at) {
  const auto boundary = [](char c) { return IsBlank(c) || c == '=' || c == ',' || c == ';'; };
  if (at > 0 && !boundary(line[at - 1])) return 0;
  std::size_t i = at;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
  std::size_t digits = 0, points = 0;
  while (i < line.size() && (IsDigit(line[i]) || line[i] == '.')) {
    if (line[i] == '.') ++points; else ++digits;
    ++i;
  }
  if (digits == 0 || points > 1) return 0;
  if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
    if (j == line.size() || !IsDigit(line[j])) return 0;
    while (j < line.size() && IsDigit(line[j])) ++j;
    i = j;
  }
  if (i < line.size() && !boundary(line[i]) && line[i] != '\r') return 0;
  return i - at;
}

// Each number token of the line, for which number(token) gives the text written instead. With
// inValuesOnly, only the tokens where values stand: the first of the line or after "=", and those
// that follow another number (so no word of a title or a comment is changed).
template <class NumberEdit>
std::string EachNumber(const std::string& line, NumberEdit number, bool inValuesOnly = false) {
  std::string out;
  bool afterValue = true;  // at the line's start
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t length = NumberTokenAt(line, i);
    if (length > 0) {
      const std::string token = line.substr(i, length);
      out += !inValuesOnly || afterValue ? number(token) : token;
      afterValue = true;
      i += length;
      continue;
    }
    const char c = line[i];
    if (c == '=') afterValue = true;
    else if (!IsBlank(c) && c != ',') afterValue = false;
    out += c;
    ++i;
  }
  return out;
}

inline std::string CrLfLineEnds(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// A tab for each run of blanks that separates: at the start of a line, of two blanks or more,
// beside "=", and between two numbers; a single blank between words stays.
inline std::string TabsForBlanks(const std::string& text) {
  return EachLine(text, [](const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] != ' ') {
        out += line[i++];
        continue;
      }
      const std::size_t start = i;
      while (i < line.size() && line[i] == ' ') ++i;
      const char before = start > 0 ? line[start - 1] : '\0';
      const char after = i < line.size() ? line[i] : '\0';
      const auto numeric = [](char c) { return IsDigit(c) || c == '.'; };
      const bool separates = start == 0 || i - start > 1 || before == '=' || after == '=' ||
                             (numeric(before) && (numeric(after) || after == '-' || after == '+'));
      out += separates ? std::string("\t") : line.substr(start, i - start);
    }
    return out;
  });
}

inline std::string TrailingBlanksStripped(const std::string& text) {
  return EachLine(text, [](std::string line) {
    while (!line.empty() && IsBlank(line.back())) line.pop_back();
    return line;
  });
}

// Also on empty lines, which then hold blanks only.
inline std::string TrailingBlanksAdded(const std::string& text) {
  return EachLine(text, [](const std::string& line) { return line + "  \t "; });
}

// "150.25" as "1.5025E+02", "0.015" as "1.5E-02": the same decimal number, so the same double.
inline std::string ExponentForm(const std::string& text) {
  return EachLine(text, [](const std::string& line) {
    return EachNumber(line, [](const std::string& token) {
      const std::size_t point = token.find('.');
      if (point == std::string::npos || token.find_first_of("eE") != std::string::npos) return token;
      const std::string sign = token.front() == '-' || token.front() == '+' ? token.substr(0, 1) : "";
      const std::string whole = token.substr(sign.size(), point - sign.size());
      const std::string digits = whole + token.substr(point + 1);
      const std::size_t first = digits.find_first_not_of('0');
      if (first == std::string::npos) return token;
      const int exponent = static_cast<int>(whole.size()) - 1 - static_cast<int>(first);
      std::string mantissa = digits.substr(first, 1) + "." + digits.substr(first + 1);
      if (mantissa.back() == '.') mantissa += '0';
      char written[16];
      std::snprintf(written, sizeof written, "E%+03d", exponent);
      return sign + mantissa + written;
    });
  });
}

// "+5" for each unsigned number where values stand.
inline std::string PlusSigns(const std::string& text) {
  return EachLine(text, [](const std::string& line) {
    return EachNumber(
        line, [](const std::string& token) { return token.front() == '-' || token.front() == '+' ? token : "+" + token; },
        /*inValuesOnly=*/true);
  });
}

// ".5" for "0.5", "-.5" for "-0.5".
inline std::string NoZeroBeforeThePoint(const std::string& text) {
  return EachLine(text, [](const std::string& line) {
    return EachNumber(line, [](std::string token) {
      const std::size_t zero = token.front() == '-' || token.front() == '+' ? 1 : 0;
      if (token.compare(zero, 2, "0.") == 0 && zero + 2 < token.size() && IsDigit(token[zero + 2])) token.erase(zero, 1);
      return token;
    });
  });
}

// "5." for "5.0" and "5.000".
inline std::string NoZerosAfterThePoint(const std::string& text) {
  return EachLine(text, [](const std::string& line) {
    return EachNumber(line, [](std::string token) {
      const std::size_t point = token.find('.');
      if (point == std::string::npos || token.find_first_of("eE") != std::string::npos) return token;
      if (token.find_first_not_of('0', point + 1) != std::string::npos) return token;
      return token.substr(0, point + 1);
    });
  });
}

inline std::string EmptyLastLine(const std::string& text) { return text + "\n"; }

// An empty line before the file's last line, as one that parts a table's rows.
inline std::string EmptyLineBeforeTheLastLine(const std::string& text) {
  const std::size_t end = text.find_last_not_of("\r\n");
  if (end == std::string::npos) return text;
  const std::size_t lastLine = text.rfind('\n', end);
  if (lastLine == std::string::npos) return text;
  return text.substr(0, lastLine + 1) + "\n" + text.substr(lastLine + 1);
}

inline std::string LastLineOfBlanks(const std::string& text) { return text + "\n \t\r\n"; }

inline std::string ByteOrderMark(const std::string& text) { return "\xEF\xBB\xBF" + text; }

// Two marks, as an editor that adds one to a file that has one leaves it.
inline std::string TwoByteOrderMarks(const std::string& text) { return "\xEF\xBB\xBF\xEF\xBB\xBF" + text; }

// A lone carriage return for each line end, as old Mac editors and some instrument PCs write.
inline std::string CarriageReturnLineEnds(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && i > 0 && text[i - 1] == '\r') continue;
    out += text[i] == '\n' ? '\r' : text[i];
  }
  return out;
}

// One line end in the middle of the file made a lone carriage return (a line pasted from such a
// file).
inline std::string LoneCarriageReturnInside(const std::string& text) {
  std::string out = text;
  const std::size_t middle = out.find('\n', out.size() / 2);
  if (middle == std::string::npos) return out;
  if (middle > 0 && out[middle - 1] == '\r')
    out.erase(middle, 1);
  else
    out[middle] = '\r';
  return out;
}

// UTF-16 with its mark, as Windows tools write "Unicode" text: the text's UTF-8 characters (a byte
// that is none, of code page 1252, as the Latin-1 character of its value).
inline std::string Utf16Text(const std::string& text, bool bigEndian) {
  std::vector<char32_t> characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) >> 6) == 0x2;
    if (!whole) {
      characters.push_back(byte);
      ++i;
      continue;
    }
    char32_t character = length == 1 ? byte : byte & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) character = (character << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    characters.push_back(character);
    i += length;
  }
  std::string out;
  const auto unit = [&](char32_t u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  };
  unit(0xFEFF);
  for (const char32_t c : characters) {
    if (c < 0x10000) {
      unit(c);
    } else {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}
inline std::string Utf16LittleEndian(const std::string& text) { return Utf16Text(text, false); }
inline std::string Utf16BigEndian(const std::string& text) { return Utf16Text(text, true); }

inline std::string NoLastLineEnd(const std::string& text) {
  std::string out = text;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Section names and keys in lower case (of an INI form or a set-up file).
inline std::string LowerCaseKeys(const std::string& text) {
  return EachLine(text, [](std::string line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == ';') return line;
    const std::size_t end = line[first] == '[' ? line.find(']') : line.find('=');
    if (end == std::string::npos) return line;  // not a key's line (a version line, a banner)
    for (std::size_t i = first; i < std::min(end, line.size()); ++i)
      line[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
    return line;
  });
}

// The intensity's unit words and the words of two-word choices in another case.
inline std::string UnitAndChoiceWordsInOtherCase(const std::string& text) {
  return EachLine(text, [](std::string line) {
    for (const auto& [word, other] : {std::pair<std::string_view, std::string_view>{" pnA", " pna"}, {" enA", " ENA"},
                                      {" pps", " PPS"}, {"= No ", "= no "}, {"= Yes ", "= YES "}})
      for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1))
        line.replace(at, word.size(), other);
    return line;
  });
}

// The comment of a line moved right after its value (the blanks before the mark taken out), and
// "<mark>note" put right after a number that ends a line (a text may hold the mark).
inline std::string CommentRightAfterTheValue(const std::string& text, char mark) {
  return EachLine(text, [mark](std::string line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == mark || line[first] == '[' || line[first] == '!' ||
        line[first] == ';')
      return line;
    const std::size_t at = line.find(mark);
    if (at != std::string::npos) {
      std::size_t blanks = at;
      while (blanks > 0 && IsBlank(line[blanks - 1])) --blanks;
      return line.erase(blanks, at - blanks);
    }
    std::size_t end = line.size();
    while (end > 0 && IsBlank(line[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && !IsBlank(line[start - 1]) && line[start - 1] != '=' && line[start - 1] != ',') --start;
    if (end > start && NumberTokenAt(line.substr(0, end), start) == end - start)
      line.insert(end, std::string(1, mark) + "note");
    return line;
  });
}

}  // namespace ordinary_edits

// One edit of the table. caseFreeKeysOnly: only for files whose keys are free of case (INI forms,
// set-up documents and configurations); needsCommentMark: only for files whose values a comment
// may follow; emptyLineInside: not for files whose data an empty line ends (a mass table).
struct OrdinaryEdit {
  const char* name;
  std::function<std::string(const std::string& text, char commentMark)> apply;
  bool caseFreeKeysOnly = false;
  bool needsCommentMark = false;
  bool emptyLineInside = false;
};
inline void PrintTo(const OrdinaryEdit& edit, std::ostream* out) { *out << edit.name; }

inline const std::vector<OrdinaryEdit>& OrdinaryEdits() {
  using namespace ordinary_edits;
  const auto plain = [](std::string (*edit)(const std::string&)) {
    return [edit](const std::string& text, char) { return edit(text); };
  };
  static const std::vector<OrdinaryEdit> edits = {
      {"CrLf", plain(CrLfLineEnds)},
      {"TabsForBlanks", plain(TabsForBlanks)},
      {"TrailingBlanksStripped", plain(TrailingBlanksStripped)},
      {"TrailingBlanksAdded", plain(TrailingBlanksAdded)},
      {"ExponentForm", plain(ExponentForm)},
      {"PlusSigns", plain(PlusSigns)},
      {"NoZeroBeforeThePoint", plain(NoZeroBeforeThePoint)},
      {"NoZerosAfterThePoint", plain(NoZerosAfterThePoint)},
      {"EmptyLastLine", plain(EmptyLastLine)},
      {"LastLineOfBlanks", plain(LastLineOfBlanks)},
      {"EmptyLineBeforeTheLastLine", plain(EmptyLineBeforeTheLastLine), false, false, /*emptyLineInside=*/true},
      {"ByteOrderMark", plain(ByteOrderMark)},
      {"TwoByteOrderMarks", plain(TwoByteOrderMarks)},
      {"CarriageReturnLineEnds", plain(CarriageReturnLineEnds)},
      {"LoneCarriageReturnInside", plain(LoneCarriageReturnInside)},
      {"Utf16LittleEndian", plain(Utf16LittleEndian)},
      {"Utf16BigEndian", plain(Utf16BigEndian)},
      {"NoLastLineEnd", plain(NoLastLineEnd)},
      {"LowerCaseKeys", plain(LowerCaseKeys), /*caseFreeKeysOnly=*/true},
      {"UnitAndChoiceWordsInOtherCase", plain(UnitAndChoiceWordsInOtherCase)},
      {"CommentRightAfterTheValue", CommentRightAfterTheValue, false, /*needsCommentMark=*/true},
  };
  return edits;
}

// What a reader took of a file, for the comparison with the original's: its values in any
// text form that holds them all, and the messages it gave (shown or handed back).
struct FileReading {
  std::string values;
  std::vector<std::string> messages;
};

// Numbers as a values text, each with the digits that tell it from any other double.
inline std::string ExactNumbers(const std::vector<double>& numbers) {
  std::string text;
  for (const double number : numbers) {
    char written[32];
    std::snprintf(written, sizeof written, "%.17g ", number);
    text += written;
  }
  return text + "\n";
}

// A legitimate file of one kind, with the reader that takes it.
struct EditableFile {
  const char* name;
  const char* fileName;  // the file's name (its extension may choose the form)
  std::function<std::string()> text;  // the original
  std::function<FileReading(const std::filesystem::path& file)> read;
  bool caseFreeKeys = false;   // keys free of case
  char commentMark = 0;   // the mark of a comment after a value; 0: none
  bool emptyLineEndsTheData = false;  // as in a mass table: the lines below one are not read
  bool laterEntryHolds = false;  // an entry given twice takes its later line's value (a mass table)
};

inline void PrintTo(const EditableFile& file, std::ostream* out) { *out << file.name; }

using EditedFileCase = std::tuple<EditableFile, OrdinaryEdit>;

// Each edit of the table that applies to each of the files.
inline std::vector<EditedFileCase> EditedFileCases(const std::vector<EditableFile>& files) {
  std::vector<EditedFileCase> cases;
  for (const EditableFile& file : files)
    for (const OrdinaryEdit& edit : OrdinaryEdits())
      if ((!edit.caseFreeKeysOnly || file.caseFreeKeys) && (!edit.needsCommentMark || file.commentMark != 0) &&
          !(edit.emptyLineInside && file.emptyLineEndsTheData))
        cases.emplace_back(file, edit);
  return cases;
}

inline std::string EditedFileCaseName(const testing::TestParamInfo<EditedFileCase>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

// The lines that differ between two texts, "-" expected and "+" read, at most a few: a message
// short enough to read.
inline std::string DifferentLines(const std::string& expected, const std::string& read) {
  const auto lines = [](const std::string& text) {
    std::vector<std::string> all;
    ordinary_edits::EachLine(text, [&all](const std::string& line) {
      all.push_back(line);
      return line;
    });
    return all;
  };
  const std::vector<std::string> a = lines(expected), b = lines(read);
  std::string out;
  int shown = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) && shown < 6; ++i) {
    const std::string left = i < a.size() ? a[i] : "(none)", right = i < b.size() ? b[i] : "(none)";
    if (left == right) continue;
    out += "line " + std::to_string(i + 1) + "\n- " + left + "\n+ " + right + "\n";
    ++shown;
  }
  return out;
}

// Reads the file, also recording the messages shown meanwhile.
inline FileReading ReadRecordingMessages(const EditableFile& file, const std::filesystem::path& path) {
  win::ScriptedMessageBox box;
  FileReading reading = file.read(path);
  for (const win::MessageRequest& message : box.Messages()) reading.messages.push_back(message.caption + ": " + message.text);
  return reading;
}

// The check of one case: the edited file reads as the original, and neither gives a message.
inline void ExpectEditedFileReadsAsTheOriginal(const EditedFileCase& c) {
  const auto& [file, edit] = c;
  const TemporaryFolder originalFolder, editedFolder;
  const std::string original = file.text();
  const std::string edited = edit.apply(original, file.commentMark);
  const FileReading expected = ReadRecordingMessages(file, originalFolder.WriteFile(file.fileName, original));
  ASSERT_TRUE(expected.messages.empty()) << "the original: " << expected.messages.front();
  ASSERT_FALSE(expected.values.empty());
  const FileReading read = ReadRecordingMessages(file, editedFolder.WriteFile(file.fileName, edited));
  EXPECT_TRUE(read.messages.empty()) << read.messages.front();
  EXPECT_TRUE(read.values == expected.values) << DifferentLines(expected.values, read.values);
}
