/*
 * Maps the rows of the three lists to blocks of the line and gives each row its label and picture.
 * ListedBlocks collects a whole list by walking backwards and reversing, while ListedBlockAt walks
 * forwards and counts. A change to a list's selection therefore has to be made in both. Nothing is
 * cached, so row numbers follow the line as it stands at the call.
 */
#include "separator/editing/LineLists.h"

#include <algorithm>

#include "separator/Block.h"
#include "separator/BlockDrift.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"

namespace {

struct Row {
  std::string label;
  int picture;
};

// The first listed block of the optics list at or after b.
BLOCK* OpticalFrom(const BLOCK* b) { return b ? FindNextOpticalBlock(b, true) : nullptr; }

// Labels of the design and optics lists.
Row NamedRow(const BLOCK& block) {
  const int type = block.GetType();
  if (type == kBlockDrift) {
    const auto& drift = static_cast<const BLOCK_Drift&>(block);
    // Length is tested before the mode, so a multipole drift of zero length is labelled as slits.
    if (block.GetLength(false) == 0) return {"_slits_", kSlitsRowPicture};
    switch (drift.GetMode()) {
      case kDriftMagneticMultipole: return {"<Quad>", kQuadrupoleRowPicture};
      case kDriftElectricQuadrupole: return {"<eQuad>", kElectricQuadrupoleRowPicture};
      case kDriftBeamLine: return {"beamline", kBlockPictureBase + kBlockDrift};
      default: return {"drift", kBlockPictureBase + kBlockDrift};
    }
  }
  if (type == kBlockDipole) return {"= Dipole", kBlockPictureBase + type};
  if (type == kBlockElecDipole) return {"=ElecDip", kBlockPictureBase + type};
  if (type == kBlockWien) return {"> Wien", kBlockPictureBase + type};
  return {block.GetTypeName(), kBlockPictureBase + type};
}

Row RowOf(LineList list, const BLOCK& block) {
  // The charge list skips NamedRow, so its drifts show the plain type name whatever their mode.
  if (list == LineList::kCharges) return {block.GetTypeName(), kBlockPictureBase + block.GetType()};
  return NamedRow(block);
}

}  // namespace

std::vector<BLOCK*> ListedBlocks(LineList list) {
  std::vector<BLOCK*> blocks;
  switch (list) {
    case LineList::kDesign:
      for (BLOCK* b = BlockLine.last; b; b = b->GetPrev()) blocks.push_back(b);
      break;
    case LineList::kCharges:
      for (BLOCK* b = BlockLine.last; b; b = b->GetPrev())
        if (b->IsAvailable()) blocks.push_back(b);
      break;
    case LineList::kOptics: {
      const BLOCK* stripper = LineStripper();
      // The stripper itself is left out, and a null line end leaves the list empty.
      for (BLOCK* b = FindBeamLineEnd(); b && b != stripper; b = PrevActiveBlock(b))
        if (b->HasOptics()) blocks.push_back(b);
      break;
    }
  }
  // The walks ran from the end of the line, so the order is turned to beam order here.
  std::reverse(blocks.begin(), blocks.end());
  return blocks;
}

BLOCK* ListedBlockAt(LineList list, int row) {
  if (row < 0) return nullptr;
  BLOCK* b = nullptr;
  switch (list) {
    case LineList::kDesign:
      b = LineTarget();
      for (int i = 0; i < row && b; ++i) b = b->GetNext();
      break;
    case LineList::kCharges:
      b = LineTarget();
      // The null test ends the walk when the row lies beyond the line, and that null is returned.
      for (int i = 0; i < row && b; ++i) b = NextActiveBlock(b);
      break;
    case LineList::kOptics:
      b = OpticalFrom(LineStripper());
      // OpticalFrom may return the block it is given, so the step to the next active block is what
      // makes the walk advance.
      for (int i = 0; i < row && b; ++i) b = OpticalFrom(NextActiveBlock(b));
      break;
  }
  return b;
}

std::string RowLabel(LineList list, const BLOCK& block) { return RowOf(list, block).label; }

int RowPicture(LineList list, const BLOCK& block) { return RowOf(list, block).picture; }
