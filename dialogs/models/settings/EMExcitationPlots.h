#pragma once
// The plots of the electromagnetic excitation of the projectile in the target: at the current
// projectile energy the giant-resonance spectra, the equivalent photon numbers, the
// de-excitation channels (fission, one to four neutrons) and their probabilities; and against
// the projectile energy the total EM and EM-fission cross sections with the mean and spread of
// the excitation energy that leads to fission. Energies [MeV], cross sections [mb].

#include "plot/recording/RecordedPlot.h"

// The number of evaporation points of a cascade excited at E [MeV] above the barrier Bf: 32
// near the barrier, 16 above 3 MeV, 8 above 20 MeV and 4 above 50 MeV.
int EMCascadePointCount(double E, double barrier);

// The EM excitation plot of the global projectile in the production target. The evaporation
// settings are the same afterwards.
void BuildEMExcitationPlot(RecordedPlot& plot);

// The seven projectile energies [MeV/u] of the plot against the projectile energy.
inline constexpr double kEMPlotEnergies[] = {20, 50, 100, 300, 700, 1500, 3000};

// The EM and EM-fission cross sections against the projectile energy.
void BuildEMCrossSectionsVersusEnergyPlot(RecordedPlot& plot);
