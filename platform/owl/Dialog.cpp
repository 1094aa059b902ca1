#include "platform/owl/Dialog.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/owl/DialogBody.h"
#include "platform/owl/DialogTabOrder.h"
#include "platform/owl/GroupFrames.h"
#include "platform/owl/GuiServices.h"
#include "platform/owl/NobodyAnswers.h"
#include "platform/owl/TopLevelWindows.h"
#include "platform/owl/WindowTeardown.h"

namespace {

// Sends the dialog's own accept and reject (Enter, the close box) to the TDialog, and Esc as the
// command of its Cancel button (IDCANCEL), which a dialog may give a meaning of its own beside
// the close box's.
class OwlDialogWidget final : public QDialog {
 public:
  OwlDialogWidget(TDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) {}
  void accept() override { owner_.CmOk(); }
  void reject() override { owner_.CmCancel(); }
  void Finish(int returnValue) { QDialog::done(returnValue); }
  // Filled by now, the dialog hides the frames of groups without a control shown, scrolls
  // its controls when it is larger than the screen and lets Tab take them in reading order. It
  // opens with the focus on the control its set-up chose (which the move of the controls into a
  // scroll area forgets), else on its first field read, else on its first control read; shown
  // again, on the control the user was in. (Qt's dialog then selects the text of that field, as
  // Tab does: the digits typed at once replace it.) Scrolled, it shows that control.
  void setVisible(bool visible) override {
    if (visible) {
      QWidget* chosen = focusWidget();
      if (chosen == this) chosen = nullptr;  // the dialog itself: no control chosen
      HideEmptyGroupBoxes(*this);
      FitDialogToScreen(*this);
      QWidget* opening = OrderTabsAsRead(*this);
      if ((!focusWidget() || focusWidget() == this) && (chosen || opening)) (chosen ? chosen : opening)->setFocus();
      // A narrow dialog still shows its whole caption: it opens that wide (its layout keeps
      // setting its least size).
      if (!testAttribute(Qt::WA_Resized)) adjustSize();
      if (const int wanted = WidthForCaption(*this); width() < wanted) resize(wanted, height());
      // A dialog shown again (after the windows of a command it hid for) comes back where it
      // was, not placed anew over its parent.
      if (hiddenAt_) move(*std::exchange(hiddenAt_, std::nullopt));
    } else {
      if (isVisible()) hiddenAt_ = pos();
      owner_.NoteHidden();
    }
    QDialog::setVisible(visible);
    // Once its layout has settled too (the scrolled body takes its size from its controls).
    if (visible) {
      ShowFocusedControl(*this);
      QMetaObject::invokeMethod(this, [this] { ShowFocusedControl(*this); }, Qt::QueuedConnection);
    }
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton) owner_.EvRButtonDown();
    QDialog::mousePressEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && owner_.IsEnterRoutedToOk() && !HasShownDefaultButton()) {
      owner_.CmOk();
      return;
    }
    if (event->matches(QKeySequence::Cancel)) {
      owner_.EvCommand(win::IDCANCEL);
      return;
    }
    QDialog::keyPressEvent(event);
  }

 private:
  bool HasShownDefaultButton() const {
    const auto buttons = findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const QPushButton* b) { return b->isDefault() && b->isVisible(); });
  }

  TDialog& owner_;
  std::optional<QPoint> hiddenAt_;  // the frame's corner when the dialog was hidden
};

}  // namespace

TDialog::TDialog(TWindow* parent, const std::string& caption) : TWindow(parent, caption) {}

QWidget* TDialog::CreateWidget(QWidget* parentWidget) { return new OwlDialogWidget(*this, parentWidget); }

QDialog* TDialog::Dialog() const { return static_cast<QDialog*>(GetWidget()); }

void TDialog::LayoutChildren() {
  if (!GetControl(win::IDOK)) {
    (new TButton(this, win::IDOK, "OK", true))->Create();
    if (!GetControl(win::IDCANCEL)) (new TButton(this, win::IDCANCEL, "Cancel"))->Create();
  }
  ApplyControlColors();
  LayoutControls();
}

