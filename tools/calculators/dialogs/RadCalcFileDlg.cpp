/*
 * Lets the user pick, view, drop or create a list of implanted isotopes and stores the choice only
 * on OK. The dialog works on its own path_ and fileOk_, while the row count ImplantedListRows is
 * global and changes as soon as a file is opened. That is why Cancel has to read the stored list
 * again. ShowFileState shows the current state and is called after each change of it.
 */
#include "tools/calculators/dialogs/RadCalcFileDlg.h"

#include <algorithm>

#include "physics/Paths.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/TextFileWindows.h"
#include "tools/calculators/ImplantedList.h"

namespace {

constexpr const char* kListFilter = "List of implanted isotopes (*.radlist)|*.radlist|All files (*.*)|*.*";
const TRect kListFrame(80, 80, 700, 480);  // where a viewed list is shown (screen pixels)

// Settings common to the open and the save dialog; the caller adds the flags that differ, such as
// the overwrite prompt.
win::FileDialogData ListDialogData(unsigned flags) {
  win::FileDialogData data;
  data.flags = flags | win::OFN_HIDEREADONLY;
  data.filter = kListFilter;
  data.defaultExtension = "radlist";
  data.initialFolder = ImplantedListFolder();
  return data;
}

}  // namespace

// The model and the rates are kept by reference and pointer, so both must outlive the dialog.
// fileOk_ is initialised from path_ and relies on path_ being declared before it in the class. At
// this point a non-empty entry counts as usable without the file being read.
TRadCalcFileDlg::TRadCalcFileDlg(TWindow* parent, const Radiation& model, const std::vector<double>* detectorRates)
    : TDialog(parent, "List of isotopes from file to implant in material"),
      model_(model),
      detectorRates_(detectorRates),
      path_(ImplantedListEntry()),
      fileOk_(!path_.empty()),
      openData_(ListDialogData(win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST)),
      saveData_(ListDialogData(win::OFN_PATHMUSTEXIST | win::OFN_OVERWRITEPROMPT)) {
  (new TGroupBox(this, IDC_RADLIST_NOTE, "Note"))->SetLayoutCell({0, 0, 0, 1, 4});
  const char* const notes[] = {
      "Each row of the file holds three columns:  Z,  N  and the Rate (particles per second).",
      "The Columns can be separated by a Space, a Comma or a Tabulation. User can put comments  after the data.",
      "Lines beginning with \"!\" or \";\" are comments; rows need 0 < Z <= 200, 0 <= N <= 200, Rate > 0."};
  for (int row = 0; row < 3; ++row) (new TStatic(this, -1, notes[row]))->SetLayoutCell({IDC_RADLIST_NOTE, row, 0});
  (new TStatic(this, -1, "File :"))->SetLayoutCell({0, 1, 0});
  (new TStatic(this, IDC_RADLIST_FILE_NAME, ""))->SetLayoutCell({0, 1, 1});
  (new TStatic(this, -1, "Rows ="))->SetLayoutCell({0, 1, 2});
  (new TStatic(this, IDC_RADLIST_ROWS, ""))->SetLayoutCell({0, 1, 3});
  (new TButton(this, IDC_RADLIST_OPEN, "Open file"))->SetLayoutCell({0, 2, 0});
  (new TButton(this, IDC_RADLIST_VIEW, "View file"))->SetLayoutCell({0, 2, 1});
  (new TButton(this, IDC_RADLIST_CLEAR, "Clear"))->SetLayoutCell({0, 2, 2});
  (new TButton(this, IDC_RADLIST_SAVE_DETECTOR, "Save isotopes implanted in selected detector to file"))
      ->SetLayoutCell({0, 3, 0, 1, 4});
  new TButton(this, win::IDOK, "OK", true);
  new TButton(this, win::IDCANCEL, "Cancel");
  SetCommandHandler(IDC_RADLIST_OPEN, [this] { CmOpenFile(); });
  SetCommandHandler(IDC_RADLIST_VIEW, [this] { CmViewFile(); });
  SetCommandHandler(IDC_RADLIST_CLEAR, [this] { CmClear(); });
  SetCommandHandler(IDC_RADLIST_SAVE_DETECTOR, [this] { CmSaveDetectorList(); });
}

