#pragma once
// The lines of a text file as every reader takes them, one at a time: without their line end,
// numbered from 1. "\n", "\r\n" and a lone "\r" (old Mac editors, some instrument PCs) each end
// one line. An empty line, also one of blanks only, is no data line of any file: NextFilled
// passes over it.

#include <cstddef>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <string_view>

namespace win {

class FileLines {
 public:
  // The text of the whole file (ReadUserFile), which must outlive the reading.
  explicit FileLines(std::string_view text) : text_(text) {}

  // The next line; false after the last one.
  bool Next(std::string& line);
  // The next line that holds more than blanks; false when none is left.
  bool NextFilled(std::string& line);
  // The number of the line read last (0 before the first).
  int Number() const { return number_; }
  // Whether the line read last ended without a line end (the file's last line, cut short?).
  bool LastLineUnended() const { return unended_; }

 private:
  std::string_view text_;
  std::size_t next_ = 0;
  int number_ = 0;
  bool unended_ = false;
};

// The longest line read of a file read line by line [characters]: far beyond any line of the
// program's files, and small enough that a file without line ends cannot fill the memory.
inline constexpr std::size_t kLongestFileLine = std::size_t{1} << 20;

// The next line of a file read line by line (OpenUserTextFile: rays files, spectra, isotope lists,
// too large to hold whole), without its line end, which ends it as FileLines ends a line; false at
// the end of the file. Of a line longer than `longest` characters the first `longest` are given
// and the rest is passed over; *cut, when given, tells whether it was. Nothing is kept between
// calls but the file's place, so that readers which hold the file may call it line by line.
bool ReadFileLine(std::FILE* file, std::string& line, std::size_t longest = kLongestFileLine, bool* cut = nullptr);
// The same of a stream, for readers of a part of a text that leave the rest to the next reader
// (a wedge profile inside a set-up document).
bool ReadStreamLine(std::istream& in, std::string& line);

// The number of line ends in the text, counted as FileLines ends lines (for the limits a
// format sets on its number of lines, checked before any line is stored).
std::size_t CountLineEnds(std::string_view text);

// Whether the line holds nothing but blanks (spaces, tabs, carriage returns).
bool IsBlankLine(std::string_view line);

// The text's first bytes up to `bytes`, less the first bytes of a UTF-8 character the cut would
// part.
std::string_view Utf8Prefix(std::string_view text, std::size_t bytes);

// A key, name, value or line as a message quotes it: without blanks at its ends, up to
// kShownLength characters and "..." after a cut, so that a key of a megabyte in a damaged file
// stays one short line of the message. A cut never parts a UTF-8 character.
inline constexpr std::size_t kShownLength = 40;  // [bytes]
std::string ShownInMessage(std::string_view text);

// The words that begin the telling of a key, section or entry given again in a file, before what
// happened to its value: `line 40: "ENERGY" is given again (first on line 12); `.
std::string GivenAgainText(int line, std::string_view entry, int firstLine);

// A key, section or entry given again in a file whose first line holds (settings files, as their
// platform reads them, and the sections of a document), told in these words: `line 40: "ENERGY"
// is given again (first on line 12); the value of line 12 is kept.`
std::string RepeatedEntryMessage(int line, std::string_view entry, int firstLine);

// The same where the file is read line after line, so that of the lines whose values were taken
// the last holds (the keys of a document, the nuclei of a mass table): `line 40: "48Ca" is given
// again (first on line 12); the value of line 40 holds.` `heldLine` is the line whose value the
// program holds once the file is read (0: none, every value given was refused); `refused` tells
// that this line's own value was refused: `...; its value is refused: the value of line 12
// holds.`
std::string RepeatedEntryMessage(int line, std::string_view entry, int firstLine, int heldLine, bool refused);

}  // namespace win
