#pragma once
// The plot windows of the convolution model dialog: what a plot shows, in a window that is open
// already (it showed its gauge while the plot was computed).

class TGraph;
struct MomentumDistributionsPlot;

// The two momentum distributions of the setting fragment in one pane.
void ShowMomentumDistributions(TGraph& window, const MomentumDistributionsPlot& plot);

struct ConvolutionAnalysisPlot;
struct ConvolutionAnalysisChoice;

// The plot kind of the analysis window: a cell map in two dimensions.
int ConvolutionAnalysisKind(const ConvolutionAnalysisChoice& choice);
// One quantity along lines of the chart: a curve per line, or a cell map in two dimensions.
void ShowConvolutionAnalysis(TGraph& window, const ConvolutionAnalysisPlot& plot,
                             const ConvolutionAnalysisChoice& choice);
