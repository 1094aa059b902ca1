#include "documents/setup/SetupFileText.h"

#include <algorithm>

#include "documents/setup/SetupLine.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/NumberField.h"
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
  const std::optional<std::string> bytes = win::ReadUserFile(file, kLargestSetupFile, refusal);
  if (!bytes) return std::nullopt;
  const auto refuse = [refusal](std::string why) -> std::optional<SetupFileReader> {
    if (refusal) *refusal = std::move(why);
    return std::nullopt;
  };
  // Counted before any line is stored: a file of line ends only would fill the memory.
  const std::size_t lineEnds = static_cast<std::size_t>(std::count(bytes->begin(), bytes->end(), '\n'));
  if (lineEnds > kMostSetupFileLines)
    return refuse("It holds more than the " + std::to_string(kMostSetupFileLines) +
                  " lines such a file can hold: it is not read.");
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
  IndexSectionHeaders();
}

void SetupFileReader::IndexSectionHeaders() {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::string& line = lines_[i];
    if (line.empty() || line.front() != '[') continue;
    const std::size_t close = line.find(']');
    if (close == std::string::npos) {
      // The search stops here: later headers are never found.
      firstUnclosedHeader_ = i;
      break;
    }
    headers_.emplace_back(line.substr(1, close - 1), i);
  }
  std::sort(headers_.begin(), headers_.end());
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
  const auto first = std::lower_bound(headers_.begin(), headers_.end(), std::make_pair(name, std::size_t{0}));
  if (first != headers_.end() && first->first == name) {
    next_ = first->second + 1;
    return kSectionFound;
  }
  // A section name an editor wrote in another case ("[opticsbeam]") is the section.
  const auto other = std::find_if(headers_.begin(), headers_.end(),
                                  [&name](const auto& header) { return win::EqualIgnoringCase(header.first, name); });
  if (other != headers_.end()) {
    next_ = other->second + 1;
    return kSectionFound;
  }
  if (firstUnclosedHeader_) {
    next_ = *firstUnclosedHeader_ + 1;
    return kSectionHeaderUnclosed;
  }
  next_ = lines_.size();
  return kSectionEndOfFile;
}

void SetupFileWriter::Print(const std::string& text) { bytes_ += ToCodePage1252(text); }

bool SetupFileWriter::Save(const std::filesystem::path& file) const {
  return win::WriteFileAtomically(file, bytes_);
}
