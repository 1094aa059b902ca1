#pragma once
// The plot windows of the range optimiser's scans: each window opens with its gauge before the
// scan, follows it (Esc stops it) and then shows the yields (1D) or the cell map of the stopped
// yield (2D). They stay open when the dialog closes.

#include "tools/calculators/RangeScans.h"

class TGraph;

TGraph& RunRangeScan1DWindow(const RangeScanSetup& setup);
TGraph& RunRangeScan2DWindow(const RangeScanSetup& setup);
