#include "documents/setup/SetupFileText.h"

#include <algorithm>

#include "documents/setup/SetupLine.h"
#include "platform/win/FileLines.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr char kPlusMinusUtf8[] = "\xC2\xB1";
constexpr char kPlusMinus1252 = '\xB1';

// The characters of the bytes 0x80 to 0x9F of code page 1252; the five it leaves free keep their
// own code.
constexpr char16_t kCodePage1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

unsigned char ByteAt(const std::string& text, std::size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 character that begins at i (2 to 4); 0 when none begins there.
std::size_t Utf8Length(const std::string& text, std::size_t i) {
  const unsigned char lead = ByteAt(text, i), second = ByteAt(text, i + 1);
  std::size_t length = 0;
  bool secondFits = IsContinuation(second);
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Neither an overlong form nor a surrogate.
    secondFits = secondFits && !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second > 0x9F);
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    secondFits = secondFits && !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second > 0x8F);
  }
  if (length == 0 || !secondFits) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (!IsContinuation(ByteAt(text, i + k))) return 0;
  return length;
}

// A character of code page 1252 (a byte from 0x80 on) in UTF-8.
std::string Utf8Of1252(unsigned char byte) {
  const char16_t c = byte < 0xA0 ? kCodePage1252High[byte - 0x80] : char16_t{byte};
  if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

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
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out += text[i++];
    } else if (const std::size_t length = Utf8Length(text, i); length > 0) {
      out.append(text, i, length);  // this program's non-ASCII letters ("ñ" holds the byte 0xB1)
      i += length;
    } else {
      out += Utf8Of1252(byte);  // an older file's letter, or the unit's "±"
      ++i;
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
