#pragma once
// T_QAMTmassDlg ("QAMT mass table converter to ORSO++ vur file"): the user chooses a mass table
// of the facility, sees its line counts and converts it into a user mass-excess file (".vur"
// beside it, see QamtMassTable.h). The file converted last is remembered in the file-name table.

#include <string>

#include "dialogs/nuclides/QamtMassTable.h"
#include "platform/owl/Dialog.h"

inline constexpr int kQamtMassDialogResource = 17479;

enum QamtMassDialogIds : int {
  IDC_QAMT_OPEN = 17481,
  IDC_QAMT_VIEW = 17482,
  IDC_QAMT_CLEAR = 17495,
  IDC_QAMT_FILE = 17483,
  IDC_QAMT_DATA = 17486,
  IDC_QAMT_COMMENTS = 17394,
  IDC_QAMT_TOTAL = 17393,
  IDC_QAMT_LINK = 9,
};

class T_QAMTmassDlg : public TDialog {
 public:
  explicit T_QAMTmassDlg(TWindow* parent, int resource = kQamtMassDialogResource);

  void SetupWindow() override;
  void CmOk() override;  // "Convert"
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  bool IsFileKnown() const { return known_; }
  const std::string& GetPath() const { return path_; }

 private:
  void Refresh();
  void OpenFile();
  void ViewFile();
  void Clear();
  void OpenFacilityPage();
  // Counts the file; it is known when it has a data row. The lines that are no data row go to
  // refused (when given).
  void Count(win::RefusedValues* refused = nullptr);

  std::string path_;
  std::string title_;
  bool known_ = false;
  QamtLineCounts counts_;
};
