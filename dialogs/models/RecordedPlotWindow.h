#pragma once
// A plot window that shows a plot built without windows (plot/recording/RecordedPlot.h): its
// title, header lines and panes with their frames, ranges, curves, titles and marks.

class TGraph;
struct RecordedPlot;

TGraph& OpenRecordedPlotWindow(const RecordedPlot& plot);
