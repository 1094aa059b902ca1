#pragma once
// The command "Plot" of the secondary-reactions dialog: the output of a fragment from the
// production target against its thickness with secondary reactions, for the fragment and
// summed over every calculated fragment, and its parent nuclei on a map of the chart.

class Celement;
class TGraph;
class TWindow;

// Runs the secondary-reactions calculation for the fragment and shows its windows; returns the
// window of the curves, null when the fragment is not in the nuclide table or nothing was
// calculated. The list of parent nuclei is empty afterwards.
TGraph* PlotReactionFragments(TWindow* parent, const Celement& fragment);
