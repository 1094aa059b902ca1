#include "dialogs/blocks/CellText.h"

#include <cstdlib>

#include "physics/FormatText.h"
#include "physics/NumberText.h"

std::string CellNumber(const char* format, double value) {
  std::string text = FormatText(format, value);
  TrimNumberText(text);
  return text;
}

double CellDouble(const std::string& text, std::size_t limit) { return std::atof(text.substr(0, limit).c_str()); }

long CellLong(const std::string& text, std::size_t limit) { return std::atol(text.substr(0, limit).c_str()); }
