#include "physics/HalfLifeInUnits.h"

#include "physics/HalfLifeFromDb.h"

namespace {

constexpr double kShortestTime_s = 1e-21;  // the factor of "zs"
constexpr double kStableTime_s = 1e20;
constexpr double kTooShortValue = -776.0;
constexpr double kStableValue = -777.0;
constexpr int kFirstUnitRow = 1;  // "zs"
constexpr int kLastUnitRow = 17;  // "Py"

}  // namespace

const char* HalfLifeInUnits(double seconds, double& value) {
  if (seconds < kShortestTime_s) {
    value = kTooShortValue;
    return HalfLifeUnitTable[0].name;
  }
  if (seconds >= kStableTime_s) {
    value = kStableValue;
    return HalfLifeUnitTable[kHalfLifeRowStable].name;
  }
  int row = kFirstUnitRow;
  while (row < kLastUnitRow && HalfLifeUnitTable[row + 1].seconds <= seconds) ++row;
  value = seconds / HalfLifeUnitTable[row].seconds;
  return HalfLifeUnitTable[row].name;
}
