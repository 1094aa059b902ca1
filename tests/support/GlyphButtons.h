#pragma once
// Glyph buttons as the user sees them: the picture drawn on the button, the caption beside it
// and the tooltip that says what the button does.

#include <QPushButton>
#include <string>

#include "platform/owl/Dialog.h"
#include "platform/owl/Pictures.h"

// One glyph button of a dialog: its id and the caption it shows beside its picture (null: any
// caption the dialog writes, as a material name; "": the picture alone).
struct GlyphButtonRow {
  int id;
  const char* caption;
};

// What is wrong with the dialog's glyph button of that row (empty: nothing). The button is a
// glyph button whose picture is drawn, shows the caption, and has a tooltip; a button showing
// its picture alone is named by its tooltip.
inline std::string GlyphButtonFault(const TDialog& dialog, const GlyphButtonRow& row) {
  const std::string name = "button " + std::to_string(row.id) + ": ";
  const auto* glyph = dialog.ControlById<TGlyphButton>(row.id);
  if (glyph == nullptr) return name + "no glyph button";
  if (PictureById(glyph->GetPicture()).isNull()) return name + "no picture";
  const auto* button = qobject_cast<const QPushButton*>(glyph->GetWidget());
  if (button == nullptr) return name + "not created";
  if (button->icon().isNull()) return name + "no picture shown";
  const std::string caption = button->text().toStdString();
  if (row.caption != nullptr ? caption != row.caption : caption.empty())
    return name + "caption \"" + caption + "\"";
  if (button->toolTip().isEmpty()) return name + "no tooltip";
  if (caption.empty() && button->accessibleName() != button->toolTip()) return name + "not named by its tooltip";
  return {};
}
