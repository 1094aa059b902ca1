/*
 * Lets the user pick, view, clear or write an isotope list file and keeps that choice in the
 * file-name table under kSlotIsotopeListFile. The constructor takes the stored name, SetupWindow
 * makes it absolute, and the buttons change fileName_, fileSet_ and storedRelative_, after which
 * UpdateView redraws the window from them. Reading goes through ReadMcIsotopeList, and the row
 * count shown comes from the shared SecondCalcList. The table entry is settled only at the end:
 * CmOk stores the current choice, while CmCancel reads the stored file once more.
 */
#include "dialogs/montecarlo/MC_ListFileDlg.h"

#include "dialogs/blocks/wedge/WedgePictures.h"
#include "dialogs/montecarlo/MonteCarloDialogColours.h"
#include "documents/startup/FileNameTable.h"
#include "montecarlo/McIsotopeList.h"
#include "physics/Paths.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/TextFileViewer.h"
#include "platform/win/WriteFailure.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "transport/records/CalcList.h"

namespace {

constexpr const char* kAbsent = "--- absent ---";
constexpr const char* kFilter = "List of isotopes (*.listiso)|*.listiso|All files (*.*)|*.*";

std::string FilesFolder() { return FileNameText(kSlotDocumentsFolder); }

// Works on its own copy of the name, so the caller's string stays as stored; the constructor
// relies on this to compare the two forms.
std::string AbsolutePath(std::string name) {
  AppendPath(name, FilesFolder());
  return name;
}

}  // namespace

// Reads first and reports afterwards. A file that does not open ends with the error box and no
// report window; otherwise an optional warning comes before the report lines. The owner may be
// null, in which case the message boxes get a null window handle.
int ReadMcIsotopeList(TWindow* owner, const std::string& fileName) {
  const McListReading reading = ReadMcIsotopeListFile(fileName);
  win::HWND handle = owner ? owner->GetHandle() : nullptr;
  if (!reading.opened) {
    win::MessageBox(handle, fileName, "File open error!", win::MB_OK | win::MB_ICONSTOP);
    return -1;
  }
  if (const std::string warning = McListWarning(reading); !warning.empty())
    win::MessageBox(handle, warning, kMcListWarningCaption, win::MB_OK | win::MB_ICONINFORMATION);
  OpenTextLinesWindow(owner, kMcListReportCaption, reading.ReportLines(fileName));
  return 1;
}

TMC_ListFileDlg::TMC_ListFileDlg(TWindow* parent, int)
    : TDialog(parent, "List of isotopes from file to produce inside target") {
  RegisterWedgePictures();  // the file glyphs: a folder, a page with lines, a red bar, a disc
  openButton = Place(new TGlyphButton(this, IDC_LIST_OPEN, "Open file", kPictureOpenFile, kPictureOpenFileDisabled),
                     0, 0, 0);
  titleText = Place(new TStatic(this, IDC_LIST_TITLE, kAbsent), TLayoutCell{0, 0, 1, 1, 2});
  viewButton = Place(new TGlyphButton(this, IDC_LIST_VIEW, "View file", kPictureShowText, kPictureShowTextDisabled),
                     0, 1, 0);
  clearButton = Place(new TGlyphButton(this, IDC_LIST_CLEAR, "Clear", kPictureErase, kPictureEraseDisabled), 0, 1, 1);
  PlaceLabel(this, "Rows =", TLayoutCell{0, 2, 0});
  rowsText = Place(new TStatic(this, IDC_LIST_ROWS, " "), 0, 2, 1);
  saveButton = Place(new TGlyphButton(this, IDC_LIST_SAVE, "Save isotopes calculated by the Distr.Method to file",
                                      kPictureSaveFile, kPictureSaveFileDisabled),
                     TLayoutCell{0, 3, 0, 1, 3});
  Place(new TGroupBox(this, IDC_LIST_NOTE_GROUP, "Note"), TLayoutCell{0, 4, 0, 1, 3});
  const char* kNotes[] = {
      "The Isotope list file is in ASCII format.\nComment string begin with \"!\"  or \";\"",
      "The Columns can be separated by a Space, a Comma or a Tabulation. User can put comments  after the data.",
      "There are three first columns: \"Z\" , \"N\", \"R#\"\nwhere Z is atomic number, N is number of neutrons.\n"
      "R# - reaction order number; 0 is PF, 1 is FR, 2 is FF ...\n\nNext columns are Charge states\n"};
  int row = 0;
  for (const char* text : kNotes) PlaceLabel(this, text, TLayoutCell{IDC_LIST_NOTE_GROUP, row++, 0});
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  SetCommandHandler(IDC_LIST_OPEN, [this] { OpenFile(); });
  SetCommandHandler(IDC_LIST_VIEW, [this] { ViewFile(); });
  SetCommandHandler(IDC_LIST_CLEAR, [this] { ClearFile(); });
  SetCommandHandler(IDC_LIST_SAVE, [this] { WriteMcIsotopeList(); });

  fileName_ = FileNameText(kSlotIsotopeListFile);
  fileSet_ = !fileName_.empty();
  // A name that changes when the folder is put before it was stored relative, so CmOk must shorten
  // it again. The test has to run here, before SetupWindow overwrites fileName_ with the absolute
  // form.
  storedRelative_ = fileName_ != AbsolutePath(fileName_);
  openData_.flags = win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY;
  openData_.filter = kFilter;
  openData_.defaultExtension = "listiso";
  openData_.initialFolder = FilesFolder();
  // Saving starts from the same filter, extension and folder but has its own flags: the target
  // need not exist, and an existing one is asked about before it is overwritten.
  saveData_ = openData_;
  saveData_.flags = win::OFN_OVERWRITEPROMPT | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY;
}

