#pragma once
// The cell-map window of the target-wedge optimisation: one described map (commands/core
// TargetWedgeMaps.h) shown with its cells in sizes and marks around its maximum.

class TGraph;
struct TargetWedgeMap;

TGraph& OpenTargetWedgeMapWindow(const TargetWedgeMap& map);
