#pragma once
// TSecReactDlg ("Secondary reactions in target", resource 1084): the options of the
// secondary-reaction correction of thick targets (switch, dimension, the filter set of the main
// mechanism, the cross-section model of the intermediate nuclei), the secondary-reaction table
// of the area calculations (fill down to Z = 1, clear), its reduced cross-section file and its
// plots. The cross-section model takes effect at once (Cancel puts it back); the rest on Apply
// or OK.

#include <array>
#include <string>

#include "dialogs/models/settings/SettingsNotifications.h"
#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"

class Base_SR;

inline constexpr int kSecReactResource = 1084;

enum SecReactDlgIds {
  IDC_SECREACT_SWITCH = 8401,
  IDC_SECREACT_MODE = 8402,
  IDC_SECREACT_DIMENSION = 8403,
  IDC_SECREACT_FILTER0 = 8404,  // .. 8406: procedures 0 to 2
  IDC_SECREACT_FIELD0 = 8407,   // .. 8411: top N, top Z, bottom N, bottom Z, diagonal width
  IDC_SECREACT_MODEL = 8412,
  IDC_SECREACT_COUNT = 8413,
  IDC_SECREACT_APPLY = 8414,
  IDC_SECREACT_ANALYSIS_PLOTS = 8415,
  IDC_SECREACT_CALCULATE = 8416,
  IDC_SECREACT_CLEAR = 8417,
  IDC_SECREACT_SAVE = 8418,
  IDC_SECREACT_COEFFICIENT_PLOTS = 8419,
  IDC_SECREACT_REDUCED_PLOTS = 8420,
  IDC_SECREACT_MAKE_DEFAULT = 10519,
  IDC_SECREACT_HELP = 9,
};

// The main window's plot of the fragments made in the target.
inline constexpr int kCmTargetFragmentsPlot = 19006;

class TSecReactDlg : public TDialog {
 public:
  // notifier: where the notifications go (empty: the window that opened the dialog).
  explicit TSecReactDlg(TWindow* parent, SettingsNotifier notifier = {});

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  void Apply();
  void UpdateButtons();
  void MarkModified();
  void EvCrossSectionModelChanged();
  void CalculateDownToZ1();
  void ClearMemory();
  void ShowAnalysisPlots();
  void SaveReducedCS();
  void PlotCoefficients();
  void PlotReducedCS();
  void CmHelp();

  // The table the dialog works on (the table of the area calculations); null without one.
  static Base_SR* Table();
  // The reduced cross-section file chosen last.
  const std::string& GetSavedFileName() const { return fileData_.fileName; }

  TCheckBox* switchBox;
  TStatic* modeText;
  TComboBox* dimensionList;
  std::array<TComboBox*, 3> filterLists{};
  std::array<TEdit*, 5> fields{};
  TComboBox* modelList;
  TStatic* countText;
  TButton* applyButton;
  TButton* clearButton;
  TButton* saveButton;
  TButton* coefficientPlotsButton;
  TButton* reducedPlotsButton;
  TCheckBox* makeDefaultBox;

 private:
  SettingsNotifier notifier_;

  int mechanism_ = 0;
  int savedModel_ = 0;
  bool ready_ = false;
  bool modified_ = false;
  win::FileDialogData fileData_;
};

// The dialog, modally on parent; IDOK or IDCANCEL.
int RunSecondaryReactions(TWindow* parent);
