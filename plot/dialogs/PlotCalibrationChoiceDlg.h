#pragma once
// TPlotCalibrationChoiceDlg ("Plot calibrations"): shows each axis of the first pane of a plot
// window in physical values or in channels, and edits the axis calibrations. It works on
// private copies; Apply and OK give the modes and the copies to the pane (whose calibrations
// are the detector blocks' own, so the set-up document keeps the change); Cancel drops what
// was not applied.

#include <memory>

#include "platform/owl/Dialog.h"
#include "separator/Calibration.h"

class TMyPlot;

inline constexpr int kPlotCalibrationDialogResource = 7900;

enum PlotCalibrationDlgIds {
  IDC_CALIBRATION_Y_EDIT = 7901,
  IDC_CALIBRATION_X_EDIT = 7902,
  IDC_CALIBRATION_X_CHANNELS = 7903,
  IDC_CALIBRATION_X_PHYSICAL = 7904,
  IDC_CALIBRATION_Y_CHANNELS = 7905,
  IDC_CALIBRATION_Y_PHYSICAL = 7906,
  IDC_CALIBRATION_X_GROUP = 7913,
  IDC_CALIBRATION_Y_GROUP = 7915,
  IDC_CALIBRATION_APPLY = 7916,
};

class TPlotCalibrationChoiceDlg : public TDialog {
 public:
  TPlotCalibrationChoiceDlg(TWindow* parent, TWindow* plotWindow, TMyPlot& pane,
                            int resourceId = kPlotCalibrationDialogResource);

  void SetupWindow() override;
  void CmOk() override;
  // Writes the modes and the calibration copies into the pane and repaints the plot.
  void ApplyToPlot();
  // Runs the calibration editor on the copy of one axis.
  void EditCalibration(bool yAxis);

  const Calibration* XCopy() const { return xCopy_.get(); }
  bool XPhysical() const { return xPhysical_; }
  bool YPhysical() const { return yPhysical_; }

  TButton* xButton;
  TButton* yButton;
  TRadioButton* xPhysicalButton;
  TRadioButton* xChannelsButton;
  TRadioButton* yPhysicalButton;
  TRadioButton* yChannelsButton;

 private:
  void TakeRadios();

  TWindow* plotWindow_;
  TMyPlot& pane_;
  std::unique_ptr<Calibration> xCopy_, yCopy_;  // only for the axes the pane calibrates
  bool xPhysical_, yPhysical_;
  bool setupDone_ = false;
};
