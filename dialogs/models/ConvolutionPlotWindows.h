#pragma once
// The plot windows of the convolution model dialog.

class TGraph;
struct MomentumDistributionsPlot;

// The two momentum distributions of the setting fragment in one pane.
TGraph& OpenMomentumDistributionsWindow(const MomentumDistributionsPlot& plot);

struct ConvolutionAnalysisPlot;
struct ConvolutionAnalysisChoice;

// One quantity along lines of the chart: a curve per line, or a cell map in two dimensions.
TGraph& OpenConvolutionAnalysisWindow(const ConvolutionAnalysisPlot& plot, const ConvolutionAnalysisChoice& choice);
