#pragma once
// The cross-section plot over chains of nuclides for one production mechanism: which methods
// are drawn (the models of the mechanism, the user's cross-section list, or all of them), the
// value of each at a nucleus, the names of the curves, the title and the header lines.

#include <array>
#include <string>

#include "plot/chains/ChainScheme.h"

class CSfile;
#include "platform/win/MessageBox.h"
#include "plot/chains/PlotChoice.h"

// Production mechanisms with a cross-section plot.
enum CrossSectionMechanism {
  kMechanismFragmentation = 0,
  kMechanismFusionResidue = 1,
  kMechanismFusionFission = 2,
  kMechanismCoulombFission = 3,
  kMechanismAbrasionFissionLow = 4,
  kMechanismAbrasionFissionHigh = 6,
  kMechanismTwoBody = 7,
};
inline bool IsFissionMechanism(int mechanism) {
  return mechanism >= kMechanismFusionFission && mechanism <= kMechanismAbrasionFissionHigh;
}
// Whether the cross-section plot has a dialog for the mechanism (0..6).
inline bool HasCrossSectionPlot(int mechanism) { return mechanism >= 0 && mechanism < kMechanismTwoBody; }

// What the plot command learnt from its dialog.
struct CrossSectionPlotChoice {
  int mechanism = 0;
  CSPlotChoice choice{};
  CSPlotRequest request{};
  int dimension = 0;        // CSPlotMemory.Dimension after the dialog
  bool initial = false;     // fission: the initial fragments, before de-excitation
  bool differential = false;  // Coulomb fission entered by hand
  int region = 3;           // abrasion-fission region, 3 all three
  // Coulomb fission: 0 excitation energy [MeV] and 1 cross section [mb/MeV] entered by hand,
  // 2 electromagnetic-fission cross section [mb], 3 its mean excitation energy [MeV], 4 the
  // fission barrier [MeV].
  std::array<double, 5> energies{};
};

// The methods a mechanism offers: 5 fragmentation models or 1 model, and the user's list.
struct CrossSectionMethodSet {
  int offered = 1;
  int userCurve = -1;     // index of the user's list among the offered; -1 none
  int firstDrawn = 0;     // the drawn methods: one (word 2), or all offered
  int drawnCount = 1;
  bool Drawn(int method) const { return method >= firstDrawn && method < firstDrawn + drawnCount; }
};
CrossSectionMethodSet CrossSectionMethods(const CrossSectionPlotChoice& choice, bool userDrawable);

// The chain request: methods with their value functions (owner: the window of the model's
// messages), plot type, axis, range, parity, the populated nuclei of the mechanism.
ChainPlotRequest CrossSectionChainRequest(const CrossSectionPlotChoice& choice, const CrossSectionMethodSet& methods,
                                          win::HWND owner);

// 1 when the nucleus has a code of the nuclide table or an enabled fission model of the
// current mechanism holds a positive yield or emitted-nucleon value for it.
int IsFissionPlotNuclide(const Celement& nucleus);

// The model's value at a row of the user's list for the comparison box: what the plot's model
// curve (method 0) calculated and the model keeps, never a new calculation; 0 where the kept
// results have no value (a nucleus below the calculated range, no current abrasion-ablation run).
std::function<double(const Celement&)> UserListRowModel(const CrossSectionPlotChoice& choice, win::HWND owner);

// The comparison box of a one-dimensional plot of several methods with the user's list:
// - rows: the list's rows of the mechanism with a positive value, against rowModel at their
//   nuclei (rows whose model value is positive count);
// - points: the user curve against the method-0 curve of the first chain (for the summary types
//   the user's and the first sum curve), both times their weights, where both are positive.
// chi2 = sum of (model - data)^2 / data; deviation = mean |log10 model - log10 data|.
struct CrossSectionComparison {
  int points = 0, rows = 0;
  double pointChi2 = 0, rowChi2 = 0;
  double pointDeviation = 0, rowDeviation = 0;
};
// userMethod: the index of the user's list among the request's methods; method 0 is the model.
CrossSectionComparison CompareWithUserList(const ChainPlot& plot, const ChainPlotRequest& request, int userMethod,
                                           const CSfile& list, int mechanism,
                                           const std::function<double(const Celement&)>& rowModel);
// The title of the box: "CS file versus AA-\"OrsFus\"".
inline constexpr const char* kCrossSectionComparisonTitle = "CS file versus AA-\"OrsFus\"";

// A Coulomb-fission map of the plot type's chains over the axis reaches from the lightest
// fragments (chain value 2 of Z, A or N; -10 of N - Z; -70 of N - 2Z; axis value 2) to one past
// the projectile at (px, py).
ChainMapRanges CoulombFissionMapRanges(int plotType, double px, double py);

// "%sCross sections (%s)": "Diff." or " ", and the mechanism's or region's name.
std::string CrossSectionPlotTitle(const CrossSectionPlotChoice& choice);
// The name of the drawn method in the title and in the curves of several methods.
std::string CrossSectionMethodName(const CrossSectionPlotChoice& choice, const CrossSectionMethodSet& methods,
                                   int method);
// The three header lines: the reaction and the chains, the method, the fission settings.
std::array<std::string, 3> CrossSectionHeader(const CrossSectionPlotChoice& choice,
                                              const CrossSectionMethodSet& methods, int lastChain);
