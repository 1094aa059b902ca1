#pragma once
// The five plots of the ray-tracing viewer, each in a new plot window that lives on its own:
// one or six phase-space maps of the intersection file, and the raw coordinates, the field
// and the trajectory of the trace file's rays.

#include <string>

#include "tools/utilities/raytrace/MoterSections.h"
#include "tools/utilities/raytrace/MoterTrace.h"

class TGraph;

// What the phase-space maps show: the chosen coordinates and locations (with the texts of the
// location lists) and the intersection file's name without folder.
struct MoterMapChoice {
  int xCoordinate = 0, yCoordinate = 2;
  int xLocation = 0, yLocation = 0;
  std::string xLocationText, yLocationText;
  std::string fileName;
};

TGraph& PlotPhaseSpace(const Array_MOTER_location& locations, const MoterMapChoice& choice);
TGraph& PlotPhaseSpaceSix(const Array_MOTER_location& locations, const MoterMapChoice& choice);

// The trace plots of the rays chosen (0 every ray, k the k-th); fileName without folder. The
// field and trajectory plots draw the rays whose derived curves are built (BuildTraceCurves):
// after a stopped rebuild their first header line says where it stopped.
TGraph& PlotTraceDebug(const MoterTraceData& data, int raysToPlot, const std::string& fileName);
TGraph& PlotFieldTrace(const MoterTraceData& data, int raysToPlot, const std::string& fileName, bool modify,
                       double smoothing);
TGraph& PlotTrajectory(const MoterTraceData& data, int raysToPlot, const std::string& fileName);
