#pragma once
// What the energy steps of the production target and of the stripper behind it share: the
// Gaussian kernels of their convolutions, the energy spread of a layer's thickness
// uncertainty, the charge-state weighting of an energy distribution and the lateral
// straggling of the source positions.
//
// Energies per nucleon [MeV/u], thicknesses [mg/cm2] along the beam, positions [mm].

class BLOCK;
class Celement;
class Compound;
class distribution;

// A Gaussian of mean 0 and the given sigma on -halfRange..halfRange sigmas (a sigma below
// 1e-6 becomes a sharp peak, which the convolutions take as a delta).
void SetKernelGaussian(distribution& kernel, double sigma, double halfRangeInSigmas);

// Shifts a straggling kernel so that its mean lies at 0: the range tables give the mean energy
// behind a layer, and a Moyal shape has its peak, not its mean, at 0.
void CentreOnMean(distribution& kernel);

// |E after (t + u) - E after (t - u)| / 2 of the ion at E: the energy spread that the
// thickness uncertainty u of the layer causes.
double ThicknessUncertaintySpread(const Celement& ion, double E, const Compound& layer, double t,
                                  double u);

// The charge-state fraction of the ion's charge (index Z - Q) behind the material at E.
double ChargeFractionBehind(const Celement& ion, double E, const Compound& material,
                            bool forceEquilibrium);

// Whether the charge state is weighted point by point over the energy distribution
// ("UseChargeForEnergy" 1, or 2 with a mean energy below "EnergyValueForChargeAuto").
bool UseEnergyForChargeState(double meanEnergy);

// Multiplies every point of the energy distribution by the fraction of the ion's charge behind
// the material at that energy (equilibrium forced; points at energies not above 0 get 0) and
// returns the area between 0 and 1e50 after over before (before floored at 1e-20).
double WeightByChargeFraction(distribution& energy, const Celement& ion, const Compound& material);

// The share of the distribution's area from 0 to its upper end + 0.01: the ions not stopped.
double ShareAboveZero(const distribution& energy);

// Lateral straggling of sigma [mm] behind a matter block: for each plane the block's first
// position distribution ("ou_S") becomes the convolution of the target component's source
// position (currS) with a Gaussian of that sigma on +-4 sigma; the source position (written to
// the debug log under beforeLabel first) and the block's second position distribution
// ("oc_S") become copies of it.
void SpreadSourcePositions(BLOCK& block, double sigma, const char* kernelLabel,
                           const char* beforeLabel);
// The same with a kernel of its own for each plane (X, Y), each of mean 0 and area 1.
void SpreadSourcePositions(BLOCK& block, distribution (&kernels)[2], const char* kernelLabel,
                           const char* beforeLabel);

// Mean and sigma of the part of the distribution at energies of 0 or more.
void PositiveEnergyStatistics(const distribution& energy, double& mean, double& sigma);
