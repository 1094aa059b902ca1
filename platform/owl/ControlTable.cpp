#include "platform/owl/ControlTable.h"

#include "platform/win/MessageBox.h"

TControl* CreateControl(TWindow* dialog, const TControlRow& row) {
  const std::string text = row.text ? row.text : "";
  TControl* control = nullptr;
  switch (row.kind) {
    case TControlKind::kStatic: {
      auto* label = new TStatic(dialog, row.id, text);
      if (row.picture) label->SetPicture(row.picture);
      control = label;
      break;
    }
    case TControlKind::kGroupBox: control = new TGroupBox(dialog, row.id, text); break;
    case TControlKind::kPanel: control = new TPanel(dialog, row.id); break;
    case TControlKind::kEdit: {
      auto* edit = new TEdit(dialog, row.id, static_cast<std::size_t>(row.textLimit));
      if (row.filter) edit->SetValidator(new TFilterValidator(row.filter));
      control = edit;
      break;
    }
    case TControlKind::kCheckBox: control = new TCheckBox(dialog, row.id, text); break;
    case TControlKind::kRadioButton: control = new TRadioButton(dialog, row.id, text); break;
    case TControlKind::kButton: control = new TButton(dialog, row.id, text, row.id == win::IDOK); break;
    case TControlKind::kGlyphButton: {
      auto* button = new TGlyphButton(dialog, row.id, text, row.picture, row.disabledPicture, row.id == win::IDOK);
      if (row.hint) button->SetHint(row.hint);
      control = button;
      break;
    }
    case TControlKind::kComboBox: control = new TComboBox(dialog, row.id); break;
    case TControlKind::kSortedComboBox: control = new TComboBox(dialog, row.id, false, true); break;
  }
  control->SetLayoutCell(row.cell);
  return control;
}

TControl* CreateControls(TWindow* dialog, std::span<const TControlRow> rows) {
  TControl* last = nullptr;
  for (const TControlRow& row : rows) last = CreateControl(dialog, row);
  return last;
}
