#pragma once
// Range and energy straggling of an ion in a layer: one standard deviation of the range
// [mg/cm2] and of the energy per atomic mass unit after a thickness [MeV/u]. Energies E
// [MeV/u], thicknesses t [mg/cm2] along the beam.

class Celement;
class Compound;

// Range straggling of an ion that stops from E, from the RangeVariance column of its slot;
// above 50000 MeV/u the slices from the table's end are added.
double RangeStraggling(const Celement& ion, double E, const Compound& material);

// 0 for t = 0 or ion Z < 1. mode -1 takes the option EnerStrag_method, method -1 the option
// EnergyStraggling. Mode 0 takes the range-straggling tables (built with the straggling option
// of their time) and falls back to the slices when they cannot give it; other modes integrate
// over slices.
double EnergyStragglingAfterThickness(const Celement& ion, double E, const Compound& material,
                                      double t, int method, int mode);
// The straggling of the residual range [mg/cm2] (one standard deviation of the range an ion has
// left at the exit) that an ion of energy E builds up over the thickness t: that of its whole
// range when it stops within t. The quantity from which EnergyStragglingAfterThickness makes the
// energy straggling, with the mode and method of the options: mode 0 from the range-straggling
// tables at entry and exit (the slices when those cannot give it), other modes by the slices.
double RangeStragglingOverThickness(const Celement& ion, double E, const Compound& material, double t);
// From the range straggling at entry and exit; -1 when the exit value exceeds the entry value.
double EnergyStragglingFromTables(const Celement& ion, double E, const Compound& material,
                                  double t);
// By integration over NP slices of equal thickness, each slice's variance carried to the exit by
// (S_out / S_slice)^2; an ion that stops contributes the slices it crosses, and the exit
// stopping power is taken at 0.001 MeV/u or above.
double EnergyStragglingBySlices(const Celement& ion, double E, const Compound& material, double t,
                                int method);
// StragglingPerThickness x dt [MeV^2].
double StragglingVarianceOfSlice(const Celement& ion, double E, const Compound& material, double dt,
                                 int method);
