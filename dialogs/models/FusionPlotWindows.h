#pragma once
// The plot window of the fusion settings dialog that needs more than a recorded plot: the
// two-dimensional map of the potential and its slope over (R, L).

#include "dialogs/models/settings/FusionPlots.h"

class TGraph;
class TWindow;

// The window of the dialog `owner` opens at once and shows its gauge while the map is computed.
TGraph& OpenFusionPotentialMapWindow(TWindow* owner, const ReactionNew& reaction, const FusionAngularLimits& limits);
