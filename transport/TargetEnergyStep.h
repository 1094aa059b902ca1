#pragma once
// Target step: the fragment's energy and momentum behind the production target (its positions
// there the reaction-angle step spreads, TargetStep.h). Fragments are made at every depth of the
// target (the square distribution), each slice weighted by the survival of projectile and
// fragment against nuclear reactions; the distribution is then folded with the momentum spread
// of the reaction and of the beam, the energy straggling, the thickness uncertainty and, for
// fission and two-body reactions, the kinematic energy spread; the charge-state weighting
// follows.
//
// Energies per nucleon [MeV/u], momenta [MeV/c], thicknesses [mg/cm2] along the beam.
//
// Files: TargetSquareDistribution.cpp (the square distribution), TargetEnergyStep.cpp (the
// step), TargetKinematicSpread.cpp (the parts of fission and two-body reactions).

#include <vector>

#include "transport/TargetReactionSpread.h"

class Ccalc;
class distribution;

// Width of the reaction and straggling spread of the last target energy step [MeV/u]; the
// stripper step folds the fragments made in the stripper with it.
extern double TargetEnergyWidth;

// The energy distribution behind the target of fragments made at uniformly distributed depths
// ("carre"), normalized to area 1, into square; energy receives the energy at which the
// momentum spread is taken (the mean exit energy). Sets the target's reaction survival factor,
// its kinematic factor and, with secondary reactions, its yield factor. Returns the kinematic
// factor: the share of depth slices from which the fragment leaves the target (0 when none
// does; the square distribution is then left as it was). With slices, a fragment that is not
// the beam has its depths of birth listed there; one whose reaction spread is followed from
// its depth of birth (FollowsReactionSpreadFromBirth) and that stops from every depth at its
// momentum of birth keeps its square of stopped (negative signed) exit energies, its kinematic
// factor 0 and its unstopped factor 1, for the energy step to find the share of the spread that
// leaves; energy is then the fragment's energy of birth at the entrance.
double BuildTargetSquareDistribution(Ccalc& nucleus, double& energy, distribution& square,
                                     std::vector<TargetSlice>* slices = nullptr);

// The momentum spread of the reaction at the exit energy Em [MeV/u]: its two sides [MeV/c]
// (the low side widened and the high side narrowed by the asymmetry of projectile
// fragmentation, widened further for fragments of secondary reactions, 0.0001 for the primary
// beam unless it scatters) and the energy shift of the asymmetry [MeV/u].
struct ReactionMomentumSpread {
  double low = 0;
  double high = 0;
  double energyShift = 0;
};
ReactionMomentumSpread ComputeReactionMomentumSpread(const Ccalc& nucleus, double Em);

// The whole step; writes the target's entrance and exit momentum distributions, its factors
// (and the position distributions of ISOL ions, the beam spot) and columns 7 and 8 of the
// record. recomputeCrossSections asks
// for columns 4 and 5 to be taken again (from an earlier record or the models). 1 on success,
// 0 when nothing leaves the target or the target's transmission is 0.
double ComputeTargetEnergyStep(Ccalc& nucleus, bool recomputeCrossSections);
