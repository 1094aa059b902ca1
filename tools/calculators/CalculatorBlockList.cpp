/*
 * Selects blocks of the separator line for the calculator and passes an ion's energy through them.
 * The CalculatorBlockRun constructor walks the line backwards once to fix both ends of the run and
 * its row count. ComputeRows then fills the rows in line order, and ItemText and PrintedRows read
 * them, so it has to run first. Rows are matched to blocks by walking the line again, so they
 * depend on the line keeping its active blocks.
 */
#include "tools/calculators/CalculatorBlockList.h"

#include "physics/ChargeStates.h"
#include "physics/Compound.h"
#include "physics/Creglage.h"
#include "physics/Globals.h"
#include "physics/NumberText.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "tools/calculators/CalculatorCells.h"

namespace {

BLOCK* LastBlockOfLine() {
  BLOCK* b = LineTarget();
  while (b && b->GetNext()) b = b->GetNext();
  return b;
}

// A matter block whose material has a positive thickness along the beam.
const Compound* ThickMaterial(const BLOCK* b) {
  if (!b || !b->IsMatter()) return nullptr;
  const Compound* material = MaterialOfBlock(b);
  return material && material->GetBeamThicknessMgCm2() > 0 ? material : nullptr;
}

}  // namespace

std::vector<std::string> CalculatorAfterBlockNames() {
  std::vector<std::string> names;
  const BLOCK* stripper = LineStripper();
  for (const BLOCK* b = stripper; b; b = NextActiveBlock(b)) {
    // Blocks left out lie behind the last optical one, so the list has no gaps and its index k
    // fits ActiveBlockAfterStripper(k).
    if (b == stripper || b->HasOptics() || AnyOpticalBlockFrom(b, true)) names.push_back(b->GetName());
    if (b->IsFaradayCup()) break;
  }
  return names;
}

BLOCK* ActiveBlockAfterStripper(int k) {
  BLOCK* b = LineStripper();
  for (int i = 0; i < k && b; ++i) b = NextActiveBlock(b);
  return b;
}

double CalculatorAfterBlockEnergy(int k, const Celement& ion) {
  BLOCK* block = ActiveBlockAfterStripper(k);
  if (!block) return 0.0;
  Creglage nucleus(ion);
  if (ion.IsSameNuclide(GlobalProjectile)) nucleus.SetBeamFlag(1);
  for (int stage = 0; stage < nucleus.GetChargeStateCount(); ++stage) nucleus.SetStageCharge(stage, ion.GetQ());
  return block->ReferenceEnergy(nucleus, 0.0, true);
}

CalculatorBlockRun::CalculatorBlockRun() {
  const BLOCK* last = LastBlockOfLine();
  start_ = IsBehindFaradayCup(last) ? FindFaradayCup() : const_cast<BLOCK*>(last);
  const BLOCK* stripper = LineStripper();
  int count = 0;
  // Walking upstream, first_ ends as the matter block farthest from start_. The count also takes
  // in available blocks without matter ahead of first_, so RowCount is an upper limit for the rows
  // in use.
  for (BLOCK* b = start_; b && !b->HasOptics() && b != stripper; b = PrevActiveBlock(b)) {
    if (!b->IsAvailable()) continue;
    ++count;
    if (b->IsMatter()) first_ = b;
  }
  if (first_) rows_.resize(static_cast<std::size_t>(count));
}

BLOCK* CalculatorBlockRun::BlockOfRow(int i) const {
  BLOCK* b = first_;
  // The Faraday cup ends the run, so a row index beyond it gives null even when the line goes on.
  for (int k = 0; k < i && b; ++k) b = b->IsFaradayCup() ? nullptr : NextActiveBlock(b);
  return b;
}

bool CalculatorBlockRun::Holds(const BLOCK& block) const {
  // Without a matter block the run shrinks to start_ alone.
  for (const BLOCK* b = first_ ? first_ : start_; b; b = b->GetNext()) {
    if (b == &block) return true;
    if (b == start_) break;
  }
  return false;
}

void CalculatorBlockRun::ComputeRows(const Celement& ion, double E) {
  if (!first_) return;
  const double M = ion.GetIonMassAtQ();
  double Ein = E;
  BLOCK* b = first_;
  for (CalculatorBlockRow& row : rows_) {
    if (!b) break;
    // Blanks the texts of an earlier calculation; a block without a thick layer stays blank and
    // passes Ein on unchanged.
    row.texts = {" ", " ", " ", " "};
    row.material = b->IsMatter() ? MaterialOfBlock(b) : nullptr;
    if (const Compound* material = ThickMaterial(b)) {
      if (Ein > 0) {
        const double Eout = EnergyAfterOwnThickness(ion, Ein, *material);
        const double charge = ChargeStateDistribution(ion, Eout, *material, true);
        // Energies per nucleon times M give totals: from 100 to 90 MeV/u with M = 12 the texts are
        // 90, 1080 and a loss of 120.
        row.texts = {ShownUntrimmed("%.5g", Eout), ShownUntrimmed("%.5g", Eout * M),
                     ShownUntrimmed("%.5g", M * (Ein - Eout)), ShownUntrimmed("%.2f", charge)};
        // The exit energy is the entrance energy of the next block. Once it reaches zero, later
        // layers show zeros and a blank charge.
        Ein = Eout;
      } else {
        row.texts = {"0", "0", "0", " "};
      }
    }
    if (b->IsFaradayCup()) break;
    b = NextActiveBlock(b);
  }
}

std::vector<CalculatorListItem> CalculatorBlockRun::ListItems() const {
  std::vector<CalculatorListItem> items;
  if (!first_) return items;
  for (BLOCK* b = start_; b; b = PrevActiveBlock(b)) {
    // The walk runs backwards, so inserting at the front restores line order.
    if (b->IsAvailable()) items.insert(items.begin(), {b->GetName(), b->GetType()});
    if (b == first_) break;
  }
  return items;
}

std::vector<std::array<std::string, 6>> CalculatorBlockRun::PrintedRows() const {
  std::vector<std::array<std::string, 6>> rows;
  const std::vector<CalculatorListItem> items = ListItems();
  for (int item = 0; item < static_cast<int>(items.size()); ++item) {
    // An empty material name marks a block without a layer. It is skipped, but item still counts
    // it, which keeps item equal to the row index.
    if (ItemText(item, 1).empty()) continue;
    std::array<std::string, 6> row{items[static_cast<std::size_t>(item)].name};
    for (int column = 1; column <= 5; ++column) row[static_cast<std::size_t>(column)] = ItemText(item, column);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string CalculatorBlockRun::ItemText(int item, int column) const {
  if (item < 0 || item >= RowCount() || column < 1 || column > 5) return {};
  const BLOCK* b = BlockOfRow(item);
  if (!b || !b->IsAvailable()) return {};
  const Compound* material = ThickMaterial(b);
  if (!material) return {};
  if (column == 1) return material->GetName(b->IsFaradayCup() ? 0 : 1);
  // Columns 2 to 5 take texts 0 to 3, since column 1 is the material name.
  return Row(item).texts[static_cast<std::size_t>(column - 2)];
}
