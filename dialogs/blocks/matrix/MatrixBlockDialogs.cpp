/*
 * Connects the matrix dialogs to the opener through small functions that unpack a request, run the
 * dialog modally and return its result.
 */
#include "dialogs/blocks/matrix/MatrixBlockDialogs.h"

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/matrix/BlockOpticMatrixDlg.h"
#include "dialogs/blocks/matrix/FitDlg.h"
#include "dialogs/blocks/matrix/OpticMatrixAndBeamDlg.h"
#include "separator/BlockFit.h"
#include "separator/BlockTypes.h"
#include "separator/LineBeam.h"

void RegisterMatrixBlockDialogs() {
  RegisterSharedBlockDialog(SharedBlockDialog::kBlockOpticalMatrix, [](const BlockDialogRequest& r) {
    auto* block = dynamic_cast<BLOCK_Optic*>(r.block);
    // A block that is not optical yields a null cast and counts as cancelled.
    if (!block) return win::IDCANCEL;
    return TBlockOpticMatrixDlg(r.parent, *block, &LineInitialBeam).Execute();
  });
  RegisterSharedBlockDialog(SharedBlockDialog::kWienMatrix, [](const BlockDialogRequest& r) {
    // TWienMatrixDlg dereferences the coefficient unchecked, so null must stop here.
    if (!r.matrix || !r.coefficient) return win::IDCANCEL;
    return TWienMatrixDlg(r.parent, r.matrix, r.coefficient).Execute();
  });
  RegisterBlockDialog(kBlockFit, [](const BlockDialogRequest& r) {
    // The unchecked cast relies on registration under kBlockFit.
    return TFitDlg(r.parent, static_cast<BLOCK_Fit&>(*r.block)).Execute();
  });
}
