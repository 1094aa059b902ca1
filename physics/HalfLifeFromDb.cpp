#include "physics/HalfLifeFromDb.h"

#include "numerics/NoValue.h"
#include "physics/PhysicalConstants.h"
#include "physics/NuclideRecordTable.h"

namespace {

constexpr double kStableHalfLife_s = 1e20;

}  // namespace

const std::array<HalfLifeUnit, kHalfLifeUnitCount> HalfLifeUnitTable{{
    {"ys", 1e-24},    {"zs", 1e-21},    {"as", 1e-18},    {"fs", 1e-15},    {"ps", 1e-12},
    {"ns", 1e-9},     {"us", 1e-6},     {"ms", 1e-3},     {"sec", 1.0},     {"m", 60.0},
    {"h", 3600.0},    {"d", 86400.0},   {"y", kSecondsPerYear},   {"ky", 1e3 * kSecondsPerYear},
    {"My", 1e6 * kSecondsPerYear},   {"Gy", 1e9 * kSecondsPerYear},   {"Ty", 1e12 * kSecondsPerYear},
    {"Py", 1e15 * kSecondsPerYear},  {"stable", 0.0},  {"unbound", 0.0},
    {"unknown", 0.0}, {"private", 0.0},
}};

double StableAbundanceFromDb = kNoValue;
bool PrivateHalfLifeFlag = false;

int FindHalfLifeUnitRow(std::string_view unit) {
  std::string compact;
  for (const char c : unit)
    if (c != ' ') compact += c;
  for (int row = 0; row < kHalfLifeUnitCount; ++row)
    if (compact == HalfLifeUnitTable[row].name) return row;
  return kHalfLifeRowNone;
}

double GetHalfLifeFromDb(const Celement& nuclide, double& error, std::string* note) {
  StableAbundanceFromDb = kNoValue;
  PrivateHalfLifeFlag = false;
  error = kNoValue;
  const NuclideRecordRow* record = FindNuclideRow(nuclide);
  if (!record) return kNoValue;
  const int row = record->halfLifeUnitRow;
  if (row == kHalfLifeRowPrivate) {
    PrivateHalfLifeFlag = true;
    if (note) *note = record->note;
    return kNoValue;
  }
  const double value = record->Value(kDbFieldHalfLife);
  if (row == kHalfLifeRowStable) {
    // A stable nuclide is stable whether or not its abundance is known.
    if (value >= 0.0) StableAbundanceFromDb = value;
    return kStableHalfLife_s;
  }
  if (row > kHalfLifeRowStable || value == 0.0 || value == kNoValue) return kNoValue;
  const double factor = HalfLifeUnitTable[row].seconds;
  const double valueError = record->Value(kDbFieldHalfLifeError);
  error = valueError == kNoValue ? kNoValue : valueError * factor;
  return value * factor;
}
