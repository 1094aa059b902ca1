#pragma once
// Relativistic higher-order corrections of J. Lindhard, A.H. Sorensen, Phys. Rev. A 53 (1996)
// 2443, for a bare point nucleus of charge Z at velocity beta, from the exact Dirac phase shifts
// d_k of Coulomb scattering (eta = Z alpha / beta):
//
// stopping, added to the stopping number (it contains the Bloch and the Mott corrections and
// tends to the Bloch correction for gamma -> 1):
//   dL_LS = sum_k { k/eta^2 (k-1)/(2k-1) sin^2(d_k - d_{k-1})
//                 + k/eta^2 (k+1)/(2k+1) sin^2(d_{-k} - d_{-k-1})
//                 + k/(4k^2-1) / eta^2 sin^2(d_k - d_{-k}) - 1/k } + beta^2/2;
//
// straggling, the factor X by which the relativistic Bohr variance gamma^2 Omega_B^2 is
// multiplied (X = 1 - beta^2/2 for Z -> 0, the Fano limit):
//   X = 2 (dL_LS - beta^2/2) - sum_k { k/eta^2 [ (k-1)(k-2)/((2k-1)(2k-3)) sin^2(d_k - d_{k-2})
//         + (k+1)(k+2)/((2k+1)(2k+3)) sin^2(d_{-k} - d_{-k-2})
//         + 2 (k-1)/((2k-3)(4k^2-1)) sin^2(d_k - d_{-k+1})
//         + (k+1)/(2k+1) (1/(4k^2-1) + 1/(4(k+1)^2-1)) sin^2(d_k - d_{-k-1}) ] - 2/k }.
// Beyond the first partial waves both sums are continued with the nonrelativistic phase shifts
// (d_k and d_{-k-1} both tend to arg Gamma(k + 1 + i eta)).

#include "platform/atima/LindhardSorensenTable.h"

// dL_LS of a nucleus of charge Z (1..120) at velocity beta (0 < beta < 1).
double LindhardSorensenCorrection(int z, double beta);

// X of a nucleus of charge Z (1..120) at velocity beta (0 < beta < 1).
double LindhardSorensenStragglingFactor(int z, double beta);

// dL_LS and X of z at the energies of the table (LindhardSorensenTable.h), by the evaluation
// above.
LindhardSorensenColumns ComputeLindhardSorensenColumns(int z);

// dL_LS and X interpolated in the table over 1 MeV/u .. 100 GeV/u (its accuracy is stated in
// LindhardSorensenTable.h); below 1 MeV/u dL_LS keeps its value at 1 MeV/u and X is 1, as in
// ATIMA.
double LindhardSorensenStoppingTerm(int z, double energy_MeVu);
double LindhardSorensenStragglingTerm(int z, double energy_MeVu);
