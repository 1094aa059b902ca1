// Pictures of the material dialogs for a look at their layout: with ORSO_DIALOG_PICTURES naming a
// folder, each dialog is rendered offscreen into a PNG file there. Without it the dialogs are
// still built and laid out, and must come out with a sensible size.

#include <QDialog>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>

#include "dialogs/blocks/material/AbsorbedDoseDlg.h"
#include "dialogs/blocks/material/CalibrThickDlg.h"
#include "dialogs/blocks/material/CompoundDlg.h"
#include "dialogs/blocks/material/DefectDlg.h"
#include "dialogs/blocks/material/GasDenDlg.h"
#include "dialogs/blocks/material/MatDlg.h"
#include "dialogs/blocks/material/PTDlg.h"
#include "dialogs/blocks/material/StripperDlg.h"
#include "dialogs/blocks/material/ThickAngleDlg.h"
#include "separator/BlockCible.h"
#include "separator/BlockFactory.h"
#include "separator/BlockMaterial.h"
#include "tests/dialogs/blocks/material/MaterialDialogFixture.h"

namespace {

class DialogPictures : public MaterialDialogTest {
 protected:
  void SetUp() override {
    MaterialDialogTest::SetUp();
    CreateLineHead();
    MechanismOptions.chargeStateOption = 1;
  }
  // Lays the dialog out, checks its size and saves its picture when asked to.
  void Picture(TDialog& dialog, const std::string& name) {
    ASSERT_TRUE(dialog.Create());
    FlushPostedMessages();
    QDialog* widget = dialog.Dialog();
    widget->adjustSize();
    EXPECT_GT(widget->width(), 100) << name;
    EXPECT_LT(widget->height(), 1000) << name;
    if (const char* folder = std::getenv("ORSO_DIALOG_PICTURES"))
      widget->grab().save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
  }
  double temperature_ = 293.15;
  double pressure_ = -777;
  double density_ = 0;
  double density760_ = 0;
};

TEST_F(DialogPictures, EveryMaterialDialog) {
  Compound water(1, 1000, kMicron);
  water.SetIngredientUsed(1, true, true);
  water.SetIngredientZ(1, 8, true);
  water.SetIngredientAtoms(0, 2, true);
  Compound nitrogen(7, 1, kMillimetre);
  nitrogen.SetGas();
  nitrogen.SetIngredientAtoms(0, 2, true);
  {
    TThicknessDlg d(nullptr, water, "Material", kThicknessModeFull);
    Picture(d, "thickness");
  }
  {
    TTargetDlg d(nullptr, *BlockLine.target, kThicknessModeFull);
    Picture(d, "target");
  }
  {
    TTargetFusionDlg d(nullptr, *BlockLine.target, kThicknessModeFull);
    Picture(d, "target_fusion");
  }
  {
    TStripperDlg d(nullptr, *BlockLine.stripper, kThicknessModeFull);
    Picture(d, "stripper");
  }
  auto* detector = static_cast<BLOCK_M*>(CreateBlock(kBlockMaterial, nullptr, nullptr));
  {
    TMatDlg d(nullptr, *detector, kThicknessModeFull);
    Picture(d, "material");
  }
  {
    TPTDlg d(nullptr);
    Picture(d, "periodic_table");
  }
  {
    TCompoundDlg d(nullptr, water);
    Picture(d, "compounds");
  }
  {
    TThickAngleDlg d(nullptr, water);
    Picture(d, "angle");
  }
  {
    TGasDenDlg d(nullptr, nitrogen, &temperature_, &pressure_, &density_, &density760_);
    Picture(d, "gas_density");
  }
  {
    TDefectDlg d(nullptr, water);
    Picture(d, "defect");
  }
  {
    TCalibrThickDlg d(nullptr, *detector, *detector);
    Picture(d, "calibration");
  }
  {
    TAbsorbedDoseDlg d(nullptr, water, 1.0);
    Picture(d, "absorbed_dose");
  }
}

}  // namespace
