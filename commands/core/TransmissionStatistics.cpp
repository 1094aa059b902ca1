/*
 * Supplies the numbers of a per-block transmission statistic: transmission factors, rates, shares,
 * and mean, maximum and widths of beam quantities. Factors and rates come from the stored
 * calculation records, while the distributions come from the blocks themselves. Block lists and
 * accumulated products follow the same walk from BlockLine.first through NextActiveNonFitBlock, so
 * positions in the list agree with the products. Conversions work on copies and leave the blocks'
 * distributions as they were.
 */
#include "commands/core/TransmissionStatistics.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "physics/FormatText.h"
#include "physics/NumberText.h"
#include "physics/matter/AxisConverters.h"
#include "physics/matter/LayerEnergySpread.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "transport/Rates.h"
#include "transport/records/CalcList.h"
#include "transport/records/Ccalc.h"

int StatisticsQuantityChoice = 0;

namespace {

constexpr double kSmallestRate = 1e-80;   // [pps]; smaller rates and sums count as none
constexpr int kLongestReactionList = 99;  // records of one nuclide the sums take
// Keeps a zero or negative momentum from becoming the reference that deviations are taken against.
constexpr double kSmallestReference = 1e-5;  // [MeV/c] of the dP/P conversion

// The values are positions in the StatisticsQuantities table, so the two must change together.
// Table entries without a name here, such as Radial or Erho, get no figures from QuantityFigures.
enum Quantity {
  kX = 0, kXAngle = 1, kY = 2, kYAngle = 3, kDpP = 4, kEnergy = 7, kTke = 8, kMomentum = 9, kBrho = 10,
};

bool HasGasOn(const BLOCK* block) {
  const auto* gas = IsGasFilledBlock(block) ? dynamic_cast<const BLOCK_GFS*>(block) : nullptr;
  return gas != nullptr && gas->IsGasOn();
}

// The material of the energy-loss group: the block's compound, or the gas of a gas-filled block.
const Compound* EnergyLossMaterial(BLOCK* block) {
  if (auto* gas = dynamic_cast<BLOCK_GFS*>(block)) return gas->GetGasCompound(false);
  return MaterialOfBlock(block);
}

// The charge of the record in the optical section of the block: the section start counted up to
// the block (the first section when none lies before it).
int SectionChargeAt(const BLOCK* block, const Ccalc& record) {
  int count = 0;
  for (const BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveNonFitBlock(b)) {
    // The block itself is counted before the loop stops. If it is the second optical block of the
    // line, the count is 2 and stage 1 is read; with none so far, stage 0.
    if (b->IsOpticKind()) ++count;
    if (b == block) break;
  }
  return record.GetStageCharge(std::max(count - 1, 0));
}

// The reference momentum of dP/P [MeV/c]: the momentum at the maximum behind the target or the
// stripper (their own spread is what the user wants to see), else the block's reference.
double DpPReference(BLOCK* block, const Ccalc& record, const distribution& momentum) {
  const bool matterStart = block->GetType() == kBlockTarget || block == LineStripper();
  const double p = matterStart ? momentum.GetXAtMax()
                               : block->ReferenceMomentum2(record, record.GetResult(kColumnEnergyAfterTarget), false);
  return std::max(p, kSmallestReference);
}

QuantityDistributionFigures FiguresOf(const distribution& d) {
  // GaussFWHM is the full width at half maximum walked out from the maximum.
  QuantityDistributionFigures figures{d.GetMean(), d.GetXAtMax(), d.GaussFWHM(), d.GetSigma()};
  // A mean that is the rounding of the sum over a distribution centred on 0 (5e-17 mm against a
  // width of millimetres) is 0.
  constexpr double kRoundingOfTheWidth = 1e-9;
  // The limit follows the larger width: a sigma of 3 mm makes it at least 3e-9 mm, so a mean of
  // 5e-17 mm becomes 0. Taking the larger of the two still works when one of them is 0.
  if (std::abs(figures.mean) < kRoundingOfTheWidth * std::max(std::abs(figures.sigma), std::abs(figures.fwhm)))
    figures.mean = 0;
  return figures;
}

}  // namespace

