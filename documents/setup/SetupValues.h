#pragma once
// The written form of each entry value type and how it is parsed back.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "documents/setup/SetupEntry.h"

// Packed version from which slit edges are stored with their own sign (7.6.13).
inline constexpr int kSignedSlitEdgesVersion = 706013;
// Packed version from which drifts store their modes as now (9.8.10); older files numbered the
// electric quadrupole 4 (and the magnetic sextupole-quadrupole 3).
inline constexpr int kDriftModesVersion = 908010;
inline constexpr int kDriftOldElectricQuadrupole = 4;

// The value text of an entry; empty optional when the entry writes no line.
std::optional<SetupValueText> FormatSetupValue(const SetupEntry& entry);

// Parses the value text into the entry's target. packedVersion selects old-file conversions.
void ParseSetupValue(const SetupEntry& entry, const char* value, int packedVersion);

// Texts (titles, comments, file and block names) are written as they stand where the reader
// gives them back so, as every older file holds them. Any other text is written in double quotes,
// with \\, \", \n, \r and \t for a backslash, a double quote, a line break, a carriage return and a
// tab: an empty text, one with a ";" (which begins a line's comment), a line break or a tab (which
// an editor may turn into blanks), with a blank at either end, beginning with a double quote or
// with "NULL" (a file name's "none"), or holding one of `alsoQuoted` (the comma after a block's
// name).
std::string WrittenText(std::string_view text, std::string_view alsoQuoted = {});
// The length of the quoted text that begins the value, closing quote included; 0 when the value
// does not begin with a double quote or the quote is not closed.
std::size_t QuotedTextLength(std::string_view value);
// The text of a quoted text (QuotedTextLength characters) without its quotes and escapes.
std::string UnquotedText(std::string_view quoted);
// Whether the value is a quoted text and nothing else but blanks.
bool IsQuotedValue(std::string_view value);
// The text of a text value: a quoted value unquoted; any other as older files hold it, without
// its trailing blanks.
std::string TextOfValue(std::string_view value);
// Where the value region of a line ends when its value begins at valueStart: at the first ";" or
// line break, or after them when the value begins with a quoted text (whose ";" is its own).
std::size_t ValueRegionEnd(std::string_view line, std::size_t valueStart);
// Appends a bare line (SetupIo.lineNumber) below a comment's entry line (SetupText::comment) to
// the comment, after the empty lines that stood between; a comment that would outgrow its capacity
// is told, and keeps what it holds. False when the line was not taken.
bool ContinueComment(const SetupEntry& entry, std::string_view line, std::size_t emptyLinesBefore);
// Whether the entry is a comment, whose text goes on over the bare lines below its line.
bool TakesBareLines(const SetupEntry& entry);

// printf of one value by an entry's format, and printf of a fixed format.
std::string FormatValue(const std::string& format, int value);
std::string FormatValue(const std::string& format, double value);
std::string FormatValue(const std::string& format, const char* value);
std::string PrintfText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Number-text trimming: trailing zeros of a fraction, then a point left at the end, become
// the fill character; a four-character exponent with a zero as third character loses it.
std::string TrimmedNumber(std::string text, char fill = ' ');
// A number as the format prints it when that reads back as the number, else the shortest text
// that does (win::ExactNumberText): a value is never written with fewer digits than it holds.
std::string ExactNumber(const std::string& format, double value);
// The same, trimmed (TrimmedNumber with the fill); '\0' for a number of a comma list.
std::string TrimmedExactNumber(const std::string& format, double value, char fill = ' ');

// The number of a set-up value, by the whole-field rule of platform/win/NumberField.h: the
// value's first word is the number (what follows a blank is the unit column). A word that is no
// number (of the kind) gives nothing and the value is refused with its key, its fault and what
// it takes (`expected`), to be told with the file's other refusals.
std::optional<double> SetupRealOf(std::string_view key, const char* value, std::string_view expected);
std::optional<double> SetupIntegerOf(std::string_view key, const char* value, std::string_view expected);
// What a number setting takes, as a refusal quotes it: the range the reader checks, each bound in
// the setting's unit ("a number of 0 MeV/u or more", "a number from -1e+30 m to 1e+30 m"), or "a
// finite number" where the setting has no range.
std::string ExpectedNumberText(const SetupRange& range, std::string_view unit);
// The whole number of a value from `lowest` to `highest`; otherwise nothing, and the value is
// refused with what the setting takes, the same whatever the value: "an integer from 0 to 5", or,
// where a bound is one of the setting's type (`typeLowest` to `typeHighest`), "a whole number from
// 0 to 2147483647" (a number beyond the type's whole numbers is told so).
std::optional<long long> SetupIntegerWithin(std::string_view key, const char* value, long long lowest,
                                            long long highest, long long typeLowest, long long typeHighest);
// A switch is 1 or 0: a 2 or a 0.5 is no setting the program knows.
bool IsSwitch(double value);
// A switch: 1 or 0, anything else refused.
std::optional<double> SetupSwitchOf(std::string_view key, const char* value);
// A real, refused as "a finite number" otherwise ("nan", "1e999").
std::optional<double> SetupFiniteRealOf(std::string_view key, const char* value);
// The fields of a comma-list value, each read whole as `kinds` says ('i' whole, 'r' real;
// win::ReadNumberList); nothing, and the value refused, when a field is no number of its kind or
// the list has more fields than kinds (a decimal comma). A list may end early.
std::optional<std::vector<double>> SetupListOf(std::string_view key, const char* value, std::string_view kinds,
                                               std::string_view expected);

// The items of a blank-separated list value ("%d %d %.3f %.3f"), each read whole as `kinds`
// says, at least `fewest` of them (win::ReadNumberRow, a blank-separated row); nothing, and the
// value refused, otherwise.
std::optional<std::vector<double>> SetupItemsOf(std::string_view key, const char* value, std::string_view kinds,
                                                std::size_t fewest, std::string_view expected);

// Integer conversion of a value: an optional sign and digits, stopping at the first other
// character; no number reads 0.
long ReadLeadingInt(const char* text, const char** end = nullptr);
