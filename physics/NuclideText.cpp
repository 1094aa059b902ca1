#include "physics/NuclideText.h"

#include <cctype>

#include "physics/ElementTables.h"

namespace {

constexpr int kLargestNumber = 1000000;  // readers saturate here instead of overflowing

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

NuclideTextReader::NuclideTextReader(std::string& text)
    : text_(text), end_(text.find_first_of(std::string("\0\n;", 3))) {
  if (end_ == std::string::npos) end_ = text.size();
}

void NuclideTextReader::SkipBelowDigits() {
  while (!AtEnd() && text_[position_] < '0') ++position_;
}

NuclideTextReader::MassNumber NuclideTextReader::ReadMassNumber() {
  if (AtEnd() || !IsDigit(text_[position_])) return {};
  return {true, ReadNumber()};
}

bool NuclideTextReader::AtEmptyNuclideName() const {
  constexpr const char* kName = "gamma";
  for (std::size_t i = 0; kName[i] != '\0'; ++i) {
    const char c = At(position_ + i);
    if (std::tolower(static_cast<unsigned char>(c)) != kName[i]) return false;
  }
  return true;
}

int NuclideTextReader::ReadSymbol(bool allowOneLetter) {
  while (!AtEnd() && text_[position_] <= '9') ++position_;
  symbolStart_ = position_;
  if (AtEnd()) return -1;
  text_[position_] = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[position_])));
  if (position_ + 1 < end_) {
    char& second = text_[position_ + 1];
    second = static_cast<char>(std::tolower(static_cast<unsigned char>(second)));
  }
  const char first = At(position_);
  // A one-letter symbol's code holds a blank after the letter: a tab or the end of the text
  // stands for it as well ("42S" at the end of a line, "42S<tab>16+").
  const char after = At(position_ + 1);
  const char second = after == '\0' || after == '\t' || after == '\r' ? ' ' : after;
  for (int Z = 0; Z <= kMaxElementZ; ++Z) {
    const std::string code = ElementCode(Z);
    if (code[0] == first && code[1] == second) {
      position_ += 2;
      return Z;
    }
  }
  if (!allowOneLetter) return -1;
  for (int Z = 0; Z <= kMaxElementZ; ++Z) {
    const std::string code = ElementCode(Z);
    if (code[0] == first && code[1] == ' ') {
      position_ += 1;
      return Z;
    }
  }
  return -1;
}

int NuclideTextReader::ReadNumber() {
  int value = 0;
  while (!AtEnd() && IsDigit(text_[position_])) {
    if (value < kLargestNumber) value = value * 10 + (text_[position_] - '0');
    ++position_;
  }
  return value;
}

void NuclideTextReader::MoveTo(std::size_t position) {
  position_ = position < end_ ? position : end_;
}

bool NuclideTextReader::SkipPast(char c) {
  for (std::size_t i = position_; i < end_; ++i) {
    if (text_[i] == c) {
      position_ = i + 1;
      return true;
    }
  }
  return false;
}
