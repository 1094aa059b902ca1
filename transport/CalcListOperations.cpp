#include "transport/CalcListOperations.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "models/FissionCrossSectionEntries.h"
#include "physics/Globals.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "transport/IsomerList.h"
#include "transport/Rates.h"
#include "transport/RunState.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kFirstAbrasionFission = 4;
constexpr int kAbrasionFissionRegions = 3;
constexpr int kProductionMechanisms = 8;  // 0 to 7

}  // namespace

void ClearAllCalculations() {
  ClearCalcList();
  if (BlockPlotRunning) return;
  ClearIsomerList();
  ClearSecondaryTargetLists();
}

void SortCalcListByRateUpToBlock(const BLOCK* block, bool takeSettingFragment) {
  if (takeSettingFragment) CurrentNucleus.Assign(SettingFragment);
  const int count = CalcList.Last() + 1;
  std::vector<int> sameState;
  std::vector<int> sameNuclide;
  std::vector<int> rest;
  for (int i = 0; i < count; ++i) {
    const Ccalc& record = *CalcList.At(i);
    if (record.IsSameState(CurrentNucleus) &&
        record.GetReactionMechanism() == MechanismOptions.reaction) {
      sameState.push_back(i);
    } else if (record.IsSameNuclide(CurrentNucleus)) {
      sameNuclide.push_back(i);
    } else {
      rest.push_back(i);
    }
  }
  std::vector<double> rate(static_cast<std::size_t>(count), 0.0);
  for (const int i : rest) rate[static_cast<std::size_t>(i)] = RateUpToBlock(block, i, false);
  std::stable_sort(rest.begin(), rest.end(), [&rate](int a, int b) {
    return rate[static_cast<std::size_t>(a)] > rate[static_cast<std::size_t>(b)];
  });
  std::vector<int> order = std::move(sameState);
  order.insert(order.end(), sameNuclide.begin(), sameNuclide.end());
  order.insert(order.end(), rest.begin(), rest.end());
  CalcList.Reorder(order);
}

double SummarizeNucleusRates(const Celement& nucleus, bool estimateMissingRegions) {
  struct Held {
    double production = 0.0;  // rate / overall transmission [pps]
    double reactionTotal = 0.0;
    double crossSection = 0.0;
  };
  std::array<Held, kProductionMechanisms> held{};
  double total = 0.0;
  for (const int i : CalcList.IndicesOfNuclide(nucleus)) {
    const Ccalc& record = *CalcList.At(i);
    total = record.GetResult(kColumnAllReactionsTotal);
    const int m = record.GetReactionMechanism();
    const double transmission = record.GetResult(kColumnTotalTransmission);
    if (transmission < 1e-10 || m < 0 || m >= kProductionMechanisms) continue;
    Held& h = held[static_cast<std::size_t>(m)];
    if (record.GetResult(kColumnRate) > h.reactionTotal) {
      h.production = record.GetResult(kColumnRate) / transmission;
      h.reactionTotal = record.GetResult(kColumnReactionTotal);
      h.crossSection = record.GetResult(kColumnCrossSectionTarget);
    }
  }
  double sum = 0.0;
  double regionProduction = 0.0;
  double regionCrossSection = 0.0;
  int regionsWithRate = 0;
  for (int m = 0; m < kProductionMechanisms; ++m) {
    const Held& h = held[static_cast<std::size_t>(m)];
    if (!(h.production > 0)) continue;
    sum += h.production;
    if (m >= kFirstAbrasionFission && m < kFirstAbrasionFission + kAbrasionFissionRegions) {
      regionProduction += h.production;
      regionCrossSection += h.crossSection;
      ++regionsWithRate;
    }
  }
  int regionsSelected = 0;
  for (int r = 0; r < kAbrasionFissionRegions; ++r) {
    regionsSelected += IsReactionSelected(kFirstAbrasionFission + r) ? 1 : 0;
  }
  if (estimateMissingRegions && regionsWithRate != regionsSelected && regionCrossSection > 0) {
    for (int r = 0; r < kAbrasionFissionRegions; ++r) {
      const int m = kFirstAbrasionFission + r;
      if (!IsReactionSelected(m) || held[static_cast<std::size_t>(m)].production > 0) continue;
      const double sigma =
          FissionEntries().AbrasionFissionCrossSection(nucleus.GetAInt(), nucleus.GetZ(), r);
      if (sigma > 0) sum += sigma * regionProduction / regionCrossSection;
    }
  }
  return sum > 0 ? 100.0 * total / sum : -777.0;
}

