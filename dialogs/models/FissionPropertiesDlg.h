#pragma once
// TFissionPropertiesDlg ("Fission properties", resource 3300): the fission properties that
// every fission mechanism shares: odd-even corrections and post-scission evaporation of the
// fragments, the two shell structures of the fission potential, the fragments' total
// excitation energy, its spread and the fragment angular distributions. The shell cells reach
// the settings as they are typed (Cancel puts the two records back); the rest is taken on OK.

#include <array>

#include "dialogs/models/settings/FissionProperties.h"
#include "dialogs/models/settings/SettingsNotifications.h"
#include "dialogs/models/settings/SettingsText.h"
#include "platform/owl/Dialog.h"
#include "settings/FissionSettings.h"

inline constexpr int kFissionPropertiesResource = 3300;

enum FissionPropertiesDlgIds {
  IDC_FISPROP_ODD_EVEN = 3310,
  IDC_FISPROP_POST_SCISSION = 3311,
  IDC_FISPROP_SHELL_GROUP = 3312,
  IDC_FISPROP_SHELL_N0 = 3313,  // row k: N 3313 + 3k, dU 3314 + 3k, C 3315 + 3k
  IDC_FISPROP_POTENTIAL_PLOT = 3320,
  IDC_FISPROP_PRESET_ORIGINAL = 3321,
  IDC_FISPROP_PRESET_2005 = 3322,
  IDC_FISPROP_SUPPRESSION = 3323,
  IDC_FISPROP_TXE_GROUP = 3324,
  IDC_FISPROP_TXE0 = 3325,  // and 3326
  IDC_FISPROP_F = 3327,
  IDC_FISPROP_SIGMA_GROUP = 3328,
  IDC_FISPROP_SIGMA = 3329,
  IDC_FISPROP_CUT_GROUP = 3330,
  IDC_FISPROP_CUT0 = 3331,  // .. 3333
  IDC_FISPROP_SHAPE_GROUP = 3334,
  IDC_FISPROP_SHAPE0 = 3335,  // and 3336
  IDC_FISPROP_CROSS_SECTION_GROUP = 3337,
  IDC_FISPROP_MAKE_DEFAULT = 10519,
  IDC_FISPROP_HELP = 9,
};

class TFissionPropertiesDlg : public TDialog {
 public:
  // notifier: where the change notifications go (by default the opener).
  explicit TFissionPropertiesDlg(TWindow* parent, SettingsNotifier notifier = {});

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  void UpdateFCell();
  void ParseShellCells();
  void PutShellPreset(const ShellRowsTexts& preset);
  void NotifyParent();
  bool HasShellError() const { return shellError_; }

  TCheckBox* oddEvenBox;
  TCheckBox* postScissionBox;
  std::array<std::array<TEdit*, 3>, 2> shellEdits{};  // per row: N, dU, C
  std::array<TRadioButton*, 2> txeRadios{};
  TEdit* fEdit;
  TEdit* sigmaEdit;
  std::array<TRadioButton*, 3> cutRadios{};
  std::array<TRadioButton*, 2> shapeRadios{};
  TCheckBox* makeDefaultBox;

 private:
  void ApplySettings();
  void RunSuppressionDialog();

  SettingsNotifier notifier_;
  std::array<FissionShellRecord, 2> savedShells_{};
  bool shellError_ = false;
  bool fError_ = false;
  ReadyFlag parsing_;  // clear while a preset fills the cells
  ReadyFlag ready_;
};

// The dialog, modally on parent; IDOK or IDCANCEL.
int RunFissionProperties(TWindow* parent);
