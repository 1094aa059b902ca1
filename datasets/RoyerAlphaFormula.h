#pragma once
// Royer's analytic formula for the alpha-decay half-life of a ground state from its decay
// energy: G. Royer, J. Phys. G 26 (2000) 1149, the formulas of log10 T1/2 [s] fitted to 373
// alpha emitters, one set of three constants per parity class of the parent:
//   log10 T1/2 [s] = a + b A^(1/6) sqrt(Z) + c Z / sqrt(Q_alpha [MeV])
// with the parent's Z and A. The paper quotes the root-mean-square deviation of log10 T1/2
// from the measured half-lives of the fitted emitters: 0.285 (even-even), 0.39 (even Z, odd
// N), 0.36 (odd Z, even N) and 0.35 (odd-odd).
//
// Chosen over the Viola-Seaborg formula with the constants of Sobiczewski, Patyk and Cwiok
// (Phys. Lett. B 224 (1989) 1), which are fitted to even-even emitters, because the table needs
// odd nuclei as well and this one paper gives the constants of all four parity classes.

// log10 of the half-life [s]; needs Z >= 3 and Q_alpha > 0.
double RoyerAlphaLogHalfLife(int z, int a, double qAlpha_MeV);

// The deviation [log10 T] the paper quotes for the parity class of (Z, A).
double RoyerAlphaRmsDeviation(int z, int a);
