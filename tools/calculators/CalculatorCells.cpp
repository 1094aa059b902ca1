/*
 * Finds a cell's text by id; the first match wins.
 */
#include "tools/calculators/CalculatorCells.h"

std::string FindCellText(const CellTexts& cells, int id) {
  for (const CellText& cell : cells)
    if (cell.id == id) return cell.text;
  return {};
}
