#pragma once
// The analyzer's plot: the dipole outline and the eleven trajectories in one pane, with three
// header lines on the beam and the dipole.

class TGraph;
class BeamAnalyzerGeometry;

void BuildBeamAnalyzerPlot(TGraph& graph, const BeamAnalyzerGeometry& geometry);
