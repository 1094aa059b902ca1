#pragma once
// TCurvedDlg ("Curved Profile degrader  in  dispersive focal plane", resource 16397): a foil of
// uniform thickness e0 bent across the dispersive plane so that its thickness seen along the
// beam equals that of a plain wedge with the chosen slope angle (the scan's achromatic or
// monochromatic angle, or the user's). "Calculate" computes the bent shape (height h), "Make it
// as Current" makes it the profile that OK gives the wedge. The angle scan runs only on "Run"
// or "Calculate".

#include "dialogs/blocks/wedge/ProfileDegraderDlg.h"

inline constexpr int kCurvedDialogResource = 16397;

enum CurvedDlgIds {
  IDC_HEIGHT = 16590,
  IDC_THINNEST,
};

class TCurvedDlg : public TProfileDegraderDlg {
 public:
  TCurvedDlg(TWindow* parent, BLOCK_Wedge_Dlg& shape, int resourceId = kCurvedDialogResource);

  void SetupWindow() override;
  void UpdateView() override;
  void UserAngleChanged() override;

  void ComputeProfile();
  void PlotProfile();
  void MakeCurrent();

  double GetHeight() const { return h; }
  double GetThinnest() const { return e0; }
  double GetChosenAngle() const { return chosenAngle; }

  TStatic* heightText;
  TStatic* thinnestText;

 private:
  double userAngle = 0.0;    // [mrad]
  double chosenAngle = 0.0;  // [mrad]
};
