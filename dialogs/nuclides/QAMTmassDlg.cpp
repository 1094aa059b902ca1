/*
 * Lets the user pick a mass table, shows its line counts and converts it to a mass-excess file.
 * The constructor takes the remembered path and SetupWindow resolves and counts it. From then on
 * path_, known_ and counts_ hold the state, and Refresh derives the texts and the enabled buttons
 * from them, so it has to follow a change of these. CmOk counts again before it converts, then
 * stores the path for the next session of the dialog.
 */
#include "dialogs/nuclides/QAMTmassDlg.h"

#include <algorithm>

#include "dialogs/nuclides/PanelColors.h"
#include "documents/startup/FileNameTable.h"
#include "physics/Paths.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/TextFileViewer.h"
#include "platform/win/Shell.h"
#include "platform/win/WriteFailure.h"
#include "settings/ExternalLinks.h"

namespace {

// These numbers serve both as control ids of the group boxes and as the layout groups of the
// controls placed inside them.
constexpr int kCountGroup = 17400;
constexpr int kNoteGroup = 17401;
constexpr const char* kFilter =
    "QAMT mass table (*.qmass)|*.qmass|QAMT mass table (*.dat)|*.dat|QAMT mass table (*.txt)|*.txt|All files "
    "(*.*)|*.*|";

constexpr const char* kNotes[] = {
    "The QAMT mass file is in ASCII format.\nComment string begin with \"!\"  or \";\"",
    "The Columns can be separated by a Space, a Comma or\na Tabulation. User can put comments also at the end of "
    "data line.",
    "There are FIVE columns: \"Z\" , \"N\",  \"HFB_Energy_LN\", \"Pairing_gap_P\", \"Pairing_gap_N\",",
    "where Z is atomic number, N is number of neutrons, HFB_Energy_LN is binding energy (MeV)",
    "Pairing_energy_P and Pairing_energy_N are proton and neutron pairing gaps (MeV)",
    "There are only even-even isotopes. ORSO++ calculates odd values"};


// The remembered path made absolute against the last used folder.
std::string AbsolutePath(std::string path) {
  AppendPath(path, FileNameText(kSlotDocumentsFolder));
  return path;
}

}  // namespace

T_QAMTmassDlg::T_QAMTmassDlg(TWindow* parent, int resource)
    : TDialog(parent, "QAMT mass table converter to ORSO++ vur file"), path_(FileNameText(kSlotFacilityMassFile)) {
  (void)resource;
  // Provisional: it says only that a path is remembered. Count settles it in SetupWindow, once the
  // file has been read.
  known_ = !path_.empty();
  Place(new TGlyphButton(this, IDC_QAMT_OPEN, "Open file", 0), 0, 0, 0);
  Place(new TStatic(this, IDC_QAMT_FILE, ""), 0, 0, 1, 2);
  Place(new TGlyphButton(this, IDC_QAMT_VIEW, "View file", 0), 0, 1, 0);
  Place(new TGlyphButton(this, IDC_QAMT_CLEAR, "Clear", 0), 0, 1, 1);
  Place(new TGroupBox(this, kCountGroup, "Number of rows"), 0, 2, 0, 3);
  PlaceLabel(this, "Data", {kCountGroup, 0, 0});
  PlaceLabel(this, "Comments", {kCountGroup, 0, 1});
  PlaceLabel(this, "Total", {kCountGroup, 0, 2});
  Place(new TStatic(this, IDC_QAMT_DATA, " "), kCountGroup, 1, 0);
  Place(new TStatic(this, IDC_QAMT_COMMENTS, " "), kCountGroup, 1, 1);
  Place(new TStatic(this, IDC_QAMT_TOTAL, " "), kCountGroup, 1, 2);
  Place(new TGroupBox(this, kNoteGroup, "Note"), 0, 3, 0, 3);
  int row = 0;
  for (const char* note : kNotes) PlaceLabel(this, note, {kNoteGroup, row++, 0});
  // Convert carries IDOK and gets no handler below, because it arrives in the CmOk override.
  new TGlyphButton(this, win::IDOK, "Convert", 0);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", 0);
  new TGlyphButton(this, IDC_QAMT_LINK, "QAMT mass link", 0);
  SetCommandHandler(IDC_QAMT_OPEN, [this] { OpenFile(); });
  SetCommandHandler(IDC_QAMT_VIEW, [this] { ViewFile(); });
  SetCommandHandler(IDC_QAMT_CLEAR, [this] { Clear(); });
  SetCommandHandler(IDC_QAMT_LINK, [this] { OpenFacilityPage(); });
}

// The base class goes first, since Refresh at the end works on the controls of the finished
// window.
void T_QAMTmassDlg::SetupWindow() {
  TDialog::SetupWindow();
  if (known_) {
    title_ = FileTitle(path_, true);
    path_ = AbsolutePath(path_);
    Count();
  }
  Refresh();
}

