#include "dialogs/blocks/line/LineDialogs.h"

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/line/AccDlg.h"
#include "dialogs/blocks/line/SetupQuadDlg.h"
#include "dialogs/blocks/line/SpectrometerDlg.h"

void RegisterLineDialogs() {
  RegisterSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits,
                            [](const BlockDialogRequest& r) { return TAccDlg(r.parent, *r.block).Execute(); });
}

void RunSpectrometerDesign(TWindow* parent) { TSpectrometerDlg(parent).Execute(); }

void RunFastOpticsEditing(TWindow* parent) { TSetupQuadDlg(parent).Execute(); }
