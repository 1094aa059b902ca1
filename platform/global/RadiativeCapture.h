#pragma once
// Radiative electron capture (REC): a quasi-free target electron drops into a bound state
// of the projectile and emits a photon.

#include "platform/global/AtomicUnits.h"
#include "platform/global/ShellStructure.h"

namespace globalcode {

// Capture of one free electron into the empty K shell (two vacancies) [cm2], in the
// non-relativistic dipole approximation of Stobbe, with nu^2 = binding / electron energy:
// (2^8 pi^2 / 3) alpha^3 a0^2 (nu^3 / (1 + nu^2))^2 exp(-4 nu arccot nu) / (1 - exp(-2 pi nu)).
// M. Stobbe, Ann. Phys. 7 (1930) 661; as used by Th. Stoehlker et al., Phys. Rev. A 51
// (1995) 2098, Eq. (2), and by C. Scheidenberger et al., NIM B 142 (1998) 441.
double StobbeKShellCapture_cm2(double nu);

// Target electrons that take part in REC as free electrons: those of the shells whose
// orbital speed Zeff / n (a.u.) stays below the projectile's speed (impulse approximation).
double QuasiFreeTargetElectrons(int Zt, const CollisionSpeed& speed);

// REC cross section [cm2] of an ion of nuclear charge Z carrying `occupancy` in a target
// atom Zt: every shell n up to kMaxIonShell (K, L, M, as for NRC) with vacancies V takes
// n x (Stobbe capture at its nu_n) x V / (2 n^2), the shell-n sum growing as n at equal nu
// (Kramers), with nu_n from the binding energy of the added electron.
double RadiativeCapture_cm2(double Z, const ShellOccupancy& occupancy, int Zt, const CollisionSpeed& speed);

}  // namespace globalcode
