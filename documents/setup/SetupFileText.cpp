#include "documents/setup/SetupFileText.h"

#include <algorithm>

#include "documents/setup/SetupLine.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr char kPlusMinusUtf8[] = "\xC2\xB1";
constexpr char kPlusMinus1252 = '\xB1';

}  // namespace

std::string ToCodePage1252(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, kPlusMinusUtf8) == 0) {
      out += kPlusMinus1252;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string FromCodePage1252(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A byte 0xB1 that is already the second byte of a UTF-8 "±" stays as it is.
    const bool utf8Already = i > 0 && text[i - 1] == '\xC2';
    if (text[i] == kPlusMinus1252 && !utf8Already) {
      out += kPlusMinusUtf8;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<SetupFileReader> SetupFileReader::Open(const std::filesystem::path& file,
                                                     std::string* refusal) {
  const std::optional<std::string> bytes = win::ReadUserFile(file, win::kLargestUserFile, refusal);
  if (!bytes) return std::nullopt;
  return SetupFileReader(*bytes, file.string());
}

SetupFileReader::SetupFileReader(const std::string& bytes, std::string name) : name_(std::move(name)) {
  constexpr std::size_t kMaxLength = kSetupLineCapacity - 1;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, std::min(end - start, kMaxLength));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(FromCodePage1252(line));
    start = end + 1;
  }
}

bool SetupFileReader::ReadLine(std::string& line) {
  if (next_ >= lines_.size()) return false;
  line = lines_[next_++];
  return true;
}

std::string SetupFileReader::RemainingText() const {
  std::string text;
  for (std::size_t i = next_; i < lines_.size(); ++i) text += lines_[i] + "\n";
  return text;
}

int SetupFileReader::FindSection(const std::string& name) {
  Rewind();
  std::string line;
  while (ReadLine(line)) {
    if (line.empty() || line.front() != '[') continue;
    const std::size_t close = line.find(']');
    if (close == std::string::npos) return kSectionHeaderUnclosed;
    if (line.compare(1, close - 1, name) == 0 && close - 1 == name.size()) return kSectionFound;
  }
  return kSectionEndOfFile;
}

void SetupFileWriter::Print(const std::string& text) { bytes_ += ToCodePage1252(text); }

bool SetupFileWriter::Save(const std::filesystem::path& file) const {
  return win::WriteFileAtomically(file, bytes_);
}
