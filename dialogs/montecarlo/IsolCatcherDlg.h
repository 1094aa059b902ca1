#pragma once
// TIsolCatcherDlg ("CATCHER utility", resource 18300): the window of the ISOL catcher utility.
// It edits one catcher settings record, loads and saves it as a catcher settings file, and
// "Calculate" opens a plot window that runs the catcher Monte Carlo on a copy of it. Modeless:
// it stays open beside the plot windows it starts.

#include <array>
#include <string>

#include "montecarlo/catcher/IsolCatcher.h"
#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"

inline constexpr int kIsolCatcherResource = 18300;

enum IsolCatcherDlgIds {
  IDC_CATCHER_PROJECTILE = 18340,
  IDC_CATCHER_PROJECTILE_TEXT = 18341,
  IDC_CATCHER_PRODUCT = 18325,
  IDC_CATCHER_PRODUCT_TEXT = 18326,
  IDC_CATCHER_SOURCE_TARGET = 18380,
  IDC_CATCHER_TARGET_CATCHER = 18381,
  IDC_CATCHER_TARGET_RADIUS = 18382,
  IDC_CATCHER_RADIUS1 = 18385,
  IDC_CATCHER_RADIUS2 = 18386,
  IDC_CATCHER_REACTION_GROUP = 18510,
  IDC_CATCHER_FRAGMENTATION = 18511,
  IDC_CATCHER_FUSION = 18512,
  IDC_CATCHER_CROSS_SECTION_GROUP = 18520,
  IDC_CATCHER_BUILT_IN = 18521,
  IDC_CATCHER_FROM_FILE = 18522,
  IDC_CATCHER_EXCITATION_FILE = 18523,
  IDC_CATCHER_HELP = 18524,
  IDC_CATCHER_FRONT_GROUP = 18530,
  IDC_CATCHER_BACK_GROUP = 18531,
  IDC_CATCHER_USE = 18541,       // + layer 0..5
  IDC_CATCHER_LAYER = 18551,     // + layer 0..5
  IDC_CATCHER_TARGET = 18314,
  IDC_CATCHER_CATCHER = 18315,
  IDC_CATCHER_FILE_GROUP = 18360,
  IDC_CATCHER_FILE_TITLE = 18361,
  IDC_CATCHER_SAVE_AS = 18362,
  IDC_CATCHER_LOAD = 18363,
  IDC_CATCHER_CALCULATE = 18371,
  IDC_CATCHER_MINIMUM_SIZE = 18397,
  IDC_CATCHER_OPTION_GROUP = 18420,
  IDC_CATCHER_OPTION = 18421,    // + plot option 0..4
  IDC_CATCHER_MODE_GROUP = 18452,
  IDC_CATCHER_MODE = 18453,      // + mode 0..2
  IDC_CATCHER_GEOMETRY_GROUP = 18459,
};

class TGraph;

class TIsolCatcherDlg : public TDialog {
 public:
  explicit TIsolCatcherDlg(TWindow* parent, int resourceId = kIsolCatcherResource);
  ~TIsolCatcherDlg() override;

  void SetupWindow() override;
  // "Save && Exit": writes the current catcher file, then closes; a failed write keeps it open.
  void CmOk() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  // Commands.
  void CmProjectile();
  void CmReactionProduct();
  void CmTargetMaterial();
  void CmCatcherMaterial();
  void CmMaterial(int i);
  void CmExcitationFile();
  void CmSaveFileAs();
  void CmLoadFile();
  void CmHelp();
  // "Calculate": a plot window with the catcher Monte Carlo (null before SetupWindow ended).
  TGraph* RunIsolCatcher();

  // Refresh operations.
  void UpdateMaterialRow(int i);
  void CmCrossSectionMode();
  void ShowLengths();
  void ShowMaterialNames();
  void ShowBeamTexts();
  void ShowModeAndOption();
  void ShowAll();

  const o_isol_catcher& Settings() const { return settings_; }
  o_isol_catcher& Settings() { return settings_; }
  bool IsReady() const { return ready_; }

 private:
  void EvLengthChanged();
  void EvMinimumSizeChanged();
  void CmMode();
  void CmPlotOption();
  void CmReactionMode();
  void ShowFileTitle();
  double EditValue(int id) const;
  void SetText(int id, const std::string& text);
  void Check(int id, bool on);
  bool IsChecked(int id) const;

  o_isol_catcher settings_;
  win::FileDialogData fileData_;
  bool ready_ = false;
};
