#pragma once
// The one rule by which the readers of set-up documents, configurations and option files take
// a number: a field is the number and nothing else (blanks around it aside). A field that holds
// more ("140abc", "1.9" where a whole number belongs) or less (nothing, "nan") gives no number
// but the fault, which the reader tells with the file, the line and the value, and the setting
// keeps its value. A number cut to its first digits would otherwise be taken, and saved, unseen.
//
// Where a format puts text of its own after a number (the unit column of a set-up line, the
// "; comment" of an option file's material line), its reader cuts that off before the field is
// read (NumberWordOf below). A line or list of several numbers is read by NumberRow.h.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace win {

enum class NumberFault {
  kNone,
  kEmpty,          // no value at all (in a line of numbers: the field is missing)
  kNoNumber,       // text that is no decimal number ("nan", "abc", "0x10"; "inf" where a real belongs)
  kDecimalComma,   // "140,5": a comma where the decimal point belongs
  kTextAfter,      // the number is followed by other text ("140abc", "1e5x", "140 5")
  kNotWhole,       // a fraction where a whole number belongs ("1.9", "1e-3")
  kExtraFields,    // a line or list of more fields than it takes ("0,1800,1,848,0,0")
  kOutOfRange,     // a number beyond the doubles ("1e999"), also where a whole number belongs,
                   // there with infinity ("inf", "-Infinity"); one below their smallest reads as 0
  kMissingFields,  // a line of fewer fields than it takes, counted whole (a row names its first
                   // missing field as kEmpty)
  kNotAscii,       // a character beyond ASCII, as the typographic minus "\u2212" an editor puts
                   // for "-": no reader takes one for a sign, a digit or a separator
};

struct FieldNumber {
  double value = 0.0;  // the number, always finite; 0 when there is a fault
  NumberFault fault = NumberFault::kNone;
  bool Ok() const { return fault == NumberFault::kNone; }
};

// A blank around or between fields: space, tab, carriage return, line feed.
bool IsFieldBlank(char c);
bool IsFieldDigit(char c);
// The text without the blanks around it, as a field is read and a refusal message quotes it.
std::string_view TrimmedField(std::string_view field);
// Whether two words are the same but for the case of their letters, as unit and choice words
// are compared ("pna" is "pnA").
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// The text with its letters in lower case, a key of an index that takes them in any case.
std::string LowerCase(std::string_view text);
// Whether the text holds a byte beyond ASCII (a part of a UTF-8 character).
bool HoldsNonAscii(std::string_view text);
// Whether the field is infinity as C writes it ("inf", "-Infinity", in any case): where a whole
// number belongs it lies beyond the doubles, as "1e400" does, and is told in the same words.
bool IsInfinityWord(std::string_view field);
// Whether a number's text holds its fraction already (a point or an exponent): a comma right
// after it can be no decimal comma.
bool HoldsFraction(std::string_view number);

// A decimal number: optional sign, digits with an optional point, an optional exponent ("+5",
// ".5", "5.", "1.5E+02"). Independent of the locale. A comma right after a number with a point or
// an exponent is no decimal comma ("12.5,5" is text after the number): such a number has its
// fraction already.
FieldNumber ReadRealField(std::string_view field);

// A whole number: optional sign and digits, or a decimal number of that value ("1e3" and
// "1000.0" are 1000, "1.9" is a fraction). One of more than 18 digits reads as +-1e19, which no
// setting accepts ("1e300" too; "1e400" lies beyond the doubles, and so does "inf").
FieldNumber ReadIntegerField(std::string_view field);

// The fault in plain words, as the refusal message shows it ("a decimal comma ..."); empty for
// kNone.
std::string NumberFaultText(NumberFault fault);

// Why a reader refuses a value: what the setting takes ("an integer from 0 to 3"), quoted the
// same whatever the value, and what is wrong with the value ("no number", NumberFaultText; empty
// for a number beyond the bounds the setting takes).
struct ValueRefusal {
  std::string expected;
  std::string fault;
};

// What a setting of the whole numbers from lowest to highest takes, both bounds quoted: a bound
// beyond those of the setting's type (typeLowest to typeHighest: the whole numbers of 16 or 32
// bits, with or without sign) is the type's ("a whole number from 0 to 4294967295").
std::string ExpectedWholeNumbers(double lowest, double highest, double typeLowest, double typeHighest);

// What is wrong with a value that such a setting refuses: the fault of its field, "beyond the
// whole numbers of 32 bits" for a number the type cannot hold where the setting's bound is the
// type's own (nothing for one below the 0 of a type without sign), and nothing for a number
// beyond a bound of the setting's own.
std::string WholeNumberFault(const FieldNumber& read, double lowest, double highest, double typeLowest,
                             double typeHighest);

// The field of a set-up line's value: its first word, or its comma list (blanks beside the
// commas belong to it: "0, 1800 ,1.848"). What follows a blank is the line's unit column: the
// entry's own `unit` ("1/0"), or any text that does not begin like a number. Text that does
// ("140 5", "140 -5") leaves the whole value as the field, which is then refused as text after
// the number.
std::string_view NumberWordOf(std::string_view value, std::string_view unit = {});

// The writers' side: a number's written text when it reads back as the number; otherwise the
// shortest text that does (89.9999 degrees printed "%.3f" would read back as 90, where a layer
// lets nothing through). A value that is no finite number keeps its text.
std::string ExactNumberText(std::string text, double value);

}  // namespace win
