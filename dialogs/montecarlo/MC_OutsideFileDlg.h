#pragma once
// TMC_OutsideFileDlg ("Input ions rays from file emitted from target", resource 17487): the
// choice of the outside input rays file of the Monte Carlo transmission, with the numbers of
// its data, comment and total lines; a file without any ray is refused.

#include <string>

#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"

inline constexpr int kOutsideFileResource = 17487;

enum OutsideFileDlgIds {
  IDC_OUTSIDE_OPEN = 17481,
  IDC_OUTSIDE_VIEW = 17482,
  IDC_OUTSIDE_TITLE = 17483,
  IDC_OUTSIDE_DATA = 17486,
  IDC_OUTSIDE_TOTAL = 17393,
  IDC_OUTSIDE_COMMENTS = 17394,
  IDC_OUTSIDE_CLEAR = 17495,
  IDC_OUTSIDE_HELP = 9,
  IDC_OUTSIDE_ROWS_GROUP = 17496,
  IDC_OUTSIDE_NOTE_GROUP = 17497,
};

class TMC_OutsideFileDlg : public TDialog {
 public:
  explicit TMC_OutsideFileDlg(TWindow* parent, int resourceId = kOutsideFileResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  void OpenFile();
  void ViewFile();
  void ClearFile();
  void CmHelp();

  TButton* openButton;
  TButton* viewButton;
  TButton* clearButton;
  TStatic* titleText;
  TStatic* dataText;
  TStatic* commentsText;
  TStatic* totalText;

 private:
  void UpdateView();

  std::string fileName_;
  bool fileSet_ = false;
  int rayCount_ = 0;
  win::FileDialogData fileData_;
};
