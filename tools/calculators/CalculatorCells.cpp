#include "tools/calculators/CalculatorCells.h"

#include <cstdio>

#include "physics/NumberText.h"

std::string NumberCell(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  std::string text = buffer;
  TrimNumberText(text);
  return text;
}

std::string FindCellText(const CellTexts& cells, int id) {
  for (const CellText& cell : cells)
    if (cell.id == id) return cell.text;
  return {};
}
