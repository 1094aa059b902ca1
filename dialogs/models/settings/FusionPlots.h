#pragma once
// The fusion settings dialog's diagnostic plots as recorded plots (no window): the header texts
// of the reaction and its angular-momentum limits, and the partial cross sections over L.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/models/settings/FusionPartialCrossSections.h"

struct RecordedPlot;
class ReactionNew;

// "48Ca(4.4 MeV/u) + 208Pb -> 256No* (E~CM~=...)" in the plot-text form of the names; with
// hOmega the barrier curvature follows.
std::string FormatFusionReactionLine(const ReactionNew& reaction, bool hOmega);

// "L~crit~=..;  L~ max~$Graz$=..;  L~ max~$ORSO$=..", level 1 adds the nuclear potential and
// level 2 the Woods-Saxon parameters (with that potential).
std::string FormatFusionLimitsLine(const ReactionNew& reaction, int lCritical, int level);

// The "Partial cross sections" window: the eight partial channels over L (those not shown
// drawn with weight 0), marks at L critical and Lmax.
void BuildPartialCrossSectionPlot(RecordedPlot& plot, const ReactionNew& reaction, const FusionAngularLimits& limits,
                                  const PartialCrossSections& partial);

// "Barrier amplitude and position as f(L)": three barriers and four positions over L.
void BuildBarrierVersusLPlot(RecordedPlot& plot, ReactionNew& reaction, const FusionAngularLimits& limits);

// "Probabilities as f (L)": P_CN(L) and T(L), and the first-step channels.
void BuildProbabilitiesVersusLPlot(RecordedPlot& plot, ReactionNew& reaction, const FusionAngularLimits& limits,
                                   const DeexcitationChannels& channels);

// "Potential energy plot": the components and the totals at six L over the distance.
void BuildPotentialsPlot(RecordedPlot& plot, const ReactionNew& reaction, const FusionAngularLimits& limits);

// "Fusion Cross Section from Bass": the classical and quantum-mechanical Bass cross sections
// and the potential at L = 0 over the distance (Q of the reaction).
void BuildBassFusionPlot(RecordedPlot& plot, const ReactionNew& reaction);

// "2D Potential plots as f(R,L) & df(R,L)/dR": the potential V(R, L) and its step dV along R
// on 100 distances by the angular momenta 0 .. Lend, as cells for the two map panes.
struct FusionPotentialMap {
  double rMin = 0, rMax = 0, dr = 0;  // [fm]
  double lEnd = 0;
  std::vector<double> x, halfWidth, y, halfHeight;  // cell centres and half-sizes
  std::vector<double> potential;  // [MeV]
  std::vector<double> slope;      // [MeV], -777 (no value) in the first column
  double scaleLow = 0, scaleStep = 1;  // colour scale of the potential: 17 steps from scaleLow
  double halfDensityRadii = 0, interactionRadius = 0;  // marks [fm]
  int lCritical = 0;
  std::array<std::string, 3> header;
};
inline constexpr int kPotentialMapColumns = 100;
inline constexpr int kColourSteps = 17;
// progress(percent) after each row of cells.
FusionPotentialMap BuildFusionPotentialMap(const ReactionNew& reaction, const FusionAngularLimits& limits,
                                           const std::function<void(int percent)>& progress = {});
