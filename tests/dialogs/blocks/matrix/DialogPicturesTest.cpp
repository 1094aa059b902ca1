// Pictures of the matrix dialogs for a look at their layout (tests/support/DialogPictures.h).

#include "dialogs/blocks/matrix/BlockOpticMatrixDlg.h"
#include "dialogs/blocks/matrix/CalculatorMatrixDlg.h"
#include "dialogs/blocks/matrix/FitDlg.h"
#include "separator/BlockFit.h"
#include "separator/LineBeam.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"
#include "tests/support/DialogPictures.h"

namespace {

using MatrixDialogPictures = LineDialogTest;

// Renders the calculator, the block matrix dialog and the fit dialog one after another on sample
// blocks; there are no expectations, since the pictures are meant for the eye.
TEST_F(MatrixDialogPictures, EveryMatrixDialog) {
  {
    TCalculatorMatrixDlg d(nullptr);
    DialogPicture(d, "matrix_calculator");
  }
  {
    BLOCK_Optic* dipole = AddOptic(kBlockDipole, "D1");
    dipole->OwnMatrix()[0][1] = 2.5;
    // Without second order the dialog hides its second-order matrix button, which would then be
    // absent from the picture.
    dipole->SetSecondOrder(true);
    TBlockOpticMatrixDlg d(nullptr, *dipole, &LineInitialBeam);
    DialogPicture(d, "block_optic_matrix");
  }
  {
    auto* fit = static_cast<BLOCK_Fit*>(Add(kBlockFit, "F1"));
    TFitDlg d(nullptr, *fit);
    DialogPicture(d, "fit_constraints");
  }
}

}  // namespace
