#pragma once
// TCSfileDlg ("Cross section file", resource 5700): the program's list of user cross sections
// in memory and its text file (*.cs) in the "CrossSections" folder: choose, view, load, save
// with a comment, copy the cross sections last calculated by the model, empty the list, and the
// four options of the list (shown as the list has them, which is what a document stores; set
// into the list and the settings record; Cancel puts both back; what was done to the rows stays).

#include <functional>
#include <string>

#include "dialogs/models/settings/SettingsNotifications.h"
#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"
#include "settings/MechanismOptions.h"

inline constexpr int kCSfileResource = 5700;
// The main window drops the cached model calculations.
inline constexpr int kCmClearModelCalculations = 28877;

enum CSfileDlgIds {
  IDC_CSFILE_TITLE = 1644,
  IDC_CSFILE_BROWSE = 1645,
  IDC_CSFILE_VIEW = 5965,
  IDC_CSFILE_CS_DIALOG = 7855,
  IDC_CSFILE_SAVE_AS = 18651,
  IDC_CSFILE_LOAD = 7850,
  IDC_CSFILE_APPEND = 643,
  IDC_CSFILE_OVERWRITE = 7852,
  IDC_CSFILE_ATTACHED = 5972,
  IDC_CSFILE_INSIDE = 5971,
  IDC_CSFILE_PLOT = 5864,
  IDC_CSFILE_COPY = 5974,
  IDC_CSFILE_REMOVE_ALL = 7851,
  IDC_CSFILE_MECHANISM_COUNT = 18652,
  IDC_CSFILE_TOTAL_COUNT = 18653,
  IDC_CSFILE_SHOW_IN_PLOT = 5973,
  IDC_CSFILE_CHI2 = 5962,
  IDC_CSFILE_MAKE_DEFAULT = 5663,
  IDC_CSFILE_HELP = 9,
};

class TCSfileDlg : public TDialog {
 public:
  explicit TCSfileDlg(TWindow* parent, SettingsNotifier notifier = {});

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  void ReadOptions();
  void UpdateControls();
  void CmBrowse();
  void CmView();
  void CmLoad();
  void CmSaveAs();
  void CmCrossSectionDialog();
  void CmCopyCalculated();
  void CmRemoveAll();
  void CmPlotList();
  void CmHelp();

  // The file that "View" and "Load CS to memory" use (relative to the folder when inside it).
  const std::string& GetFilePath() const { return filePath_; }
  bool IsChanged() const { return changed_; }

  TStatic* fileTitle;
  TButton* viewButton;
  TButton* saveAsButton;
  TButton* loadButton;
  TRadioButton* appendRadio;
  TRadioButton* overwriteRadio;
  TRadioButton* attachedRadio;
  TRadioButton* insideRadio;
  TButton* plotButton;
  TButton* copyButton;
  TButton* removeAllButton;
  TStatic* mechanismCount;
  TStatic* totalCount;
  TCheckBox* showInPlotBox;
  TCheckBox* chi2Box;
  TCheckBox* makeDefaultBox;

 private:
  // The list and the options record take the options.
  static void StoreOptions(const CrossSectionListOptions& options);
  void NotifyWhenChanged();
  // The path in the folder (a path with a drive or of a network stays).
  std::string AbsoluteIn(const std::string& path) const;
  SettingsNotifier notifier_;
  std::string folder_;
  std::string filePath_;
  std::string savePath_;
  bool hasFile_ = false;
  std::string comment_ = " ";
  CrossSectionListOptions savedListOptions_;  // the list's, as the document has them
  CrossSectionListOptions savedSettings_;     // the settings record's, for the option file
  bool ready_ = false;
  bool changed_ = false;
  win::FileDialogData openData_;
  win::FileDialogData saveData_;
};

// The dialog, modally on parent; IDOK or IDCANCEL.
int RunUserCrossSections(TWindow* parent);
