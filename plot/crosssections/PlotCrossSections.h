#pragma once
// The main-window command "Cross Section distributions": the production cross sections of
// families of nuclides by the model of the current production mechanism, as curves along
// chains of nuclides, as sums per chain, or as a map of the chart; several models, and the
// user's cross-section list, side by side.

#include <array>
#include <memory>
#include <string>

#include "models/FissionRunObjects.h"
#include "numerics/ScopedValue.h"
#include "plot/chains/CrossSectionChains.h"

class TGraph;
class TMyPlot;
class TWindow;

// What the cross-section plots remember between runs: Coulomb fission entered by hand
// (differential) with its excitation energy [MeV] and cross section [mb/MeV] (after a calculated
// plot: its mean excitation energy and its fission cross section, where the next manual entry
// starts), and whether the fission plots show the initial fragments.
struct CrossSectionPlotMemoryRecord {
  int differential = 0;
  int initial = 0;
  double excitation = 0;
  double crossSection = 0;
};
extern CrossSectionPlotMemoryRecord CrossSectionPlotMemory;

// mode 0 from the menu; 1 from the fusion information (the fusion dialogs propose the energy
// dependence). Returns the new plot window; null when nothing is drawn (Cancel, a stop, a
// mechanism without a plot: the two-body reaction, the ISOL method and the secondary targets).
TGraph* PlotCrossSections(TWindow* parent, int mode);

// The plot kind of a chain plot's window (kPlotCellMap for a map, else ordinary curves); the
// window opens before the chains are computed and shows its gauge meanwhile.
int ChainPlotKind(const ChainPlotRequest& request);
// Hands a computed chain plot to a window of its kind that is open already; the curves have a
// logarithmic y axis unless linear.
void ShowChainPlot(TGraph& graph, const ChainPlot& plot, const ChainPlotRequest& request,
                   const std::array<std::string, 3>& header, double referenceX, double referenceY,
                   const std::string& yTitle, bool linear = false);

// The pieces of a chain plot, for plots whose values keep their own scales and ranges.
// The header and the one pane of an open chain plot window, with the value unit.
void SetChainPlotPane(TGraph& graph, const ChainPlotRequest& request, const std::array<std::string, 3>& header);
// The map's cells (half-width 0.5) over the request's ranges, else the cells' +- 0.4, with
// logarithmic or linear colours, the chart background, the marks of the reference nucleus and
// the chart tools.
void SetChainMapPane(TGraph& graph, const ChainPlot& plot, const ChainPlotRequest& request, double referenceX,
                     double referenceY, bool logColours);
// The chain curves with their errors over the chains' values (0.4 below the first, highMargin
// above the last), their ordinate logarithmic or linear, with the axis titles; the summary
// curves (one per method).
void SetChainCurves(TMyPlot& pane, const ChainPlot& plot, const ChainPlotRequest& request, const std::string& yTitle,
                    double highMargin, bool logarithmic);
void SetSummaryCurves(TMyPlot& pane, const ChainPlot& plot);

// The fission model of a plot, made once before its loop: fusion-fission and abrasion-fission
// (the region, or with 3 every enabled one) by one cross section; Coulomb fission by a new
// calculator and comparison record in place of the table's pair, with the excitation energy
// [MeV] and cross section [mb/MeV] entered by hand (0 and 0: from the electromagnetic
// excitation). The table's pair and the excitation-function points are put back when the guard
// goes.
class FissionPreparation {
 public:
  FissionPreparation(int mechanism, int region, double coulombExcitation, double coulombCrossSection,
                     win::HWND owner);
  ~FissionPreparation();
  FissionPreparation(const FissionPreparation&) = delete;
  FissionPreparation& operator=(const FissionPreparation&) = delete;

 private:
  ScopedValue<int> points_;
  FissionRun saved_;
  bool swapped_ = false;
};
