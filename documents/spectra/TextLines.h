#pragma once
// Line reading and number scanning shared by the text forms of the spectrum files.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/FileLines.h"
#include "platform/win/MessageBox.h"
#include "platform/win/NumberRow.h"
#include "platform/win/UserFileReading.h"

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The spectrum file opened to be read, after its byte order mark (platform/win/UserFileReading.h),
// line by line with win::ReadFileLine.
inline FilePtr OpenTextFile(const std::string& name) { return FilePtr(win::OpenUserTextFile(name).release()); }

// Walks the numbers of a line: separators are blanks, tabs, parentheses, commas, brackets,
// braces, '|' and ';'. Next gives false at the end of the line or before a word that is no
// number (the cursor then stays there).
class NumberCursor {
 public:
  explicit NumberCursor(const char* text) : text_(text) {}
  bool Next(double& value);
  bool NextInt(long& value);
  const char* Rest() const { return text_; }

 private:
  const char* text_;
};

// A data line of the ASCII text forms: `fields` numbers (1-D: x and content; 2-D: x, y and
// content), separated by blanks, tabs, parentheses, commas, brackets, braces, '|' or ';', each
// read whole (platform/win/NumberRow.h) and within the range of the floats a spectrum holds.
// kNoData: a line whose first word is no number (a title, a comment, an empty line); kRefused:
// one that begins with a number but is no row of `fields` such numbers (a decimal comma makes
// one number two, text after a number, a number missing).
enum class TextDataLine { kNumbers, kNoData, kRefused };
struct TextDataRow {
  TextDataLine kind = TextDataLine::kNoData;
  std::vector<double> values;  // of kNumbers
  std::string fault;           // of kRefused, in words
};
TextDataRow ReadTextDataLine(std::string_view line, std::size_t fields);
// The whole part of an axis value as a channel of the forms without a written header; values
// beyond any channel stay beyond them (within +-1e9, which a long holds).
long WholeChannel(double value);

// Caption of the spectrum readers' and writers' messages.
inline constexpr const char* kSpectrumCaption = "\"ORSO++\" -  Attention!";
void ShowSpectrumError(win::HWND owner, const char* text);

// The three header lines that the two-dimensional ASCII text form begins with
// ("%d %d 0 - header: dimension x,y", "... - header: x-axis (min,max)", "... y-axis ...").
// Data lines after them hold axis values, the limits spread over count - 1 steps.
struct Ascii2DHeader {
  double xCount = 0, yCount = 0, xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  int seen = 0;  // bits of the three lines read
  bool Complete() const { return seen == 7; }
  double XStep() const { return Step(xMin, xMax, xCount); }
  double YStep() const { return Step(yMin, yMax, yCount); }
  long XChannel(double x) const { return Channel(x, xMin, XStep()); }
  long YChannel(double y) const { return Channel(y, yMin, YStep()); }

 private:
  static double Step(double minimum, double maximum, double count) {
    const double step = count > 1 ? (maximum - minimum) / (count - 1) : maximum - minimum;
    return step > 0 ? step : 1;
  }
  static long Channel(double value, double minimum, double step);
};
// True for a header line (its numbers go into header); false for any other line. The two
// numbers before "- header:" are read whole: a line whose numbers are refused is a header line
// that counts as not written, with the fault in words in *fault when given.
bool ReadAscii2DHeaderLine(const std::string& line, Ascii2DHeader& header, std::string* fault = nullptr);

// A text file written into memory (the writers' FILE* interface) and then put in place of the
// file in one step, so that a failure never leaves a half-written file behind.
class MemoryTextFile {
 public:
  MemoryTextFile();
  ~MemoryTextFile();
  MemoryTextFile(const MemoryTextFile&) = delete;
  MemoryTextFile& operator=(const MemoryTextFile&) = delete;
  std::FILE* get() const { return file_; }
  // Replaces the file by the text written; false when it could not be written.
  bool Commit(const std::string& path);

 private:
  std::FILE* file_ = nullptr;
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
};
