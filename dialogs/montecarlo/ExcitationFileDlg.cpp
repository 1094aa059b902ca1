/*
 * Lets the user choose, view or drop the excitation function file of a settings record. Each
 * action changes the working copy and the flag fileSet_, then calls UpdateView to bring buttons
 * and texts in line. The caller's record is replaced only when the dialog is confirmed.
 */
#include "dialogs/montecarlo/ExcitationFileDlg.h"

#include "models/CrossSectionsFolder.h"
#include "montecarlo/catcher/ExcitationFile.h"
#include "physics/Paths.h"
#include "platform/owl/TextFileViewer.h"

namespace {

constexpr const char* kAbsent = "--- absent ---";

TStatic* Label(TWindow* parent, int id, const std::string& text, const TLayoutCell& cell) {
  auto* label = new TStatic(parent, id, text);
  label->SetLayoutCell(cell);
  return label;
}

}  // namespace

TExcitationFileDlg::TExcitationFileDlg(TWindow* parent, o_isol_catcher& settings, int)
    : TDialog(parent, "Excitation energy file"), copy_(settings), settings_(settings) {
  openButton = new TButton(this, IDC_EXCITATION_OPEN, "Open file");
  openButton->SetLayoutCell({0, 0, 0});
  titleText = Label(this, IDC_EXCITATION_TITLE, kAbsent, {0, 0, 1, 1, 3});
  viewButton = new TButton(this, IDC_EXCITATION_VIEW, "View file");
  viewButton->SetLayoutCell({0, 1, 0});
  clearButton = new TButton(this, IDC_EXCITATION_CLEAR, "Clear");
  clearButton->SetLayoutCell({0, 1, 1});
  // Labels that are never addressed again get the id -1, while the row count keeps a real id and a
  // pointer.
  Label(this, -1, "Rows =", {0, 1, 2});
  rowsText = Label(this, IDC_EXCITATION_ROWS, " ", {0, 1, 3});

  auto* note = new TGroupBox(this, IDC_EXCITATION_NOTE_GROUP, "Note");
  note->SetLayoutCell({0, 2, 0, 1, 4});
  const char* kNotes[] = {
      "The excitation function file is in ASCII format.\nComment string begin with \"!\"  or \";\"",
      "The Columns can be separated by a Space, a Comma or a Tabulation. User can put comments  after the data.",
      "1st column:  (E)  Projectile energy in [MeV/u] \n2nd column: (CS)  production cross section in [mb] "};
  int row = 0;
  for (const char* text : kNotes) Label(this, -1, text, {IDC_EXCITATION_NOTE_GROUP, row++, 0});

  new TButton(this, win::IDOK, "OK", true);
  new TButton(this, win::IDCANCEL, "Cancel");
  SetCommandHandler(IDC_EXCITATION_OPEN, [this] { OpenFile(); });
  SetCommandHandler(IDC_EXCITATION_VIEW, [this] { ViewFile(); });
  SetCommandHandler(IDC_EXCITATION_CLEAR, [this] { ClearFile(); });

  fileSet_ = copy_.HasExcitationFile();
  fileName_ = copy_.ExcitationFileName();
  fileData_.filter = "Excitation energy files (*.exfunc)|*.exfunc";
  fileData_.defaultExtension = "exfunc";
  fileData_.initialFolder = CrossSectionsFolder();
  // OFN_NOCHANGEDIR keeps browsing from changing the program's current folder.
  fileData_.flags = win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_NOCHANGEDIR | win::OFN_HIDEREADONLY;
}

void TExcitationFileDlg::SetupWindow() {
  TDialog::SetupWindow();
  // The record holds the name in its own form, and the dialog needs the absolute path to view the
  // file or start the file dialog there. OpenFile converts the other way, with false.
  if (fileSet_) fileName_ = CrossSectionsFilePath(fileName_, true);
  UpdateView();
}

// Everything shown follows from fileSet_, so it must be set before this call.
void TExcitationFileDlg::UpdateView() {
  viewButton->EnableWindow(fileSet_);
  clearButton->EnableWindow(fileSet_);
  titleText->SetText(fileSet_ ? FileTitle(fileName_, true) : std::string(kAbsent));
  rowsText->SetText(fileSet_ ? std::to_string(copy_.ExcitationRows()) : std::string(" "));
}

void TExcitationFileDlg::OpenFile() {
  // ClearFile leaves fileName_ alone, so the file dialog opens at the last file even after a
  // clear.
  if (!fileName_.empty()) {
    fileData_.fileName = fileName_;
    fileData_.initialFolder = FolderOfPath(fileName_);
  }
  if (!win::ChooseFileToOpen(GetHandle(), fileData_)) return;
  fileName_ = fileData_.fileName;
  // The name must be in the record before the read, because ReadExcitationFile is given no path.
  copy_.SetExcitationFileName(CrossSectionsFilePath(fileName_, false));
  win::RefusedValues wrongRows;
  const int code = copy_.ReadExcitationFile(&wrongRows);
  // A code of 1 or more counts as success. On failure the name is taken out of the copy, so an
  // earlier file is not restored, while fileName_ still serves the message.
  fileSet_ = code >= 1;
  if (!fileSet_) {
    copy_.SetExcitationFileName(std::nullopt);
    ShowExcitationFileFailure(GetHandle(), code, FileTitle(fileName_, true), wrongRows);
  }
  UpdateView();
}

void TExcitationFileDlg::ViewFile() {
  if (fileSet_) ShowTextFileWindow(this, fileName_);
}

void TExcitationFileDlg::ClearFile() {
  copy_.SetExcitationFileName(std::nullopt);
  fileSet_ = false;
  UpdateView();
}

void TExcitationFileDlg::CmOk() {
  settings_.Assign(copy_);
  Destroy(win::IDOK);
}
