#pragma once
// Title, header lines and axis titles of the fragment-kinematics plot window.

#include <array>
#include <string>

#include "models/MonteCarloFissionPlot.h"

class ReactionCinematique;

// The fifteen quantities of a plotted event, in the order of MonteCarloFissionPlot::kModes.
extern const std::array<const char*, MonteCarloFissionPlot::kQuantityCount> kFragmentQuantityTitles;

struct FragmentPlotDescription {
  std::string title;
  std::array<std::string, 3> headers;
  std::string xTitle, yTitle;
};

// The plotted fragment (excited C or its expected final nucleus), the reaction of the header
// with the excitations, the target, Q and the acceptances of the settings; E the projectile's
// energy [MeV/u for a heavy-ion beam, else MeV]; kind 2 a breakup of the projectile;
// angularFile: the user's centre-of-mass angular distribution (empty: isotropic).
FragmentPlotDescription DescribeFragmentPlot(const ReactionCinematique& reaction, const MonteCarloFissionOptions& settings,
                                            double E, bool heavyIon, int kind, const std::string& angularFile = {});

// Window marks of an angle axis: Ax and Ay in the laboratory at +-1000 pi/2 mrad, A at 1000 pi/2
// and 1000 pi mrad (half-width and centre); false for other axes.
bool FragmentAxisMarks(const std::string& title, double& halfWidth, double& centre);
