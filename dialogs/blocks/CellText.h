#pragma once
// Numbers in the cells of the block dialogs: written with a printf format and tidied (trailing
// zeros dropped; "---" for a missing value, physics/NumberText.h), read back as the user typed
// them, a decimal comma as the point (a cell that holds no number reads as 0, "---" as kNoValue,
// physics/LocaleFreeNumbers.h), from at most the cell's first characters.

#include <string>

std::string CellNumber(const char* format, double value);
double CellDouble(const std::string& text, std::size_t limit = 16);
long CellLong(const std::string& text, std::size_t limit = 16);
