#pragma once
// Density-effect correction delta of the Bethe formula (the stopping number loses delta/2):
// for the elements fitted by R.M. Sternheimer, M.J. Berger, S.M. Seltzer, At. Data Nucl. Data
// Tables 30 (1984) 261 in the phase of their fit, their parameters (SternheimerParameters.h);
// otherwise the general formula of R.M. Sternheimer, R.F. Peierls, Phys. Rev. B 3 (1971) 3681,
// which needs only the mean excitation energy and the electron density of the target.

// delta at betaGamma of the ion in target element targetZ of mean excitation energy I [eV],
// density [g/cm3] and Z/A [mol/g]; the gas flag selects the parameters of gases.
double DensityEffectCorrection(double betaGamma, int targetZ, double excitation_eV,
                               double density_gcm3, double zOverA, bool gas);
