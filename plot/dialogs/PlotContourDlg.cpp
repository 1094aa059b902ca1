/*
 * Manages the one contour that a plot pane owns, by way of the pane's contour pointer. Commands
 * that replace or drop the contour repaint the plot, and UpdateStatus then derives buttons and
 * texts from the pointer and the contour's saved flag. The comment text is kept in the dialog, not
 * read back from the contour: loading passes it to the Contour constructor, saving and viewing
 * rebuild it while the contour is unsaved.
 */
#include "plot/dialogs/PlotContourDlg.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "documents/setup/FileVersion.h"
#include "documents/startup/FileNameTable.h"
#include "physics/CalendarDates.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/FileDialogs.h"
#include "platform/win/WriteFailure.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "plot/pane/PlotPane.h"

namespace {

using K = TControlKind;

const TControlRow kContourRows[] = {
    {-1, K::kStatic, "Number of points in contour =", {0, 0, 0}},
    {IDC_CONTOUR_COUNT, K::kStatic, "0", {0, 0, 1}},
    {IDC_CONTOUR_STATUS, K::kStatic, "No contour in memory!", {0, 1, 0, 1, 2}},
    {IDC_CONTOUR_FILE, K::kStatic, "file name", {0, 2, 0, 1, 2}},
    {IDC_CONTOUR_NEW, K::kButton, "Create new contour", {0, 3, 0, 1, 2}},
    {IDC_CONTOUR_DELETE, K::kButton, "Delete from memory", {0, 4, 0, 1, 2}},
    {IDC_CONTOUR_LOAD, K::kButton, "Load from file", {0, 5, 0, 1, 2}},
    {IDC_CONTOUR_SAVE, K::kButton, "Save", {0, 6, 0, 1, 2}},
    {IDC_CONTOUR_VIEW, K::kButton, "View contour contents", {0, 7, 0, 1, 2}},
    {win::IDCANCEL, K::kButton, "Quit", {}},
    {win::IDOK, K::kButton, "OK", {}},  // hidden: "Create new contour" ends the dialog with OK
};

// Needs parentheses: with braces the string would be a list of two characters, not 48 equal signs.
const std::string kRule(48, '=');

// Common settings of the open and save dialogs; the caller adds what differs, which is
// OFN_FILEMUSTEXIST for opening only, since a save may name a new file. The start folder is looked
// up once, when the dialog is constructed.
win::FileDialogData ContourFileData(unsigned flags) {
  win::FileDialogData data;
  data.flags = flags | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY;
  data.filter = "Contour files (*.contour)|*.contour|";
  data.defaultExtension = "contour";
  data.initialFolder = FileNameText(kSlotSpectraFolder);
  return data;
}

std::string QuotedFileLine(const std::string& title) { return "File:  \"" + title + "\""; }

}  // namespace

TPlotContourDlg::TPlotContourDlg(TWindow* parent, TWindow* plotWindow, TMyPlot& pane, int)
    : TDialog(parent, "Contour dialog"),
      plotWindow_(plotWindow),
      pane_(pane),
      openData_(ContourFileData(win::OFN_FILEMUSTEXIST)),
      saveData_(ContourFileData(0)) {
  CreateControls(this, kContourRows);
  statusText = ControlById<TStatic>(IDC_CONTOUR_STATUS);
  pointCountText = ControlById<TStatic>(IDC_CONTOUR_COUNT);
  fileText = ControlById<TStatic>(IDC_CONTOUR_FILE);
  deleteButton = ControlById<TButton>(IDC_CONTOUR_DELETE);
  saveButton = ControlById<TButton>(IDC_CONTOUR_SAVE);
  viewButton = ControlById<TButton>(IDC_CONTOUR_VIEW);
  SetCommandHandler(IDC_CONTOUR_NEW, [this] { Destroy(win::IDOK); });
  SetCommandHandler(IDC_CONTOUR_DELETE, [this] { CmDelete(); });
  SetCommandHandler(IDC_CONTOUR_LOAD, [this] { CmLoad(); });
  SetCommandHandler(IDC_CONTOUR_SAVE, [this] { CmSave(); });
  SetCommandHandler(IDC_CONTOUR_VIEW, [this] { CmView(); });
}

void TPlotContourDlg::SetupWindow() {
  TDialog::SetupWindow();
  // The button stays in the table but out of sight, because IDOK is the result by which the caller
  // learns that a new contour is to be drawn.
  ControlById<TButton>(win::IDOK)->Show(false);
  UpdateStatus();
}

