#pragma once
// The text a control of a dialog shows, whatever its kind (edit, static, button, check box).

#include <string>

#include "platform/owl/Dialog.h"

inline std::string ControlText(const TDialog& d, int id) {
  if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
  if (auto* label = d.ControlById<TStatic>(id)) return label->GetText();
  if (auto* button = d.ControlById<TButton>(id)) return button->GetText();
  if (auto* box = d.ControlById<TCheckBox>(id)) return box->GetText();
  return {};
}
