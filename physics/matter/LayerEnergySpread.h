#pragma once
// Energy spread of ions leaving a layer of matter (energy straggling combined with the spread
// that the layer's thickness causes for ions made anywhere in it), and the distribution of the
// energy deposited in a layer. Energies per atomic mass unit [MeV/u], the layer's thickness
// along the beam [mg/cm2].

class Celement;
class Compound;
class distribution;
class distribution2;

// 0 when the distribution's upper end is not positive; else the middle of its positive part,
// replaced by the energy whose range is the layer's thickness when that lies strictly between
// the middle and the upper end.
double RepresentativeEnergy(const Celement& ion, const Compound& layer, const distribution& dist);
// One standard deviation [MeV/u] of the energy behind the layer for ions at E; tEff receives
// min(range, thickness). reduce divides the straggling term by StragglingDecrease. 0 when the
// ions stop (thickness + tEff beyond the range) or the centre energy is not positive.
double LayerEnergySpread(const Celement& ion, const Compound& layer, double E, double extraWidth,
                         double& tEff, bool reduce);
// LayerEnergySpread at RepresentativeEnergy (0 when that is 0).
double LayerEnergyWidth(const Celement& ion, const Compound& layer, const distribution& dist,
                        double extraWidth, bool reduce);
// The width of LayerEnergyWidth; every abscissa becomes the signed energy after the layer.
double ShiftEnergyAxisThroughLayer(const Celement& ion, const Compound& layer, distribution2& dist,
                                   double extraWidth);
// One standard deviation [MeV/u] of the energy that ions at the representative energy leave in
// the whole layer: its energy straggling, with extraWidth in quadrature. The ions cross the
// layer from its front: the spread of LayerEnergySpread for ions made anywhere in a target (about
// the loss itself) has no part in it. An ion that stops leaves all its energy: extraWidth alone.
double LayerDepositWidth(const Celement& ion, const Compound& layer, const distribution& dist,
                         double extraWidth);
// Turns an energy distribution into the distribution of the energy deposited in the layer
// [MeV], folded with a Gaussian of sigma = bare mass x LayerDepositWidth; returns that sigma
// [MeV].
double EnergyDepositDistribution(const Celement& ion, const Compound& layer, distribution2& dist,
                                 double extraWidth, bool signedEnergies);
// Folds the distribution with a Gaussian of sigma when its bin width is below 4 sigma; returns 1.
// A distribution whose upper end is not positive becomes a small rectangle at -0.95 and gives 0.
int ConvolveGaussian(distribution& dist, double sigma);
// Range straggling [mg/cm2] accumulated in the layer at the representative energy.
double LayerRangeStragglingWidth(const Celement& ion, const Compound& layer,
                                 const distribution& dist);
