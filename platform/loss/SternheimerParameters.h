#pragma once
// Density-effect parameters of the elements fitted by R.M. Sternheimer, M.J. Berger and
// S.M. Seltzer, At. Data Nucl. Data Tables 30 (1984) 261, Table 1: for a condensed element at
// its usual density, or a gas at 1 atm and 20 C, the density effect delta at x = log10(beta gamma)
// is
//   x < x0:       delta0 10^(2 (x - x0))       (0 for insulators, delta0 = 0)
//   x0 <= x < x1: 2 ln10 x - Cbar + a (x1 - x)^m
//   x1 <= x:      2 ln10 x - Cbar
// with Cbar = 2 ln(I / h-bar omega_p) + 1 for the mean excitation energy I of the fit.

struct SternheimerParameters {
  int z = 0;
  double excitation_eV = 0;  // I of the fit [eV]
  double cBar = 0, x0 = 0, x1 = 0, a = 0, m = 3, delta0 = 0;
  bool gas = false;  // fitted for the gas at 1 atm, 20 C
};

// The fitted parameters of element z, or nullptr where the table has none (z = 85, 87 and
// beyond 92).
const SternheimerParameters* TabulatedSternheimerParameters(int z);
