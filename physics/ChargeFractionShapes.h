#pragma once
// Shapes and helpers shared by the charge-state formulas. A fractions buffer holds one entry
// per number of electrons n = 0..Z-1 (charge q = Z - n); the neutral atom has no entry.

#include <functional>

// All ions at charge 1 (n = Z - 1): the state of an ion that has come to rest.
void SetChargeOneFractions(double* fractions, int Z);

// All ions fully stripped (n = 0).
void SetFullyStrippedFractions(double* fractions, int Z);

// Gaussian of the charge around qm with width sigma (floored at 1e-10), normalised to a sum
// of 1 over n = 0..Z-1; all 0 when every value underflows.
void SetGaussianFractions(double* fractions, int Z, double qm, double sigma);

// Scales the fractions to a sum of 1; leaves them as they are where they sum to 0.
void NormaliseFractions(double* fractions, int Z);

// Moves the fractions by `weight` (0 .. 1) towards `target`, then normalises them again.
void BlendFractions(double* fractions, const double* target, int Z, double weight);

// sum over n of (Z - n) x fraction(n).
double MeanChargeOfFractions(const double* fractions, int Z);

// 0 at and below `from`, 1 at and above `to`, between them 3 t^2 - 2 t^3 of the linear
// position t (no step in value or slope at either end): how the formulas hand over.
double SmoothStep(double x, double from, double to);

// The equilibrium mean charge rises with the ion's speed; fitted formulas, carried beyond the
// speeds of their data, can turn down. For a mean charge meanAt(v) along a velocity variable
// v > 0, the highest value it takes on (0, v] (64 samples, the highest refined by a
// golden-section search): the formula held at its peak wherever it would fall.
double HighestUpTo(const std::function<double(double)>& meanAt, double v);

// A fitted mean charge, and whether the fit was carried beyond the speeds of its data: its
// mean held at the peak, or no longer following the energy short of the bare ion.
struct FittedMean {
  double charge = 0.0;
  bool beyondItsData = false;
};

// HighestUpTo(meanAt, v), flagged beyond its data where the peak lies more than 1e-3 charge
// units above meanAt(v).
FittedMean HeldAtPeak(const std::function<double(double)>& meanAt, double v);

// meanAt(v) as the fit gives it, flagged beyond its data where it has fallen more than 1e-3
// charge units below its peak on (0, v].
FittedMean FlaggedPastPeak(const std::function<double(double)>& meanAt, double v);
