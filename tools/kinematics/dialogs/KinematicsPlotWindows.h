#pragma once
// The plot windows of the kinematics calculator: a plot description drawn into a TGraph.

#include <functional>
#include <string>

class TGraph;
class TWindow;
struct KinematicsPlot;
struct ReactionKinematicsRequest;

// A window of the owner's (it closes with it), maximised, titled and on the screen with its
// gauge while build computes the plot it then draws. kind: the TGraph plot kind (8 for the
// Rutherford plot, with its scales from a dialog; 1 for the reaction kinematics).
TGraph& OpenKinematicsPlotWindow(TWindow* owner, int kind, const std::string& title,
                                 const std::function<KinematicsPlot()>& build);
// The reaction kinematics plots of the request in such a window, kind 1; an unknown Q is told
// first (over the owner) and taken as 0.
TGraph& OpenReactionKinematicsWindow(TWindow* owner, const ReactionKinematicsRequest& request);