void TPlotContourDlg::UpdateStatus() {
  const Contour* contour = pane_.contour.get();
  for (TButton* button : {deleteButton, saveButton, viewButton}) button->EnableWindow(contour != nullptr);
  // 0 is no contour, 1 an unsaved one, 2 a saved one; the number also indexes kStates below, so
  // the order of both must agree.
  const int state = !contour ? 0 : contour->saved ? 2 : 1;
  // The text is refreshed only in state 2; in the other states the line is hidden, so an old file
  // name left in it is not seen.
  if (state == 2) fileText->SetText(QuotedFileLine(contour->GetFileTitle().value_or("")));
  fileText->Show(state == 2);
  pointCountText->SetText(std::to_string(contour ? contour->GetCount() : 0));
  static const char* const kStates[] = {"No contour in memory", "There is a nosaved contour in memory",
                                        "Contour in memory"};
  statusText->SetText(kStates[state]);
}

void TPlotContourDlg::CmDelete() {
  if (!pane_.contour) return;
  pane_.contour.reset();
  UpdateStatus();
  RepaintPlot();
}

void TPlotContourDlg::CmLoad() {
  if (TFileOpenDialog(this, openData_).Execute() != win::IDOK) return;
  lastPath_ = openData_.fileName;
  comment_ = " ";
  auto loaded = std::make_unique<Contour>(lastPath_.c_str(), &comment_);
  // A contour without points counts as a failed load: the new object is discarded and the pane
  // keeps the contour it had. The statistics are computed before the repaint below.
  if (loaded->GetCount() >= 1) {
    pane_.contour = std::move(loaded);
    pane_.ComputeContourStatistics();
  } else {
    ReportFileError(lastPath_);
  }
  RepaintPlot();
  UpdateStatus();
}

void TPlotContourDlg::CmSave() {
  if (!pane_.contour || TFileSaveDialog(this, saveData_).Execute() != win::IDOK) return;
  // An unsaved contour gets a freshly built header, so the point count and titles are current; for
  // a saved one the present comment is offered again.
  if (!pane_.contour->saved) comment_ = BuildHeader();
  // The comment is asked for after the file name but before anything is written, so declining here
  // leaves the chosen file untouched.
  if (!EditComments(this, comment_)) return;
  lastPath_ = saveData_.fileName;
  if (pane_.contour->WriteFile(lastPath_.c_str(), &comment_) == Contour::kFileError)
    ReportFileError(lastPath_);
  UpdateStatus();
}

void TPlotContourDlg::CmView() {
  const Contour* contour = pane_.contour.get();
  if (!contour) return;
  if (!contour->saved) comment_ = BuildHeader();
  std::vector<std::string> lines;
  if (contour->saved) {
    lines.push_back(QuotedFileLine(contour->GetFileTitle().value_or("")));
    lines.push_back(kRule);
  }
  std::string piece;
  // Splits the comment at CR and LF alike. The added newline flushes the last line, which
  // BuildHeader leaves unterminated. The empty piece between CR and LF is skipped, and so are
  // blank lines: "A\r\n\r\nB" gives "A" and "B".
  for (const char c : comment_ + '\n') {
    if (c != '\r' && c != '\n') {
      piece += c;
    } else if (!piece.empty()) {
      lines.push_back(piece);
      piece.clear();
    }
  }
  lines.push_back(kRule);
  for (int i = 0; i < contour->GetCount(); ++i) {
    char row[80];
    // Points are numbered from 1 and left-aligned: index 0 with x 1.5 and y 20 starts "1 :  1.5",
    // and y follows in its own ten-character column.
    std::snprintf(row, sizeof row, "%-2d:  %-10.5g %-10.5g", i + 1, contour->GetX(i), contour->GetY(i));
    lines.push_back(row);
  }
  OpenTextLinesWindow(this, "Contour contents", lines);
}

std::string TPlotContourDlg::BuildHeader() const {
  const std::tm local = LocalClock();
  // Without a plot window the plot name stays empty, and without a contour the count is 0, so the
  // header can be built in either case.
  const std::string caption = plotWindow_ ? plotWindow_->GetCaption() : std::string();
  const int count = pane_.contour ? pane_.contour->GetCount() : 0;
  return ClockDateText(local) + " " + ClockTimeText(local) + "   " + kSetupVersionLine + "\r\nPlot name : " + caption +
         "\r\nX-axis: " + pane_.xTitle + "\r\nY-axis: " + pane_.yTitle +
         "\r\nNumber of points: " + std::to_string(count);
}

void TPlotContourDlg::RepaintPlot() {
  if (plotWindow_) plotWindow_->Invalidate(true);
}

void TPlotContourDlg::ReportFileError(const std::string& path) {
  win::MessageBox(GetHandle(), win::WriteFailureText("error: open file", path), FileTitle(path, true),
                  win::MB_OK | win::MB_ICONERROR);
}