// The table is built at the first call and lives until the program ends, so the reference stays
// valid.
const std::array<StatisticsQuantity, kStatisticsQuantityCount>& StatisticsQuantities() {
  static const std::array<StatisticsQuantity, kStatisticsQuantityCount> quantities = {{
      {"X [mm]", "mm"},
      {"X'(Theta) [mrad]", "mrad"},
      {"Y [mm]", "mm"},
      {"Y'(Phi) [mrad]", "mrad"},
      {"dP/P [%]", "%"},
      {"Radial [mm]", "mm"},
      {"Angle [mrad]", "mrad"},
      {"Energy [MeV/u]", "MeV/u"},
      {"TKE [MeV]", "MeV"},
      {"Momentum [MeV/c]", "MeV/c"},
      {"Brho [T*m]", "T*m"},
      {"Erho [MJ/C]", "MJ/C"},
      {"Energy Loss [MeV]", "MeV"},
      {"Range [mm]", "mm"},
      {"Length [m]", "m"},
  }};
  return quantities;
}

std::vector<BLOCK*> StatisticsBlocks() {
  std::vector<BLOCK*> blocks;
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveNonFitBlock(b)) blocks.push_back(b);
  return blocks;
}

// Takes the same steps as StatisticsBlocks, so entry i is element i of that list as long as the
// line is unchanged. A negative entry or one past the end gives null.
BLOCK* StatisticsBlockAt(int entry) {
  BLOCK* b = BlockLine.first;
  for (int i = 0; i < entry && b != nullptr; ++i) b = NextActiveNonFitBlock(b);
  return entry < 0 ? nullptr : b;
}

// A block with a negative first column has no figures of its own and counts as reached. Otherwise
// the record must hold the block's first figure.
bool TransportReachedBlock(const Ccalc& record, const BLOCK* block) {
  const int c = block->GetFirstColumn();
  return c < 0 || record.HoldsFigure(c);
}

// The values are assigned by position, so their order must match the members of BlockFactors. The
// secondary-reaction factor is read from the column directly after the unstopped one.
BlockFactors FactorsOfBlock(const Ccalc& record, const BLOCK* block) {
  const int c = block->GetFirstColumn();
  const auto column = [&](int offset) { return record.GetResult(c + offset); };
  return {column(kColumnBlockTransmission), column(kColumnXSpace), column(kColumnYSpace),
          column(kColumnXAngular), column(kColumnYAngular), column(kColumnUnreacted),
          column(kColumnChargeRatio), column(kColumnUnstopped), column(kColumnUnstopped + 1)};
}

// Multiplies the factors from the start of the line up to and including the block. The x and y
// parts are merged, so spatial factors of 0.8 and 0.5 enter as 0.4. A block that is not met on the
// walk gives the product over the whole line.
AccumulatedFactors AccumulateFactors(const Ccalc& record, const BLOCK* block) {
  AccumulatedFactors a;
  bool first = true;
  for (const BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveNonFitBlock(b)) {
    const BlockFactors f = FactorsOfBlock(record, b);
    if (first) {
      // The first block sets the starting values whatever its type; the type tests below apply to
      // the blocks after it.
      a = {f.total, f.xSpace * f.ySpace, f.xAngular * f.yAngular, f.unreacted, f.chargeRatio, f.unstopped,
           f.secondary};
      first = false;
    } else {
      a.total *= f.total;
      a.spatial *= f.xSpace * f.ySpace;
      a.angular *= f.xAngular * f.yAngular;
      if (b->IsMatter()) {
        a.unreacted *= f.unreacted;
        a.chargeRatio *= f.chargeRatio;
        a.unstopped *= f.unstopped;
      }
      if (b->GetType() == kBlockTarget) a.secondary *= f.secondary;
    }
    if (b == block) break;
  }
  return a;
}

bool HasMatterRows(const BLOCK* block) { return block->IsMatter() || HasGasOn(block); }

bool HasSecondaryReactionRow(const BLOCK* block) { return block->GetType() == kBlockTarget; }

// Target and stripper are matter but are left out here, which also makes EnergyLossInBlock return
// null for them. A block that is not matter qualifies while its gas is on.
bool HasEnergyLossGroup(const BLOCK* block) {
  if (block->IsMatter()) return block->GetType() != kBlockTarget && block->GetType() != kBlockStripper;
  return HasGasOn(block);
}

double StatisticsRate(const BLOCK* block, int index, bool includeBlock) {
  const double rate = RateUpToBlock(block, index, includeBlock);
  return rate < kSmallestRate ? 0.0 : rate;
}

namespace {

// Guards the rate sums: an index without a record, or a record whose transport ended earlier, adds
// nothing.
bool StoredRecordReached(int index, const BLOCK* block) {
  const Ccalc* record = CalcList.At(index);
  return record != nullptr && TransportReachedBlock(*record, block);
}

}  // namespace

