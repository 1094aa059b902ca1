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

// The text of a cell in a list of results ("" when absent).
std::string FindCellText(const CellTexts& cells, int id);
