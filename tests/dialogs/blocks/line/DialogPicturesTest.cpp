// Pictures of the line dialogs for a look at their layout: with ORSO_DIALOG_PICTURES naming a
// folder, each dialog is rendered offscreen into a PNG file there. Without it the dialogs are
// still built and laid out, and must come out with a sensible size.

#include <QPixmap>

#include "dialogs/blocks/line/AccDlg.h"
#include "dialogs/blocks/line/AccLimitDlg.h"
#include "dialogs/blocks/line/AngleDMDlg.h"
#include "dialogs/blocks/line/SetupQDlg.h"
#include "dialogs/blocks/line/SetupQuadDlg.h"
#include "dialogs/blocks/line/SpectrometerDlg.h"
#include "separator/BlockDrift.h"
#include "separator/Sections.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"
#include "tests/support/DialogPictures.h"

namespace {

class LineDialogPictures : public LineDialogTest {
 protected:
  void SetUp() override {
    LineDialogTest::SetUp();
    MechanismOptions.chargeStateOption = 1;
    Add(kBlockDipole, "D1");
    auto* quad = static_cast<BLOCK_Drift*>(Add(kBlockDrift, "Q1"));
    quad->SetLength(0.4, true);
    quad->SetMode(kDriftMagneticMultipole);
    Add(kBlockDrift, "slits");
    Add(kBlockWedge, "Wedge");
    Add(kBlockDipole, "D2");
    Add(kBlockMaterial, "Detector");
    NumberSections();
  }
};

TEST_F(LineDialogPictures, EveryLineDialog) {
  double value = 20;
  double horizontal = 10;
  double vertical = 15;
  {
    TAccLimitDlg d(nullptr, &value, -50, 50, "Right position");
    DialogPicture(d, "value_editor");
  }
  {
    TAngleDM_Dlg d(nullptr, &horizontal, &vertical);
    DialogPicture(d, "angle_converter");
  }
  BLOCK* dipole = LineStripper()->GetNext();
  {
    TAccDlg d(nullptr, *dipole);
    DialogPicture(d, "acceptances");
  }
  {
    TAccDlg d(nullptr, *BlockLine.last);
    DialogPicture(d, "acceptances_matter");
  }
  {
    TSpectrometerDlg d(nullptr);
    DialogPicture(d, "spectrometer_design");
    d.CmCancel();
  }
  {
    TSetupQuadDlg d(nullptr);
    DialogPicture(d, "fast_optics_editing");
    d.CmCancel();
  }
  {
    Creglage calcium(20, 28);
    TSetupQDlg d(nullptr, calcium);
    DialogPicture(d, "charge_states");
    d.CmCancel();
  }
}

}  // namespace
