#pragma once
// One line of a data file (a calibration, an efficiency curve, a matrix, a peak table, a
// spectrum) read as a row of numbers, each field by the whole-field rule of NumberField.h.
//
// Where a format separates its fields by commas as well as blanks, a decimal comma ("0,95")
// splits one number into two and moves every later column by one: a line of more numbers than
// its format has is therefore refused as a probable decimal comma, never read shifted. Where
// the format allows a comment after the numbers, it is the text from the first word that does
// not begin like a number ("! fitted 2019", "A"); a word that does ("1.5x") is a field, refused.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/NumberField.h"

namespace win {

// The separators of the program's own text lines: tab, blank, parentheses, comma, brackets,
// braces and '|'.
inline constexpr std::string_view kLineSeparators = " \t(),[]{|}";

struct RowFormat {
  std::size_t fewest = 1;                // fields a line must have
  std::size_t most = 1;                  // fields a line may have
  std::string_view separators = " \t";  // runs of these separate the fields
  bool comment = false;                  // text after the numbers is a comment
  bool whole = false;                    // every field a whole number
};

struct NumberRow {
  std::vector<double> values;  // all the fields when there is no fault
  NumberFault fault = NumberFault::kNone;
  std::size_t faultField = 0;  // of the fault, from 1 (a field missing: the first missing one)
  bool Ok() const { return fault == NumberFault::kNone; }
};

NumberRow ReadNumberRow(std::string_view line, const RowFormat& format);

// The line without the blanks (and line ends) around it, as a refusal message quotes it.
std::string_view TrimmedLine(std::string_view line);

// The fault of a row in plain words, naming the field ("field 2: a decimal comma ...", "field 3:
// no value"); empty without a fault.
std::string NumberRowFaultText(const NumberRow& row);

}  // namespace win
