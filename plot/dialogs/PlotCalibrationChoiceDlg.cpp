/*
 * Edits the calibrations and display modes of a plot pane through two layers of copies. The
 * constructor snapshots the pane, the radio buttons and the calibration editor change only that
 * snapshot, and ApplyToPlot is the single place that writes back to the pane and repaints. The
 * pane is held by reference, so it has to outlive the dialog.
 */
#include "plot/dialogs/PlotCalibrationChoiceDlg.h"

#include "platform/owl/ControlTable.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "plot/pane/PlotPane.h"

namespace {

using K = TControlKind;

const TControlRow kCalibrationRows[] = {
    {-1, K::kStatic, "X", {0, 0, 0}},
    {IDC_CALIBRATION_X_EDIT, K::kButton, "X calibration", {0, 0, 1}},
    {IDC_CALIBRATION_X_GROUP, K::kGroupBox, "", {0, 0, 2}},
    {IDC_CALIBRATION_X_PHYSICAL, K::kRadioButton, "Physical Values", {IDC_CALIBRATION_X_GROUP, 0, 0}},
    {IDC_CALIBRATION_X_CHANNELS, K::kRadioButton, "Channels", {IDC_CALIBRATION_X_GROUP, 1, 0}},
    {-1, K::kStatic, "Y", {0, 1, 0}},
    {IDC_CALIBRATION_Y_EDIT, K::kButton, "Y calibration", {0, 1, 1}},
    {IDC_CALIBRATION_Y_GROUP, K::kGroupBox, "", {0, 1, 2}},
    {IDC_CALIBRATION_Y_PHYSICAL, K::kRadioButton, "Physical Values", {IDC_CALIBRATION_Y_GROUP, 0, 0}},
    {IDC_CALIBRATION_Y_CHANNELS, K::kRadioButton, "Channels", {IDC_CALIBRATION_Y_GROUP, 1, 0}},
    {win::IDOK, K::kButton, "Ok", {}},
    {IDC_CALIBRATION_APPLY, K::kButton, "Apply", {}},
    {win::IDCANCEL, K::kButton, "Cancel", {}},
};

// A null result marks an axis without calibration; SetupWindow disables that axis's controls, and
// EditCalibration and ApplyToPlot pass over it.
std::unique_ptr<Calibration> CopyOf(const Calibration* calibration) {
  return calibration ? std::make_unique<Calibration>(*calibration) : nullptr;
}


}  // namespace

TPlotCalibrationChoiceDlg::TPlotCalibrationChoiceDlg(TWindow* parent, TWindow* plotWindow,
                                                     TMyPlot& pane, int)
    : TDialog(parent, "Plot calibrations"),
      plotWindow_(plotWindow),
      pane_(pane),
      xCopy_(CopyOf(pane.xCalibration)),
      yCopy_(CopyOf(pane.yCalibration)),
      xPhysical_(pane.xPhysicalValues),
      yPhysical_(pane.yPhysicalValues) {
  CreateControls(this, kCalibrationRows);
  xButton = ControlById<TButton>(IDC_CALIBRATION_X_EDIT);
  yButton = ControlById<TButton>(IDC_CALIBRATION_Y_EDIT);
  xPhysicalButton = ControlById<TRadioButton>(IDC_CALIBRATION_X_PHYSICAL);
  xChannelsButton = ControlById<TRadioButton>(IDC_CALIBRATION_X_CHANNELS);
  yPhysicalButton = ControlById<TRadioButton>(IDC_CALIBRATION_Y_PHYSICAL);
  yChannelsButton = ControlById<TRadioButton>(IDC_CALIBRATION_Y_CHANNELS);
  SetCommandHandler(IDC_CALIBRATION_X_EDIT, [this] { EditCalibration(false); });
  SetCommandHandler(IDC_CALIBRATION_Y_EDIT, [this] { EditCalibration(true); });
  // One handler serves all four buttons because TakeRadios reads both axes afresh whichever button
  // was clicked.
  for (const int id : {IDC_CALIBRATION_X_PHYSICAL, IDC_CALIBRATION_X_CHANNELS,
                       IDC_CALIBRATION_Y_PHYSICAL, IDC_CALIBRATION_Y_CHANNELS})
    SetCommandHandler(id, [this] { TakeRadios(); });
  SetCommandHandler(IDC_CALIBRATION_APPLY, [this] { ApplyToPlot(); });
}

void TPlotCalibrationChoiceDlg::SetupWindow() {
  TDialog::SetupWindow();
  for (TControl* control : {static_cast<TControl*>(xButton), static_cast<TControl*>(xPhysicalButton),
                            static_cast<TControl*>(xChannelsButton)})
    control->EnableWindow(xCopy_ != nullptr);
  for (TControl* control : {static_cast<TControl*>(yButton), static_cast<TControl*>(yPhysicalButton),
                            static_cast<TControl*>(yChannelsButton)})
    control->EnableWindow(yCopy_ != nullptr);
  xPhysicalButton->SetChecked(xPhysical_);
  xChannelsButton->SetChecked(!xPhysical_);
  yPhysicalButton->SetChecked(yPhysical_);
  yChannelsButton->SetChecked(!yPhysical_);
  // Set last, so that a notification during the SetChecked calls above cannot reach the modes. If
  // one were taken after the X buttons but before yPhysicalButton is checked, yPhysical_ could be
  // read as false although the pane shows physical values.
  setupDone_ = true;
}

void TPlotCalibrationChoiceDlg::TakeRadios() {
  if (!setupDone_) return;
  xPhysical_ = xPhysicalButton->IsChecked();
  yPhysical_ = yPhysicalButton->IsChecked();
}

void TPlotCalibrationChoiceDlg::EditCalibration(bool yAxis) {
  Calibration* copy = yAxis ? yCopy_.get() : xCopy_.get();
  if (!copy) return;
  // The editor works on a further copy, so an edit that it does not confirm leaves the dialog's
  // copy as it was. The leading :: selects the service function, which the member of the same name
  // would otherwise hide.
  Calibration edited(*copy);
  if (::EditCalibration(this, edited, yAxis ? pane_.yTitle : pane_.xTitle)) copy->Assign(edited);
}

void TPlotCalibrationChoiceDlg::ApplyToPlot() {
  pane_.xPhysicalValues = xPhysical_;
  pane_.yPhysicalValues = yPhysical_;
  // Assign changes the existing object and leaves the pane's pointer alone, so other holders of
  // that calibration see the new values too. The pane's pointer is tested again besides the copy.
  if (xCopy_ && pane_.xCalibration) pane_.xCalibration->Assign(*xCopy_);
  if (yCopy_ && pane_.yCalibration) pane_.yCalibration->Assign(*yCopy_);
  if (plotWindow_) plotWindow_->Invalidate(true);
}

void TPlotCalibrationChoiceDlg::CmOk() {
  Destroy(win::IDOK);
  ApplyToPlot();
}
