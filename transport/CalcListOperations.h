#pragma once
// Operations on the result list that reach beyond it: clearing it with the lists that follow
// it, ordering it by the rate up to a block, and the per-nucleus summary of rates.

#include "transport/ReactionSelection.h"

class BLOCK;
class Celement;

// The result list emptied; unless the per-block plot runs, also the isomer list and the
// arrival and product lists of the secondary targets.
void ClearAllCalculations();
// First the records of the current nucleus's state and the current mechanism, then the other
// records of its nuclide, both in list order, then the rest by descending rate up to the block
// (the block itself not included), ties in list order. takeSettingFragment: the current
// nucleus is set to the setting fragment first.
void SortCalcListByRateUpToBlock(const BLOCK* block, bool takeSettingFragment);
// The nucleus's total rate over all reactions as a percentage of its summed production rates
// (rate / overall transmission, the best record of each mechanism 0 to 7); with
// estimateMissingRegions the selected abrasion-fission regions without a result are estimated
// from the calculated ones. -777 when there is no production rate.
double SummarizeNucleusRates(const Celement& nucleus, bool estimateMissingRegions);
