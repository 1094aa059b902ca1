#pragma once
// Placing a control in its dialog's grid: the control with its cell, for use in a chain of
// constructions ("edit = Place(new TEdit(...), group, row, column)").

#include <cstddef>
#include <string>

#include "platform/owl/Controls.h"
#include "platform/owl/Validators.h"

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

// A text label in its cell.
inline TStatic* PlaceLabel(TWindow* parent, const std::string& text, const TLayoutCell& cell, int id = -1) {
  return Place(new TStatic(parent, id, text), cell);
}

// An edit for numbers in its cell: at most `characters` characters, only those of `filter`.
inline TEdit* PlaceNumberEdit(TWindow* parent, int id, const char* filter, std::size_t characters,
                              const TLayoutCell& cell) {
  auto* edit = Place(new TEdit(parent, id, characters), cell);
  edit->SetValidator(new TFilterValidator(filter));
  return edit;
}
