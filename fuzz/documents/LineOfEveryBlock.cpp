/*
 * Creates one block per type code, from kBlockWedge up to kBlockTypeCount exclusive.
 */
#include "fuzz/documents/LineOfEveryBlock.h"

#include "separator/BlockFactory.h"
#include "separator/BlockTypes.h"

void AppendOneBlockOfEveryType() {
  for (int type = kBlockWedge; type < kBlockTypeCount; ++type) CreateBlock(type, nullptr, nullptr);
}
