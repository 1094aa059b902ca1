/*
 * Writes a block as its letter and running number, and tests a word against a block by recomputing
 * both parts from the current line.
 */
#include "plot/dialogs/PlotBlockWords.h"

#include <cstdlib>

#include "separator/Block.h"
#include "separator/BlockLine.h"

std::string PlotBlockWord(const BLOCK& block) {
  return std::string(1, block.GetLetter()) + std::to_string(block.CountSameTypeUpTo(BlockLine.first));
}

bool MatchesPlotBlockWord(const BLOCK& block, const std::string& word) {
  return !word.empty() && word[0] == block.GetLetter() &&
         std::atoi(word.c_str() + 1) == block.CountSameTypeUpTo(BlockLine.first);
}
