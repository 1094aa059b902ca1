#pragma once
// A half-life [s] as a readable value and unit of HalfLifeUnitTable.

// The unit text for the time, the time in that unit into value: the largest unit of "zs" to
// "Py" not above the time. Below 1e-21 s: "ys" with value -776; from 1e20 s (stable) on:
// "stable" with value -777.
const char* HalfLifeInUnits(double seconds, double& value);
