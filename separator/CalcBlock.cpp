/*
 * Lays out a result row and decides which of its columns matter. Build first numbers the columns
 * block by block and stores first column and count in each block, then creates the records in the
 * same order, and finally calls UpdateStates. UpdateStates walks the line in beam order, carrying
 * the cumulative rotation along and marking columns from slits, materials and options. The blocks
 * and this map share the numbering, so a changed line needs a rebuild before states are set. Two
 * free functions clear Monte Carlo values held by the blocks.
 */
#include "separator/CalcBlock.h"

#include <array>

#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockExtras.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/TransportServices.h"
#include "settings/MechanismOptions.h"

namespace {

// The position in this table is the descriptor number. Entries 0 to 8 follow the block offsets, 9
// to 17 the order of HeadColumn, so inserting or moving an entry shifts titles onto other columns.
constexpr std::array<ColumnDescriptor, kColumnDescriptors> kDescriptors{{
    {"Block transmission     (%)", "%.2f", true, kColumnLeading, true},
    {"X space transmission   (%)", "%.2f", true, kColumnInUse, true},
    {"Y space transmission   (%)", "%.2f", true, kColumnInUse, true},
    {"X angular transmission (%)", "%.2f", true, kColumnInUse, true},
    {"Y angular transmission (%)", "%.2f", true, kColumnInUse, true},
    {"Unreacted in material  (%)", "%.2f", true, kColumnInUse, true},
    {"Q (Charge) ratio       (%)", "%.2f", true, kColumnInUse, true},
    {"Unstopped in material  (%)", "%.2f", true, kColumnInUse, true},
    {"Secondary Reactions    (coef)", "%.2f", false, kColumnHead, true},
    {"Ion Production Rate    (pps)", "%.2e", false, kColumnHead, true},
    {"Total: this reaction   (pps)", "%.2e", false, kColumnHead, true},
    {"Reaction", "%s", false, kColumnText, true},
    {"Total: All reactions   (pps)", "%.2e", false, kColumnHead, true},
    {"X-Section in target    (mb)", "%.2e", false, kColumnHead, true},
    {"X-Section in stripper  (mb)", "%.2e", false, kColumnHead, true},
    {"Total ion transmission (%)", "%.3f", true, kColumnHead, true},
    {"Energy After Target   (MeV/u)", "%.2f", false, kColumnHead, false},
    {"Energy deviation      (MeV/u)", "%.2f", false, kColumnHead, false},
    {"Surviver coefficient   (%)", "%.2f", true, kColumnInUse, true},
    {"Regular Efficiency     (%)", "%.2f", true, kColumnInUse, true},
    {"Efficiency from Rate   (%)", "%.2f", true, kColumnInUse, true},
}};

constexpr int kFirstHeadDescriptor = 9;
constexpr int kFirstDelayDescriptor = 18;
// Column k of a delay block takes descriptor 18 + k - 5, so its columns 5, 6, 7 use 18, 19, 20
// instead of the matter titles.
constexpr int kFirstOptionalColumn = 5;  // the delay block's columns from here follow its options

// Offsets of a block's columns.
enum BlockColumn {
  // These values must agree with BlockColumnOffset in the header and with the first nine
  // descriptors.
  kXSpace = 1,
  kYSpace = 2,
  kXAngular = 3,
  kYAngular = 4,
  kUnreacted = 5,
  kChargeRatio = 6,
  kUnstopped = 7,
  kSecondaryReactions = 8,
};

// The first block and every available block, in line order.
template <class Visit>
void ForEachMappedBlock(Visit visit) {
  // The first block is visited even if it is not available. Both passes of Build go through here,
  // which keeps numbering and records in step.
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveBlock(b)) visit(b);
}

ColumnRecord RecordOf(int descriptor, const std::string& blockName) {
  const ColumnDescriptor& d = GetColumnDescriptor(descriptor);
  return {blockName, d.title, d.format, d.percent, d.initialState, d.secondFlag};
}

