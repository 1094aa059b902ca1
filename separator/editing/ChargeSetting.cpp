/*
 * Writes one charge into a nucleus's stages, from a block's section onwards.
 */
#include "separator/editing/ChargeSetting.h"

#include "physics/Creglage.h"
#include "separator/Block.h"

bool SetChargeAlongLine(Creglage& nucleus, const BLOCK& block, int q, bool following) {
  const int section = block.GetSectionIndex();
  if (q <= 0 || q > nucleus.GetZ() || section < 0) return false;
  nucleus.EnsureChargeStages();
  // With five stages and section 2, following covers stages 2 to 4.
  const int last = following ? nucleus.GetChargeStateCount() - 1 : section;
  for (int s = section; s <= last; ++s) nucleus.SetStageCharge(s, q);
  return true;
}
