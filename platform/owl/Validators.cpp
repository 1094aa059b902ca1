#include "platform/owl/Validators.h"

#include <algorithm>
#include <charconv>

#include "platform/owl/Window.h"

void TValidator::Error(TWindow* owner) const {
  win::MessageBox(owner ? owner->GetHandle() : nullptr, "Invalid value", "Error!", win::MB_OK | win::MB_ICONERROR);
}

TFilterValidator::TFilterValidator(const std::string& characterSet) : characterSet_(characterSet) {
  for (std::size_t i = 0; i < characterSet.size(); ++i) {
    const auto first = static_cast<unsigned char>(characterSet[i]);
    // A '-' between two characters in rising order makes a range; otherwise ("+- ") the
    // characters stand for themselves.
    if (i + 2 < characterSet.size() && characterSet[i + 1] == '-' &&
        static_cast<unsigned char>(characterSet[i + 2]) >= first) {
      const auto last = static_cast<unsigned char>(characterSet[i + 2]);
      for (unsigned c = first; c <= last; ++c) allowed_.set(c);
      i += 2;
    } else {
      allowed_.set(first);
    }
  }
}

std::string TFilterValidator::AsMeant(const std::string& text) const {
  if (Accepts(',') || !Accepts('.')) return text;
  std::string meant = text;
  std::replace(meant.begin(), meant.end(), ',', '.');
  return meant;
}

bool TFilterValidator::IsValidInput(const std::string& text) const {
  return std::all_of(text.begin(), text.end(), [this](char c) { return Accepts(c); });
}

void TFilterValidator::Error(TWindow* owner) const {
  win::MessageBox(owner ? owner->GetHandle() : nullptr, "Invalid character in input", "Error!",
                  win::MB_OK | win::MB_ICONERROR);
}

TRangeValidator::TRangeValidator(long min, long max)
    : TFilterValidator(min < 0 ? "0-9+-" : "0-9+"), min_(min), max_(max) {}

bool TRangeValidator::IsValid(const std::string& text) const {
  const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
  long value = 0;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value >= min_ && value <= max_;
}

void TRangeValidator::Error(TWindow* owner) const {
  win::MessageBox(owner ? owner->GetHandle() : nullptr,
                  "Value is not in the range " + std::to_string(min_) + " to " + std::to_string(max_) + ".",
                  "Error!", win::MB_OK | win::MB_ICONERROR);
}
