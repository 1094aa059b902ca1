#pragma once
// A Monte Carlo ray's values at one block: the 32 quantities (kinds 0..31) when it left the
// block (for energy loss, range and deposition: when it went through), and the 33 columns of
// a ray file (written only when rays are written). Kind 0 (x) is -777 while the ray of the
// event has not reached the block.

#include <array>

struct MCLocationValues {
  std::array<double, 32> values{};
  std::array<double, 33> rayColumns{};
  bool Reached() const { return values[0] != -777.0; }
};
