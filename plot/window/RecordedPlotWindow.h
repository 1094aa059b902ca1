#pragma once
// A plot built without windows (RecordedPlot) shown in a plot window that stays open like any
// other plot window: title, header lines, and every pane with its frame, ranges, curves, axis
// titles, subtitle, marks and symbols.

struct RecordedPlot;
class TGraph;

TGraph& ShowRecordedPlot(const RecordedPlot& plot);
