#pragma once
// The one rule by which the file readers take a line of numbers: a data line (a cross-section
// list, a calibration, a matrix, a spectrum, a ray, a mass table, ...) or a blank-separated list
// of a document (the gates, fit bounds and cross-section rows of "%d %d %.3f %.3f"). Each field
// is read whole as NumberField.h reads a field ("0x37", "1.5abc" and "1e400" are refused, not
// cut to their digits), the count of the fields is checked, and a line that breaks the rule
// gives its fault and the field of it, which the reader tells with the file, the line and the
// value (RefusedValues.h).
//
// A decimal comma is named as such wherever it can be told:
// - In data files a comma separates numbers as a blank does ("26,30,1.5"), so a decimal comma
//   splits a number into two fields and shifts every later column by one. It is told where a
//   lone comma follows the digits of a real and stands before a digit, on a line whose numbers
//   are otherwise separated by blanks, with or without commas, and by nothing else ("26 30
//   1,5e-3 2e-4", "26, 30, 1,5"; not "26,30 1.5", whose comma follows a whole number). Elsewhere
//   a line of more numbers than its format has is refused as a probable decimal comma, never
//   read shifted.
// - In a blank-separated list (a document's "%d %d %.3f %.3f") a comma separates only where it
//   does not stand between two digits ("(1, 1)", "1,-10"): one between two digits is a decimal
//   comma wherever it stands ("-10,5" is no pair -10 and 5).
//
// A comma right after a number with a point or an exponent always separates: such a number has
// its fraction already ("12.5,0.5" is 12.5 and 0.5, in data files and in blank-separated lists).
//
// Where the format allows a comment, the numbers end at a comment mark ("!" or ";", also right
// after a number: "0.5!fitted") and, once the fewest are there, at the first word that does not
// begin like a number (a digit or a point, after an optional sign): "fitted 2019", "R12". A word
// that does ("1.5x") is a field, refused; so is a word where a number is still wanted, and one
// that begins with a character beyond ASCII (a typographic minus, "\u22125"). "nan" and "inf" are
// no numbers and no comment: they are refused wherever they stand.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/NumberField.h"

namespace win {

// The separators of the program's text lines: tab, blank, parentheses, comma, brackets, braces
// and '|'. Line ends count as blanks everywhere.
inline constexpr std::string_view kLineSeparators = " \t(),[]{|}";
// The marks that begin a comment in the data files.
inline constexpr std::string_view kCommentMarks = "!;";

struct RowFormat {
  std::string_view kinds = "r";  // per field: 'i' a whole number, 'r' a real; the last stands for the further fields
  std::size_t fewest = 1;        // fields a line must have
  std::size_t most = 1;          // fields a line may have
  std::string_view separators = kLineSeparators;  // runs of these separate the fields
  bool comment = false;          // text after the numbers is a comment
  bool blankSeparated = false;   // a comma between two digits is a decimal comma, never a separator
  // Fields beyond the most are passed over (columns the reader does not use, an error after a
  // value), unless a decimal comma shows among the numbers: then the row is refused as ever.
  bool laterFieldsIgnored = false;
};

struct NumberRow {
  std::vector<double> values;  // all the fields without a fault; those before the fault with one
  NumberFault fault = NumberFault::kNone;
  std::size_t faultField = 0;  // of the fault, from 1 (a field missing: the first missing one)
  std::size_t end = 0;         // of a sound row: the position in the line right after its last number
  bool Ok() const { return fault == NumberFault::kNone; }
};

NumberRow ReadNumberRow(std::string_view line, const RowFormat& format);

// The comma list of a set-up document's value ("0, 1800 ,1.848   mg/cm2"), each field read as
// `kinds` says. It differs from a row in three ways, all of the set-up line's own format: only
// commas separate, and each comma ends a field (",," holds an empty one, refused, where a row's
// separators run together); the list may end early; what follows it after a blank is the line's
// unit column (NumberWordOf). Blanks around the commas belong to the list. A list of more fields
// than `kinds` is refused as a probable decimal comma before any field is read: the comma can
// only be told by that count here.
NumberRow ReadNumberList(std::string_view value, std::string_view kinds, std::string_view unit = {});

// The fault of a row or list in plain words, naming the field ("field 3: a decimal comma ...",
// "field 2: no value"); empty without a fault.
std::string NumberRowFaultText(const NumberRow& row);

// The fields of a line separated by kLineSeparators, as a data file's reader splits it.
std::vector<std::string_view> RowFields(std::string_view line);

// Whether the line holds no field at all (nothing but blanks and kLineSeparators).
bool IsEmptyRow(std::string_view line);

}  // namespace win
