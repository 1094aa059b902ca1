#pragma once
// The TKE and nucleon-emission scan of a fissioning nucleus: for every split Z1 + Z2 = Z_CN
// (Z1 = 2 .. Z_CN - 2, at the nucleus's charge density) the TKE from systematics and from the
// de-excited pair, the excitation of the light and heavy fragment and the nucleons each
// evaporates.

#include <array>
#include <functional>
#include <string>
#include <vector>

class Celement;
class ReactionCinematique;

enum FissionTkeCurve {
  kTkeSystematics,
  kTkeFromCalculations,
  kLightExcitation,
  kHeavyExcitation,
  kEnergyCurveCount,  // the left pane: energies [MeV]
  kLightEvaporated = kEnergyCurveCount,
  kHeavyEvaporated,
  kSumEvaporated,
  kTkeCurveCount,  // the right pane: mean numbers of evaporated nucleons
};

// The curves' names as the legend shows them.
extern const std::array<const char*, kTkeCurveCount> kFissionTkeCurveNames;

struct FissionTkeScan {
  int firstZ = 2;
  int lastZ = 2;                                        // Z_CN - 2
  // One value per split calculated, from firstZ on, negatives as 0: every split from firstZ to
  // lastZ, or those before the stop.
  std::array<std::vector<double>, kTkeCurveCount> curves;
  double energyMax = 0;                                 // largest value of the left pane
  double evaporatedMin = 0, evaporatedMax = 0;          // range of the right pane
  std::string title;
  std::array<std::string, 3> headers;
  // Why calculated curves lie at 0 (empty when none does), short enough for the pane's title
  // beside its legend: splits the excitation energy E* cannot pay for, fragments too cold to
  // evaporate.
  std::string energyNote, evaporationNote;
};

// The split of Z1 protons from a nucleus (Z, N) at its charge density: N1 = Z1 N / Z, rounded
// when Z1 is the larger part and truncated otherwise.
Celement FissionSplitFragment(int Z, int N, int Z1);

// Told the percentage of the splits done, before the first and after each; false stops the scan
// there.
using FissionTkeProgress = std::function<bool(int percent)>;

// The scan of the reaction's fissioning nucleus; progress may be empty. After a stop the curves
// hold the splits calculated, the ranges cover them, and the second header line says at which
// Z1 the scan was stopped.
FissionTkeScan BuildFissionTkeScan(const ReactionCinematique& reaction, const FissionTkeProgress& progress = {});
