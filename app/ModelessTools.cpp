#include "app/ModelessTools.h"

#include <QDialog>

#include "platform/owl/Dialog.h"

void ShowModelessTool(TDialog* dialog) {
  if (!dialog->Create()) {
    delete dialog;
    return;
  }
  QDialog* widget = dialog->Dialog();
  // Deleted once the close has been handled; dropped when the widget goes first (with its
  // parent window).
  QObject::connect(widget, &QDialog::finished, widget, [dialog, widget] {
    QMetaObject::invokeMethod(widget, [dialog] { delete dialog; }, Qt::QueuedConnection);
  });
  dialog->Show(true);
}
