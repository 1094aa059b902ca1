#pragma once
// The start of a Monte Carlo transmission run from the Monte Carlo dialog: the refusals as
// message boxes, one tracker per isotope handed to a plot window of kind 28, 29 or 30 (a new
// one, or the previous one of the dialog), the pre-run that sets the axes, and the start of
// the window's event loop. The window's run belongs to the set-up as it is at the start; a
// previous window whose run belongs to a set-up changed since starts again from none, on the
// user's word (its events are never added to).

#include <string>

#include "montecarlo/MonteCarloRecords.h"

class Ccalc;
class TGraph;
class TWindow;

struct McRunRequest {
  int mode = 0;                     // McIsotopeMode
  const Ccalc* nucleus = nullptr;   // the dialog's nucleus (modes 0 and 3)
  int mechanism = 0;                // the dialog's reaction (mode 0)
  TransPlot_component x;
  TransPlot_component y;
  bool writeRays = false;           // the rays generator's run: every ray into the ray file
  TGraph* previous = nullptr;       // the dialog's last plot window
  bool addToPrevious = false;       // "Add in the previous MC plot window"
};

// The window the run draws in, or null when it was refused or stopped. The window's parent is
// `parent`, which hears its closing (message 15623).
TGraph* RunMonteCarloTransmission(TWindow* parent, const McRunRequest& request);

// The first line of the window's header: beam, target, the fragment and the optics order.
std::string McReactionHeader(const McRunRequest& request);
