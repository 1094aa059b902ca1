#include "documents/spectra/TextLines.h"

#include "platform/win/FileReplacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

bool ReadTextLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::fgetc(file);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line.push_back(static_cast<char>(c));
    c = std::fgetc(file);
  }
  while (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool NumberCursor::Next(double& value) {
  if (!text_) return false;
  const char* start = text_;
  while (*start && std::strchr(" \t(),[]{}|;", *start)) ++start;
  char* end = nullptr;
  const double read = std::strtod(start, &end);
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

void ShowSpectrumError(win::HWND owner, const char* text) {
  win::MessageBox(owner, text, kSpectrumCaption, win::MB_OK | win::MB_ICONERROR);
}

long Ascii2DHeader::Channel(double value, double minimum, double step) {
  const double channel = std::round((value - minimum) / step);
  return static_cast<long>(std::clamp(channel, -1e9, 1e9));
}

MemoryTextFile::MemoryTextFile() { file_ = open_memstream(&buffer_, &size_); }

MemoryTextFile::~MemoryTextFile() {
  if (file_) std::fclose(file_);
  std::free(buffer_);
}

bool MemoryTextFile::Commit(const std::string& path) {
  if (!file_ || std::fflush(file_) != 0) return false;
  return win::WriteFileAtomically(path, std::string_view(buffer_, size_));
}
