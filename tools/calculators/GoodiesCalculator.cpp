/*
 * Produces the texts of the Goodies cells for one nucleus, and the block lists whose indices
 * select where it is looked at. Compute turns the indices back into blocks, traces the nucleus to
 * the chosen block, takes range and loss in the two user materials from the energy found there,
 * and handles the flight between two layers separately. A missing value is carried through the
 * sums as such and only becomes text at the end. The calculator works on its own copies of the
 * materials; KeepMaterials must be called for changes to outlive it.
 */
#include "tools/calculators/GoodiesCalculator.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "numerics/NoValue.h"
#include "physics/Compound.h"
#include "physics/Creglage.h"
#include "physics/FormatText.h"
#include "physics/NumberText.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/Block.h"
#include "separator/BlockDistances.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/FlightTimes.h"
#include "separator/LineTrace.h"
#include "tools/calculators/CalculatorGlobals.h"
#include "transport/NucleusFlight.h"

// Blank fills just these cells; the two material names and the "into" text are not among them, so
// they keep what they show.
const int kGoodiesValueCells[20] = {
    kGoodiesEnergy,        kGoodiesEnergySpread,  kGoodiesBrho,          kGoodiesEnergyStraggling,
    kGoodiesAngularStraggling, kGoodiesVelocity,  kGoodiesBeta,          kGoodiesSurvival,
    kGoodiesRangeMg,       kGoodiesRangeMicron,   kGoodiesLoss,          kGoodiesBlockLoss,
    kGoodiesBlockLossSpread, kGoodiesBlockEnergyStraggling, kGoodiesBlockAngularStraggling,
    kGoodiesBlockReactionLoss, kGoodiesTimeOfFlight, kGoodiesTimeSpread, kGoodiesLength,
    kGoodiesFlightNote};

namespace {

constexpr double kLightSpeedCmPerNs = 29.9792458;

// False for a null block too, so callers can pass the result of a failed lookup.
bool IsLayerInLine(const BLOCK* b) { return b && b->IsMatter() && b != LineStripper(); }

// A value the trace did not reach stays missing through the sums that show it.
double Scaled(double value, double factor) { return IsNoValue(value) ? value : factor * value; }
// A survival of 0.98 gives a loss of 2 %.
double LossPercent(double survival) { return IsNoValue(survival) ? survival : 100 * (1 - survival); }

// The time of flight and its spread [ns] of the nucleus itself between start and stop (start
// first), from its transported distributions along the way, and the note beside them: no time
// where it does not reach the stop layer.
struct FlightCells {
  std::string time, spread, note;
};
// Without both layers there is nothing to transport, so the cells show the missing-value text and
// a blank note.
FlightCells FlightCellsOf(const Creglage& nucleus, const BLOCK* start, const BLOCK* stop) {
  if (start == nullptr || stop == nullptr) return {kNoValueText, kNoValueText, " "};
  const NucleusFlight flight = TransportForFlight(nucleus, start, stop);
  if (!flight.arrives)
    return {kNoValueText, kNoValueText, "Not transmitted: " + nucleus.GetName(0) + " is lost at " + flight.lostAt};
  // The two ends of the time interval go in, not time and spread: 100 ns with a spread of 2 ns is
  // passed as 102 and 98.
  const FlightTimeFigures f =
      FlightTimeFiguresOf(flight.time + flight.spread, flight.time - flight.spread, 0, start, stop);
  return {ShownNumber("%.3f", f.shown), ShownNumber("%.3f", f.width), " "};
}

}  // namespace

std::vector<std::string> GoodiesAfterBlockNames() {
  std::vector<std::string> names;
  // Must walk like GoodiesAfterBlock, from the stripper over active blocks, or an entry's index
  // would select another block than its name says. The Faraday cup itself is still listed, since
  // the test follows the push.
  for (const BLOCK* b = LineStripper(); b; b = NextActiveBlock(b)) {
    names.push_back("after " + b->GetName());
    if (b->IsFaradayCup()) break;
  }
  return names;
}

// Makes k steps from the stripper, so 0 or a negative k gives the stripper itself. It does not
// stop at a Faraday cup; that limit lies only in the list of names.
BLOCK* GoodiesAfterBlock(int k) {
  BLOCK* b = LineStripper();
  for (int i = 0; i < k && b; ++i) {
    BLOCK* next = NextActiveBlock(b);
    if (!next) break;
    b = next;
  }
  return b;
}

std::string GoodiesIntoText(const BLOCK* after) {
  return IsLayerInLine(after) ? "into " + after->GetName() : std::string(" ");
}

std::vector<BLOCK*> GoodiesFlightBlocks() {
  std::vector<BLOCK*> blocks;
  for (BLOCK* b = LineTarget(); b; b = NextActiveBlock(b)) {
    // The layer is added before the cup test, so a cup that counts as matter still ends the list
    // as its last entry.
    if (IsLayerInLine(b)) blocks.push_back(b);
    if (b->IsFaradayCup()) break;
  }
  return blocks;
}

// "M7" is split into the letter M and the number 7, which is compared with the block's count among
// its type. Because 0 is also the first entry, a value that matches nothing selects the same layer
// as one naming the first.
int GoodiesFlightSelection(const std::vector<BLOCK*>& blocks, const std::string& value) {
  if (value.empty()) return 0;
  const int number = std::atoi(value.c_str() + 1);
  for (std::size_t i = 0; i < blocks.size(); ++i)
    if (blocks[i]->GetLetter() == value[0] && blocks[i]->CountSameTypeUpTo(nullptr) == number)
      return static_cast<int>(i);
  return 0;
}

GoodiesCalculator::GoodiesCalculator()
    : rangeMaterial_(std::make_unique<Compound>(GoodiesRangeMaterial())),
      lossMaterial_(std::make_unique<Compound>(GoodiesLossMaterial())) {}

