#pragma once
// The two diagnostic plots of the statistical de-excitation model of the evaporation options
// dialog, as recorded plots (no window): level density, level-density parameter and
// temperature of a nucleus over its excitation energy for the three state-density models, and
// the decay widths of the open channels with their shares of the total width.

#include <vector>

struct RecordedPlot;
class Celement;

// Computes in manual mode through the three state-density modes (the gauge shown, not moved);
// "State density mode" and "Mode_manual" are back afterwards.
void BuildLevelDensityPlot(RecordedPlot& plot, const Celement& nucleus);

// The de-excitation channels switched on, in channel order.
std::vector<int> OpenDecayChannels();

// The gauge moves with each of the 601 energies. False, with nothing built, when no
// de-excitation channel is open.
bool BuildDecayWidthPlot(RecordedPlot& plot, const Celement& nucleus);