void TMC_ListFileDlg::SetupWindow() {
  TDialog::SetupWindow();
  if (fileSet_) fileName_ = AbsolutePath(fileName_);
  // Last() is the index of the last record, so a negative value means there are no calculated
  // isotopes to write.
  if (CalcList.Last() < 0) saveButton->EnableWindow(false);
  UpdateView();
}

void TMC_ListFileDlg::UpdateView() {
  viewButton->EnableWindow(fileSet_);
  clearButton->EnableWindow(fileSet_);
  titleText->SetText(fileSet_ ? FileTitle(fileName_, true) : kAbsent);
  // Last() is an index, hence the added one: a last index of 11 is shown as 12 rows.
  rowsText->SetText(fileSet_ ? std::to_string(SecondCalcList.Last() + 1) : " ");
}

void TMC_ListFileDlg::OpenFile() {
  // The dialog opens at the last known name, even after Clear, because ClearFile resets only
  // fileSet_.
  if (!fileName_.empty()) {
    openData_.fileName = fileName_;
    openData_.initialFolder = FolderOfPath(fileName_);
  }
  if (!win::ChooseFileToOpen(GetHandle(), openData_)) return;
  fileName_ = openData_.fileName;
  storedRelative_ = false;
  // The new name is kept even when reading fails, but fileSet_ is then false, so the title shows
  // the absent text and OK stores an empty name.
  fileSet_ = ReadMcIsotopeList(this, fileName_) > 0;
  UpdateView();
}

void TMC_ListFileDlg::ViewFile() {
  if (fileSet_) ShowTextFileWindow(this, fileName_);
}

void TMC_ListFileDlg::ClearFile() {
  fileSet_ = false;
  UpdateView();
}

void TMC_ListFileDlg::WriteMcIsotopeList() {
  if (!win::ChooseFileToSave(GetHandle(), saveData_)) return;
  const std::string path = saveData_.fileName;
  int leftOut = 0;
  if (WriteMcIsotopeListFile(path, leftOut) < 0) {
    MessageBox(win::WriteFailureText("error: open file", path), FileTitle(path, true), win::MB_OK | win::MB_ICONSTOP);
    // After a failed write no file counts as chosen, so OK would store an empty name.
    fileSet_ = false;
  } else {
    fileName_ = path;
    fileSet_ = true;
    storedRelative_ = true;
    if (leftOut > 0)
      MessageBox("The list file holds the first " + std::to_string(kSecondCalcListCapacity) + " records; " +
                     std::to_string(leftOut) + " records of the result list were left out.",
                 "List of isotopes", win::MB_OK | win::MB_ICONINFORMATION);
  }
  UpdateView();
}

// The folder prefix is taken off a copy, and only when storedRelative_ is set. An empty name in
// the table means that no list file is chosen.
void TMC_ListFileDlg::CmOk() {
  std::string stored = fileName_;
  if (storedRelative_) RemovePathPrefix(stored, FilesFolder());
  SetFileNameText(kSlotIsotopeListFile, fileSet_ ? stored : std::string());
  Destroy(win::IDOK);
}

void TMC_ListFileDlg::CmCancel() {
  // The second list is emptied first, so nothing from a file tried in this dialog remains if the
  // stored name is empty or its file no longer opens. In the latter case the table entry is
  // emptied too. Destroy comes last because the dialog still owns the windows shown while reading.
  ClearSecondCalcList();
  const std::string kept = FileNameText(kSlotIsotopeListFile);
  if (!kept.empty() && ReadMcIsotopeList(this, AbsolutePath(kept)) < 0) SetFileNameText(kSlotIsotopeListFile, "");
  Destroy(win::IDCANCEL);
}

std::optional<TCtlColors> TMC_ListFileDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  return MonteCarloDialogColours(kind);
}
