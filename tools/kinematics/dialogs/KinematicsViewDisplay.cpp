/*
 * Applies a recorded view to a dialog, list by list and each in its recorded order, so that the
 * last entry for a control is the one left showing.
 */
#include "tools/kinematics/dialogs/KinematicsViewDisplay.h"

#include "platform/owl/Controls.h"
#include "platform/owl/Dialog.h"
#include "tools/kinematics/KinematicsView.h"

void ShowKinematicsView(TDialog& dialog, const KinematicsView& view) {
  for (const CellText& cell : view.texts) {
    // A text goes to an edit or, failing that, to a static; an id that matches neither is skipped.
    if (auto* edit = dialog.ControlById<TEdit>(cell.id))
      edit->SetText(cell.text);
    else if (auto* label = dialog.ControlById<TStatic>(cell.id))
      label->SetText(cell.text);
  }
  for (const CellText& cell : view.captions)
    if (auto* b = dialog.ControlById<TButton>(cell.id)) b->SetText(cell.text);
  for (auto [id, on] : view.shown)
    if (TControl* c = dialog.GetControl(id)) c->Show(on);
  for (auto [id, on] : view.enabled)
    if (TControl* c = dialog.GetControl(id)) c->EnableWindow(on);
  // The view records writable, the edit takes read-only, hence the negation.
  for (auto [id, on] : view.writable)
    if (auto* edit = dialog.ControlById<TEdit>(id)) edit->SetReadOnly(!on);
  for (auto [id, on] : view.checked)
    if (auto* box = dialog.ControlById<TCheckBox>(id)) box->SetChecked(on);
}
