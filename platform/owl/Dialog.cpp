#include "platform/owl/Dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Sends the dialog's own accept and reject (Enter, Esc, the close box) to the TDialog.
class OwlDialogWidget final : public QDialog {
 public:
  OwlDialogWidget(TDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) {}
  void accept() override { owner_.CmOk(); }
  void reject() override { owner_.CmCancel(); }
  void Finish(int returnValue) { QDialog::done(returnValue); }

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
    QDialog::keyPressEvent(event);
  }

 private:
  bool HasShownDefaultButton() const {
    const auto buttons = findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const QPushButton* b) { return b->isDefault() && b->isVisible(); });
  }

  TDialog& owner_;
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
  const auto& children = Children();
  if (std::any_of(children.begin(), children.end(), [](TWindow* child) {
        auto* control = dynamic_cast<TControl*>(child);
        return control && control->HasLayoutCell();
      })) {
    LayoutCells();
    return;
  }
  auto* outer = new QVBoxLayout(GetWidget());
  auto* grid = new QGridLayout;
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  outer->addLayout(grid);
  outer->addLayout(buttonRow);

  int row = 0;
  QButtonGroup* radioGroup = nullptr;
  TStatic* pendingLabel = nullptr;
  const auto placeLabel = [&] {
    if (pendingLabel) grid->addWidget(pendingLabel->GetWidget(), row++, 0, 1, 2);
    pendingLabel = nullptr;
  };
  for (TWindow* child : Children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (!control) continue;
    if (dynamic_cast<TButton*>(control)) {
      buttonRow->addWidget(control->GetWidget());
      continue;
    }
    if (auto* radio = dynamic_cast<TRadioButton*>(control)) {
      if (!radioGroup) radioGroup = new QButtonGroup(GetWidget());
      radioGroup->addButton(radio->Button());
    } else {
      radioGroup = nullptr;
    }
    if (auto* label = dynamic_cast<TStatic*>(control)) {
      placeLabel();
      pendingLabel = label;
      continue;
    }
    if (pendingLabel) {
      grid->addWidget(pendingLabel->GetWidget(), row, 0);
      grid->addWidget(control->GetWidget(), row++, 1);
      pendingLabel = nullptr;
    } else {
      grid->addWidget(control->GetWidget(), row++, 0, 1, 2);
    }
  }
  placeLabel();
}

int TDialog::Execute() {
  if (!Create()) return win::IDCANCEL;
  int result = win::IDCANCEL;
  do {
    reopen_ = false;
    result = Dialog()->exec();
  } while (reopen_ && IsCreated());
  return result;
}

void TDialog::RunHidden(const std::function<void()>& action) {
  QDialog* dialog = IsCreated() ? Dialog() : nullptr;
  const bool modalLoop = dialog != nullptr && dialog->isVisible() && dialog->isModal() && !modeless_;
  // Hiding a modal dialog leaves its loop; Execute enters it again once the action is done.
  if (dialog) dialog->hide();
  if (modalLoop) reopen_ = true;
  action();
  if (dialog && !modalLoop && IsCreated()) dialog->show();
}

bool TDialog::CreateModeless() {
  modeless_ = true;
  if (!Create()) return false;
  Dialog()->setModal(false);
  Dialog()->show();
  return true;
}

void TDialog::CloseWindow(int returnValue) {
  if (CanClose()) Destroy(returnValue);
}

void TDialog::Destroy(int returnValue) {
  reopen_ = false;
  if (!IsCreated()) return;
  static_cast<OwlDialogWidget*>(GetWidget())->Finish(returnValue);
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
  else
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
