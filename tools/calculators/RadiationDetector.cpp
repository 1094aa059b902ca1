/*
 * Lists the matter blocks after the stripper as possible detectors and turns the nuclei that stop
 * in the chosen one into implantation rates in the model's index order.
 */
#include "tools/calculators/RadiationDetector.h"

#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "tools/calculators/Radiation.h"
#include "transport/Rates.h"
#include "transport/records/CalcList.h"

namespace {

BLOCK* FirstAfterStripper() {
  const BLOCK* stripper = LineStripper();
  return stripper != nullptr ? NextActiveNonFitBlock(stripper) : nullptr;
}

}  // namespace

std::vector<std::string> RadiationDetectorNames() {
  std::vector<std::string> names;
  for (BLOCK* block = FirstAfterStripper(); block != nullptr; block = NextActiveNonFitBlock(block)) {
    if (block->IsMatter()) names.push_back(block->GetName());
    if (block->IsFaradayCup()) break;
  }
  return names;
}

BLOCK* RadiationDetectorBlock(int index) {
  if (index < 0) return nullptr;
  // Counting from -1 gives the first matter block index 0. The walk must match the one in
  // RadiationDetectorNames, since the index is a position in that list.
  int count = -1;
  for (BLOCK* block = FirstAfterStripper(); block != nullptr; block = NextActiveNonFitBlock(block)) {
    if (block->IsMatter()) ++count;
    if (count == index || block->IsFaradayCup()) return block;
  }
  return nullptr;
}

RadiationDetectorRates CollectRadiationDetectorRates(const Radiation& model, const BLOCK* detector) {
  RadiationDetectorRates result;
  result.rates.assign(static_cast<std::size_t>(model.GetCount()), 0.0);
  if (detector == nullptr) return result;
  for (int j = 0; j <= CalcList.Last(); ++j) {
    const Ccalc* record = CalcList.At(j);
    const double rate = RateStoppedInBlock(detector, j);
    const int index = model.IndexOf(record->GetZ(), record->GetN());
    if (!(rate > 0) || index < 0) continue;
    result.rates[static_cast<std::size_t>(index)] += rate;
    result.sum += rate;
  }
  // Counts nuclides, not records: two records of one nuclide at 3 and 2 per second give a sum of 5
  // and a count of 1.
  for (double rate : result.rates) result.count += rate > 0;
  return result;
}
