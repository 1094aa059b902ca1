#include "platform/win/FileLines.h"

#include <algorithm>
#include <istream>

#include "platform/win/NumberField.h"

namespace win {

namespace {

// How a line read ended.
enum class LineEnd { kNoLine, kEnded, kUnended };

// The one rule of line ends, over any source of characters: a line ends at "\n", at "\r\n" or at
// a lone "\r". source.Get() gives the next character as an unsigned char, or EOF at the end;
// source.GiveBack(c) takes back the one character read after a "\r" that is no "\n". Of a line
// longer than `longest` the rest is passed over (and *cut set).
template <class Source>
LineEnd ReadLineByTheRule(Source& source, std::string& line, std::size_t longest, bool* cut) {
  line.clear();
  if (cut) *cut = false;
  int c = source.Get();
  if (c == EOF) return LineEnd::kNoLine;
  for (; c != EOF && c != '\n' && c != '\r'; c = source.Get()) {
    if (line.size() < longest)
      line.push_back(static_cast<char>(c));
    else if (cut)
      *cut = true;
  }
  if (c == EOF) return LineEnd::kUnended;
  if (c == '\r') {
    const int next = source.Get();
    if (next != '\n' && next != EOF) source.GiveBack(next);
  }
  return LineEnd::kEnded;
}

struct TextSource {
  std::string_view text;
  std::size_t& next;
  int Get() { return next < text.size() ? static_cast<unsigned char>(text[next++]) : EOF; }
  void GiveBack(int) { --next; }
};

struct FileSource {
  std::FILE* file;
  int Get() { return getc_unlocked(file); }
  void GiveBack(int c) { std::ungetc(c, file); }
};

struct StreamSource {
  std::istream& in;
  int Get() {
    const std::istream::int_type c = in.get();
    return std::istream::traits_type::eq_int_type(c, std::istream::traits_type::eof()) ? EOF : static_cast<int>(c);
  }
  void GiveBack(int) { in.unget(); }
};

}  // namespace

bool FileLines::Next(std::string& line) {
  TextSource source{text_, next_};
  const LineEnd end = ReadLineByTheRule(source, line, text_.size(), nullptr);
  if (end == LineEnd::kNoLine) return false;
  unended_ = end == LineEnd::kUnended;
  ++number_;
  return true;
}

bool FileLines::NextFilled(std::string& line) {
  while (Next(line))
    if (!IsBlankLine(line)) return true;
  return false;
}

bool ReadFileLine(std::FILE* file, std::string& line, std::size_t longest, bool* cut) {
  FileSource source{file};
  return ReadLineByTheRule(source, line, longest, cut) != LineEnd::kNoLine;
}

bool ReadStreamLine(std::istream& in, std::string& line) {
  StreamSource source{in};
  return ReadLineByTheRule(source, line, kLongestFileLine, nullptr) != LineEnd::kNoLine;
}

std::size_t CountLineEnds(std::string_view text) {
  std::size_t next = 0, count = 0;
  TextSource source{text, next};
  // The lines are passed over, not kept: each is cut to nothing.
  for (std::string line; ReadLineByTheRule(source, line, 0, nullptr) == LineEnd::kEnded;) ++count;
  return count;
}

bool IsBlankLine(std::string_view line) { return std::all_of(line.begin(), line.end(), IsFieldBlank); }

std::string ShownInMessage(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
  if (text.size() <= kShownLength) return std::string(text);
  return std::string(Utf8Prefix(text, kShownLength)) + "...";
}

std::string_view Utf8Prefix(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // Back to the first byte of the character the cut would part (continuation bytes: 10xxxxxx).
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

std::string GivenAgainText(int line, std::string_view entry, int firstLine) {
  return "line " + std::to_string(line) + ": \"" + std::string(entry) + "\" is given again (first on line " +
         std::to_string(firstLine) + "); ";
}

std::string RepeatedEntryMessage(int line, std::string_view entry, int firstLine) {
  return GivenAgainText(line, entry, firstLine) + "the value of line " + std::to_string(firstLine) + " is kept.";
}

std::string RepeatedEntryMessage(int line, std::string_view entry, int firstLine, int heldLine, bool refused) {
  const std::string given = GivenAgainText(line, entry, firstLine) + (refused ? "its value is refused" : "");
  if (heldLine == 0) return given + ", as is every value given for it.";
  return given + (refused ? ": " : "") + "the value of line " + std::to_string(heldLine) + " holds.";
}

}  // namespace win
