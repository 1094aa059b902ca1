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

// printf of one value by an entry's format, and printf of a fixed format.
std::string FormatValue(const std::string& format, int value);
std::string FormatValue(const std::string& format, double value);
std::string FormatValue(const std::string& format, const char* value);
std::string PrintfText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Number-text trimming: trailing zeros of a fraction, then a point left at the end, become
// the fill character; a four-character exponent with a zero as third character loses it.
std::string TrimmedNumber(std::string text, char fill = ' ');

// The number of a set-up value, by the whole-field rule of platform/win/NumberField.h: the
// value's first word is the number (what follows a blank is the unit column). A word that is no
// number (of the kind) gives nothing and the value is refused with its key, its fault and what
// it takes (`expected`), to be told with the file's other refusals.
std::optional<double> SetupRealOf(std::string_view key, const char* value, std::string_view expected);
std::optional<double> SetupIntegerOf(std::string_view key, const char* value, std::string_view expected);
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
