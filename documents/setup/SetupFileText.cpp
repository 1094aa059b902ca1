#include "documents/setup/SetupFileText.h"

#include <algorithm>

#include "documents/setup/SetupLine.h"
#include "platform/win/FileLines.h"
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
  const std::optional<std::string> bytes = win::ReadUserFile(file, kLargestSetupFile, refusal);
  if (!bytes) return std::nullopt;
  const auto refuse = [refusal](std::string why) -> std::optional<SetupFileReader> {
    if (refusal) *refusal = std::move(why);
    return std::nullopt;
  };
  // Counted before any line is stored: a file of line ends only would fill the memory.
  if (win::CountLineEnds(*bytes) > kMostSetupFileLines)
    return refuse("It holds more than the " + std::to_string(kMostSetupFileLines) +
                  " lines such a file can hold: it is not read.");
  return SetupFileReader(*bytes, file.string());
}

SetupFileReader::SetupFileReader(const std::string& bytes, std::string name) : name_(std::move(name)) {
  constexpr std::size_t kMaxLength = kSetupLineCapacity - 1;
  win::FileLines lines(bytes);
  std::string line;
  while (lines.Next(line)) {
    if (line.size() > kMaxLength) line.resize(kMaxLength);
    lines_.push_back(FromCodePage1252(line));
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
    headers_.emplace_back(NormalKey(line.substr(1, close - 1)), i);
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

std::vector<std::pair<int, std::string_view>> SetupFileReader::SectionLinesAhead() const {
  std::vector<std::pair<int, std::string_view>> lines;
  for (std::size_t i = next_; i < lines_.size() && (lines_[i].empty() || lines_[i].front() != '['); ++i)
    lines.emplace_back(static_cast<int>(i) + 1, lines_[i]);
  return lines;
}

int SetupFileReader::FindSection(const std::string& name) {
  const auto first = FirstHeaderOf(name);
  if (first != headers_.end()) {
    next_ = first->second + 1;
    return kSectionFound;
  }
  if (firstUnclosedHeader_) {
    next_ = *firstUnclosedHeader_ + 1;
    return kSectionHeaderUnclosed;
  }
  next_ = lines_.size();
  return kSectionEndOfFile;
}

std::vector<int> SetupFileReader::LaterHeaderLines(const std::string& name) const {
  std::vector<int> lines;
  const std::string key = NormalKey(name);
  for (auto header = FirstHeaderOf(name); header != headers_.end() && header->first == key; ++header)
    lines.push_back(static_cast<int>(header->second) + 1);
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

SetupFileReader::HeaderIndex::const_iterator SetupFileReader::FirstHeaderOf(const std::string& name) const {
  const std::string key = NormalKey(name);
  const auto first = std::lower_bound(headers_.begin(), headers_.end(), std::make_pair(key, std::size_t{0}));
  return first != headers_.end() && first->first == key ? first : headers_.end();
}

void SetupFileWriter::Print(const std::string& text) { bytes_ += ToCodePage1252(text); }

bool SetupFileWriter::Save(const std::filesystem::path& file) const {
  return win::WriteFileAtomically(file, bytes_);
}
