#pragma once
// The kinematics of a fission fragment and its partner: the fissioning nucleus of a fission
// model splits into the excited fragment and the rest, which share the mean total kinetic
// energy of the Viola systematics in the centre of mass by momentum conservation.

#include "physics/Celement.h"

class FissileNucleus;

struct FissionFragmentMotion {
  Celement fragment;         // the excited fragment
  Celement partner;          // the excited partner: the fissioning nucleus minus the fragment
  double fragmentEnergy = 0;  // centre-of-mass kinetic energy per nucleon [MeV/u]
  double partnerEnergy = 0;   // [MeV/u]
};

// Mean total kinetic energy [MeV] of the fission of a nucleus (Z, A): 0.1189 Z^2 / A^(1/3) +
// 7.3 (Viola, Kwiatkowski and Walker, Phys. Rev. C 31 (1985) 1550).
double ViolaTotalKineticEnergy(int Z, int A);

// Positive when the fragment and its partner are both nuclei (Z >= 1, N >= 0) of the model's
// fissioning nucleus; the motion is filled then. beamEnergy [MeV/u] and excitation [MeV] are
// the conditions of the fission; the mean kinetic energy does not depend on them.
int FissionFragmentKinematics(const Celement& fragment, double beamEnergy, double excitation,
                              const FissileNucleus& model, FissionFragmentMotion& motion);
