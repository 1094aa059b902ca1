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

struct LayerExit {
  double share = 0;      // of the ions that leave the layer (0..1)
  EnergySpread leaving;  // the energies of those that do
};

// The ions entering at their spread cross the thickness t [mg/cm2] known to thicknessSpread
// [mg/cm2]; the straggling of the options. lowStragglingFactor widens the straggling on the side
// of the larger energy losses (2 for the Moyal shape) in the spread of the ions that leave, not
// in the share: the range straggling of ions that stop is Gaussian, taken to four widths. Those
// that leave come with the energy of their median residual range and, below and above it, the
// energies of the ranges one width away by their quantiles: the ions' exit energy and spread far
// from the range, the image of the Gaussian's part above zero near it. When none leave (a range
// four widths or more short of t) the energy is the signed one of SignedEnergyAfterThickness,
// minus the energy of the thickness beyond the range, without spread.
LayerExit IonsLeavingLayer(const Celement& ion, const Compound& material, const EnergySpread& entering,
                           double t, double thicknessSpread, double lowStragglingFactor);
