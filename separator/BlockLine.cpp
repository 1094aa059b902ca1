#include "separator/BlockLine.h"

#include <string>
#include <utility>

#include "physics/reactions/LineTarget.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/CalcBlock.h"
#include "separator/LineChange.h"
#include "separator/Sections.h"

BlockLineState BlockLine;
bool LineChangedFlag = false;

BLOCK* LineTarget() { return BlockLine.target; }

BLOCK* LineStripper() { return BlockLine.stripper; }

void ResetBlockLine() {
  const LineChange change;
  delete BlockLine.columnMap;
  BlockLine.columnMap = nullptr;
  // Each destructor unlinks its block, so the last block changes until the line is empty.
  while (BlockLine.last != nullptr) delete BlockLine.last;
  BlockLine = {};
}

void DeleteBlocksAfterStripper() {
  if (BlockLine.stripper == nullptr) return;
  const LineChange change;  // the windows refill once every block has gone
  while (BLOCK* next = BlockLine.stripper->GetNext()) delete next;
}

void CreateLineHead() {
  const LineChange change;  // the windows refill once the head stands
  ResetBlockLine();
  BlockLine.target = new BLOCK_Cible("Target", 4, nullptr);
  BlockLine.stripper = new BLOCK_Stripper("Stripper", 6, BlockLine.target);
  NumberSections();
  BlockLine.columnMap = new CalcBlock();
  // The reaction code reads the production target's material through this lookup.
  SetLineTargetLookup([] { return static_cast<const Compound*>(BlockLine.target); });
}

int NumberBlocksOfType(int type) {
  int count = 0;
  for (BLOCK* b = BlockLine.first; b != nullptr; b = b->next_) {
    if (b->type_ != type) continue;
    b->number_ = ++count;
    if (!b->userName_) b->name_ = std::string(b->shortTypeName_) + " " + std::to_string(count);
  }
  return count;
}

void SwapBlocks(BLOCK* a, BLOCK* b) {
  if (a == nullptr || b == nullptr || a == b) return;
  // Make a the earlier of two adjacent blocks, so both adjacent orders are one case.
  if (b->next_ == a) std::swap(a, b);
  BLOCK* aPrev = a->prev_;
  BLOCK* aNext = a->next_;
  BLOCK* bPrev = b->prev_;
  BLOCK* bNext = b->next_;
  if (aNext == b) {
    // ... aPrev, a, b, bNext ...  ->  ... aPrev, b, a, bNext ...
    b->prev_ = aPrev;
    b->next_ = a;
    a->prev_ = b;
    a->next_ = bNext;
  } else {
    a->prev_ = bPrev;
    a->next_ = bNext;
    b->prev_ = aPrev;
    b->next_ = aNext;
  }
  // The outer neighbours point to the new occupants of the two places.
  for (BLOCK* x : {a, b}) {
    if (x->prev_ != nullptr) x->prev_->next_ = x;
    else BlockLine.first = x;
    if (x->next_ != nullptr) x->next_->prev_ = x;
    else BlockLine.last = x;
  }
  NumberBlocksOfType(a->type_);
  if (b->type_ != a->type_) NumberBlocksOfType(b->type_);
}
