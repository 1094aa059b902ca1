#include "dialogs/blocks/CellText.h"

#include <cstdlib>

#include "numerics/NoValue.h"
#include "physics/NumberText.h"

std::string CellNumber(const char* format, double value) { return ShownNumber(format, value); }

double CellDouble(const std::string& text, std::size_t limit) {
  return ShowsNoValue(text) ? kNoValue : std::atof(text.substr(0, limit).c_str());
}

long CellLong(const std::string& text, std::size_t limit) {
  return ShowsNoValue(text) ? kNoValue : std::atol(text.substr(0, limit).c_str());
}