void T_QAMTmassDlg::Count(win::RefusedValues* refused) {
  // An unreadable file gives -1 for each count, so the test against 0 below covers it together
  // with a table without data rows.
  counts_ = CountQamtMassTable(path_, refused);
  // A file that cannot be read, or holds no data row, is not known: nothing to convert.
  known_ = counts_.dataRows > 0;
}

void T_QAMTmassDlg::Refresh() {
  GetControl(win::IDOK)->EnableWindow(known_);
  GetControl(IDC_QAMT_VIEW)->EnableWindow(known_);
  GetControl(IDC_QAMT_CLEAR)->EnableWindow(known_);
  ControlById<TStatic>(IDC_QAMT_FILE)->SetText(known_ ? title_ : "--- absent ---");
  // Clear leaves the old numbers in counts_, and an unreadable file leaves -1; the blank keeps
  // both off the screen.
  const auto count = [this](int n) { return known_ ? std::to_string(n) : std::string(" "); };
  ControlById<TStatic>(IDC_QAMT_DATA)->SetText(count(counts_.dataRows));
  ControlById<TStatic>(IDC_QAMT_COMMENTS)->SetText(count(counts_.comments));
  ControlById<TStatic>(IDC_QAMT_TOTAL)->SetText(count(counts_.total));
}

void T_QAMTmassDlg::OpenFile() {
  win::FileDialogData data;
  data.flags = win::OFN_PATHMUSTEXIST | win::OFN_FILEMUSTEXIST | win::OFN_HIDEREADONLY;
  data.filter = kFilter;
  data.defaultExtension = "qmass";
  const FileDialogPaths paths = FillFileDialogPaths(FileNameText(kSlotDocumentsFolder), path_);
  data.initialFolder = paths.initialFolder;
  data.fileName = paths.fileName;
  // Cancel returns before path_ and title_ change, so the former file stays in use.
  if (TFileOpenDialog(this, data).Execute() != win::IDOK) return;
  path_ = data.fileName;
  title_ = FileTitle(path_, true);
  // The refused lines are collected only for a file chosen here; the counts in SetupWindow and
  // CmOk pass no list and report none.
  win::RefusedValues refused;
  Count(&refused);
  // The row count can be -1, which would turn into a huge number as std::size_t; the maximum makes
  // it 0.
  refused.ShowSkippedLines(path_, static_cast<std::size_t>(std::max(counts_.dataRows, 0)));
  Refresh();
}

void T_QAMTmassDlg::ViewFile() { ShowTextFileWindow(this, AbsolutePath(path_)); }

// Drops only the flag. path_ stays and is handed to the next open dialog, and the remembered file
// name is not changed, so the file is offered again when the dialog is next created.
void T_QAMTmassDlg::Clear() {
  known_ = false;
  Refresh();
}

void T_QAMTmassDlg::OpenFacilityPage() {
  const std::string& page = ExternalLinks.facilityMassTables;
  if (page.empty()) {
    MessageBox("The facility's page of mass tables is not configured.\n\nIts address is the key "
               "\"FacilityMassTables\" of the [Links] section of the program settings file zidova.ini.",
               "Not available", win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  if (!win::OpenDocument(page))
    MessageBox("No program could be started to open\n" + page, "Error!", win::MB_OK | win::MB_ICONERROR);
}

void T_QAMTmassDlg::CmOk() {
  Count();
  if (!known_) {
    // The file went away or changed since it was counted: nothing is written.
    MessageBox("The file \"" + path_ + "\" holds no data row that can be converted.", "Error!",
               win::MB_OK | win::MB_ICONSTOP);
    Refresh();
    return;
  }
  // The output lies beside the table under the same stem: "table.qmass" gives "table.vur", which
  // is also the caption of the message. A table of that stem with another extension leads to the
  // same output.
  const std::filesystem::path output = QamtOutputPath(path_);
  const std::string caption = output.filename().string();
  if (ConvertQamtMassTable(path_, output))
    MessageBox("ORSO++ mass excess file (vur) has been successfully created from the QAMT mass table!", caption,
               win::MB_OK | win::MB_ICONINFORMATION);
  else
    MessageBox(win::WriteFailureText("ORSO++ mass excess file (vur) has NOT been created from the QAMT mass table!",
                                     output),
               caption,
               win::MB_OK | win::MB_ICONSTOP);
  // Reached after a failed conversion as well as a successful one: in both cases the path is
  // remembered and the dialog closes.
  SetFileNameText(kSlotFacilityMassFile, path_);
  Destroy(win::IDOK);
}

std::optional<TCtlColors> T_QAMTmassDlg::EvCtlColor(TControl*, TCtlColorKind kind) { return FileDialogPanelColors(kind); }
