#pragma once
// Stripper step: the fragment through the stripper behind the target (the line's second
// block, possibly of thickness 0). The target's products are slowed down in it; in projectile
// fragmentation a stripper that is not negligible against the target adds fragments of its own,
// weighted by atoms times cross section. The energy distribution is folded with the stripper's
// thickness non-uniformity and straggling, weighted by the charge state and turned into the
// target block's first component set, where the block walk starts.
//
// Energies per nucleon [MeV/u], momenta [MeV/c], thicknesses [mg/cm2] along the beam.

class Ccalc;
class distribution;

// The normalized energy distribution behind the stripper into out, the mean entrance energy
// and the mean exit energy; sets the stripper's reaction survival and kinematic factors.
// When no slice leaves the stripper, its kinematic factor becomes 0 and neither out nor
// exitEnergy is written.
void BuildStripperSquareDistribution(Ccalc& nucleus, double& exitEnergy, distribution& out,
                                     double& entranceEnergy);

// The whole step; fills the stripper's momentum and position distributions, its factors,
// columns 7 and 8 of the record (now behind the stripper) and the target block's first
// component set. 1, or 0 when the stripper's transmission is 0.
double ComputeStripperEnergyStep(Ccalc& nucleus);
