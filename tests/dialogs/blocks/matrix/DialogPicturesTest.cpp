// Pictures of the matrix dialogs for a look at their layout: with ORSO_DIALOG_PICTURES naming a
// folder, each dialog is rendered offscreen into a PNG file there. Without it the dialogs are
// still built and laid out, and must come out with a sensible size.

#include <QPixmap>
#include <cstdlib>
#include <filesystem>

#include "dialogs/blocks/matrix/BlockOpticMatrixDlg.h"
#include "dialogs/blocks/matrix/CalculatorMatrixDlg.h"
#include "dialogs/blocks/matrix/FitDlg.h"
#include "separator/BlockFit.h"
#include "separator/LineBeam.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

class MatrixDialogPictures : public LineDialogTest {
 protected:
  void Picture(TDialog& dialog, const std::string& name) {
    ASSERT_TRUE(dialog.Create());
    QDialog* widget = dialog.Dialog();
    widget->adjustSize();
    EXPECT_GT(widget->width(), 100) << name;
    EXPECT_LT(widget->height(), 1000) << name;
    EXPECT_LT(widget->width(), 1600) << name;
    if (const char* folder = std::getenv("ORSO_DIALOG_PICTURES"))
      widget->grab().save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
  }
};

TEST_F(MatrixDialogPictures, EveryMatrixDialog) {
  {
    TCalculatorMatrixDlg d(nullptr);
    Picture(d, "matrix_calculator");
  }
  {
    BLOCK_Optic* dipole = AddOptic(kBlockDipole, "D1");
    dipole->OwnMatrix()[0][1] = 2.5;
    dipole->SetSecondOrder(true);
    TBlockOpticMatrixDlg d(nullptr, *dipole, &LineInitialBeam);
    Picture(d, "block_optic_matrix");
  }
  {
    auto* fit = static_cast<BLOCK_Fit*>(Add(kBlockFit, "F1"));
    TFitDlg d(nullptr, *fit);
    Picture(d, "fit_constraints");
  }
}

}  // namespace