// Defined here, where Compound is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
GoodiesCalculator::~GoodiesCalculator() = default;

void GoodiesCalculator::KeepMaterials() const {
  GoodiesLossMaterial().Assign(*lossMaterial_);
  GoodiesRangeMaterial().Assign(*rangeMaterial_);
}

CellTexts GoodiesCalculator::Blank() {
  CellTexts cells;
  for (int id : kGoodiesValueCells) cells.push_back({id, "    "});
  return cells;
}

CellTexts GoodiesCalculator::Compute(const Creglage& nucleus, int afterIndex, int start, int stop) {
  BLOCK* after = GoodiesAfterBlock(afterIndex);
  const std::vector<BLOCK*> flight = GoodiesFlightBlocks();
  // An index outside the list gives null, which also covers a line without layers; the flight
  // cells and the length then stay without a value.
  const auto flightBlock = [&flight](int i) -> BLOCK* {
    return i >= 0 && i < static_cast<int>(flight.size()) ? flight[static_cast<std::size_t>(i)] : nullptr;
  };
  // The list runs along the beam, so the smaller index is the start: entries 5 and 2 are taken as
  // 2 to 5.
  BLOCK* startBlock = flightBlock(std::min(start, stop));
  BLOCK* stopBlock = flightBlock(std::max(start, stop));
  const bool inLayer = IsLayerInLine(after);

  LineTraceRequest trace(nucleus);
  trace.blocks.energyAtBlock = after;
  // Loss figures are requested only for a layer; with null here the in-block cells are blanked
  // further down.
  trace.blocks.energyLossBlock1 = inLayer ? after : nullptr;
  TraceAlongLine(trace);
  // A reference into trace, filled by TraceAlongLine; trace has to live as long as r is read.
  const TraceResults& r = trace.results;
  const FlightCells flightCells = FlightCellsOf(nucleus, startBlock, stopBlock);

  const std::optional<double> length =
      startBlock && stopBlock ? DistanceBetweenBlocks(startBlock, stopBlock) : std::optional<double>();
  const double E = r.energy;
  // A nucleus that does not reach the block (lost on the way) has no range and no loss there.
  double rangeMg = kNoValue, rangeMicron = kNoValue, loss = kNoValue;
  if (!IsNoValue(E)) {
    // The range is stored as the thickness of the range material so that Compound converts it
    // between mg/cm2 and micron. This overwrites the material's own thickness, and a later
    // KeepMaterials copies that value back too.
    rangeMaterial_->SetThicknessInUnit(RangeFromEnergy(nucleus, E, *rangeMaterial_), kMgCm2AlongBeam);
    rangeMg = rangeMaterial_->GetThicknessInUnit(kMgCm2AlongBeam);
    rangeMicron = rangeMaterial_->GetThicknessInUnit(kMicronAlongBeam);
    // E is per mass unit, so the difference is multiplied by the ion's mass: mass 40 slowed from
    // 100 to 95 loses 200 in total. The loss material's thickness is only read.
    loss = nucleus.GetBareIonMass() *
           (E - EnergyAfterThickness(nucleus, E, *lossMaterial_, lossMaterial_->GetBeamThicknessMgCm2()));
  }

  CellTexts cells = {
      {kGoodiesEnergy, ShownNumber("%.3f", E)},
      {kGoodiesEnergySpread, ShownNumber("%.3f", r.energySpread)},
      {kGoodiesBrho, ShownNumber("%.4f", r.brho)},
      {kGoodiesEnergyStraggling, ShownNumber("%.4f", r.cumulativeEnergyStraggling)},
      {kGoodiesAngularStraggling, ShownNumber("%.4f", r.cumulativeAngularStraggling)},
      {kGoodiesVelocity, ShownNumber("%.4f", Scaled(r.betaAtEnergyBlock, kLightSpeedCmPerNs))},
      {kGoodiesBeta, ShownNumber("%.4f", r.betaAtEnergyBlock)},
      {kGoodiesSurvival, ShownNumber("%.3f", Scaled(r.cumulativeSurvival, 100))},
      {kGoodiesRangeMaterialName, rangeMaterial_->GetName(0)},
      {kGoodiesRangeMg, ShownNumber("%.3f", rangeMg)},
      {kGoodiesRangeMicron, ShownNumber("%.3f", rangeMicron)},
      {kGoodiesLossMaterialName, lossMaterial_->GetName(1)},
      {kGoodiesLoss, ShownNumber("%.3f", loss)},
      {kGoodiesTimeOfFlight, flightCells.time},
      {kGoodiesTimeSpread, flightCells.spread},
      {kGoodiesLength, length ? ShownNumber("%.3f", *length) : std::string(" ")},
      {kGoodiesFlightNote, flightCells.note},
      {kGoodiesIntoBlock, GoodiesIntoText(after)},
  };
  // These figures mean something only inside a layer, so they are kept apart and replaced by a
  // blank for the stripper or a block without matter.
  const CellText inBlock[] = {
      {kGoodiesBlockLoss, ShownNumber("%.3f", r.energyLoss1)},
      {kGoodiesBlockLossSpread, ShownNumber("%.3f", r.energyLossWidth1)},
      {kGoodiesBlockEnergyStraggling, ShownNumber("%.4f", r.lastEnergyStraggling)},
      {kGoodiesBlockAngularStraggling, ShownNumber("%.4f", r.lastAngularStraggling)},
      {kGoodiesBlockReactionLoss, ShownNumber("%.4f", LossPercent(r.lastSurvival))},
  };
  for (const CellText& cell : inBlock) cells.push_back({cell.id, inLayer ? cell.text : std::string(" ")});
  return cells;
}
