#pragma once
// The nuclide database held in memory for the lookups of sweeps over the chart (half-lives and
// the other per-nuclide fields): one row per record with the values of the fields the physics
// reads, taken in one pass over the open file on first use and again whenever the file's
// revision changes (opened, closed, a record written). The file stays the store.

#include <array>
#include <cstdint>
#include <string>

#include "physics/NuclideDatabase.h"

class Celement;

inline constexpr int kFirstRowValueField = kDbFieldMassExcess;  // 5
inline constexpr int kLastRowValueField = 22;

struct NuclideRecordRow {
  std::uint64_t key = 0;  // Z x 1000 + N (field 1)
  // DbFieldValue of the fields 5 .. 22 (-777 where a field holds no value)
  std::array<double, kLastRowValueField - kFirstRowValueField + 1> values{};
  int halfLifeUnitRow = 0;  // FindHalfLifeUnitRow of field 14
  std::string note;         // of the unit "private": field 13 without its first character

  double Value(int field) const { return values[field - kFirstRowValueField]; }
};

// The row of the nuclide in NuclideDatabase, or null: Z >= 130 or N outside 0 .. 999, a key
// that no record holds, or no open database. Of several records with the key, the first. The
// file's current record stays where it was.
const NuclideRecordRow* FindNuclideRow(const Celement& nuclide);
