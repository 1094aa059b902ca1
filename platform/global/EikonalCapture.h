#pragma once
// Non-radiative electron capture (NRC): a bound target electron moves into a bound state
// of the projectile, the momentum mismatch being taken up by the nuclei.

#include "platform/global/AtomicUnits.h"
#include "platform/global/ShellStructure.h"

namespace globalcode {

// Relativistic eikonal cross section [cm2] for capture of one 1s electron of a hydrogenic
// target charge ZT into the 1s state of a hydrogenic projectile charge ZP, with the
// Coulomb parameter eta = ZT / v; includes the magnetic and spin-orbit terms.
// J. Eichler, Phys. Rev. A 32 (1985) 112; W.E. Meyerhof et al., Phys. Rev. A 32 (1985) 3291.
double EikonalCapture1s1s_cm2(double ZT, double ZP, const CollisionSpeed& speed);

// NRC cross section [cm2] of an ion of nuclear charge Z carrying `occupancy` in a neutral
// target atom Zt: every target shell n (N electrons, hydrogenic charge Zeff / n) into every
// projectile shell m up to kMaxIonShell with V vacancies (hydrogenic charge Zeff / m of the
// added electron), weighted N x V / 2 (spin-allowed final states). The n- and m-scaling of the
// 1s-1s formula reproduces the n^-3 fall of capture into higher shells.
// Capture into shells beyond M is left out: the configurations followed hold K, L and M
// electrons only, and an electron bound that loosely in a solid is mostly ionised again before
// it decays (the density effect of N. Bohr and J. Lindhard, Dan. Mat. Fys. Medd. 28 (1954) 7).
// Counted as ground-state electrons, those captures would outweigh the M-shell capture by an
// order of magnitude and pull heavy ions at 30-100 MeV/u several charges below measured
// equilibria (as summarised by the fit of Leon et al., At. Data Nucl. Data Tables 69 (1998) 217).
double NonRadiativeCapture_cm2(double Z, const ShellOccupancy& occupancy, int Zt,
                               const CollisionSpeed& speed);

}  // namespace globalcode
