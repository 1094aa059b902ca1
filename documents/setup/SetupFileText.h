#pragma once
// The text of a set-up document or configuration file as the reader and writer see it.
//
// Files are in the Windows code page 1252: the "±" of the units is the one byte 0xB1 in the
// file and the two-byte UTF-8 "±" in the program; both directions are converted here.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Results of SetupFileReader::FindSection.
enum FindSectionResult {
  kSectionFound = 1,
  kSectionReadFailed = -1,
  kSectionHeaderUnclosed = -2,  // a line starting with "[" has no "]"
  kSectionEndOfFile = -3,
};

class SetupFileReader {
 public:
  // The whole file; empty optional when it cannot be opened or is no plain file of a size a
  // document may have (win::ReadUserFile), with the reason in *refusal when given.
  static std::optional<SetupFileReader> Open(const std::filesystem::path& file,
                                             std::string* refusal = nullptr);
  // The lines of bytes; `name` names them in messages (the file's path).
  explicit SetupFileReader(const std::string& bytes, std::string name = {});

  // The next line without its line break, at most kSetupLineCapacity - 1 characters: the rest
  // of a longer line is passed over. False at the end of the file.
  bool ReadLine(std::string& line);
  // From the start of the file, moves after the header line "[name]" (names compared with
  // their case). Returns a FindSectionResult.
  int FindSection(const std::string& name);
  void Rewind() { next_ = 0; }
  // The lines from the reading position to the end of the file, each ended by a line break
  // (the reading position stays).
  std::string RemainingText() const;
  std::size_t LineCount() const { return lines_.size(); }
  // The number (from 1) of the line read last; 0 before the first.
  int LineNumber() const { return static_cast<int>(next_); }
  const std::string& Name() const { return name_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string name_;
};

// Collects the lines of a file being written and saves them in one step.
class SetupFileWriter {
 public:
  // Appends text (which may hold line breaks) converted to code page 1252.
  void Print(const std::string& text);
  void PrintLine(const std::string& line) { Print(line + "\n"); }
  const std::string& Bytes() const { return bytes_; }
  // Writes the file through a temporary file that replaces the old file only when every
  // write and the close succeeded; false (old file untouched) otherwise.
  bool Save(const std::filesystem::path& file) const;

 private:
  std::string bytes_;
};

// "±" of the program's texts <-> the byte 0xB1 of code page 1252.
std::string ToCodePage1252(const std::string& text);
std::string FromCodePage1252(const std::string& text);
