#include "fuzz/support/Mutator.h"

#include <array>
#include <cctype>
#include <cstring>
#include <string_view>

namespace fuzz {
namespace {

// Numbers at and beyond the limits of every type a reader may store them in.
constexpr std::array<std::string_view, 30> kExtremeNumbers = {
    "0",          "-1",         "1",          "inf",        "-inf",       "nan",
    "1e999",      "-1e999",     "1e308",      "4.9e-324",   "-0",         "1e-300",
    "255",        "256",        "32767",      "32768",      "65535",      "65536",
    "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295", "4294967296",
    "1e9",        "1e18",       "9223372036854775807", "99999999999999999999", "0.5", "1e10"};

// Bytes with a meaning in the text forms, and the ends of the byte range.
constexpr std::string_view kMeaningfulBytes("\0\xff\x7f\x80\n\r \t=[](),;\"'-+.eE9!*", 26);

constexpr std::array<std::uint64_t, 8> kExtremeIntegers = {
    0, 1, 0x7f, 0xff, 0x7fff, 0xffff, 0x7fffffff, 0xffffffffffffffff};

bool IsNumberCharacter(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
}

}  // namespace

std::size_t Mutator::Below(std::size_t limit) {
  if (limit == 0) return 0;
  return std::uniform_int_distribution<std::size_t>(0, limit - 1)(random_);
}

std::string Mutator::Mutate(const std::string& input, std::size_t maxSize) {
  std::string text = input;
  const std::size_t edits = 1 + Below(5);
  for (std::size_t i = 0; i < edits; ++i) MutateOnce(text);
  if (text.size() > maxSize) text.resize(maxSize);
  return text;
}

void Mutator::MutateOnce(std::string& text) {
  const std::size_t at = Below(text.size() + 1);
  switch (Below(11)) {
    case 0:  // one bit flipped
      if (!text.empty()) text[Below(text.size())] ^= static_cast<char>(1u << Below(8));
      break;
    case 1:  // one byte of meaning or any byte
      if (!text.empty()) {
        const char c = Below(2) ? kMeaningfulBytes[Below(kMeaningfulBytes.size())] : static_cast<char>(Below(256));
        text[Below(text.size())] = c;
      }
      break;
    case 2:  // a piece cut out
      text.erase(at, 1 + Below(std::min<std::size_t>(64, text.size() - std::min(at, text.size()) + 1)));
      break;
    case 3:  // bytes put in
      text.insert(at, 1 + Below(8), kMeaningfulBytes[Below(kMeaningfulBytes.size())]);
      break;
    case 4: {  // a piece repeated elsewhere, up to many times
      if (text.empty()) break;
      const std::size_t from = Below(text.size());
      const std::string piece = text.substr(from, 1 + Below(std::min<std::size_t>(256, text.size() - from)));
      const std::size_t times = Below(4) == 0 ? 1 + Below(200) : 1;
      std::string repeated;
      for (std::size_t i = 0; i < times; ++i) repeated += piece;
      text.insert(at, repeated);
      break;
    }
    case 5:
    case 6:
      ReplaceNumber(text);
      break;
    case 7:
      PutBinaryInteger(text);
      break;
    case 8:
      CopyLine(text, false);
      break;
    case 9:
      CopyLine(text, true);
      break;
    default:  // cut short
      text.resize(at);
      break;
  }
}

void Mutator::ReplaceNumber(std::string& text) {
  // A number found from a random place onwards; without one, an extreme number put in.
  std::size_t start = Below(text.size() + 1);
  while (start < text.size() && !std::isdigit(static_cast<unsigned char>(text[start]))) ++start;
  const std::string_view number = kExtremeNumbers[Below(kExtremeNumbers.size())];
  if (start >= text.size()) {
    text.insert(Below(text.size() + 1), number);
    return;
  }
  while (start > 0 && IsNumberCharacter(text[start - 1])) --start;
  std::size_t end = start;
  while (end < text.size() && IsNumberCharacter(text[end])) ++end;
  text.replace(start, end - start, number);
}

void Mutator::PutBinaryInteger(std::string& text) {
  static constexpr std::array<std::size_t, 4> kWidths = {1, 2, 4, 8};
  const std::size_t width = kWidths[Below(kWidths.size())];
  if (text.size() < width) return;
  std::uint64_t value = kExtremeIntegers[Below(kExtremeIntegers.size())];
  if (Below(2)) value = ~value;
  const std::size_t at = Below(text.size() - width + 1);
  for (std::size_t i = 0; i < width; ++i) text[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

void Mutator::CopyLine(std::string& text, bool dropInstead) {
  if (text.empty()) return;
  std::size_t begin = text.rfind('\n', Below(text.size()));
  begin = begin == std::string::npos ? 0 : begin + 1;
  std::size_t end = text.find('\n', begin);
  end = end == std::string::npos ? text.size() : end + 1;
  if (dropInstead) {
    text.erase(begin, end - begin);
    return;
  }
  const std::string line = text.substr(begin, end - begin);
  std::size_t to = text.find('\n', Below(text.size()));
  to = to == std::string::npos ? text.size() : to + 1;
  text.insert(to, line);
}

}  // namespace fuzz
