/*
 * Lets the user choose a file of input rays, counts its lines and stores the name together with
 * the ray count. The constructor loads the stored name, SetupWindow completes its path and takes
 * over the shared OutsideRayCount, and OpenFile replaces both once CountOutsideRays has found at
 * least one ray. UpdateView draws the title and counters from fileName_, fileSet_, rayCount_ and
 * the shared OutsideRayFileCounts. CmOk writes name and count back together, so that they describe
 * the same file.
 */
#include "dialogs/montecarlo/MC_OutsideFileDlg.h"

#include <algorithm>

#include "dialogs/blocks/wedge/WedgePictures.h"
#include "dialogs/models/ModelDialogPictures.h"
#include "dialogs/montecarlo/MonteCarloDialogColours.h"
#include "documents/startup/FileNameTable.h"
#include "montecarlo/OutsideRays.h"
#include "physics/Paths.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/TextFileViewer.h"

namespace {

constexpr const char* kHelpPage = "9_6/9_6_23.pdf";
constexpr const char* kAbsent = "--- absent ---";

// A negative counter stands for a number that is not known and is shown as a blank; zero is a real
// count and is shown as 0.
std::string CounterText(int value) { return value < 0 ? " " : std::to_string(value); }

TStatic* Label(TWindow* parent, int id, const std::string& text, const TLayoutCell& cell) {
  auto* label = new TStatic(parent, id, text);
  label->SetLayoutCell(cell);
  return label;
}

}  // namespace

TMC_OutsideFileDlg::TMC_OutsideFileDlg(TWindow* parent, int)
    : TDialog(parent, "Input ions rays from file emitted from target") {
  RegisterWedgePictures();  // the file glyphs: a folder, a page with lines, a red bar
  RegisterModelDialogPictures();  // the question mark of Help
  openButton = new TGlyphButton(this, IDC_OUTSIDE_OPEN, "Open file", kPictureOpenFile, kPictureOpenFileDisabled);
  openButton->SetLayoutCell({0, 0, 0});
  titleText = Label(this, IDC_OUTSIDE_TITLE, kAbsent, {0, 0, 1, 1, 2});
  viewButton = new TGlyphButton(this, IDC_OUTSIDE_VIEW, "View file", kPictureShowText, kPictureShowTextDisabled);
  viewButton->SetLayoutCell({0, 1, 0});
  clearButton = new TGlyphButton(this, IDC_OUTSIDE_CLEAR, "Clear", kPictureErase, kPictureEraseDisabled);
  clearButton->SetLayoutCell({0, 1, 1});

  auto* rows = new TGroupBox(this, IDC_OUTSIDE_ROWS_GROUP, "Number of rows");
  rows->SetLayoutCell({0, 2, 0, 1, 3});
  Label(this, -1, "Data", {IDC_OUTSIDE_ROWS_GROUP, 0, 0});
  dataText = Label(this, IDC_OUTSIDE_DATA, " ", {IDC_OUTSIDE_ROWS_GROUP, 0, 1});
  Label(this, -1, "Comments", {IDC_OUTSIDE_ROWS_GROUP, 1, 0});
  commentsText = Label(this, IDC_OUTSIDE_COMMENTS, " ", {IDC_OUTSIDE_ROWS_GROUP, 1, 1});
  Label(this, -1, "Total", {IDC_OUTSIDE_ROWS_GROUP, 2, 0});
  totalText = Label(this, IDC_OUTSIDE_TOTAL, " ", {IDC_OUTSIDE_ROWS_GROUP, 2, 1});

  auto* note = new TGroupBox(this, IDC_OUTSIDE_NOTE_GROUP, "Note");
  note->SetLayoutCell({0, 3, 0, 1, 3});
  const char* kNotes[] = {
      "The Isotope list file is in ASCII format.\nComment string begin with \"!\"  or \";\"",
      "The Columns can be separated by a Space, a Comma or\na Tabulation. User can put comments "
      "also at the end of data line",
      "Three first columns: \"Z\" , \"N\", \"q\", where Z is atomic number, N is number of "
      "neutrons, q is ionic charge",
      "At least 13 columns should be in the specified order.",
      "The next ten are X, dX, X', dX' , Y, dY,Y',dY', E, dE.\n\"d\" means StDev. Set 0 if  you "
      "do not want to use it.\nX,Y in mm, X',Y'  in mrad, E in MeV/u",
      "Two additional columns can be used for time (t,dt) in ns"};
  // Each note takes the next row of the group, so a text can be added to the array without
  // renumbering the others.
  int row = 0;
  for (const char* text : kNotes) Label(this, -1, text, {IDC_OUTSIDE_NOTE_GROUP, row++, 0});

  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  new TGlyphButton(this, IDC_OUTSIDE_HELP, "Help", kPictureModelHelp);
  SetCommandHandler(IDC_OUTSIDE_OPEN, [this] { OpenFile(); });
  SetCommandHandler(IDC_OUTSIDE_VIEW, [this] { ViewFile(); });
  SetCommandHandler(IDC_OUTSIDE_CLEAR, [this] { ClearFile(); });
  SetCommandHandler(IDC_OUTSIDE_HELP, [this] { CmHelp(); });

  fileName_ = FileNameText(kSlotOutsideRaysFile);
  fileSet_ = !fileName_.empty();
  fileData_.flags = win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY;
  fileData_.filter =
      "Input rays (*.inrays)|*.inrays|Input rays (*.inray)|*.inray|Input rays (*.ray)|*.ray|All "
      "files (*.*)|*.*";
  fileData_.defaultExtension = "inrays";
  fileData_.initialFolder = FileNameText(kSlotDocumentsFolder);
}

