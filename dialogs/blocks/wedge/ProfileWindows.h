#pragma once
// The plot windows of the wedge-profile dialogs (the angle scan, the curved profile and the
// custom shape) and the clock the comment lines of a new profile carry.

#include <ctime>
#include <functional>

#include "transport/wedge/ProfilePlots.h"

class TGraph;

// A plot window showing the description, kept open with the program's other plot windows.
TGraph& OpenProfilePlotWindow(const PlotDescription& plot);

// The time that the comment lines of a profile made current carry: the local time unless a
// clock is installed (tests).
using ProfileClock = std::function<std::tm()>;
ProfileClock SetProfileClock(ProfileClock clock);
std::tm ProfileTimeNow();
