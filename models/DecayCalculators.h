#pragma once
// The figures the decay calculators show beside the half-life models: the state of an emission
// channel from its decay energy and its barrier, the energy of symmetric fission, the partial
// half-life of a single-particle width and the cluster-emission estimate. Energies in MeV,
// half-lives in seconds; masses under the current mass settings.

#include "physics/Celement.h"
#include "physics/PhysicalConstants.h"

// Years per second (the fission calculator shows log10 of the half-life in years).
inline constexpr double kYearsPerSecond = 1.0 / kSecondsPerYear;
// hbar ln 2 [MeV s]: a width of 1 MeV lives this long.
inline constexpr double kHbarLn2MeVs = 4.575e-22;

// The state of an emission channel: bound (Q < 0), below its barrier, or unbound above it.
enum EmissionState { kEmissionUnbound = -1, kEmissionThroughBarrier = 0, kEmissionBound = 1 };
// -1 + (Q < 0) + (Q - barrier < 0).
int EmissionStateOf(double Q, double QOverBarrier);

// The state from a separation energy S and S + barrier [MeV] (protons): bound for S >= 0,
// unbound for S + barrier < 0 or a missing value (-777).
int SeparationStateOf(double S, double SPlusBarrier);

// Mass excess [MeV] of a nucleus under the current formula on the active mass table.
double CurrentMassExcess(int Z, int N);
// ME(Z, N) - ME(Z/2, N/2) - ME(Z - Z/2, N - N/2) with integer halves.
double SymmetricFissionQ(const Celement& nucleus);
// The partial half-life of a single-particle width [MeV]; -1 (unknown) for a width that is
// not positive (the width code failed, e.g. a radius of 0).
double HalfLifeOfWidth(double width);

// Emission of a light cluster from a parent nucleus.
struct ClusterEmissionEstimate {
  bool residueValid = false;  // the residue has Z >= 1 and N >= 1
  Celement residue;
  double Q = 2.0;             // decay energy with the excitation energy [MeV]; 2 without a residue
  double barrier = 1.0;       // Coulomb barrier between cluster and residue [MeV]; 1 without
  int state = kEmissionUnbound;
  bool halfLifeKnown = false;  // only below the barrier, with a width the code could compute
  double log10HalfLife = 0.0;  // log10 of T1/2 [s] at L = 0
};
// excitation: the parent's excitation energy [MeV], added to Q; r0: radius parameter [fm].
// Uses the "ClusterEmission" code of the settings.
ClusterEmissionEstimate EstimateClusterEmission(const Celement& parent, const Celement& cluster, double excitation,
                                                double r0);
