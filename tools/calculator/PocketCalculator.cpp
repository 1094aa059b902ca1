/*
 * Runs a calculator as a state machine fed one key at a time. Digits and the point edit the
 * display text, an operator key carries out the operator stored before it and then stores itself,
 * and a function key replaces the displayed number at once. The display is text with a separate
 * sign, parsed again when a key needs its value, while the accumulator keeps the left operand in
 * full precision. An error blocks further input until the calculator is cleared.
 */
#include "tools/calculator/PocketCalculator.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "physics/Angles.h"
#include "physics/LocaleFreeNumbers.h"

namespace {

// The text needs a decimal point to stop at: "100." keeps its zeros, but "100" would become "1".
void RemoveTrailingZeros(std::string& text) {
  while (!text.empty() && text.back() == '0') text.pop_back();
}

bool IsDigitKey(int key) { return key >= '0' && key <= '9'; }

bool IsOperatorKey(int key) {
  switch (key) {
    case '+': case '-': case '*': case '/': case '=': case '%': case 'X':
    case PocketCalculator::kKeyEnter:
      return true;
    default:
      return false;
  }
}

}  // namespace

CalculatorNumberText FormatCalculatorNumber(double value) {
  CalculatorNumberText result;
  if (!std::isfinite(value)) {
    result.error = true;
    return result;
  }
  char buffer[64];
  const double magnitude = std::fabs(value);
  const bool exponentForm = magnitude > 1e8 || magnitude < 1e-8;
  if (exponentForm) {
    std::snprintf(buffer, sizeof buffer, "%0.8e", value);
  } else {
    const double rounded = std::floor(value * 1e12 + 0.5) * 1e-12;
    std::snprintf(buffer, sizeof buffer, "%0.13f", std::fmax(rounded, value));
  }
  std::string text = buffer;
  result.negative = !text.empty() && text.front() == '-';
  if (result.negative) text.erase(0, 1);
  if (text.size() > 33) {
    result.error = true;
    return result;
  }
  if (!exponentForm) {
    RemoveTrailingZeros(text);
    const std::size_t n = text.size();
    // For 1.000001 the last digit follows five zeros, so it becomes 0, the zeros go and the bare
    // point is dropped below, leaving 1. The test for a point protects 100000, which is "100000."
    // here and would otherwise shrink to "1".
    if (n >= 6 && text.compare(n - 6, 5, "00000") == 0 && text.back() != '.') {
      text.back() = '0';
      RemoveTrailingZeros(text);
    }
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  result.digits = text;
  return result;
}

// The accumulator may keep its old value: with '=' pending, the next operator key overwrites it
// with the displayed number.
void PocketCalculator::Clear() {
  state_ = kResultShown;
  display_ = "0";
  negative_ = false;
  pending_ = '=';
}

void PocketCalculator::SetError() {
  state_ = kError;
  display_ = "Error";
  negative_ = false;
}

// Replaces a shown result by a fresh "0" but leaves an entry in progress alone, so the first digit
// after a result starts a new number.
void PocketCalculator::BeginEntry() {
  if (state_ != kResultShown) return;
  state_ = kEntering;
  display_ = "0";
  negative_ = false;
}

void PocketCalculator::AppendChar(char c) {
  if (display_.size() < kMaxDisplayLength) display_ += c;
}

double PocketCalculator::GetDisplay() const {
  const double value = ReadLeadingNumber(display_);
  return negative_ ? -value : value;
}

void PocketCalculator::SetDisplay(double value) {
  const CalculatorNumberText text = FormatCalculatorNumber(value);
  if (text.error) {
    SetError();
    return;
  }
  display_ = text.digits;
  negative_ = text.negative;
}

std::string PocketCalculator::DisplayText() const { return negative_ ? "-" + display_ : display_; }

bool PocketCalculator::PressKey(int key) {
  if (key < 128) key = std::toupper(key);
  if (key == kKeyEscape) return false;
  // The error state swallows every key but 'C'; true is still returned, so the window stays open.
  // Esc was handled above.
  if (state_ == kError && key != 'C') return true;
  if (IsDigitKey(key)) {
    BeginEntry();
    // Drops the lone zero so that 0 then 5 reads "5"; "0." does not match and keeps its zero.
    if (display_ == "0") display_.clear();
    AppendChar(static_cast<char>(key));
    return true;
  }
  const double x = GetDisplay();
  if (IsOperatorKey(key)) {
    PressOperator(key, x);
  } else if (key == '.') {
    BeginEntry();
    if (display_.find('.') == std::string::npos) AppendChar('.');
  } else if (key == kKeyBackspace) {
    BeginEntry();
    if (display_.size() <= 1)
      display_ = "0";
    else
      display_.pop_back();
  } else if (key == '_') {
    negative_ = !negative_;
  } else if (key == 'C') {
    Clear();
  } else {
    PressFunction(key, x);
  }
  return true;
}

// The operator carried out is pending_, not key. In 2 + 3 * 4 = the '+' stores 2, the '*' adds 3
// and shows 5, and the '=' multiplies by 4 and shows 20. A second operator key without a new entry
// just replaces the pending one.
void PocketCalculator::PressOperator(int key, double x) {
  bool computed = false;
  if (state_ == kEntering) {
    state_ = kResultShown;
    // Percent depends on the pending operator: 200 * 10 % multiplies by 0.1 and gives 20, while
    // 200 + 10 % adds 10 percent of 200 and gives 220.
    if (key == '%') {
      if (pending_ == '*' || pending_ == '/') x *= 0.01;
      if (pending_ == '+' || pending_ == '-') x = accumulator_ * 0.01 * x;
    }
    computed = true;
    switch (pending_) {
      case '+': accumulator_ += x; break;
      case '-': accumulator_ -= x; break;
      case '*': accumulator_ *= x; break;
      case '/':
        if (x == 0.0) SetError(); else accumulator_ /= x;
        break;
      case 'X':
        // The power goes through the logarithm, so a base of zero or below is an error even for a
        // whole exponent.
        if (accumulator_ <= 0.0) SetError(); else accumulator_ = std::exp(std::log(accumulator_) * x);
        break;
      default:
        computed = false;
        break;
    }
    if (computed && state_ != kError) SetDisplay(accumulator_);
  }
  pending_ = key;
  // Nothing was calculated, so the displayed number becomes the left operand of the next
  // operation. This also picks up a sign change made on a shown result.
  if (!computed) accumulator_ = x;
}

void PocketCalculator::PressFunction(int key, double x) {
  const bool degrees = angleMode_ == kDegrees;
  const double radians = degrees ? DegToRad(x) : x;
  const auto toShownAngle = [degrees](double angle) { return degrees ? RadToDeg(angle) : angle; };
  switch (key) {
    case 'E': accumulator_ = std::exp(x); break;
    case 'G':
      if (x <= 0.0) SetError(); else accumulator_ = std::log10(x);
      break;
    case 'N':
      if (x <= 0.0) SetError(); else accumulator_ = std::log(x);
      break;
    case 'Q':
      if (x < 0.0) SetError(); else accumulator_ = std::sqrt(x);
      break;
    case 'I': accumulator_ = std::sin(radians); break;
    case 'S': accumulator_ = std::cos(radians); break;
    case 'T': accumulator_ = std::tan(radians); break;
    case 'A':
      if (x < -1.0 || x > 1.0) SetError(); else accumulator_ = toShownAngle(std::asin(x));
      break;
    case 'O':
      if (x < -1.0 || x > 1.0) SetError(); else accumulator_ = toShownAngle(std::acos(x));
      break;
    // The degree and radian switches: a value already in the wanted unit stays as entered.
    case 'R': accumulator_ = degrees ? DegToRad(x) : x; break;
    case 'D': accumulator_ = degrees ? x : RadToDeg(x); break;
    default:
      return;  // any other key changes nothing
  }
  // Without this return SetDisplay would overwrite the "Error" text. The second test below catches
  // results that cannot be shown, such as exp(1000), which overflows.
  if (state_ == kError) return;
  SetDisplay(accumulator_);
  if (state_ == kError) return;
  state_ = kEntering;
  pending_ = '=';
}
