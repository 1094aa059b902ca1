#pragma once
// Placing a control in its dialog's grid: the control with its cell, for use in a chain of
// constructions ("edit = Place(new TEdit(...), group, row, column)").

#include "platform/owl/Controls.h"

template <class Control>
Control* Place(Control* control, const TLayoutCell& cell) {
  control->SetLayoutCell(cell);
  return control;
}

// One row high; group 0 is the dialog itself, otherwise the id of the group box.
template <class Control>
Control* Place(Control* control, int group, int row, int column, int columnSpan = 1) {
  return Place(control, TLayoutCell{group, row, column, 1, columnSpan});
}
