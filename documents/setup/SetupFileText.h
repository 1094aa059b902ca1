#pragma once
// The text of a set-up document or configuration file as the reader and writer see it.
//
// Files are in the Windows code page 1252: the "±" of the units is the one byte 0xB1 in the
// file and the two-byte UTF-8 "±" in the program; both directions are converted here. Other
// letters beyond ASCII are written in UTF-8, as the program holds them; reading takes a whole
// UTF-8 character as it stands and any other byte from 0x80 on as the code page 1252 letter an
// older file meant.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Results of SetupFileReader::FindSection.
enum FindSectionResult {
  kSectionFound = 1,
  kSectionReadFailed = -1,
  kSectionHeaderUnclosed = -2,  // a line starting with "[" has no "]"
  kSectionEndOfFile = -3,
};

// What a set-up document or configuration may hold: beyond any the program writes (its largest,
// a full list of 40000 calculation records, one line each, takes some 40 MB; a line of 3000 blocks
// about 2.5 MB in some 80 000 lines), and small enough that reading one takes a few hundred MB of
// memory at most.
inline constexpr std::uintmax_t kLargestSetupFile = std::uintmax_t{128} << 20;  // [bytes]
inline constexpr std::size_t kMostSetupFileLines = 1000000;

class SetupFileReader {
 public:
  // The whole file; empty optional when it cannot be opened, is no plain file, is empty or holds
  // more bytes or lines than a document may have, with the reason in *refusal when given. An
  // oversized file is refused before its lines are stored.
  static std::optional<SetupFileReader> Open(const std::filesystem::path& file,
                                             std::string* refusal = nullptr);
  // The lines of bytes; `name` names them in messages (the file's path).
  explicit SetupFileReader(const std::string& bytes, std::string name = {});

  // The next line without its line break, at most kSetupLineCapacity - 1 characters: the rest
  // of a longer line is passed over. False at the end of the file.
  bool ReadLine(std::string& line);
  // Moves after the first header line "[name]" of the file, its name compared as keys are
  // (NormalKey: an editor's "[opticsbeam]" is the section "OpticsBeam", "[cross\tsections]" the
  // section "cross sections"). Returns a FindSectionResult. The headers are
  // looked up in an index made once, so that a search never reads the whole file again.
  int FindSection(const std::string& name);
  // The numbers (from 1) of the header lines of the name after the first one, in file order: the
  // section given again.
  std::vector<int> LaterHeaderLines(const std::string& name) const;
  void Rewind() { next_ = 0; }
  // The lines from the reading position up to the next header line or the end of the file, each
  // with its number (from 1), valid while the reader lives (the reading position stays).
  std::vector<std::pair<int, std::string_view>> SectionLinesAhead() const;
  // The lines from the reading position to the end of the file, each ended by a line break
  // (the reading position stays).
  std::string RemainingText() const;
  std::size_t LineCount() const { return lines_.size(); }
  // The number (from 1) of the line read last; 0 before the first.
  int LineNumber() const { return static_cast<int>(next_); }
  const std::string& Name() const { return name_; }

 private:
  using HeaderIndex = std::vector<std::pair<std::string, std::size_t>>;

  void IndexSectionHeaders();
  // The first header of the name in file order; end() when there is none.
  HeaderIndex::const_iterator FirstHeaderOf(const std::string& name) const;

  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string name_;
  // The headers before the first unclosed one: name (NormalKey) and line index, sorted by name
  // and, within a name, by line.
  HeaderIndex headers_;
  std::optional<std::size_t> firstUnclosedHeader_;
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

// "±" of the program's texts <-> the byte 0xB1 of code page 1252; reading also takes the other
// letters of code page 1252 (bytes that are no UTF-8).
std::string ToCodePage1252(const std::string& text);
std::string FromCodePage1252(const std::string& text);
