#pragma once
// "Reduced CS plots" of the secondary-reactions dialog: the reduced cross sections of the
// table's nuclei in the layouts of the cross-section plots (curves along chains of nuclei, a
// summary curve per chain, or a map of the chart), after the plot-type dialog.

class Base_SR;
class TGraph;
class TWindow;

// What a chain plot met: points of the chains' extents that name no nucleus (bad1), nuclei not
// in the table (bad2), rows without a reduced cross section (bad3), and the values drawn.
struct ReducedCrossSectionCounts {
  int noNucleus = 0;
  int notInTable = 0;
  int noValue = 0;
  int drawn = 0;
};

// The new plot window; null when the plot-type dialog is cancelled.
TGraph* PlotReducedCrossSections(TWindow* parent, const Base_SR& table);
