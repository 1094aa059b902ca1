#pragma once
// What a user sees wrong in a plot window, found from its panes' data: a range that is not
// finite or not ordered, or ends at a placeholder far beyond its values; values that are not
// finite; a pane that draws nothing without a word why; values pressed against an edge of their
// axis; and, on a dipole, the setting fragment's distribution away from the dipole's setting in
// the unit of the axis; curves off the grid of energies their rule names; and, drawn, a
// logarithmic axis that does not tell its decade; in every drawing method, a curve's line across
// a point without a value (or from the frame towards one) and a saved table that differs from
// the drawing; a legend that names nothing and curves drawn without a name; texts placed over
// the data or the axis numbers.

#include <string>
#include <vector>

class TGraph;
class TMyPlot;

// Each fault in one line that names the pane by its subtitle or, without one, its y title.
std::vector<std::string> PlotWindowFaults(TGraph& graph);
std::vector<std::string> PaneFaults(const TMyPlot& pane);
std::vector<std::string> SettingFragmentUnitFaults(TGraph& graph);
std::vector<std::string> GridFaults(TGraph& graph);
// The window painted as on its screen (at the screen's scale): a legend box, a pane's note
// (its subtitle), a curve's name near its maximum, a block's name, a pane's button or the date
// stamp over a drawn curve, a mark line (the slits) or a cell, over an axis number or over
// another of them; a header line under the run button; a block's name in ink hardly lighter or
// darker than its mark, or crossed by a grid line.
std::vector<std::string> PlacedTextFaults(TGraph& graph);

// A live Monte Carlo plot counts events in slices of its run timer: slices until one of its
// panes has counted some (at most twenty), each after a paint that lays out its grid.
void RunLiveMonteCarlo(TGraph& graph);
