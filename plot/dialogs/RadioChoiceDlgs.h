#pragma once
// Small dialogs that choose one of a few options with radio buttons and hand back its number:
// TProjectionDlg ("Projection": the axis and the source of a projection), TSigmaDlg ("Ellipse
// width" of the peaks in sigmas) and TGammaPlotDlg ("Fragment/Isomer": the value the peaks
// show). Clicks count only once the dialog has selected its initial button; "Quit" leaves the
// caller's value alone.

#include <span>
#include <vector>

#include "platform/owl/ControlTable.h"
#include "platform/owl/Dialog.h"

inline constexpr int kProjectionDialogResource = 11301;
inline constexpr int kSigmaDialogResource = 5800;
inline constexpr int kGammaPlotDialogResource = 5801;

enum RadioChoiceDlgIds {
  IDC_PROJECTION_WINDOW_X = 5821,  // 5821, 5822 window; 5823, 5824 contour
  IDC_PROJECTION_CONTOUR_X = 5823,
  IDC_SIGMA_FIRST = 5811,          // 5811 .. 5814: 1 to 4 sigmas
  IDC_GAMMA_FIRST = 5830,          // 5830 .. 5832
};

class TRadioChoiceDlg : public TDialog {
 public:
  // value: the caller's variable; option i stands for the value i + offset. The radio
  // buttons are the rows' radio buttons, with consecutive ids from firstId.
  TRadioChoiceDlg(TWindow* parent, const char* caption, int* value, int offset,
                  std::span<const TControlRow> rows, int firstId);

  void SetupWindow() override;
  void CmOk() override;

  int index;          // the working choice
  bool ready = false;  // set once the initial button is selected
  std::vector<TRadioButton*> radios;

 protected:
  // Runs at the end of the set-up, before the clicks count.
  virtual void AdjustControls() {}

 private:
  void RadioClicked(int id);

  int* value_;
  int offset_;
  int firstId_;
};

class TProjectionDlg : public TRadioChoiceDlg {
 public:
  // Choice: even values the x axis, odd the y axis; 0 and 1 the shown window, 2 and 3 the
  // inside of the contour, which can be chosen only when the pane has one.
  TProjectionDlg(TWindow* parent, int* value, bool contourAvailable,
                 int resourceId = kProjectionDialogResource);

 protected:
  void AdjustControls() override;

 private:
  bool contourAvailable_;
};

class TSigmaDlg : public TRadioChoiceDlg {
 public:
  // value: 1 to 4 sigmas.
  TSigmaDlg(TWindow* parent, int* value, int resourceId = kSigmaDialogResource);
};

class TGammaPlotDlg : public TRadioChoiceDlg {
 public:
  // value: 0 fragments, 1 with an isomeric gamma, 2 with any gamma.
  TGammaPlotDlg(TWindow* parent, int* value, int resourceId = kGammaPlotDialogResource);
};
