#pragma once
// How the excitation energy of a fission fragment pair is shared between the two fragments.

class Celement;

// Shares E [MeV] between f1 and f2: E <= 0 gives 0 and 0. Otherwise the thermal energy is
// shared so that both fragments have the same temperature in the back-shifted Fermi gas
// (a_i = level-density parameter with shell term at the fragment's mass share, d_i = pairing
// shift): E2 = (E - d1 + r d2) / (1 + r), r = a1 / a2, limited to 0..E, E1 = E - E2. A
// fragment whose level-density parameter is not positive gets nothing (both not positive:
// the mass share). After the equal-temperature share and with the dissipation method
// ("FisTXEmethod" 0) each fragment also receives its deformation energy at scission.
void SplitExcitationEnergy(const Celement* f1, const Celement* f2, double E, double* E1,
                           double* E2);

// The excitation window [MeV] of a fragment's evaporation after scission: E1 -/+ 0.118 MeV
// (0.1 MeV x 1.18), its lower edge not below 0.
struct FragmentExcitationWindow {
  double low = 0;
  double high = 0;
};
FragmentExcitationWindow PostScissionExcitationWindow(double E1);
