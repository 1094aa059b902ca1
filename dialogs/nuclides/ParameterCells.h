#pragma once
// The number cells of the nucleus parameter dialogs: values shown as "%.3f" tidied ("1" for
// 1.000), read as atof does (an empty or unreadable cell gives 0).

#include <string>

class TEdit;

std::string ParameterText(double value);
double ReadParameterCell(const TEdit& cell);
