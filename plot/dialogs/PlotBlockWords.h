#pragma once
// Block references of the plot settings: the block's type letter and its number among the
// blocks of its type counted from the first block of the line, every block counted ("D1",
// "M12").

#include <string>

class BLOCK;

std::string PlotBlockWord(const BLOCK& block);
// The letter equals the word's first character and the number the decimal number after it.
bool MatchesPlotBlockWord(const BLOCK& block, const std::string& word);
