/*
 * Reads numbers from spectrum text in two ways: a cursor walks loose numbers in header lines, and
 * a stricter row reader tells data lines from remarks and from refused lines. Axis values are
 * turned into bounded channel numbers. Output is gathered in a memory stream, and Commit, called
 * after the writing, puts it in place of the file.
 */
#include "documents/spectra/TextLines.h"

#include "platform/win/FileReplacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

bool NumberCursor::Next(double& value) {
  if (!text_) return false;
  const char* start = text_;
  while (*start && std::strchr(" \t(),[]{}|;", *start)) ++start;
  char* end = nullptr;
  const double read = std::strtod(start, &end);
  // strtod also accepts words such as inf and nan; the finite test stops the cursor before them.
  if (end == start || !std::isfinite(read)) {
    text_ = start;
    return false;
  }
  value = read;
  text_ = end;
  return true;
}

bool NumberCursor::NextInt(long& value) {
  double read = 0;
  if (!Next(read)) return false;
  value = static_cast<long>(std::clamp(read, -2147483648.0, 2147483647.0));
  return true;
}

TextDataRow ReadTextDataLine(std::string_view line, std::size_t fields) {
  win::NumberRow numbers = win::ReadNumberRow(line, {.fewest = fields, .most = fields, .separators = " \t(),[]{|};"});
  TextDataRow row;
  if (!numbers.Ok()) {
    const bool noNumberFirst = numbers.faultField == 1 && (numbers.fault == win::NumberFault::kNoNumber ||
                                                           numbers.fault == win::NumberFault::kEmpty);
    if (noNumberFirst) return row;
    row.kind = TextDataLine::kRefused;
    row.fault = win::NumberRowFaultText(numbers);
    return row;
  }
  // A finite double such as 1e39 passes the row reader but exceeds the largest float.
  const auto beyondFloat = [](double value) { return std::fabs(value) > std::numeric_limits<float>::max(); };
  if (std::any_of(numbers.values.begin(), numbers.values.end(), beyondFloat)) {
    row.kind = TextDataLine::kRefused;
    row.fault = "beyond the range of a spectrum's numbers (about 3e38)";
    return row;
  }
  row.kind = TextDataLine::kNumbers;
  row.values = std::move(numbers.values);
  return row;
}

long WholeChannel(double value) { return static_cast<long>(std::clamp(std::trunc(value), -1e9, 1e9)); }

void ShowSpectrumError(win::HWND owner, const char* text) {
  win::MessageBox(owner, text, kSpectrumCaption, win::MB_OK | win::MB_ICONERROR);
}

long Ascii2DHeader::Channel(double value, double minimum, double step) {
  // Rounds to the nearest channel: 2.6 from 0 in steps of 0.5 is 5.2, so channel 5.
  const double channel = std::round((value - minimum) / step);
  return static_cast<long>(std::clamp(channel, -1e9, 1e9));
}

MemoryTextFile::MemoryTextFile() { file_ = open_memstream(&buffer_, &size_); }

MemoryTextFile::~MemoryTextFile() {
  if (file_) std::fclose(file_);
  // open_memstream leaves the buffer to its user, to be freed after fclose.
  std::free(buffer_);
}

bool MemoryTextFile::Commit(const std::string& path) {
  // The buffer pointer and size are current only after a flush.
  if (!file_ || std::fflush(file_) != 0) return false;
  return win::WriteFileAtomically(path, std::string_view(buffer_, size_));
}
