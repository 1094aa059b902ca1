#pragma once
// TMC_ListFileDlg ("List of isotopes from file to produce inside target", resource 17391): the
// choice of the Monte Carlo isotope list file, its reading into the second result list with a
// report, and the writing of the result list into such a file. Cancel reads the last accepted
// file again, so the second list holds what the file-name table names. OK stores a file chosen
// with "Open file" by its full path, one the dialog wrote relative to the "files" folder when
// it lies in it, and the table's own file as the table named it.

#include <string>

#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"

inline constexpr int kListFileResource = 17391;

enum ListFileDlgIds {
  IDC_LIST_OPEN = 17481,
  IDC_LIST_VIEW = 17482,
  IDC_LIST_TITLE = 17483,
  IDC_LIST_ROWS = 17486,
  IDC_LIST_CLEAR = 17495,
  IDC_LIST_SAVE = 17392,
  IDC_LIST_NOTE_GROUP = 17497,
};

// Reads the file into the second result list and shows the warning and the report window;
// -1 when the file cannot be opened (after the message), else 1.
int ReadMcIsotopeList(TWindow* owner, const std::string& fileName);

class TMC_ListFileDlg : public TDialog {
 public:
  explicit TMC_ListFileDlg(TWindow* parent, int resourceId = kListFileResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  void OpenFile();
  void ViewFile();
  void ClearFile();
  // "Save isotopes calculated by the Distr.Method to file".
  void WriteMcIsotopeList();

  TButton* openButton;
  TButton* viewButton;
  TButton* clearButton;
  TButton* saveButton;
  TStatic* titleText;
  TStatic* rowsText;

 private:
  void UpdateView();

  std::string fileName_;
  bool fileSet_ = false;
  // The file is stored relative to the "files" folder when it lies in it (one the dialog wrote,
  // or the table's own file named so); else by its full path.
  bool storedRelative_ = false;
  win::FileDialogData openData_;
  win::FileDialogData saveData_;
};
