#pragma once
// The window of a cell map over the grid of a two-parameter search (commands/core
// GridCellMap.h): its cells in sizes and the marks around the map's chosen point.

class TGraph;
struct GridCellMap;

TGraph& OpenGridCellMapWindow(const GridCellMap& map);
