#pragma once
// Which ions of one energy leave a layer of matter, and with which energies. Whether an ion
// leaves is a matter of its range, so the spreads are followed in the residual range: the range
// an ion has left at the exit, negative by the depth short of the exit at which it stopped. Its
// straggling is Gaussian (Bohr, Mat. Fys. Medd. Dan. Vid. Selsk. 18 (1948) no. 8; Lindhard,
// Scharff and Schiott, Mat. Fys. Medd. Dan. Vid. Selsk. 33 (1963) no. 14), and the spread of the
// entrance energy, the layer's thickness spread and the straggling add in quadrature there; the
// exit energies are the image of the residual ranges through the range-energy relation. The
// share that leaves is the share of the residual ranges above zero: 1/2 erfc((t - R) /
// (sqrt(2) sigma)) for ions of range R, whose range straggles by sigma, in a layer t about as
// thick as R. Energies per atomic mass unit [MeV/u], thicknesses and ranges [mg/cm2] along the
// ion's path.

class Celement;
class Compound;

// The ions of one point of a distribution: their energy and one standard deviation below and
// above it.
struct EnergySpread {
  double energy = 0;  // [MeV/u]
  double low = 0;     // [MeV/u]
  double high = 0;    // [MeV/u]
};

// The ranges [mg/cm2 along the path] of the ions of one point as the slowing down decides which
// of them stop: the range of the point's energy, and one width on either side of it, of the
// point's own energies (their images through the range-energy relation), the Gaussian range
// straggling and the thickness spread in quadrature.
struct PointRanges {
  double range = 0;
  double below = 0;
  double above = 0;
  double ownBelow = 0;    // the point's own energies' alone
  double ownAbove = 0;
  double straggling = 0;  // the range straggling alone
};

// The ranges of the ions of the point with the range straggling given [mg/cm2] and the layer's
// thickness spread [mg/cm2].
PointRanges RangesOfIons(const Celement& ion, const Compound& material, const EnergySpread& entering,
                         double straggling, double thicknessSpread);
// The same with the range straggling over a layer of the thickness t [mg/cm2] at the point's
// energy, as the slowing down in that layer takes it.
PointRanges RangesInLayer(const Celement& ion, const Compound& material, const EnergySpread& entering, double t,
                          double thicknessSpread);
// The same ions' ranges with another range straggling [mg/cm2] (the thickness spread as given):
// their range and own widths kept, no range looked up again.
PointRanges WithStraggling(const PointRanges& ranges, double straggling, double thicknessSpread);

// Whether an ion reaches beyond the depth d [mg/cm2 along its path]: a Gaussian about the point's
// range whose width is that of the side towards the stop, the lower one where most ions reach
// beyond and the upper one where most stop, weighed by the share of the ions on either side of
// the stop in between; never below a billionth of the range, so that a layer without any spread
// stops its ions at their range as a step.
double StopWidth(const PointRanges& ranges, double d);
// The share of the ions whose range reaches beyond the depth d: the part of that Gaussian beyond
// it, its part four widths and more above the range left out (0 when no more reaches beyond).
double ShareOfRangesBeyond(const PointRanges& ranges, double d);

struct LayerExit {
  double share = 0;      // of the ions that leave the layer (0..1)
  EnergySpread leaving;  // the energies of those that do
};

// The ions entering at their spread cross the thickness t [mg/cm2] known to thicknessSpread
// [mg/cm2]; the straggling of the options. The share that leaves is ShareOfRangesBeyond of their
// RangesInLayer at t. lowStragglingFactor widens the straggling on the side of the larger energy
// losses (2 for the Moyal shape) in the spread of the ions that leave, not in the share: the
// range straggling of ions that stop is Gaussian, taken to four widths. Those
// that leave come with the energy of their median residual range and, below and above it, the
// energies of the ranges one width away by their quantiles: the ions' exit energy and spread far
// from the range, the image of the Gaussian's part above zero near it. When none leave (a range
// four widths or more short of t) the energy is the signed one of SignedEnergyAfterThickness,
// minus the energy of the thickness beyond the range, without spread.
LayerExit IonsLeavingLayer(const Celement& ion, const Compound& material, const EnergySpread& entering,
                           double t, double thicknessSpread, double lowStragglingFactor);