void TRadCalcFileDlg::SetupWindow() {
  TDialog::SetupWindow();
  // Without rates there is nothing to write, so the button stays disabled for the life of the
  // dialog.
  GetControl(IDC_RADLIST_SAVE_DETECTOR)->EnableWindow(detectorRates_ != nullptr);
  ShowFileState();
}

void TRadCalcFileDlg::ShowFileState() {
  auto* name = ControlById<TStatic>(IDC_RADLIST_FILE_NAME);
  auto* rows = ControlById<TStatic>(IDC_RADLIST_ROWS);
  if (fileOk_) {
    name->SetText(FileTitle(path_, true));
    rows->SetText(std::to_string(ImplantedListRows));
  } else {
    name->SetText("--- absent ---");
    rows->SetText(" ");
  }
  GetControl(IDC_RADLIST_VIEW)->EnableWindow(fileOk_);
  GetControl(IDC_RADLIST_CLEAR)->EnableWindow(fileOk_);
}

// Leaving the file dialog without OK changes nothing. A chosen file replaces path_ even if it
// turns out to have no usable rows.
void TRadCalcFileDlg::CmOpenFile() {
  const FileDialogPaths paths = FillFileDialogPaths(ImplantedListFolder(), path_);
  openData_.fileName = paths.fileName;
  openData_.initialFolder = paths.initialFolder;
  if (TFileOpenDialog(this, openData_).Execute() != win::IDOK) return;
  path_ = openData_.fileName;
  const int rows = ReadImplantedList(GetHandle(), path_);
  // A negative result means that the read failed and must not appear as a row count. Thus 12 rows
  // give a usable list, while 0 and -1 both give a count of 0 and the text for an absent file.
  ImplantedListRows = std::max(rows, 0);
  fileOk_ = rows > 0;
  ShowFileState();
}

// path_ can hold the entry as stored or a path from a file dialog, so it is resolved before the
// file is opened.
void TRadCalcFileDlg::CmViewFile() { OpenTextFileWindow(this, ResolveImplantedListPath(path_), kListFrame); }

void TRadCalcFileDlg::CmClear() {
  fileOk_ = false;  // the path stays, but OK stores no list
  ShowFileState();
}

// The written file becomes the dialog's current list, and OK will store it. If writing fails,
// fileOk_ is false and OK would store an empty entry.
void TRadCalcFileDlg::CmSaveDetectorList() {
  if (detectorRates_ == nullptr || TFileSaveDialog(this, saveData_).Execute() != win::IDOK) {
    ShowFileState();
    return;
  }
  path_ = saveData_.fileName;
  fileOk_ = WriteDetectorRates(GetHandle(), path_, model_, *detectorRates_);
  ShowFileState();
}

// An empty entry stands for no list, the same meaning the constructor gives it when the dialog
// opens next time.
void TRadCalcFileDlg::CmOk() {
  SetImplantedListEntry(fileOk_ ? StoredImplantedListPath(path_) : std::string());
  CloseWindow(win::IDOK);
}

// Opening another file has overwritten the global row count, so the stored list is read again to
// restore it.
void TRadCalcFileDlg::CmCancel() {
  const std::string stored = ImplantedListEntry();
  if (!stored.empty()) {
    // The calculator's own list, whose refused lines were told when it was chosen.
    const int rows = ReadImplantedList(GetHandle(), ResolveImplantedListPath(stored), false);
    // A stored list that can no longer be read is dropped from the entry; one that reads with 0
    // rows keeps its entry.
    if (rows < 0) SetImplantedListEntry("");
    ImplantedListRows = std::max(rows, 0);
  }
  TDialog::CmCancel();
}

// Only the background is given for the dialog and only the text colour for static texts; the other
// part, like all other controls, is left unset.
std::optional<TCtlColors> TRadCalcFileDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  if (kind == CTLCOLOR_DLG) return TCtlColors{std::nullopt, TColor(195, 198, 198)};
  if (kind == CTLCOLOR_STATIC) return TCtlColors{TColor(50, 0, 50), std::nullopt};
  return std::nullopt;
}
