#pragma once
// The few-electron tail of nearly bare ions. The charge-state fits describe the part of a
// distribution that measurements resolve; far below it they continue their own shape (a
// chi-square or Gaussian tail, or the floor of a width), which for light ions at high speed
// leaves one-electron fractions of 1e-13 or 1e-22 where the balance of capture and loss gives
// 1e-4. In equilibrium the ions with n and n + 1 electrons exchange as many ions per unit
// thickness in each direction, so F(n+1) / F(n) = capture(n) / loss(n+1) (the rate equations
// of a chain of one-electron steps; H.-D. Betz, Rev. Mod. Phys. 44 (1972) 465).
//
// Two uses: the few-electron tail below (a floor under the ratios of the last three states),
// and, for a fit used beyond the energies of its data, the balance of the whole chain
// (TowardsCaptureLossBalance), which the fit's fractions follow from either side, whether
// the fit calls the ion too bare or keeps it too dressed.

class Celement;

// How far the tail may change a formula's distribution.
enum class TailBound {
  // Fits made for the speeds in question (Winger, Leon): their nearly bare ion stays nearly
  // bare. F(1) / F(0) is raised to at least w r(0), F(2) / F(1) to at least
  // (1 - F(1) / F(0)) w r(1) where below 1, neither above 1 (the two-electron step fades with
  // the dominance of the bare ion, so that the result stays continuous in the formula's
  // fractions); the fractions are normalised again.
  kFormulaOrder,
  // Fits of slow ions carried to high speeds (Shima, Schiwietz): the balance alone tells how
  // many electrons a fast ion keeps. A state short of the balance (F(1) < w r(0) F(0),
  // F(2) < w r(1) F(1)) is pooled with the states below it, from the bare ion up, and the pool
  // shares its sum as the balance has it; tails above the balance stay. So a formula that calls
  // uranium at a few hundred MeV/u bare, where capture and loss keep it dressed, gives the
  // balance of the last three states, which is what the rate equations give there. The balance
  // is a floor under the formula's ratios at every speed, whether the formula's ion is nearly
  // bare or not: the fractions follow the formula's without a step as its ion comes near bare
  // (uranium behind beryllium once lost 1.2 charges between 155 and 175 MeV/u where the
  // formula's F(1) / F(0) fell below 1 and the balance set in).
  kBalanceOnly,
};

// Raises the one- and two-electron fractions (fractions[0..Z-1], n electrons, charge Z - n)
// towards the capture-to-loss ratios r of the rate equations (platform/global) within `bound`;
// with kFormulaOrder only for a nearly bare ion (fewer one-electron than bare ions). The
// weight w rises smoothly from 0 at 10 MeV/u, the rate code's lower limit, to 1 at 30 MeV/u,
// from where the rate equations serve the GLOBAL formula codes. Returns `meanCharge` (the
// formula's mean) moved by as much as the tail moves the fractions' mean.
double WithCaptureLossTail(double* fractions, int Z, double E, int Zt, double meanCharge, TailBound bound);

// The capture-to-loss ratios r for n = 0 and 1 (0 where there is no such state), by target
// element Zt at E [MeV/u].
struct CaptureLossRatios {
  double oneToBare = 0.0;  // F(1) / F(0)
  double twoToOne = 0.0;   // F(2) / F(1)
};
CaptureLossRatios FewElectronCaptureLossRatios(int Z, double E, int Zt);

// The fractions moved by `weight` (0 .. 1) towards the equilibrium of the whole chain of
// capture and loss, the rate equations of platform/global over up to 28 electrons: at weight 1
// they are that equilibrium. Above 10 GeV/u, where the rate code ends, the balance of
// 10 GeV/u (uranium is 99 % bare there); for ions above Z 96, which the rate code does not
// take, the fractions stay as they are.
void TowardsCaptureLossBalance(double* fractions, const Celement& ion, double E, int Zt, double weight);

// Weight of the balance for a fit used above the energies of its data, whose range ends at
// `rangeEnd` [MeV/u]: 0 up to the higher of rangeEnd and 30 MeV/u (where the rate equations
// begin to serve the GLOBAL codes; below, heavy ions keep more electrons than they follow),
// rising smoothly with E to 1 at ten times that energy (300 MeV/u for Shima and Schiwietz).
// Slowly at first: where the fit calls the ion too bare, the balance, still far below it at
// 30 to 60 MeV/u, rises faster than its weight pulls the mean down.
double BeyondRangeBalanceWeight(double E, double rangeEnd);
