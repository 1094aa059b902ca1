#include "platform/owl/BusyWindow.h"

#include <QWidget>

#include "platform/owl/Dialog.h"
#include "platform/owl/Painting.h"

namespace {

TDialog* shownWindow = nullptr;

}  // namespace

TBusyWindow::TBusyWindow(TWindow* parent)
    : dialog_(std::make_unique<TDialog>(parent, "Be patient, please...  I'm working")) {
  new TStatic(dialog_.get(), -1, "restez calme...... Tout va bien!");
  // A window without buttons: the work ends it, not the user.
  new TButton(dialog_.get(), win::IDOK, "");
  if (!dialog_->CreateModeless()) return;
  if (auto* ok = dialog_->GetControl(win::IDOK)) ok->Show(false);
  shownWindow = dialog_.get();
  // Paint it before the work blocks the event loop.
  ProcessEventsOutsidePaint(QEventLoop::ExcludeUserInputEvents);
}

TBusyWindow::~TBusyWindow() {
  if (shownWindow == dialog_.get()) shownWindow = nullptr;
}

TDialog* TBusyWindow::Current() { return shownWindow; }
