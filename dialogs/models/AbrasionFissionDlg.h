#pragma once
// TAbrasionFissionDlg ("Abrasion-Fission", resource 3302): the three excitation-energy regions
// of abrasion-fission (LOW, MIDDLE, HIGH; mechanisms 4, 5, 6): the primary one, those whose
// transmissions are calculated, and the fissile nucleus, excitation energy and cross section of
// each; the energy boundaries and the Zb coefficient of the abrasion-ablation estimate, whose
// hints the user copies into the regions. Cells reach the settings and the region set at once;
// Cancel puts back what the dialog found. TAbrasionFissionRestoreDlg (resource 3303) shows the
// regions kept from before the reaction changed.

#include <array>
#include <memory>

#include "dialogs/models/settings/SettingsNotifications.h"
#include "dialogs/models/settings/SettingsText.h"
#include "platform/owl/Dialog.h"

class AF_FissileRegion;

inline constexpr int kAbrasionFissionResource = 3302;
inline constexpr int kAbrasionFissionRestoreResource = 3303;

enum AbrasionFissionDlgIds {
  IDC_AF_REACTION = 3360,
  IDC_AF_REGION_GROUP = 3361,
  IDC_AF_PRIMARY0 = 3362,      // .. 3364
  IDC_AF_CALCULATE0 = 3365,    // .. 3367
  IDC_AF_NUCLEUS0 = 3368,      // .. 3370
  IDC_AF_EXCITATION0 = 3371,   // .. 3373
  IDC_AF_CROSS_SECTION0 = 3374,  // .. 3376
  IDC_AF_RESTORE = 3377,
  IDC_AF_SUM = 3378,
  IDC_AF_LOAD = 3379,
  IDC_AF_PROPERTIES = 3380,
  IDC_AF_EVAPORATION = 3381,
  IDC_AF_PREFRAGMENT = 3382,
  IDC_AF_VELOCITY = 3383,
  IDC_AF_ESTIMATE_GROUP = 3384,
  IDC_AF_COMBINED = 3385,
  IDC_AF_RUN = 3386,
  IDC_AF_STATUS = 3387,
  IDC_AF_PLOT = 3388,
  IDC_AF_USE_ALL = 3389,
  IDC_AF_HINT_NUCLEUS0 = 3390,     // .. 3393: LOW, MIDDLE, HIGH, EM fission
  IDC_AF_HINT_EXCITATION0 = 3394,  // .. 3397
  IDC_AF_HINT_CROSS0 = 3398,       // .. 3401
  IDC_AF_USE0 = 3402,              // .. 3404
  IDC_AF_SUM_REGIONS_LABEL = 3405,
  IDC_AF_SUM_REGIONS = 3406,
  IDC_AF_SUM_ALL_LABEL = 3407,
  IDC_AF_SUM_ALL = 3408,
  IDC_AF_BOUNDARY1 = 3409,
  IDC_AF_BOUNDARY2 = 3410,
  IDC_AF_BOUNDARY1_TEXT = 3411,
  IDC_AF_BOUNDARY2_TEXT = 3412,
  IDC_AF_ZB = 3413,
  IDC_AF_MAKE_DEFAULT = 10519,
  IDC_AF_HELP = 9,
};

inline constexpr int kRegions = 3;

class TAbrasionFissionDlg : public TDialog {
 public:
  // notifier: where the change notifications go (by default the main window).
  explicit TAbrasionFissionDlg(TWindow* parent, SettingsNotifier notifier = {});
  ~TAbrasionFissionDlg() override;

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  void FillRegionCells();
  void UpdateRegionControls();
  void SelectPrimaryRegion();
  void ReadRegionCells();
  bool CheckEnergyBoundaries();
  bool CheckZbCoefficient();
  void RefreshHintPanel();
  void Calculate();
  void UseHints(int region);  // -1: all three
  void ApplyMaskAndNotify();
  void NotifyMainWindow();
  void RestorePrevious();
  void LoadFromFile();
  bool ResultsCurrent() const { return resultsCurrent_; }

  std::array<TRadioButton*, kRegions> primaryRadios{};
  std::array<TCheckBox*, kRegions> calculateBoxes{};
  std::array<TButton*, kRegions> nucleusButtons{};
  std::array<TEdit*, kRegions> excitationEdits{};
  std::array<TEdit*, kRegions> crossSectionEdits{};
  std::array<TEdit*, 2> boundaryEdits{};
  TEdit* zbEdit;
  TCheckBox* velocityBox;
  TCheckBox* makeDefaultBox;

 private:
  TStatic* Text(int id) const { return ControlById<TStatic>(id); }
  void EvBoundaryChanged();
  void EvZbChanged();
  void ChooseFissileNucleus(int region);
  void RunSubDialog(int id);
  int RunPrefragmentExcitationOfAbrasion();
  void SetButtonsFromSettings();
  void CombinedRun();
  void Plot();

  SettingsNotifier notifier_;
  std::unique_ptr<AF_FissileRegion> atConstruction_;
  struct Saved {
    int mask, mechanism;
    double zb, boundary1, boundary2;
  };
  Saved saved_{};
  bool resultsCurrent_ = false;
  bool closed_ = false;
  ReadyFlag ready_;
};

class TAbrasionFissionRestoreDlg : public TDialog {
 public:
  TAbrasionFissionRestoreDlg(TWindow* parent, const AF_FissileRegion& set);
  void SetupWindow() override;

 private:
  const AF_FissileRegion& set_;
};

// The dialog, modally on parent; IDOK or IDCANCEL.
int RunAbrasionFissionSettings(TWindow* parent);