namespace {

bool& DialogsUnattended() {
  static bool unattended = false;
  return unattended;
}

}  // namespace

void SetDialogsUnattended(bool unattended) { DialogsUnattended() = unattended; }

void CancelModalDialogs() {
  // A message box or a file dialog stands above the dialog it was asked from.
  CloseStandingQuestions();
  const std::vector<QWidget*> outermostFirst = ModalRunDialogs();
  std::vector<QPointer<QDialog>> dialogs;
  for (QWidget* widget : outermostFirst) dialogs.emplace_back(qobject_cast<QDialog*>(widget));
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
    if (*it) (*it)->reject();
}

int TDialog::Execute() {
  if (DialogsUnattended() || NobodyAnswers() || RefusedDuringTeardown(GetCaption()) || !Create())
    return win::IDCANCEL;
  const ModalRun run(*Dialog());
  int result = win::IDCANCEL;
  inModalRun_ = true;
  do {
    reopen_ = false;
    result = Dialog()->exec();
    if (reopen_ && IsCreated()) RaiseModalRunWindowsWhenBack(*Dialog());
  } while (reopen_ && IsCreated());
  inModalRun_ = false;
  return result;
}

void TDialog::NoteHidden() {
  // Qt's loop of a modal dialog ends when the dialog is hidden; unless the dialog is ending,
  // its run goes on: Execute enters the loop again, which shows the dialog when it is hidden
  // still. (Left, a dialog shown again in the loop's last turn would stay modal to Qt with
  // nobody to end it, and every other window would take no input.)
  if (inModalRun_ && !ending_) reopen_ = true;
}

void TDialog::RunHidden(const std::function<void()>& action) {
  const bool shown = IsCreated() && Dialog()->isVisible();
  if (IsCreated()) Dialog()->hide();
  action();
  // A modal dialog comes back as its run goes on.
  if (shown && !inModalRun_ && IsCreated()) ShowTopLevelWindow(*Dialog());
}

bool TDialog::CreateModeless() {
  modeless_ = true;
  if (!Create()) return false;
  Dialog()->setModal(false);
  ShowTopLevelWindow(*Dialog());
  return true;
}

void TDialog::CloseWindow(int returnValue) {
  if (CanClose()) Destroy(returnValue);
}

void TDialog::Destroy(int returnValue) {
  reopen_ = false;
  if (!IsCreated()) return;
  ending_ = true;
  static_cast<OwlDialogWidget*>(GetWidget())->Finish(returnValue);
  ending_ = false;
  if (modeless_) DestroyModelessWindow();
}

// The window goes once the close has been handled (the closing click is still under way); the
// dialog object too with delete-on-close. Both calls are dropped when the widget went first.
void TDialog::DestroyModelessWindow() {
  QWidget* widget = GetWidget();
  if (deleteOnClose_)
    QMetaObject::invokeMethod(widget, [this] { delete this; }, Qt::QueuedConnection);
  else
    QMetaObject::invokeMethod(widget, [widget] { delete widget; }, Qt::QueuedConnection);
}

void TDialog::EvCommand(int id) {
  if (id == win::IDOK)
    CmOk();
  else if (id == win::IDCANCEL)
    CmCancel();
  // A click or a choice in one of the dialog's own controls is the dialog's alone: one it does
  // not answer (a switch read at OK) is no command of the windows behind it, where its number
  // may stand for a menu command, refused while a calculation runs.
  else if (!GetControl(id) || HandlesCommand(id))
    TWindow::EvCommand(id);
}

TControl* TDialog::GetFocus() const {
  const QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr) return nullptr;
  for (TWindow* child : Children()) {
    auto* control = dynamic_cast<TControl*>(child);
    const QWidget* widget = control != nullptr ? control->GetWidget() : nullptr;
    if (widget != nullptr && (widget == focused || widget->isAncestorOf(focused))) return control;
  }
  return nullptr;
}

TControl* TDialog::GetControl(int id) const {
  for (TWindow* child : Children())
    if (auto* control = dynamic_cast<TControl*>(child); control && control->GetId() == id) return control;
  return nullptr;
}
