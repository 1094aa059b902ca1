#pragma once
// The fusion excitation function drawn by the cross-section plot for the fusion mechanisms:
// the entrance channel's cross sections and, optionally, one residue's (or fission fragment's)
// cross section with the fission and break-up channels of the compound nucleus, against an
// energy variable; the ".lexf" file of the residue.

#include <array>
#include <string>

#include "plot/chains/ExcitationFunction.h"

class C_fusion_compound;
class TGraph;
class TWindow;

// Header line 0: the reaction through the compound nucleus with its Q value, the fusion model,
// and the compound nucleus's fission barrier [MeV] of the barrier model in use, with its name.
std::string ExcitationFunctionReactionLine(const C_fusion_compound& compound);

// residueFlag: the residue's curve (the current nucleus); low, high: the energy window in the
// variable's unit; oneBarn: the fusion cross section taken as 1 b; fileFlag: write the file
// named in the file-name table. A file that cannot be written is reported; the plot stands.
TGraph* PlotFusionExcitationFunction(TWindow* parent, bool residueFlag, double low, double high, bool oneBarn,
                                     int variable, bool fileFlag);

// What the window of an excitation function shows beside its curves, known before the first
// point: the title, the three header lines and the two marks (x of the fusion barrier and of the
// mid-target energy, in the variable).
struct ExcitationFunctionTexts {
  std::string title;
  std::array<std::string, 3> header;
  double markA = 0, markB = 0;
};

struct ExcitationFunctionWindowRun {
  TGraph& window;
  bool fileWritten;  // the ".lexf" file, when asked for
  bool stopped;      // the user stopped it: the last header line says where, the file marks it
};

// Opens the titled plot window with its gauge before the first point (the gauge follows the
// points) and, over it, the progress window of the remaining time ("Excitation function");
// computes the curves and hands them to the window's pane.
ExcitationFunctionWindowRun RunExcitationFunctionWindow(const ExcitationFunctionRequest& request,
                                                        const ExcitationPointPhysics& physics,
                                                        const ExcitationFunctionTexts& texts);
