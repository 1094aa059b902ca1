#pragma once
// The values a round trip of a settings file gives its keys: the two ends of each key's domain and
// a value between them with all the digits a double holds (as a value typed into a dialog may
// have), and texts of the characters a settings file could misread, at the longest a key takes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/win/FileLines.h"

enum class DomainPoint { kLowest, kHighest, kManyDigits };

inline const DomainPoint kDomainPoints[] = {DomainPoint::kLowest, DomainPoint::kHighest, DomainPoint::kManyDigits};

inline std::string DomainPointName(const testing::TestParamInfo<DomainPoint>& info) {
  static const char* const kNames[] = {"Lowest", "Highest", "ManyDigits"};
  return kNames[static_cast<int>(info.param)];
}

// The number of the domain [lowest, highest] at the point: a whole number for a whole-number key;
// in a domain of reals of any size, a number of fifteen digits.
inline double DomainNumber(double lowest, double highest, DomainPoint point, bool whole) {
  if (point == DomainPoint::kLowest) return lowest;
  if (point == DomainPoint::kHighest) return highest;
  if (whole) return std::floor(lowest + (highest - lowest) * 0.123456789);
  if (highest - lowest > 1e300) return lowest < 0 ? -1234.56789012345 : lowest + 1234.56789012345;
  return lowest + (highest - lowest) * 0.123456789012345;
}

// A text of `length` bytes or one less (a cut never parts a letter) of blanks at its start, ";",
// "=", "[", "!", tabs and letters of two bytes, each point in its own order.
inline std::string DomainText(std::size_t length, DomainPoint point) {
  static const std::string kPieces[] = {"  ;Run 7; slits = [10 mm] ! \xC3\x84", "\t\xC3\x84;=[!", "\xC3\x9F[!=;\t"};
  const std::string& piece = kPieces[static_cast<int>(point)];
  std::string text;
  while (text.size() <= length) text += piece;
  return std::string(win::Utf8Prefix(text, length));
}
