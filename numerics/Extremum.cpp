#include "numerics/Extremum.h"

void s_extremum::Reset() { *this = {}; }

void s_extremum::Update(double value, double x, double y, int index) {
  if (!(value >= smallest.value)) smallest = {value, x, y, index};
  if (value > largest.value) largest = {value, x, y, index};
}
