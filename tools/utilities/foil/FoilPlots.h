#pragma once
// The three plots of the stripper-foil lifetime utility, built into recorded plots (no
// window): the radiation-damage lifetime and temperature against the current density for a set
// of projectiles, the stationary sublimation (thickness against time, lifetime against
// emissivity and current density), and the pulsed-beam simulation (temperature, deposited
// power and thickness against time).

#include <functional>

#include "plot/recording/RecordedPlot.h"

class Celement;
class Compound;
class Cproj;
struct FoilCalculation;
struct FoilSettingsRecord;

// The state of the foil dialog as its last recalculation left it.
struct FoilPlotInputs {
  const Cproj& projectile;
  const Compound& foil;
  const Celement& targetElement;
  const FoilCalculation& calculation;
  const FoilSettingsRecord& settings;
};

// Called with the percent done, so that a window can show it (may be empty).
using FoilPlotProgress = std::function<void(int percent)>;

void BuildRadiationDamagePlot(const FoilPlotInputs& inputs, RecordedPlot& plot);
void BuildStationarySublimationPlot(const FoilPlotInputs& inputs, RecordedPlot& plot,
                                    const FoilPlotProgress& progress = {});
// Runs the simulation; PlotAbortFlag ends it early. false (a header line saying so, no panes)
// when the pulse structure gives no time steps or the foil has no thickness.
bool BuildPulsedSublimationPlot(const FoilPlotInputs& inputs, RecordedPlot& plot,
                                const FoilPlotProgress& progress = {});