// The material the beam crosses in the block: a gas-filled separator's gas only while it is
// filled (the layer keeps its thickness when the gas is off).
const Compound* MaterialInBeam(const BLOCK* b) {
  const auto* gasFilled = IsGasFilledBlock(b) ? dynamic_cast<const BLOCK_GFS*>(b) : nullptr;
  if (gasFilled && !gasFilled->IsGasOn()) return nullptr;
  return MaterialOfBlock(b);
}

// Gives 0 without material; the sign is kept, since callers tell a layer crossed backwards from an
// empty one by it.
double ThicknessOf(const Compound* material) {
  return material != nullptr ? material->GetThicknessInUnit(kMgCm2AlongBeam) : 0.0;
}

bool UsedForChargeStates(const BLOCK* b) {
  const auto* matter = dynamic_cast<const BLOCK_Compound*>(b);
  // Matter that is not a BLOCK_Compound has no such switch and counts as used.
  return matter == nullptr || matter->GetUseForChargeStates();
}

// Whether the charge state behind b is the one that counts: the ions reach the next section
// start (or the line's end at a Faraday cup) without another material that is used for charge
// states, and without a gas-filled separator. sectionReached tells that a section start or a
// Faraday cup ended the walk.
bool ChargeStateCountsBehind(const BLOCK* b, bool& sectionReached) {
  sectionReached = false;
  if (IsGasFilledBlock(b)) {
    sectionReached = true;
    return true;
  }
  // With material A, material B and then a dipole, both layers used for charge states, the walk
  // from A stops at B and gives false, while the walk from B reaches the dipole and gives true. So
  // the last such layer before a section sets the charge state.
  for (const BLOCK* p = NextActiveBlock(b); p != nullptr; p = NextActiveBlock(p)) {
    // Tested before the optic kind, so that a gas-filled separator ends the walk with false even
    // if it also counts as optics.
    if (IsGasFilledBlock(p)) return false;
    if (p->IsOpticKind() || p->IsFaradayCup()) {
      sectionReached = true;
      return true;
    }
    if (p->IsMatter() && ThicknessOf(MaterialInBeam(p)) > 0 && UsedForChargeStates(p)) {
      return false;
    }
  }
  // The line ended without a section start or a cup: nothing selects a charge state behind b, and
  // sectionReached stays false.
  return false;
}

// A matter block other than the target without material and without a slit in use does
// nothing to the beam. A layer crossed backwards (negative thickness) gives back energy: it has
// its rows.
bool IsEmptyMatterBlock(const BLOCK* b) {
  return b->IsMatter() && b->GetType() != kBlockTarget && ThicknessOf(MaterialInBeam(b)) == 0 &&
         !b->GetComponentX().slit.GetUse() && !b->GetComponentY().slit.GetUse();
}

bool IsBlockInUse(const BLOCK* b) {
  return b->IsAvailable() && !IsEmptyMatterBlock(b) && !b->IsFitBlock();
}

}  // namespace

const ColumnDescriptor& GetColumnDescriptor(int k) {
  // An index outside 0 to 20 throws std::out_of_range.
  return kDescriptors.at(static_cast<std::size_t>(k));
}

// Only the target's 9 columns reach the secondary-reactions offset 8. The counts must fit the
// offsets that UpdateBlockStates writes, because SetState silently skips those beyond the count.
int ColumnCountOfType(int type) {
  switch (type) {
    case kBlockTarget:
      return 9;
    case kBlockStripper:
    case kBlockWedge:
    case kBlockMaterial:
    case kBlockGasFilled:
    case kBlockDelay:
      return 8;
    case kBlockFaradayCup:
      return 2;
    default:
      return 5;
  }
}

CalcBlock::CalcBlock() { Build(); }

// The blocks keep their old column numbers here, so no state may be set until Build has run again.
void CalcBlock::Release() {
  columns_.clear();
  columnCounts_.clear();
  blockCount_ = 0;
  faradayCupColumn_ = -1;
}