double RateOfAllRecords(const BLOCK* block) {
  double all = 0;
  for (int i = 0; i <= CalcList.Last(); ++i)
    if (StoredRecordReached(i, block)) all += RateUpToBlock(block, i, true);
  return all;
}

// Sums the rate before the block and behind it over the same records, so the two can be compared.
// The record count leaves out those that did not reach the block; an index listed twice counts
// twice.
RateSums SumRates(const BLOCK* block, const std::vector<int>& indexes) {
  RateSums sums;
  for (int i : indexes) {
    if (!StoredRecordReached(i, block)) continue;
    sums.into += RateUpToBlock(block, i, false);
    sums.after += RateUpToBlock(block, i, true);
    ++sums.records;
  }
  return sums;
}

// The share is capped at 100 %, and a sum below 1e-80 gives dashes instead of a division. Small
// shares switch to exponent form: before trimming, 12.5 % is "12.50" and 0.05 % is "5.00e-02".
std::string RateShareText(double rate, double all) {
  if (all < kSmallestRate) return "---";
  const double percent = 100.0 * std::min(1.0, rate / all);
  std::string text = FormatText(percent > 0.1 ? "%.2f" : "%.2e", percent);
  TrimNumberText(text);
  return text;
}

// The charge-state list is a subset of the reaction list: same nuclide, and also a match with the
// mechanism. The limit on the first list therefore bounds both, and records beyond it are ignored.
NucleusRecordLists CollectNucleusRecords(const Ccalc& nucleus, int mechanism) {
  NucleusRecordLists lists;
  for (int i = 0; i <= CalcList.Last() && static_cast<int>(lists.reactions.size()) < kLongestReactionList; ++i) {
    const Ccalc& r = *CalcList.At(i);
    if (!r.IsSameNuclide(nucleus)) continue;
    lists.reactions.push_back(i);
    if (r.MatchesNuclideAndMechanism(nucleus, mechanism)) lists.chargeStates.push_back(i);
  }
  return lists;
}

// Works in two stages. Positions, angles and momentum are read directly from the block's
// distributions; dP/P, energy, TKE and Brho are converted from the exit momentum. No value comes
// back when the distribution is missing or the quantity is not handled.
std::optional<QuantityDistributionFigures> QuantityFigures(BLOCK* block, const Ccalc& record, int quantity) {
  const distribution* exit = block->GetExitMomentum();
  const auto own = [](const distribution* d) -> std::optional<QuantityDistributionFigures> {
    if (d == nullptr) return std::nullopt;
    return FiguresOf(*d);
  };
  switch (quantity) {
    case kX:
    case kY:
      return own(block->GetComponent(quantity == kX ? 0 : 1).oc_S.get());
    case kXAngle:
    case kYAngle:
      return own(block->GetComponent(quantity == kXAngle ? 0 : 1).o_A.get());
    case kMomentum:
      return own(exit);
    default:
      break;
  }
  if (exit == nullptr) return std::nullopt;
  // The converters write into this copy, since the block still needs its momentum distribution
  // unchanged.
  distribution converted(*exit);
  switch (quantity) {
    case kDpP:
      ToPercentDeviationDistribution(*exit, converted, DpPReference(block, record, *exit));
      break;
    case kEnergy:
    case kTke:
      MomentumToEnergyDistribution(record, *exit, converted);
      // TKE is the energy per mass unit with its axis multiplied by the ion's mass: 100 MeV/u at
      // mass 40 gives 4000 MeV.
      if (quantity == kTke) converted.ScaleRange(record.GetBareIonMass(), false);
      break;
    case kBrho:
      // Brho depends on momentum over charge, and the charge can differ between sections, so the
      // one belonging to this block is looked up.
      MomentumToBrhoDistribution(SectionChargeAt(block, record), *exit, converted);
      break;
    default:
      return std::nullopt;
  }
  return FiguresOf(converted);
}

// Starts from the momentum at the entrance, as the loss depends on the energy the ion brings in,
// and converts it to energy before the deposit is calculated. The caller owns the result; null
// means the block has no energy-loss group, no entrance distribution or no material.
std::unique_ptr<distribution2> EnergyLossInBlock(BLOCK* block, const Ccalc& record) {
  const distribution* entrance = block->GetEntranceMomentum();
  const Compound* material = EnergyLossMaterial(block);
  if (!HasEnergyLossGroup(block) || entrance == nullptr || material == nullptr) return nullptr;
  distribution energy(*entrance);
  MomentumToEnergyDistribution(record, *entrance, energy);
  auto loss = std::make_unique<distribution2>(energy);
  EnergyDepositDistribution(record, *material, *loss, 0.0, false);
  return loss;
}
