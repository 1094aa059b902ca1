#pragma once
// The excitation function of Coulomb fission: the cross section [mb/MeV] with which the global
// projectile, excited electromagnetically in the production target (ElectromagneticExcitation.h),
// then fissions, over its excitation energy from its fission barrier upwards. Every point runs
// the de-excitation cascade of the projectile excited around that energy and keeps what leaves
// through the fission channel.

#include "platform/win/MessageBox.h"

class distribution;

// Fills d (its point count kept) over B_f .. max(maxExcitation, B_f + 2) MeV at the projectile
// energy T [MeV/u]. The evaporation settings are overridden for the run (state densities with
// shells, automatic barrier radius, tunnelling, no velocity calculation, unstable nuclei
// followed, channels 1n, 1p, alpha, fission and gamma) and come back at its end. With an owner
// window an Esc between points stops the run: the points not reached stay 0 and the function
// returns false.
bool FissionExcitationFunction(win::HWND owner, distribution* d, double T, double maxExcitation);
