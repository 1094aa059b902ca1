#pragma once
// The combination of section charge states that gives one nuclide the largest rate at the end
// of the line: every combination whose probabilities pass the "ChargeSuppression" thresholds is
// transported once with the separator retuned on it, and the best one is kept.

#include <functional>

#include "platform/win/MessageBox.h"
#include "transport/records/Ccalc.h"

class BLOCK;
class Creglage;
struct ChargeStateWalkArrays;
namespace win {
class Progress;
}

// One complete combination (the record's charges and charge-state columns set): the separator
// retuned on it and the record transported; true when it was transmitted (rate in column 0).
using CombinationTransport = std::function<bool(Ccalc& record)>;
// The search's own: the setting fragment set to the record, CalcSettingFragmentTransport, then
// RunTransport.
bool TransportCombination(Ccalc& record);

// The best combination so far (the placeholder 14Si-28 until one is transmitted).
struct BestCombination {
  Ccalc record{14, 14};
  double rate = 0.0;  // [pps]
  int transports = 0; // combinations transported
};

// The best rate [pps] over the combinations, 0 when none was transmitted; the nucleus receives
// the best combination's charges when the rate is above 0 and is left unchanged otherwise. The
// gauge is shown in interactive use (OptimumTargetMode 0) or when forced. Esc is polled at every
// combination: a stop keeps the best found so far and leaves StopRequested set for the caller.
// The setting fragment, the charge-state option switch, the per-section electron array and the
// tuning and electron count of every section start are put back on every exit; the result list
// is left empty.
double OptimizeChargeStateCombination(win::HWND parent, Creglage& nucleus, bool forceGauge,
                                      const CombinationTransport& transport = TransportCombination);

// One level (section index) of the search: the charge-state row of the section from `start` on
// at `energy` [MeV/u], each accepted state followed into the next level with the product of the
// probabilities chosen so far; a level past the last section transports the combination.
void SearchChargeStateCombinations(int level, Ccalc& record, double energy,
                                   ChargeStateWalkArrays& arrays, BLOCK* start, double product,
                                   win::Progress* gauge, BestCombination& best,
                                   const CombinationTransport& transport);