void CalcBlock::Build() {
  // A disabled block owns no columns: its old ones now belong to other blocks.
  for (BLOCK* b = BlockLine.first; b != nullptr; b = b->GetNext()) b->SetColumns(-1, -1);

  columnCounts_.assign(1, kHeadColumns);
  faradayCupColumn_ = -1;
  blockCount_ = 0;
  // Numbering starts behind the head: a target standing first gets columns 9 to 17, a following
  // block of 5 columns gets 18 to 22, and the next starts at 23.
  int total = kHeadColumns;
  ForEachMappedBlock([&](BLOCK* b) {
    const int count = ColumnCountOfType(b->GetType());
    // Taken before total grows, so it is the cup's own first column; the second condition keeps
    // the first of several cups.
    if (b->IsFaradayCup() && faradayCupColumn_ < 0) faradayCupColumn_ = total;
    b->SetColumns(total, count);
    columnCounts_.push_back(static_cast<std::uint8_t>(count));
    total += count;
    ++blockCount_;
  });

  columns_.clear();
  columns_.reserve(static_cast<std::size_t>(total));
  for (int j = 0; j < kHeadColumns; ++j) columns_.push_back(RecordOf(kFirstHeadDescriptor + j, {}));
  // Relies on the counts stored by the pass above, so the number of records comes out equal to
  // total.
  ForEachMappedBlock([&](BLOCK* b) {
    for (int k = 0; k < b->GetColumnCount(); ++k) {
      const bool delayColumn = b->GetType() == kBlockDelay && k >= kFirstOptionalColumn;
      const int descriptor = delayColumn ? kFirstDelayDescriptor + k - kFirstOptionalColumn : k;
      columns_.push_back(RecordOf(descriptor, b->GetName()));
    }
  });
  // Has to be last, since states are written into the finished records.
  UpdateStates();
}

void CalcBlock::Rebuild() {
  Release();
  Build();
}

bool CalcBlock::Refresh() {
  Rebuild();
  return true;
}

void CalcBlock::SetState(const BLOCK* b, int offset, int state) {
  // Callers may pass offsets that a block does not own, such as 2 to 4 on a Faraday cup. A block
  // without columns has count -1, so the call does nothing for it either.
  if (offset >= b->GetColumnCount()) return;
  columns_.at(static_cast<std::size_t>(b->GetFirstColumn() + offset)).state = state;
}

void CalcBlock::SetInUse(const BLOCK* b, int offset, bool inUse) {
  SetState(b, offset, inUse ? kColumnInUse : kColumnNotInUse);
}

void CalcBlock::UpdateStates() {
  if (columns_.size() < kHeadColumns) return;
  const int Q = MechanismOptions.chargeStateOption;
  const auto* stripper = BlockLine.stripper;
  const double stripperThickness = stripper != nullptr ? stripper->GetThickness() : 0.0;
  columns_[kColumnCrossSectionStripper].state =
      stripperThickness > 0 && MechanismOptions.reaction == 0 ? kColumnInUse : kColumnNotInUse;
  columns_[kColumnReactionTotal].state = Q == 1 ? kColumnInUse : kColumnNotInUse;

  // Starts true unless the charge-state option is 1, which limits the fallback after the loop to
  // that option.
  bool chargeRatioShown = Q != 1;
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveBlock(b)) {
    // Each block adds to the rotation stored in its predecessor, so the walk must go in beam
    // order. A rotation of 90 degrees is counted in the rotating block itself and carried on to
    // the blocks behind it.
    const BLOCK* previous = PrevActiveBlock(b);
    double rotation = previous != nullptr ? previous->GetCumulativeRotation() : 0.0;
    if (b->GetType() == kBlockRotate) {
      if (const auto* rotate = dynamic_cast<const BeamRotationBlock*>(b)) {
        rotation += rotate->GetRotationAngle();
      }
    }
    b->SetCumulativeRotation(rotation);

    if (b->IsFaradayCup() && IsBlockInUse(b)) {
      // The beam line ends here: the cup's leading column is in use, the rest keep their states.
      SetState(b, 0, kColumnLeading);
      // Blocks behind the cup are not visited, so neither their states nor their cumulative
      // rotation are updated.
      break;
    }
    UpdateBlockStates(b, chargeRatioShown);
  }

  // No layer decided the charge state ahead of a section, so the ratio is shown at the stripper if
  // it has thickness, otherwise at the target. This must follow the loop, which would overwrite
  // the state.
  if (!chargeRatioShown) {
    BLOCK* b = stripperThickness > 0 ? static_cast<BLOCK*>(BlockLine.stripper)
                                      : static_cast<BLOCK*>(BlockLine.target);
    if (b != nullptr) SetState(b, kChargeRatio, kColumnInUse);
  }
}

