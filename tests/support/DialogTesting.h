#pragma once
// Driving dialogs in tests as the user does: typing into edits, clicking buttons and check
// boxes, running a modal dialog with a script, and closing the modal dialog a handler opens.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/owl/Dialog.h"
#include "tests/support/TestScripts.h"

// Where the dialog shows its control `id`: the control's rectangle in the dialog [pixels].
inline QRect PlaceOf(const TDialog& dialog, int id) {
  const QWidget* widget = dialog.GetControl(id)->GetWidget();
  return {widget->mapTo(dialog.GetWidget(), QPoint(0, 0)), widget->size()};
}

// Replaces the text of an edit keystroke by keystroke, as the user types it.
inline void Type(TEdit* edit, const std::string& text) {
  QLineEdit* line = edit->LineEdit();
  line->setFocus();
  line->selectAll();
  QTest::keyClick(line, Qt::Key_Delete);
  QTest::keyClicks(line, QString::fromStdString(text));
}

// Clicks a button or check box as the user does.
inline void Click(TControl* control) {
  if (auto* box = dynamic_cast<TCheckBox*>(control))
    box->Button()->click();
  else
    static_cast<TButton*>(control)->Click();
}

// Runs the dialog modally; the script runs inside its loop and must close it.
inline int RunModal(TDialog& dialog, const std::function<void()>& script) {
  QTimer::singleShot(0, TestScriptOwner(), script);
  return dialog.Execute();
}

// Runs `script` on the modal dialog that the next handler opens (it must close it).
inline void OnNextModal(const std::function<void(QDialog&)>& script) {
  QTimer::singleShot(0, TestScriptOwner(), [script] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    script(*dialog);
  });
}

// Runs the script on the next modal dialog once it is shown (a command may let pending events
// through before it opens its dialog).
inline void WhenModalShown(const std::function<void(QDialog&)>& script) {
  QTimer::singleShot(10, TestScriptOwner(), [script] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()); dialog && dialog->isVisible())
      script(*dialog);
    else
      WhenModalShown(script);
  });
}

// The visible button of the dialog with the text (letter case aside); null when none.
inline QAbstractButton* ShownButton(QDialog& dialog, const QString& text) {
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (button->isVisible() && button->text().compare(text, Qt::CaseInsensitive) == 0) return button;
  return nullptr;
}

// Closes the modal dialog that the next handler opens, with OK or Cancel.
inline void CloseNextModal(bool ok) {
  OnNextModal([ok](QDialog& dialog) { ok ? dialog.accept() : dialog.reject(); });
}

// Presses "Ok" of the modal dialog that the next handler opens (its confirmation runs as the
// user's click does).
inline void ConfirmNextModal() {
  OnNextModal([](QDialog& dialog) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->text() == "Ok") button->click();
  });
}

// Runs the dialog modally with the script, then presses OK; true when OK closed it (a dialog
// that stays open is cancelled).
inline bool OkClosesAfter(TDialog& dialog, const std::function<void()>& script) {
  bool closed = false;
  const int result = RunModal(dialog, [&] {
    script();
    dialog.EvCommand(win::IDOK);
    closed = !dialog.Dialog()->isVisible();
    if (!closed) dialog.EvCommand(win::IDCANCEL);
  });
  return closed && result == win::IDOK;
}

// The text a control of a dialog shows, whatever its kind (edit, static, button, check box).
inline std::string ControlText(const TDialog& d, int id) {
  if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
  if (auto* label = d.ControlById<TStatic>(id)) return label->GetText();
  if (auto* button = d.ControlById<TButton>(id)) return button->GetText();
  if (auto* box = d.ControlById<TCheckBox>(id)) return box->GetText();
  return {};
}
