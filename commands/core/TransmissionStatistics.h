#pragma once
// How rate and transmission of one result record build up along the line, block by block: the
// factors of one block, their products from the first block on, the rates into and behind the
// block, the share of a rate in the sum over all records, the statistics of one distribution
// behind the block and of the energy lost in a block of matter. What the transmission
// statistics dialog shows, without a window.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BLOCK;
class Ccalc;
class distribution2;

// The quantities of the distribution group: list entry and unit.
struct StatisticsQuantity {
  const char* entry;
  const char* unit;
};
inline constexpr int kStatisticsQuantityCount = 15;
const std::array<StatisticsQuantity, kStatisticsQuantityCount>& StatisticsQuantities();
// The chosen quantity (index into StatisticsQuantities); survives closing the dialog.
extern int StatisticsQuantityChoice;

// The blocks of the statistics, in list order: the first block of the line, then every
// available block that is no fit block.
std::vector<BLOCK*> StatisticsBlocks();
// Entry n of that list (null past the end).
BLOCK* StatisticsBlockAt(int entry);

// Whether the record's transport reached the block, so that its columns and distributions are
// figures of the record's nucleus (a block without columns counts as reached).
bool TransportReachedBlock(const Ccalc& record, const BLOCK* block);

// A block's own factors (the record's columns c .. c+8 of the block).
struct BlockFactors {
  double total = 0, xSpace = 0, ySpace = 0, xAngular = 0, yAngular = 0;
  double unreacted = 0, chargeRatio = 0, unstopped = 0, secondary = 0;
};
BlockFactors FactorsOfBlock(const Ccalc& record, const BLOCK* block);

// The factors accumulated from the first block up to and including `block`: total, spatial and
// angular at every block, the matter factors at blocks of matter, the secondary reactions at
// the target.
struct AccumulatedFactors {
  double total = 0, spatial = 0, angular = 0, unreacted = 0, chargeRatio = 0, unstopped = 0, secondary = 0;
};
AccumulatedFactors AccumulateFactors(const Ccalc& record, const BLOCK* block);

// Which rows of the dialog a block has: the matter rows (a block of matter, or a gas-filled
// block with its gas on), the secondary-reaction row (the target), the energy-loss group (a
// block of matter other than target and stripper, or a gas-filled block with its gas on).
bool HasMatterRows(const BLOCK* block);
bool HasSecondaryReactionRow(const BLOCK* block);
bool HasEnergyLossGroup(const BLOCK* block);

// RateUpToBlock [pps] with a rate below 1e-80 read as 0.
double StatisticsRate(const BLOCK* block, int index, bool includeBlock);
// The sum of the rates behind the block over every record of the result list whose transport
// reached it [pps].
double RateOfAllRecords(const BLOCK* block);
// The sums over a list of result-list indexes, into the block and behind it [pps], of the
// records whose transport reached the block.
struct RateSums {
  double into = 0;
  double after = 0;
  int records = 0;  // the records summed
};
RateSums SumRates(const BLOCK* block, const std::vector<int>& indexes);

// "Rate/All %": 100 min(1, rate / all) printed "%.2f" above 0.1 and "%.2e" otherwise (tidied);
// "---" when the sum is below 1e-80.
std::string RateShareText(double rate, double all);

// The result-list indexes of the nuclide's records: every mechanism (at most 99) and, among
// them, those of the mechanism.
struct NucleusRecordLists {
  std::vector<int> reactions;
  std::vector<int> chargeStates;
};
NucleusRecordLists CollectNucleusRecords(const Ccalc& nucleus, int mechanism);

// Mean, x at the maximum, full width at half maximum and standard deviation.
struct QuantityDistributionFigures {
  double mean = 0, xAtMax = 0, fwhm = 0, sigma = 0;
};
// The figures of a quantity behind the block for the record; none for the quantities without
// a distribution (radial, angle, Erho, energy loss, range, length) or a block without one.
std::optional<QuantityDistributionFigures> QuantityFigures(BLOCK* block, const Ccalc& record, int quantity);

// The distribution of the energy the record's ions lose in the block's material [MeV], from the
// momentum distribution entering the block; null when the block has no energy-loss group or no
// entrance distribution.
std::unique_ptr<distribution2> EnergyLossInBlock(BLOCK* block, const Ccalc& record);
