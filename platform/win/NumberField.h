#pragma once
// The one rule by which the readers of set-up documents, configurations and option files take
// a number: a field is the number and nothing else (blanks around it aside). A field that holds
// more ("140abc", "1.9" where a whole number belongs) or less (nothing, "nan") gives no number
// but the fault, which the reader tells with the file, the line and the value, and the setting
// keeps its value. A number cut to its first digits would otherwise be taken, and saved, unseen.
//
// Where a format puts text of its own after a number (the unit column of a set-up line, the
// "; comment" of an option file's material line), its reader cuts that off before the field is
// read (NumberWordOf below, or the separators of its list).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace win {

enum class NumberFault {
  kNone,
  kEmpty,          // no value at all
  kNoNumber,       // text that is no decimal number ("nan", "inf", "abc", "0x10")
  kDecimalComma,   // "140,5": a comma where the decimal point belongs
  kTextAfter,      // the number is followed by other text ("140abc", "1e5x", "140 5")
  kNotWhole,       // a fraction or an exponent where a whole number belongs ("1.9", "1e3")
  kExtraFields,    // a comma list of more fields than its line takes ("0,1800,1,848,0,0")
  kOutOfRange,     // a real beyond the doubles ("1e999"); one below their smallest reads as 0
  kMissingFields,  // a list of fewer fields than its line takes ("1 1 2.5" for four)
};

struct FieldNumber {
  double value = 0.0;  // the number, always finite; 0 when there is a fault
  NumberFault fault = NumberFault::kNone;
  bool Ok() const { return fault == NumberFault::kNone; }
};

// A decimal number: optional sign, digits with an optional point, an optional exponent.
// Independent of the locale.
FieldNumber ReadRealField(std::string_view field);

// A whole number: optional sign and digits. One of more than 18 digits reads as +-1e19, which
// no setting accepts.
FieldNumber ReadIntegerField(std::string_view field);

// The fault in plain words, as the refusal message shows it ("a decimal comma ..."); empty for
// kNone.
std::string NumberFaultText(NumberFault fault);

// A comma list read field by field, each as its kind says ('i' a whole number, 'r' a real). The
// list may end early, but a field more than `kinds` names is a fault: a decimal comma that
// shifts every later field. Blanks around the commas are allowed; what follows the list after
// a blank is the line's unit column (as for NumberWordOf, with the entry's `unit`).
struct NumberList {
  std::vector<double> values;  // of the fields read; all of them when there is no fault
  NumberFault fault = NumberFault::kNone;
  std::size_t faultField = 0;  // of the fault, from 1
  bool Ok() const { return fault == NumberFault::kNone; }
};
NumberList ReadNumberList(std::string_view value, std::string_view kinds, std::string_view unit = {});

// The fault of a list in plain words, naming the field ("field 3: a decimal comma ...").
std::string NumberListFaultText(const NumberList& list);

// A list of items separated by blanks ("%d %d %.3f %.3f" of a set-up line), each read whole as
// `kinds` says, of at least `fewest` and at most kinds.size() items. Parentheses, brackets,
// braces, bars and a comma beside a blank also part items, as in the lists of older files; a
// comma between two digits is a decimal comma, told as such ("-10,5" is no pair -10 and 5).
NumberList ReadItemList(std::string_view value, std::string_view kinds, std::size_t fewest);

// The field of a set-up line's value: its first word. What follows a blank is the line's unit
// column: the entry's own `unit` ("1/0"), or any text that does not begin like a number. Text
// that does ("140 5", "1 ,5", "140 -5") leaves the whole value as the field, which is then
// refused as text after the number.
std::string_view NumberWordOf(std::string_view value, std::string_view unit = {});

// The writers' side: a number's written text when it reads back as the number; otherwise the
// shortest text that does (89.9999 degrees printed "%.3f" would read back as 90, where a layer
// lets nothing through). A value that is no finite number keeps its text.
std::string ExactNumberText(std::string text, double value);

}  // namespace win
