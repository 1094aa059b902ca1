#pragma once
// The one rule by which the readers of data files (cross-section lists, rays, excitation
// functions, implanted isotopes, mass tables, ...) take a line of numbers. The fields are
// separated by runs of blanks, tabs, commas, brackets, braces and bars, and each is read whole as
// NumberField.h reads a field: "0x37", "1.5abc" and "1e400" are refused, not cut to their digits.
//
// A decimal comma splits a number into two fields and shifts every later column by one. It is
// told as such when a lone comma follows the digits of a real and stands before a digit, on a
// line whose fields are otherwise separated by blanks, with or without commas, and by no bracket
// or bar ("26 30 1,5e-3 2e-4", "26, 30, 1,5"; not "26,30 1.5", whose comma follows a whole
// number), and as a probable one when the line holds more numbers than its format takes.
//
// A field that does not begin like a number ends the numbers: the rest of the line is a comment,
// unless the format still wants a number there. "nan" and "inf" are no numbers wherever they
// stand.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/win/NumberField.h"

namespace win {

// The numbers of a line, each of the kind `kinds` names ('i' a whole number, 'r' a real), of
// which the first `required` must be there; the fault (with its field, from 1) of a line that
// breaks the rule. NumberListFaultText tells it in plain words. numbersEnd, when given, receives
// the position in the line right after the last number read (where the rest begins).
NumberList ReadNumberRow(std::string_view line, std::string_view kinds, std::size_t required,
                         std::size_t* numbersEnd = nullptr);

// The fields of the line as ReadNumberRow splits it.
std::vector<std::string_view> RowFields(std::string_view line);

// Whether the line holds no field at all (nothing but blanks and separators).
bool IsEmptyRow(std::string_view line);

// The line without the blanks around it, as a refusal quotes it.
std::string_view TrimmedRow(std::string_view line);

}  // namespace win
