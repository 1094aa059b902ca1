#pragma once
// Texts of the calculators' cells, produced without a window: each result names the control it
// belongs to, in the order the window writes them.

#include <string>
#include <vector>

struct CellText {
  int id;
  std::string text;
};
using CellTexts = std::vector<CellText>;

// printf of one number, tidied by TrimNumberText ("%.5f" of 1.5 gives "1.5").
std::string NumberCell(const char* format, double value);
// The text of a cell in a list of results ("" when absent).
std::string FindCellText(const CellTexts& cells, int id);
