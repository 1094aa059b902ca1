#pragma once
// The plot window of the error-of-the-mean tool: the points of a calibration file with their
// error bars in both directions and the marks of <X> - Sig(X) and <X> + Sig(X).

struct ErrorMeanPlot;
class TGraph;

TGraph& OpenErrorMeanPlotWindow(const ErrorMeanPlot& plot);
