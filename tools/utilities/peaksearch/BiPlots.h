#pragma once
// The plot windows of the peak search: the input spectrum (kinds 4 and 5) and the results
// (kinds 6 and 7: the found peaks over the window of the search, or the model curve). Each
// builder fills a window that the caller creates; it returns false when the spectrum could not
// be read (a peak table that cannot be read is told, and its window shows no peaks).

#include <string>

#include "distributions/distribution2.h"
#include "documents/spectra/Spectrum.h"

class TGraph;
class TMyPlot;

// What the result plots show: the peak table of a two-dimensional search, the model curve over
// the spectrum of a one-dimensional one.
struct BiResultPlot {
  std::string resultFile;
  int rowsWritten = 0;
  const distribution2* model = nullptr;  // one-dimensional searches
  double areaSum = 0, meanSigmaX = 0, meanSigmaY = 0;
};

// Plot kind of the window: 4 (2-D input), 5 (1-D input), 6 (2-D results), 7 (1-D results).
int BiPlotKind(const G_spectre& input, bool results);

// Reads the input spectrum into the pane: the channels of a two-dimensional spectrum (pane kind
// 4) or the curve of a one-dimensional one (kind 5). False when the spectrum cannot be read.
bool LoadSpectrumPane(TMyPlot& pane, G_spectre& input);

// The whole window: title, header lines, pane, axis titles and the marks of the search window.
bool BuildBiPlot(TGraph& graph, G_spectre& input, const SpectrumHeader& header,
                 const SpectrumRange& range, const BiResultPlot* results);