void TMC_OutsideFileDlg::SetupWindow() {
  TDialog::SetupWindow();
  if (fileSet_) {
    // From here on fileName_ holds the completed path, which View, Open and OK then use.
    AppendPath(fileName_, FileNameText(kSlotDocumentsFolder));
    // The file is not counted again when the window opens; the ray count comes from the last
    // accepted choice.
    rayCount_ = OutsideRayCount;
  } else {
    rayCount_ = 0;
  }
  // Resets the shared line counts, so that figures left from an earlier count are not shown beside
  // this file.
  OutsideRayFileCounts = {};
  UpdateView();
}

void TMC_OutsideFileDlg::UpdateView() {
  viewButton->EnableWindow(fileSet_);
  clearButton->EnableWindow(fileSet_);
  if (!fileSet_) {
    titleText->SetText(kAbsent);
    // Without a file all three counters are blanked, whatever rayCount_ and the shared counts
    // still hold.
    for (TStatic* counter : {dataText, commentsText, totalText}) counter->SetText(" ");
    return;
  }
  titleText->SetText(FileTitle(fileName_, true));
  dataText->SetText(std::to_string(rayCount_));
  commentsText->SetText(CounterText(OutsideRayFileCounts.comments));
  totalText->SetText(CounterText(OutsideRayFileCounts.total));
}

void TMC_OutsideFileDlg::OpenFile() {
  if (!fileName_.empty()) {
    // The former name only sets where the file dialog starts; after Clear it is still there for
    // this purpose.
    fileData_.fileName = fileName_;
    fileData_.initialFolder = FolderOfPath(fileName_);
  }
  if (!win::ChooseFileToOpen(GetHandle(), fileData_)) return;
  // The choice stays in a local until it is accepted, so fileName_ does not take the name of a
  // refused file.
  const std::string chosen = fileData_.fileName;
  win::RefusedValues refused;
  // The result has three cases: negative when the file cannot be opened, zero when it holds no
  // ray, and otherwise the number of rays. With 40 valid rays, count is 40 and the file is
  // accepted even if other lines were refused.
  const int count = CountOutsideRays(chosen, &refused);
  // The lines that are no ray are named with the number of rays the file gives.
  const bool told = !refused.Empty();
  // The count is raised to at least 0 before the cast, because -1 turned into an unsigned size
  // would become a huge number of rays.
  refused.ShowSkippedLines(chosen, static_cast<std::size_t>(std::max(count, 0)));
  if (count < 1) {
    // The reader would find nothing to trace: the file is refused, the former one dropped.
    fileSet_ = false;
    rayCount_ = 0;
    UpdateView();
    // The refused lines have already been shown to the user, so a second message about the same
    // file is left out.
    if (told) return;
    MessageBox("The file \"" + FileTitle(chosen, true) + "\" " +
                   (count < 0 ? std::string("cannot be opened.")
                              : "holds no ray: every data line needs at least 13 columns "
                                "Z, N, q, X, dX, X', dX', Y, dY, Y', dY', E, dE within the limits."),
               "Input rays file", win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  fileName_ = chosen;
  fileSet_ = true;
  rayCount_ = count;
  UpdateView();
}

void TMC_OutsideFileDlg::ViewFile() {
  if (fileSet_) ShowTextFileWindow(this, fileName_);
}

// Only the flag is dropped. fileName_ and rayCount_ keep their values, which is why the other
// methods test fileSet_ before they use them.
void TMC_OutsideFileDlg::ClearFile() {
  fileSet_ = false;
  UpdateView();
}

void TMC_OutsideFileDlg::CmOk() {
  SetFileNameText(kSlotOutsideRaysFile, fileSet_ ? fileName_ : std::string());
  // rayCount_ may still hold the number of a cleared file, so the flag decides: a file of 40 rays
  // that was cleared is stored as an empty name with a count of 0.
  OutsideRayCount = fileSet_ ? rayCount_ : 0;
  Destroy(win::IDOK);
}

void TMC_OutsideFileDlg::CmCancel() {
  const std::string kept = FileNameText(kSlotOutsideRaysFile);
  // Only a negative count, a file that cannot be opened, empties the table entry; a stored file
  // that opens but gives no ray keeps its name.
  if (!kept.empty() && CountOutsideRays(kept) < 0) SetFileNameText(kSlotOutsideRaysFile, "");
  Destroy(win::IDCANCEL);
}

void TMC_OutsideFileDlg::CmHelp() { OpenHelpPage(kHelpPage); }

std::optional<TCtlColors> TMC_OutsideFileDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  return MonteCarloDialogColours(kind);
}
