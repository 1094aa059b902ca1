#include "app/ModelessTools.h"

#include "platform/owl/Dialog.h"

void ShowModelessTool(TDialog* dialog) {
  dialog->SetDeleteOnClose(true);
  if (!dialog->CreateModeless()) delete dialog;
}
