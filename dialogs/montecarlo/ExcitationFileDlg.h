#pragma once
// TExcitationFileDlg ("Excitation energy file", resource 17497): the choice of the excitation
// function file of a catcher settings record. It works on a copy of the record, which goes
// back to the caller's record on OK.

#include <string>

#include "montecarlo/catcher/IsolCatcher.h"
#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"

inline constexpr int kExcitationFileResource = 17497;

enum ExcitationFileDlgIds {
  IDC_EXCITATION_OPEN = 17481,
  IDC_EXCITATION_VIEW = 17482,
  IDC_EXCITATION_TITLE = 17483,
  IDC_EXCITATION_ROWS = 17486,
  IDC_EXCITATION_CLEAR = 17495,
  IDC_EXCITATION_NOTE_GROUP = 17496,
};

class TExcitationFileDlg : public TDialog {
 public:
  TExcitationFileDlg(TWindow* parent, o_isol_catcher& settings, int resourceId = kExcitationFileResource);

  void SetupWindow() override;
  void CmOk() override;

  void OpenFile();
  void ViewFile();
  void ClearFile();
  const o_isol_catcher& WorkingCopy() const { return copy_; }

  TButton* openButton;
  TButton* viewButton;
  TButton* clearButton;
  TStatic* titleText;
  TStatic* rowsText;

 private:
  void UpdateView();

  o_isol_catcher copy_;
  o_isol_catcher& settings_;
  std::string fileName_;  // absolute path of the chosen file
  bool fileSet_ = false;
  win::FileDialogData fileData_;
};
