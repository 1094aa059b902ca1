#pragma once
// Half-lives from the nuclide database: value (field 13), unit (field 14) and error
// (field 15, in the unit of the value).

#include <array>
#include <string>
#include <string_view>

class Celement;

struct HalfLifeUnit {
  const char* name;
  double seconds;  // seconds per unit; 0 for the four words that are no unit
};

inline constexpr int kHalfLifeUnitCount = 22;
inline constexpr int kHalfLifeRowStable = 18;
inline constexpr int kHalfLifeRowUnbound = 19;
inline constexpr int kHalfLifeRowUnknown = 20;
inline constexpr int kHalfLifeRowPrivate = 21;  // the value field holds a note
// The row of a unit that is not in the table.
inline constexpr int kHalfLifeRowNone = kHalfLifeUnitCount;

// "ys" .. "Py" (one year is kSecondsPerYear, NUBASE's), then "stable", "unbound", "unknown", "private".
extern const std::array<HalfLifeUnit, kHalfLifeUnitCount> HalfLifeUnitTable;

// The row of a unit text, compared exactly (case matters) after every blank is removed from
// it; kHalfLifeRowNone when there is none.
int FindHalfLifeUnitRow(std::string_view unit);

// Results of the last GetHalfLifeFromDb, for the screens that show them: the natural
// abundance [%] of a stable nuclide (-777 when none), and whether the record holds a note
// instead of a half-life (unit "private").
extern double StableAbundanceFromDb;
extern bool PrivateHalfLifeFlag;

// The half-life [s] of the nuclide's record, with its error [s] (-777 when none): 1e20 for a
// stable nuclide (its abundance then in StableAbundanceFromDb); -777 without a record, for
// "unbound", "unknown", an unknown unit, a value of 0 or no value, and for "private", whose
// note (the value text without its first character, the "*") goes into note when given.
double GetHalfLifeFromDb(const Celement& nuclide, double& error, std::string* note);
