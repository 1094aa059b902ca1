#pragma once
// Range-energy tables: the process-wide store of 100 slots, each holding the range and the
// range-straggling variance of one ion Z in one material under the options in force when it
// was built, on the 268 energies of RangeEnergyGrid. Ranges [mg/cm2] are those of an ion of
// the slot's reference mass; other isotopes of the same Z scale them by their mass.
//
// Single-threaded: a lookup makes its slot current, and the conversions that follow rely on it.

#include <array>
#include <memory>

#include "physics/matter/RangeEnergyGrid.h"

class Celement;
class Compound;

inline constexpr int kRangeTableSlotCount = 100;

struct RangeTableSlot {
  int IonZ = -1;                       // ion Z (1..200) the slot was built for; -1 unused
  std::unique_ptr<Compound> Material;  // private copy of the material
  int MethodKey = 0;                   // EnergyLoss + 10 x EnergyStraggling when built
  // Coefficients of the empirical straggling when built: they shape RangeVariance too, so they
  // belong to the key (a changed coefficient must not return the old variances).
  double StragglingK1 = 0.0;
  double StragglingK2 = 0.0;
  int ReferenceMass = 0;                       // mass number [u] of the ion the columns belong to
  std::array<double, kRangeGridRows> Range{};  // range [mg/cm2] at each grid energy
  std::array<double, kRangeGridRows> RangeVariance{};  // range-straggling variance [(mg/cm2)^2]
};

extern std::array<RangeTableSlot, kRangeTableSlotCount> RangeTableStore;
extern int NextSlot;     // ring counter of the last slot built (0 at start)
extern int CurrentSlot;  // slot of the last lookup

// Start-up: every slot gets a fresh material (element Z 14, thickness 0) and IonZ -1, and the
// counters start at 0. Also the reset of tests. Lookups create the store when it is missing.
void CreateRangeTableStore();
// Shutdown: releases the slot materials.
void ReleaseRangeTableStore();

// Makes the slot of (ion Z, material, options) current, building it in the ring's next slot
// when no slot matches.
void FindRangeTableSlot(const Celement& ion, const Compound& material);
// Fills slot NextSlot for the ion's Z and the material under the current options.
void BuildRangeTable(const Celement& ion, const Compound& material);
// Range increment [mg/cm2] of grid interval row-1 .. row (row 1..267) by Simpson's rule over 11
// points; stores the interval's range-straggling increment in RangeVariance[row] of NextSlot.
double BuildRangeBinIncrement(const Celement& ion, int row, const Compound& material);

// The current slot (after a lookup).
const RangeTableSlot& CurrentRangeTableSlot();

// Interpolation in two columns of a slot as the range tables do it: b is the first row from 1
// up with xs[b] >= x; linear between rows 0 and 1 for b = 1, else the parabola through rows
// b-2, b-1, b. For x from xs[0] to xs[267]; b is written to row when row is given.
double InterpolateRangeColumns(const std::array<double, kRangeGridRows>& xs,
                               const std::array<double, kRangeGridRows>& ys, double x,
                               int* row = nullptr);

// Changes whenever a slot is built or the store is made or released: a value derived from the
// tables may be kept while it stays the same.
unsigned long long RangeTablesGeneration();
