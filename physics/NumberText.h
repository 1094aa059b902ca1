#pragma once
// Tidying of numbers printed for the user or written to text files.

#include <string>

// Tidies a number printed with "%f", "%e" or "%g", in place: drops the trailing zeros of the
// fraction (and a bare trailing point) and the leading zero of a two-digit exponent
// ("1.500000e+05" becomes "1.5e+5", "12.50%" becomes "12.5%", "0.000e+00" becomes "0e+0"). A text
// without a point keeps its digits ("100" stays "100"). With fill '\0' the text gets shorter;
// with fill ' ' it is padded with blanks to its former length, for fixed-width columns.
void TrimNumberText(std::string& text, char fill = '\0');

// A number printed for a window that rounds to zero loses its minus sign, in place: "-0.00"
// becomes "0.00", "-0.0e+00" "0.0e+00", and a blank-padded "  -0.00" keeps its width as
// "   0.00". Only a minus that begins a number counts: the text "Z - 0" is left as it is.
void DropSignOfZero(std::string& text);

// printf of one number, tidied by TrimNumberText ("%.5f" of 1.5 gives "1.5"); a value that
// rounds to zero prints without a sign (DropSignOfZero).
std::string TrimmedNumber(const char* format, double value);

// The one rule of the windows for a value that is missing or was not computed: every cell,
// label and list shows "---", never the marker kNoValue (-777, numerics/NoValue.h) itself, nor
// "nan" or "inf"; a cell that shows "---" reads back as kNoValue.
inline constexpr const char* kNoValueText = "---";
// Whether a value is missing: the marker kNoValue, or a number that is not finite.
bool IsNoValue(double value);
// A number as the windows show it: TrimmedNumber, or kNoValueText for a missing value.
std::string ShownNumber(const char* format, double value);
// The same for a text whose format fixes its digits (a column of "%.2f" shows "17.00"): printf
// untrimmed (a zero without a sign), or kNoValueText for a missing value.
std::string ShownUntrimmed(const char* format, double value);
// Whether a text (blanks aside) is kNoValueText.
bool ShowsNoValue(const std::string& text);

// x rounded half up to n decimals: integer part of ((x + 0.5 * 10^-n) * 10^n), over 10^n.
double RoundToDecimals(double x, int n);
