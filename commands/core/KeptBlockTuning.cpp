/*
 * Retunes the section starts on both sides of a kept block, nearest first: back as far as the
 * stripper, which is left out, then forward until the walk finds none.
 */
#include "commands/core/KeptBlockTuning.h"

#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/Sections.h"
#include "transport/SettingFragmentTuning.h"

void RetuneAroundKeptBlock(BLOCK* keepBlock) {
  for (BLOCK* b = FindSectionStart(PrevActiveBlock(keepBlock)); b != nullptr && b != LineStripper();
       b = FindSectionStart(PrevActiveBlock(b))) {
    TuneBlockFromNextDispersive(b);
  }
  for (BLOCK* b = FindNextSectionStart(NextActiveBlock(keepBlock), true); b != nullptr;
       b = FindNextSectionStart(NextActiveBlock(b), true)) {
    TuneBlockFromPreviousDispersive(b);
  }
}
