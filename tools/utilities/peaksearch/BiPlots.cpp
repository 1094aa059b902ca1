/*
 * Fills a plot window with the input spectrum or with the results of a peak search. BuildBiPlot
 * makes one pane, loads its content, then adds axis titles, marks of the search window and header
 * lines. The window and thresholds come from the shared CurrentBiSettings, so a plot shows the
 * settings as they are when it is opened.
 */
#include "tools/utilities/peaksearch/BiPlots.h"

#include <algorithm>
#include <cstdio>

#include "documents/spectra/SpectrumFiles.h"
#include "physics/FormatText.h"
#include "physics/NumberText.h"
#include "platform/win/MessageBox.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/PlotWindow.h"
#include "tools/utilities/peaksearch/LinePeakFinder.h"

// Gives 4 for a two-dimensional and 5 for a one-dimensional input, and 6 and 7 for their results.
int BiPlotKind(const G_spectre& input, bool results) {
  return (input.Is2D() ? 4 : 5) + (results ? 2 : 0);
}

bool LoadSpectrumPane(TMyPlot& pane, G_spectre& input) {
  const std::unique_ptr<SpectrumReader> spectrum = OpenSpectrumReader(input);
  return input.Is2D() ? pane.LoadSpectrum2D(*spectrum) : pane.LoadSpectrum1D(*spectrum);
}

// Returns false only when the spectrum itself cannot be loaded. Two-dimensional results are drawn
// from the result file alone, so the spectrum is not opened for them.
bool BuildBiPlot(TGraph& graph, G_spectre& input, const SpectrumHeader& header,
                 const SpectrumRange& range, const BiResultPlot* results) {
  const BiSettings& s = CurrentBiSettings();
  graph.SetTitle(input.GetFileName());
  graph.CreatePanes(1, false);
  TMyPlot& pane = *graph.panes[0];
  pane.logFloor = 0.1;
  pane.logStep = 0.33;
  pane.linMin = 1.0;
  if (results) graph.SetHeaderText("Result file: " + results->resultFile, 0);
  if (results && input.Is2D()) {
    // The peaks found, each drawn at three sigmas, over the spectrum's whole range. A result file
    // that cannot be read leaves the pane empty of peaks, and the window stands.
    if (!pane.LoadPeakFile(results->rowsWritten, results->resultFile))
      win::MessageBox(nullptr, "The result file\n" + results->resultFile + "\ncannot be read: the plot shows no peaks.",
                      "Result file not read", win::MB_OK | win::MB_ICONWARNING);
    pane.SetFrameAndRanges(0, 1000, 900, 0, 2, range.xMin - 1, range.xMax + 1, range.yMin - 1, range.yMax + 1,
                           false, false, false);
    pane.sigmaCount = 3;
  } else {
    if (!LoadSpectrumPane(pane, input)) return false;
    // Results reach this branch only for a one-dimensional input; the model curve is laid over the
    // spectrum.
    if (results && results->model) {
      pane.SetSingleCurve(*results->model, " ", 0, true, 0, false);
      // Starting at 1 keeps the Y axis from collapsing when the model is zero everywhere. A
      // highest value of 200 gives an axis up to 220.
      double top = 1;
      for (int i = 0; i <= results->model->GetLastIndex(); ++i) top = std::max(top, results->model->GetValue(i));
      pane.SetFrameAndRanges(0, 1000, 1000, 0, 1, range.xMin - 1, range.xMax + 1, 0, 1.1 * top, false,
                             false, false);
    }
  }
  // The title pointer may be null, and building a string from null is not allowed, so it is tested
  // before use.
  const std::string xTitle = input.IsRoot() && input.GetXTitle() ? input.GetXTitle() : UpToFirstBlank(header.XTitle());
  const std::string yTitle = input.IsRoot2D() && input.GetYTitle() ? input.GetYTitle() : UpToFirstBlank(header.YTitle());
  pane.SetAxisTitles(xTitle.c_str(), yTitle.c_str());
  // The marks take half the width and the centre, not the two ends: a window of 100 to 300 is
  // passed as 100 and 200.
  pane.SetXWindowMarks((s.xmax - s.xmin) / 2, (s.xmax + s.xmin) / 2);
  if (input.Is2D()) pane.SetYWindowMarks((s.ymax - s.ymin) / 2, (s.ymax + s.ymin) / 2);
  if (input.IsTorva()) graph.SetHeaderText(UpToFirstBlank(header.Name()), 0);
  if (input.IsRoot() && input.GetName()) graph.SetHeaderText(input.GetName(), 0);

  char text[160];
  std::string sizes = "Xsize=" + std::to_string(range.xCount);
  if (input.Is2D()) sizes += "     Ysize=" + std::to_string(range.yCount);
  if (results) {
    std::snprintf(text, sizeof text, "  Global: Sum=%.2e;  Xsigma=%.2f", results->areaSum, results->meanSigmaX);
    sizes += text;
    if (input.Is2D()) {
      std::snprintf(text, sizeof text, ";  Ysigma=%.2f", results->meanSigmaY);
      sizes += text;
    }
  }
  graph.SetHeaderText(sizes, 1);
  if (results) {
    // The sigmas and coefsi keep their one decimal ("Sx=10.0"); the thresholds lose their
    // trailing zeros.
    std::string line = FormatText("Input: Sx=%.1f", s.xsigma);
    // The brace opened here is closed in the later two-dimensional branch, so the two conditions
    // must stay the same.
    if (input.Is2D()) line += FormatText("  Sy=%.1f", s.ysigma) + "    { " + std::to_string(s.minbipeak);
    for (double v : {s.level, s.sigave, s.piklev}) line += TrimmedNumber("   %.2f", v);
    if (input.Is2D())
      line += " }   { " + std::to_string(s.bi_step) + TrimmedNumber("   %.2f", s.siglevel) + "   " +
              std::to_string(s.stepave) + FormatText("  %.1f", s.coefsi) + " }";
    graph.SetHeaderText(line, 2);
  }
  return true;
}
