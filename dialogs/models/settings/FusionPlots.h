#pragma once
// The fusion settings dialog's diagnostic plots as recorded plots (no window): the header texts
// of the reaction and its angular-momentum limits, and the partial cross sections over L.

#include <string>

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
