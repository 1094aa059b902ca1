#pragma once
// Where in the production target a fragment is born and leaves it: the depths of birth from
// which it still reaches the exit, with the energies of projectile and fragment there.
// Energies per nucleon [MeV/u], depths and thicknesses [mg/cm2] along the beam.

#include <vector>

class Ccalc;

// The fragment's energy when the projectile makes it at Ep: at the fragment's velocity for
// projectile fragmentation (unless the convolution velocity model shifts the whole distribution
// afterwards) and for the fusion mechanisms of the settings; Ep otherwise.
double FragmentEnergyAtBirth(const Ccalc& nucleus, double Ep);

// One depth of birth from which the fragment leaves the target.
struct FragmentBirth {
  double depth = 0;
  double beamEnergy = 0;      // the projectile's energy at the depth
  double fragmentEnergy = 0;  // the fragment's energy there, when made
};

// The births at the middles of `slices` equal steps over the depths from which the fragment
// leaves the target (one interval: the fragment's residual range changes monotonically with the
// depth of birth), each standing for the same share of them; none when it leaves from no depth.
std::vector<FragmentBirth> BirthsLeavingTarget(const Ccalc& nucleus, int slices);
// The births at the middles of `slices` equal steps over the depths where the projectile still
// makes the fragment, whether it leaves the target or not; none when the projectile makes it
// nowhere.
std::vector<FragmentBirth> BirthsInTarget(const Ccalc& nucleus, int slices);
