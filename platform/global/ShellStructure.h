#pragma once
// Electron shells of ions and target atoms: occupation by principal quantum number,
// screened charges and binding energies. Shells fill in order (K, L, M, ...) with 2 n^2
// electrons each; sub-shells are not resolved.

#include <array>

namespace globalcode {

inline constexpr int kMaxShell = 10;         // highest principal quantum number kept
inline constexpr int kMaxIonShell = 3;       // the projectile's shells followed: K, L and M
inline constexpr int kMaxIonElectrons = 28;  // electrons those shells hold

// Electrons per shell, indexed by the principal quantum number 1..kMaxShell (entry 0 unused).
struct ShellOccupancy {
  std::array<int, kMaxShell + 1> electrons{};
};

inline constexpr int ShellCapacity(int shell) { return 2 * shell * shell; }

// Ground-state occupation of an ion's `electronCount` electrons, filled shell after shell
// (the order of hydrogen-like levels, right for highly charged ions).
ShellOccupancy GroundStateOccupancy(int electronCount);

// Ground-state occupation of a neutral atom of atomic number Zt: sub-shells filled in the
// order of rising n + l, then n (Madelung's rule), counted per principal quantum number.
ShellOccupancy NeutralAtomOccupancy(int Zt);

// Nuclear charge Z screened for one electron of `shell` by the other electrons of the
// occupation, of which `sameShellPartners` sit in the same shell; at least 1.
// Slater's screening constants, J.C. Slater, Phys. Rev. 36 (1930) 57: 0.30 between the
// two K electrons, 0.35 within other shells, 0.85 from the shell just inside, 1 deeper.
double ScreenedCharge(double Z, const ShellOccupancy& occupancy, int shell, int sameShellPartners);

// Binding energy [keV] of an electron of principal quantum number n in the field of a
// charge Zeff: m c2 (1 - sqrt(1 - (alpha Zeff / n)^2)), the Dirac 1s energy for n = 1
// and its n-scaled form above.
double BindingEnergy_keV(double Zeff, int shell);

}  // namespace globalcode
