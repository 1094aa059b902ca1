#pragma once
// The fission-fragment property plots: the eight quantities (kinetic and excitation energy,
// nucleons, neutrons and charge emitted on the way to the final fragment or from the excited
// one), averaged with the fragments' yields, the choices the plots remember, and their texts.

#include <array>
#include <string>
#include <vector>

#include "plot/chains/PlotChoice.h"

// What the fission-fragment plots remember for the process.
struct FissionFragmentPlotMemoryRecord {
  int mode = 0;        // request word 4: Coulomb excitation mode or abrasion-fission region
  int item = 0;        // request word 5
  int bothFragments = 1;  // request word 6
  double coulombExcitation = 20.0;    // [MeV]
  double coulombCrossSection = 1.0;   // [mb/MeV]
};
extern FissionFragmentPlotMemoryRecord FissionFragmentPlotMemory;
void ResetFissionFragmentPlotMemory();

enum FragmentItem {
  kItemKineticEnergy = 0, kItemExcitation = 1,
  kItemNucleonsToFinal = 2, kItemNeutronsToFinal = 3, kItemChargeToFinal = 4,
  kItemNucleonsFromExcited = 5, kItemNeutronsFromExcited = 6, kItemChargeFromExcited = 7,
};

struct FragmentItemInfo {
  const char* title;      // the window's title
  const char* shortName;  // "TKE", "TXE", "dA_in", ...
  const char* unit;       // "MeV", "nucl", "neut", "dZ"
  bool primaryWeight;     // weighted by the primary yields (else the final-fragment yield)
};
const FragmentItemInfo& FragmentItemOf(int item);

// The value of an emission item from the nucleons a and neutrons b of its two tables: a, b, or
// the charge change a - b, not below 1e-9.
double EmissionItemValue(int item, double nucleons, double neutrons);

// Yield-weighted sums of one point: S_vw and S_w (the weight counts only with a positive value).
struct WeightedPoint {
  double weightedValue = 0;
  double weight = 0;
  void Add(double value, double weight);
  // Chain types: the mean S_vw / S_w (0 for weights of 1e-100 or less); the summary types the
  // sum S_vw. Weights of 1e-99 or less give 0.
  double Value(bool chainType) const;
};

// "%s   -- %s --": an axis title with "final" (items 0..4) or "excited" (items 5..7).
std::string FragmentAxisTitle(const char* axisTitle, int item);
// The y titles: "%s (%s)" for chains, "<%s> (%s)" for the summary types.
std::string FragmentValueTitle(int item, bool chainType);
// Header line 1 after the TXE text: "%s*   Ex.Energy: %.1f MeV;" for one model, else
// "\"Average weighted\" mode;".
std::string FragmentModelText(int mode, const std::string& nucleus, double excitation);
// Header line 0's opening: "--- just ONE fragment ---      " or "--- sum of BOTH fragments ---      ".
std::string FragmentCountText(bool bothFragments);

// --- The curves of the plot.

class FissionCS;
struct ChainPlot;
struct ChainPlotRequest;

// What every point of the plot shares.
struct FragmentPointSetup {
  int item = 0;
  bool bothFragments = true;
  int projectileZ = 0;     // the partner of a fragment is the projectile minus the fragment
  int projectileA = 0;
  double beamEnergy = 0;   // [MeV/u]
  // Item 0: a model's values not above its fission cross section times this factor count as 0
  // ("FisCS_suppression"/"TKE"); each model of the "average weighted" mode takes its own.
  double tkeSuppression = 0;
};

// The TKE floor of one model: its fission cross section [mb] times the setup's suppression factor.
double KineticEnergyFloor(const FissionCS& model, const FragmentPointSetup& setup);

// One fission model of the plot and its excitation energy [MeV].
struct FragmentModel {
  FissionCS* model = nullptr;
  double excitation = 0;
};

// Adds the weight and the value of the fragment (Z, N) by one model to the point.
void AddFragmentPoint(FissionCS& model, double excitation, int Z, int N, const FragmentPointSetup& setup,
                      WeightedPoint& point);

// The sums of a point over the models (the regions of the "average weighted" mode).
WeightedPoint FragmentPointOf(const std::vector<FragmentModel>& models, int Z, int N, const FragmentPointSetup& setup);

// Fills the chains of the request (plot type, axis, range, parity, cell map, populated nuclei)
// with the yield-weighted item: chain types a mean per nucleus, trimmed of its zero ends; the
// summary types one curve "<short name>" of the sums of the weighted values over those of the
// weights per chain. A stop request during the points is cleared and the plot completed.
ChainPlot BuildFissionFragmentPlot(ChainPlotRequest request, const std::vector<FragmentModel>& models,
                                   const FragmentPointSetup& setup);

// The three header lines: the fragments, the reaction and the chains (with their range when
// several); the model's fissioning nucleus and excitation energy [MeV] (or the "average
// weighted" mode), the TXE method and the shells; the odd-even and post-scission options.
std::array<std::string, 3> FissionFragmentHeader(const CSPlotChoice& choice, const CSPlotRequest& request,
                                                 int lastChain, const std::string& nucleus, double excitation);
