#pragma once
// The lines of a text file as the data readers take them, one at a time: without their line end
// ("\n", or "\r\n" as other systems write it), numbered from 1. An empty line, also one of blanks
// or a carriage return only (as an editor may leave at the end of a file), is no data line of any
// file: NextFilled passes over it.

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

// Whether the line holds nothing but blanks (spaces, tabs, carriage returns).
bool IsBlankLine(std::string_view line);

}  // namespace win
