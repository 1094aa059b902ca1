#pragma once
// The plot windows of the kinematics calculator: a plot description drawn into a TGraph.

class TGraph;
struct KinematicsPlot;

// kind: the TGraph plot kind (8 for the Rutherford plot, with its scales from a dialog; 1 for
// the reaction kinematics).
TGraph& OpenKinematicsPlotWindow(const KinematicsPlot& plot, int kind);
