#pragma once
// The pocket calculator behind the "Calculator" window: doubles computed in the order the keys
// come (no precedence), the four basic operations, percent, power, square root, exponential,
// logarithms and the trigonometric functions in degrees or radians.
//
// Keys are character codes: the digits, '.', '+', '-', '*', '/', '=', '%', Enter (13), 'X'
// (power), 'C' (clear), backspace (8), '_' (change of sign), Esc (27) and the function letters
// 'E' exp, 'G' log10, 'N' ln, 'Q' square root, 'I' sin, 'S' cos, 'T' tan, 'A' asin, 'O' acos,
// 'R' degrees to radians, 'D' radians to degrees. Lower-case letters count as upper-case.

#include <cstddef>
#include <string>

// The display text of a number and the sign apart; error: the number cannot be shown.
struct CalculatorNumberText {
  std::string digits;
  bool negative = false;
  bool error = false;
};

// Exponent form "%0.8e" for |v| above 1e8 or below 1e-8 (zero included); otherwise the value
// rounded to 12 decimals (the larger of rounded and exact value) in fixed form with 13
// decimals, trailing zeros removed, a last digit after five zeros dropped (the rounding noise
// of binary fractions: 1.000001 shows as 1), and no point left at the end. A value that is not
// finite, or a text longer than 33 characters, is an error.
CalculatorNumberText FormatCalculatorNumber(double value);

class PocketCalculator {
 public:
  enum State { kResultShown = 0, kEntering = 1, kError = 2 };
  enum AngleMode { kDegrees = 0, kRadians = 1 };
  static constexpr int kKeyBackspace = 8;
  static constexpr int kKeyEnter = 13;
  static constexpr int kKeyEscape = 27;
  static constexpr std::size_t kMaxDisplayLength = 22;

  PocketCalculator() { Clear(); }

  // Runs one key; false for Esc, which asks the window to close and changes nothing.
  bool PressKey(int key);

  // The shown text: "-" in front of the digits when negative.
  std::string DisplayText() const;
  State GetState() const { return state_; }
  int PendingOperator() const { return pending_; }
  double Accumulator() const { return accumulator_; }
  AngleMode GetAngleMode() const { return angleMode_; }
  void SetAngleMode(AngleMode mode) { angleMode_ = mode; }

  // State 0, display "0", positive, pending operator '='.
  void Clear();
  void SetError();
  // The display read as a number, with its sign.
  double GetDisplay() const;
  void SetDisplay(double value);

 private:
  void BeginEntry();
  void AppendChar(char c);
  void PressOperator(int key, double x);
  void PressFunction(int key, double x);

  State state_ = kResultShown;
  int pending_ = '=';
  std::string display_;
  bool negative_ = false;
  double accumulator_ = 0.0;
  AngleMode angleMode_ = kDegrees;
};
