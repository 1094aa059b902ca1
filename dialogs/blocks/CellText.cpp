#include "dialogs/blocks/CellText.h"

#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"

std::string CellNumber(const char* format, double value) { return ShownNumber(format, value); }

double CellDouble(const std::string& text, std::size_t limit) { return ReadLeadingNumber(text, limit); }

long CellLong(const std::string& text, std::size_t limit) { return ReadLeadingInteger(text, limit); }
