#pragma once
// TCurvedBaseDlg: what the three dialogs that shape a wedge degrader in a dispersive focal plane
// have in common (the plain wedge, the curved-profile and the custom-shape degrader). They work
// on the wedge-shape record of the wedge editor: the dispersion plane, the block at which the
// condition of the angle mode is evaluated (the setting block: the wedge or a later block), the
// limits and energies at the wedge, the program's point count of distributions, the scan of the
// slope angle with its four curves, the angles read off them and those from the optics, the
// plot of the scan, and OK, Quit and Help. Quit puts the plane, the angle mode and the setting
// block of the wedge back as they were (a setting block that named no block of the list is
// cleared); the subclasses restore what they change themselves.

#include <memory>

#include "platform/owl/ControlTable.h"
#include "platform/owl/Dialog.h"
#include "transport/wedge/WedgeAngleScan.h"

class BLOCK;
class BLOCK_Wedge;
class BLOCK_Wedge_Dlg;

// When the angle scan runs.
enum ScanState {
  kScanOnEveryChange = 0,  // each change scans at once (the plain wedge)
  kScanNotRequested = 1,   // results of an earlier scan are stale
  kScanRequested = 2,      // "Run" or Calculate asked for one
  kScanDone = 3,           // the last scan found its curves
  kScanRunning = 4,        // started from a request; stays so when it stopped early
};

enum CurvedBaseIds {
  IDC_CURVED_HELP = 16500,
  IDC_INFO_GROUP,
  IDC_BLOCK_NAME,
  IDC_PROFILE_NAME,
  IDC_FRAGMENT_NAME,
  IDC_THICKNESS_TEXT,
  IDC_ENERGY_BEFORE,
  IDC_ENERGY_AFTER,
  IDC_PLANE_GROUP,
  IDC_PLANE_X,
  IDC_PLANE_Y,
  IDC_LIMITS_GROUP,
  IDC_SLIT_LOW,
  IDC_SLIT_HIGH,
  IDC_ANGLE_LIMIT_LOW,
  IDC_ANGLE_LIMIT_HIGH,
  IDC_CALCULATION_GROUP,
  IDC_SETTING_BLOCK,
  IDC_POINT_COUNT_LABEL,
  IDC_POINT_COUNT,
  IDC_ANGLES_GROUP,
  IDC_SCAN_ACHROMATIC,
  IDC_SCAN_MONOCHROMATIC,
  IDC_FORMULA_ACHROMATIC,
  IDC_FORMULA_MONOCHROMATIC,
  IDC_FORMULA_HELP,
  IDC_USER_ANGLE_LABEL,
  IDC_USER_ANGLE,
  IDC_PLOT_SCAN,
};

class TCurvedBaseDlg : public TDialog {
 public:
  ~TCurvedBaseDlg() override;

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  // The slit and angle limits in the chosen plane; then, as after every change, a scan.
  void RefreshLimits();
  // The formula angles, then (unless no scan is asked for) the scan and the angles read off it.
  void RunAngleScan();
  // "Run": a scan now.
  void CmRun();
  void PlotAngleScan();

  virtual void UpdateView() {}
  virtual void UserAngleChanged() {}
  virtual void CmHelp();

  int GetScanState() const { return scanState; }
  int GetChosenIndex() const { return chosenIndex; }
  bool IsDirty() const { return dirty; }
  const AngleScanCurves& GetScanCurves() const { return curves; }
  BLOCK_Wedge_Dlg& GetShape() const { return shape; }
  int GetResourceId() const { return resourceId_; }

  TStatic* blockName;
  TStatic* profileName;
  TStatic* fragmentName;
  TStatic* thicknessText;
  TStatic* energyBefore;
  TStatic* energyAfter;
  TRadioButton* planeX;
  TRadioButton* planeY;
  TStatic* slitLow;
  TStatic* slitHigh;
  TStatic* angleLimitLow;
  TStatic* angleLimitHigh;
  TComboBox* settingBlockList;
  TStatic* pointCountLabel;
  TComboBox* pointCountList;
  TStatic* scanAchromatic;
  TStatic* scanMonochromatic;
  TStatic* formulaAchromatic;
  TStatic* formulaMonochromatic;
  TStatic* userAngleLabel;
  TEdit* userAngleEdit;
  TButton* plotButton;

 protected:
  TCurvedBaseDlg(TWindow* parent, BLOCK_Wedge_Dlg& shape, int resourceId, const std::string& caption);
  // The two formula angles of the record in their fields: a missing achromatic angle says why
  // when the setting block sees no dispersion from the wedge.
  void ShowFormulaAngles();

  // The block the wedge's setting-block reference names, when it is the wedge or an available
  // block after it; else null.
  BLOCK* FindSettingBlock() const;
  // The setting block for a computation; null, after telling the user, when none is chosen or
  // it cannot be found.
  BLOCK* CheckSettingBlock();
  // The wedge's thickness text for the fields and plot headers.
  std::string ThicknessText() const;
  // "Achromatic", "Monochromatic", ... for the modes of the subclass.
  virtual const char* ModeName(int mode) const { return ""; }

  bool ready = false;
  int chosenIndex = -1;
  BLOCK* initialSettingBlock = nullptr;
  bool keepInsideFile = false;
  bool achromaticFound = false;
  bool monochromaticFound = false;
  int scanState = kScanOnEveryChange;
  bool dirty = true;
  AngleScanCurves curves;
  BLOCK_Wedge_Dlg& shape;
  BLOCK_Wedge* wedge;

 private:
  void SettingBlockChanged();
  void DimensionChanged();
  void CmFormulaHelp();
  // The scan fields, the formula fields and the found flags from the last scan.
  void ShowScanAngles(double achromatic, double monochromatic);

  int resourceId_;
};
