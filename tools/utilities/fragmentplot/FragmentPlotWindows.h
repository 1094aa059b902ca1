#pragma once
// The plot windows of the fragment kinematics: the TKE scan of a fissioning nucleus and the Monte
// Carlo plot of a reaction's fragment.

#include <string>

class ReactionCinematique;
class distribution;
class ReactionCinematiqueDistribution;
class TGraph;
class TWindow;

// The TKE and nucleon-emission scan (two panes) of the reaction's fissioning nucleus, in a window
// of the owner's (it closes with it) whose gauge runs while the splits are de-excited. Esc or
// closing the window stops the scan: the splits not calculated are gaps, and the header says
// where it stopped. None inside another calculation.
TGraph* PlotFissionTkeScan(TWindow* owner, const ReactionCinematique& reaction);

// The option dialog on a copy of the reaction refilled at E (the projectile's energy: MeV/u for a
// heavy-ion beam, else MeV), then the Monte Carlo window of the fragment kinematics, started at
// once; null when the dialog is cancelled. kind 2 is the breakup of the projectile; caption
// names the reaction kind. cmAngular: the user's dSigma/dTheta in the centre of mass [deg], read
// from angularFile (null: isotropic).
TGraph* OpenFragmentKinematicsPlot(TWindow* owner, const ReactionCinematiqueDistribution& reaction, double E,
                                   bool heavyIon, int kind, const std::string& caption,
                                   const distribution* cmAngular = nullptr, const std::string& angularFile = {});
