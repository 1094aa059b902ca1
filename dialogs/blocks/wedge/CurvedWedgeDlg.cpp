/*
 * Sets the slope angle of a plain wedge from a button or from typed text, writing the angle and
 * its mode into the wedge at once. The Fix buttons and the edit end in the same two wedge setters,
 * and ShowAngleMode reads the mode back for the radio buttons. The flag ready tells the user's
 * edits from the dialog's own: while it is false the handlers return without touching the wedge.
 * Because the wedge changes before OK, cancelling has to restore the angle.
 */
#include "dialogs/blocks/wedge/CurvedWedgeDlg.h"

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/wedge/WedgePictures.h"
#include "platform/owl/Pictures.h"
#include "separator/WedgeEditCompanion.h"
#include "transport/wedge/WedgeAngles.h"

namespace {

using K = TControlKind;

// Third value of the wedge's angle mode, after 0 for achromatic and 1 for monochromatic: an angle
// typed by the user.
constexpr int kUserDefinedMode = 2;

const TControlRow kWedgeRows[] = {
    {IDC_FIX_SCAN_ACHROMATIC, K::kGlyphButton, "Fix", {IDC_ANGLES_GROUP, 1, 2}, nullptr, 0, kPictureOk},
    {IDC_FIX_SCAN_MONOCHROMATIC, K::kGlyphButton, "Fix", {IDC_ANGLES_GROUP, 1, 4}, nullptr, 0, kPictureOk},
    {IDC_FIX_FORMULA_ACHROMATIC, K::kGlyphButton, "Fix", {IDC_ANGLES_GROUP, 2, 2}, nullptr, 0, kPictureOk},
    {IDC_FIX_FORMULA_MONOCHROMATIC, K::kGlyphButton, "Fix", {IDC_ANGLES_GROUP, 2, 4}, nullptr, 0, kPictureOk},
    {IDC_MODE_ACHROMATIC, K::kRadioButton, "Achromatic", {IDC_ANGLES_GROUP, 3, 1}},
    {IDC_MODE_MONOCHROMATIC, K::kRadioButton, "Monochromatic", {IDC_ANGLES_GROUP, 3, 3}},
    {IDC_MODE_FIXED, K::kRadioButton, "Fixed in the code", {IDC_ANGLES_GROUP, 4, 0}},
};

}  // namespace

TCurvedWedgeDlg::TCurvedWedgeDlg(TWindow* parent, BLOCK_Wedge_Dlg& shape, int resourceId)
    : TCurvedBaseDlg(parent, shape, resourceId, "Wedge degrader  in  dispersive focal plane") {
  CreateControls(this, kWedgeRows);
  modeAchromatic = ControlById<TRadioButton>(IDC_MODE_ACHROMATIC);
  modeMonochromatic = ControlById<TRadioButton>(IDC_MODE_MONOCHROMATIC);
  modeFixed = ControlById<TRadioButton>(IDC_MODE_FIXED);
  userAngleLabel->SetText("Wedge angle (mrad)");
  userAngleLabel->SetLayoutCell({IDC_ANGLES_GROUP, 3, 0});
  userAngleEdit->SetLayoutCell({IDC_ANGLES_GROUP, 4, 1});
  plotButton->SetLayoutCell({IDC_ANGLES_GROUP, 5, 0});
  for (int id : {IDC_FIX_SCAN_ACHROMATIC, IDC_FIX_SCAN_MONOCHROMATIC, IDC_FIX_FORMULA_ACHROMATIC,
                 IDC_FIX_FORMULA_MONOCHROMATIC})
    SetCommandHandler(id, [this, id] { FixAngle(id); });
}

void TCurvedWedgeDlg::SetupWindow() {
  TCurvedBaseDlg::SetupWindow();
  // Lowered while the angle is written, or UserAngleChanged would take the dialog's own text for
  // the user's and switch the wedge to mode 2.
  ready = false;
  userAngleEdit->SetText(CellNumber("%.4f", wedge->GetSlopeAngle()));
  // The radio buttons only display the mode; the Fix buttons and the edit change it.
  for (TRadioButton* radio : {modeAchromatic, modeMonochromatic, modeFixed}) radio->EnableWindow(false);
  ready = true;
  RefreshLimits();
  ShowAngleMode();
}

void TCurvedWedgeDlg::ShowAngleMode() {
  const int mode = wedge->GetDesiredProfile();
  modeAchromatic->SetChecked(mode == 0);
  modeMonochromatic->SetChecked(mode == 1);
  modeFixed->SetChecked(mode == kUserDefinedMode);
}

void TCurvedWedgeDlg::FixAngle(int buttonId) {
  if (!ready) return;
  ready = false;  // the edit below is the dialog's own writing
  const bool achromatic = buttonId == IDC_FIX_SCAN_ACHROMATIC || buttonId == IDC_FIX_FORMULA_ACHROMATIC;
  const bool fromScan = buttonId == IDC_FIX_SCAN_ACHROMATIC || buttonId == IDC_FIX_SCAN_MONOCHROMATIC;
  wedge->SetDesiredProfile(achromatic ? 0 : 1);
  ShowAngleMode();
  if (fromScan) {
    shape.currentAngle = achromatic ? shape.achromaticScanAngle : shape.monochromaticScanAngle;
  } else {
    const double formula = achromatic ? shape.achromaticFormulaAngle : shape.monochromaticFormulaAngle;
    // A formula without a result holds the marker kAngleNotFound, which must not reach the wedge
    // as an angle, so 0 is used.
    shape.currentAngle = formula == kAngleNotFound ? 0.0 : formula;
  }
  wedge->SetSlopeAngle(shape.currentAngle);
  userAngleEdit->SetText(CellNumber("%.4f", shape.currentAngle));
  ready = true;
}

void TCurvedWedgeDlg::UserAngleChanged() {
  if (!ready) return;
  wedge->SetDesiredProfile(kUserDefinedMode);
  ShowAngleMode();
  wedge->SetSlopeAngle(CellDouble(userAngleEdit->GetText(), 20));
}

// The angle was written to the wedge while the dialog was open, so it is put back here from
// shape.slopeAngle, after the base has done its own cancelling.
void TCurvedWedgeDlg::CmCancel() {
  TCurvedBaseDlg::CmCancel();
  wedge->SetSlopeAngle(shape.slopeAngle);
}
