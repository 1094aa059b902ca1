#include "tools/calculators/CalculatorCells.h"

#include "physics/NumberText.h"

std::string NumberCell(const char* format, double value) { return TrimmedNumber(format, value); }

std::string FindCellText(const CellTexts& cells, int id) {
  for (const CellText& cell : cells)
    if (cell.id == id) return cell.text;
  return {};
}
