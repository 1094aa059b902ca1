#include "commands/core/ResultColumns.h"

#include "separator/Block.h"
#include "separator/BlockWalk.h"
#include "transport/records/Ccalc.h"

double ColumnOf(const Ccalc& record, const BLOCK* block, int offset) {
  return record.GetResult(block->GetFirstColumn() + offset);
}

double ColumnProduct(const Ccalc& record, BLOCK* first, const BLOCK* last, int offset, bool matterOnly) {
  double product = 1.0;
  if (last == nullptr) return product;
  for (BLOCK* b = first; b != nullptr; b = NextActiveBlock(b)) {
    if (!matterOnly || b->IsMatter()) product *= record.GetResult(b->GetFirstColumn() + offset);
    if (b == last) break;
  }
  return product;
}
