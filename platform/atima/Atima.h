#pragma once
// Energy loss, energy-loss straggling and angular straggling of ions in one target element.
// Ions are given by atomic number, mass [u] and kinetic energy per atomic mass unit [MeV/u];
// targets by atomic number and atomic weight [u]; flags are 0 or 1.

// Stopping power of the whole ion [MeV/(mg/cm2)], in the formulation of ATIMA (H. Weick et al.,
// Nucl. Instr. Meth. B 164-165 (2000) 168): above 30 MeV/u the Bethe formula for the
// Pierce-Blann effective charge with the shell correction, the Barkas factor of Jackson and
// McCarthy, the density effect and, when ls is 1, the Lindhard-Sorensen correction of the bare
// nucleus (the Bloch correction when ls is 0); below 10 MeV/u the Ziegler-Biersack-Littmark
// stopping; in between the two blended linearly in energy (ZBL's proton fit holding up to
// 30 MeV/u); nuclear stopping throughout.
// The scratch pointer (may be null) receives the effective charge; the two reserved constants
// are ignored. The gas flag gives the phase of the target element (kAtima... below).
inline constexpr int kAtimaCondensedElement = 0;
inline constexpr int kAtimaGas = 1;
// An element bound in a solid or liquid compound: the low-energy stopping of the gas phase (its
// molecules' electrons are bound alike in the vapour and the condensed phase), the density
// effect of the condensed element.
inline constexpr int kAtimaInCondensedCompound = 2;

double dedx(double ionZ, double targetZ, double ionMass_u, double targetAtomicWeight_u,
            double* scratch, double reserved0, double reserved1, double energy_MeVu, int gas,
            int ls);

// Energy-loss straggling: variance of the ion's energy per thickness [MeV^2/(mg/cm2)], Bohr's
// value for the Pierce-Blann effective charge times gamma^2 X, X the Lindhard-Sorensen factor of
// the bare nucleus (1 - beta^2/2 for light ions; 1 below 1 MeV/u) and, for hydrogen and helium
// at low velocity, the factor of Lindhard and Scharff (at most 1).
double enlost(double ionZ, double ionMass_u, double targetZ, double targetAtomicWeight_u,
              double energy_MeVu);

// Angular straggling: mean square space angle per thickness [rad^2/(mg/cm2)] by ATIMA's
// scattering law, the plane-angle variance (Es z/(beta p c))^2 per radiation length X0 with
// Es = 14.1 MeV and no logarithmic term (so that it adds up as the ion slows down):
// 2 (14.1 MeV z/(beta p c))^2 / X0.
double omth(double ionZ, double ionMass_u, double targetZ, double targetAtomicWeight_u,
            double energy_MeVu);
