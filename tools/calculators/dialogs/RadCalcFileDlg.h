#pragma once
// TRadCalcFileDlg ("List of isotopes from file to implant in material", resource 17478): the
// user chooses, views or clears the list of implanted isotopes of the radiation-residue
// calculator, or writes the rates stopped in the chosen detector as such a list. OK stores the
// list in the file-name table (nothing when the dialog has no usable list); Cancel reads the
// stored list again, so that its row count is that list's.

#include <optional>
#include <string>
#include <vector>

#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"

class Radiation;

inline constexpr int kRadCalcFileResource = 17478;

enum RadCalcFileDlgIds {
  IDC_RADLIST_OPEN = 17481,
  IDC_RADLIST_VIEW = 17482,
  IDC_RADLIST_FILE_NAME = 17483,
  IDC_RADLIST_ROWS = 17486,
  IDC_RADLIST_SAVE_DETECTOR = 17392,
  IDC_RADLIST_CLEAR = 17495,
  IDC_RADLIST_NOTE = 17496,  // the group of the format notes
};

class TRadCalcFileDlg : public TDialog {
 public:
  // detectorRates: one rate per nuclide of the model, or null when their sum is not above 0.
  TRadCalcFileDlg(TWindow* parent, const Radiation& model, const std::vector<double>* detectorRates);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  void CmOpenFile();
  void CmViewFile();
  void CmClear();
  void CmSaveDetectorList();

 private:
  void ShowFileState();

  const Radiation& model_;
  const std::vector<double>* detectorRates_;
  std::string path_;  // the list as the dialog has it
  bool fileOk_ = false;
  win::FileDialogData openData_;
  win::FileDialogData saveData_;
};