// chargeRatioShown is only ever raised here, never cleared, so one deciding layer anywhere on the
// line is enough.
void CalcBlock::UpdateBlockStates(BLOCK* b, bool& chargeRatioShown) {
  const double thickness = ThicknessOf(MaterialInBeam(b));
  if (!IsBlockInUse(b)) {
    for (int k = 0; k < b->GetColumnCount(); ++k) SetState(b, k, kColumnNotInUse);
    return;
  }

  SetState(b, 0, kColumnLeading);
  SetInUse(b, kXSpace, b->GetComponentX().slit.GetUse());
  SetInUse(b, kYSpace, b->GetComponentY().slit.GetUse());
  SetInUse(b, kXAngular, b->GetComponentX().angularAcceptanceInUse);
  SetInUse(b, kYAngular, b->GetComponentY().angularAcceptanceInUse);

  // Handled before the matter columns, because offsets 5 to 7 of this block mean its options.
  // Without the options interface they are marked not in use.
  if (b->GetType() == kBlockDelay) {
    const auto* options = dynamic_cast<const OptionalColumnsBlock*>(b);
    for (int i = 0; kFirstOptionalColumn + i < b->GetColumnCount(); ++i) {
      SetInUse(b, kFirstOptionalColumn + i,
               options != nullptr && options->IsOptionalColumnInUse(i));
    }
    return;
  }
  // Blocks with 5 columns or fewer own no matter factors.
  if (b->GetColumnCount() <= kUnreacted) return;

  // A layer crossed backwards has its factors (1 unreacted, 1 unstopped) but changes no charge state.
  const bool hasMatter = thickness > 0;
  const bool crossed = thickness != 0;
  SetInUse(b, kUnreacted, crossed);
  bool chargeRatio = false;
  if (MechanismOptions.chargeStateOption == 1 && hasMatter && UsedForChargeStates(b)) {
    bool sectionReached = false;
    chargeRatio = ChargeStateCountsBehind(b, sectionReached);
    if (sectionReached) chargeRatioShown = true;
  }
  SetInUse(b, kChargeRatio, chargeRatio);
  SetInUse(b, kUnstopped, crossed);
  // Takes effect for the target alone, the one type with a ninth column.
  SetInUse(b, kSecondaryReactions, TransportServices.secondaryReactionsOption != 0);
}

void ResetBlocksMCValues() {
  // GetNext also reaches disabled blocks, so none keeps a value from an earlier ray. Only entry 0
  // is reset; the other entries stay as they were, so entry 0 has to be checked before they are
  // read.
  for (BLOCK* b = BlockLine.first; b != nullptr; b = b->GetNext()) b->GetMCValues().values[0] = kNoRayValue;
}

void ResetLossCounters() {
  // The gate counters belong to the target alone and are separate from its ordinary loss counters,
  // which the loop below clears if the target is on the active line.
  if (BlockLine.target != nullptr) {
    for (int gate = 0; gate < BLOCK_Cible::kFilterGates; ++gate) {
      BlockLine.target->GetGateCounters(gate).Clear();
    }
  }
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveBlock(b)) {
    b->GetLossCounters().Clear();
  }
}
