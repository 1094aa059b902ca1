#pragma once
// The number cells of the nucleus parameter dialogs: values shown as "%.3f" tidied ("1" for
// 1.000), read as typed, a decimal comma as the point (an empty or unreadable cell gives 0).

#include <string>

class TEdit;
class TWindow;

std::string ParameterText(double value);
double ReadParameterCell(const TEdit& cell);
// One row of a scanning range in the layout group of a dialog: the label, a number cell of
// control id (digits, point and space only) and the unit.
void AddRangeCell(TWindow* dialog, int group, int row, int id, const char* label, const char* unit);
