#pragma once
// The few-electron tail of nearly bare ions. The charge-state fits describe the part of a
// distribution that measurements resolve; far below it they continue their own shape (a
// chi-square or Gaussian tail, or the floor of a width), which for light ions at high speed
// leaves one-electron fractions of 1e-13 or 1e-22 where the balance of capture and loss gives
// 1e-4. In equilibrium the ions with n and n + 1 electrons exchange as many ions per unit
// thickness in each direction, so F(n+1) / F(n) = capture(n) / loss(n+1) (the rate equations
// of a chain of one-electron steps; H.-D. Betz, Rev. Mod. Phys. 44 (1972) 465).

// For a nearly bare ion (fewer one-electron than bare ions in fractions[0..Z-1], n electrons,
// charge Z - n), raises the one- and two-electron fractions to at least the capture-to-loss
// ratios r of the rate equations (platform/global):
//   F(1) / F(0) = min(max(formula's ratio, w r(0)), 1),
//   F(2) / F(1) = min(max(formula's ratio, (1 - F(1) / F(0)) w r(1)), 1) where below 1.
// The weight w rises smoothly from 0 at 10 MeV/u, the rate code's lower limit, to 1 at
// 30 MeV/u, from where the rate equations serve the GLOBAL formula codes; the two-electron
// step fades with the dominance of the bare ion. The bounds keep the result continuous in
// the formula's fractions and rising with the energy as the formula and the ratios do (the
// ratios fall with the speed). The fractions are normalised again. Returns `meanCharge` (the formula's
// mean) moved by as much as the tail moves the fractions' mean.
double WithCaptureLossTail(double* fractions, int Z, double E, int Zt, double meanCharge);

// The capture-to-loss ratios r for n = 0 and 1 (0 where there is no such state), by target
// element Zt at E [MeV/u].
struct CaptureLossRatios {
  double oneToBare = 0.0;  // F(1) / F(0)
  double twoToOne = 0.0;   // F(2) / F(1)
};
CaptureLossRatios FewElectronCaptureLossRatios(int Z, double E, int Zt);
