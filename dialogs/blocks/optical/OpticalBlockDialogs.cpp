#include "dialogs/blocks/optical/OpticalBlockDialogs.h"

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/optical/BlockOptionDlg.h"

void RegisterOpticalBlockDialogs() {
  RegisterSharedBlockDialog(SharedBlockDialog::kGeneralBlockSettings, [](const BlockDialogRequest& r) {
    return r.block ? TBlockOptionDlg(r.parent, *r.block).Execute() : win::IDCANCEL;
  });
}
