#pragma once
// Reading a run of radio buttons back as a value: the index of the first checked button, as
// the dialogs store it in their settings fields.

#include <span>

#include "platform/owl/Controls.h"

// The index of the first checked button; `unchanged` when none is checked.
inline int FirstCheckedButton(std::span<TRadioButton* const> buttons, int unchanged) {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->IsChecked()) return static_cast<int>(i);
  return unchanged;
}

// Checks the button of index value and unchecks the others (none checked for a value outside).
inline void CheckButtonOfValue(std::span<TRadioButton* const> buttons, int value) {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->SetChecked(static_cast<int>(i) == value);
}
