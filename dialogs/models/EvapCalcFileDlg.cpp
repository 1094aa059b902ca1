/*
 * Lets the user check and change the initial-set file before an evaporation calculation. The
 * caller's statistics object is shared by reference: reading the program's current file fills it,
 * and the labels and buttons are then set from it and from the success flag. Browse changes the
 * program-wide file setting and reads again, so figures, text view and chart all follow the same
 * path. Calculate stores the rename choice and closes the dialog with OK.
 */
#include "dialogs/models/EvapCalcFileDlg.h"

#include "dialogs/models/CrossSectionListChartWindow.h"
#include "dialogs/models/DialogColours.h"
#include "dialogs/models/settings/CrossSectionListChart.h"
#include "dialogs/models/settings/SettingsText.h"
#include "models/CrossSectionsFolder.h"
#include "models/InitialSetFile.h"
#include "physics/FileNameEntries.h"
#include "physics/Paths.h"
#include "platform/owl/TextFileWindows.h"

namespace {

constexpr TColor kBackground(195, 195, 200);

}  // namespace

// The statistics are held by reference, so the caller's object has to outlive the dialog.
TEvapCalcFileDlg::TEvapCalcFileDlg(TWindow* parent, CsevStatistics& statistics, int)
    : TDialog(parent, "File with initial settings for the Evaporation calculator  (CSEV)"), statistics_(statistics) {
  new TStatic(this, -1, "File with initial set of excited nuclei");
  fileName = new TStatic(this, IDC_CSEV_FILE_NAME, "");
  new TButton(this, IDC_CSEV_BROWSE, "Browse");
  viewButton = new TButton(this, IDC_CSEV_VIEW, "View");
  new TGroupBox(this, -1, "Statistics of the initial set");
  new TStatic(this, -1, "Number of initial excited nuclei =");
  countText = new TStatic(this, IDC_CSEV_COUNT, "0");
  new TStatic(this, -1, "Sum of CS =");
  sumText = new TStatic(this, IDC_CSEV_SUM, "0");
  plotButton = new TButton(this, IDC_CSEV_PLOT, "2D-Plot of initial CS of excited nuclei");
  new TGroupBox(this, -1, "CSEV file format (extension \"*.csev\")");
  new TStatic(this, -1,
              "Lines beginning with \"!\" are comments. Every other line holds seven columns\n"
              "separated by blanks, tabs or commas:\n"
              "Z, N, CS value (mb), CS error (not used), Ex.En.Shape, Lower, Upper\n"
              "Ex.En.Shape: 0 Gaussian, 1 Rectangle, 2 UpLeft Triangle, 3 UpRight Triangle;\n"
              "Lower and Upper: boundaries of the excitation energy (MeV; FWHM for the Gaussian).");
  autoRenameBox = new TCheckBox(this, IDC_CSEV_AUTO_RENAME, "Automatically rename output files");
  calculateButton = new TButton(this, win::IDOK, "Calculate", true);
  new TButton(this, win::IDCANCEL, "Quit");
  SetCommandHandler(IDC_CSEV_BROWSE, [this] { Browse(); });
  SetCommandHandler(IDC_CSEV_VIEW, [this] { View(); });
  SetCommandHandler(IDC_CSEV_PLOT, [this] { PlotInitialCS(); });
  fileData_.flags = win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY;
  fileData_.filter = "EvapCS files (*.csev)|*.csev|";
  fileData_.defaultExtension = "csev";
  fileData_.initialFolder = CrossSectionsFolder();
}

void TEvapCalcFileDlg::SetupWindow() {
  TDialog::SetupWindow();
  autoRenameBox->SetChecked(AutoRenameOutputFiles);
  // Set before the read, because ShowState returns without effect while ready_ is false.
  ready_ = true;
  ReadCsevStatistics();
}

std::optional<TCtlColors> TEvapCalcFileDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  return TintedDialogColours(kind, kBackground);
}

void TEvapCalcFileDlg::ReadCsevStatistics() {
  // The leading :: selects the free function, which the member of the same name would otherwise
  // hide.
  fileRead_ = ::ReadCsevStatistics(statistics_);
  ShowState();
}

void TEvapCalcFileDlg::ShowState() {
  if (!ready_) return;
  // Without a readable file there is nothing to calculate, view or plot; Browse and Quit stay
  // enabled.
  for (TButton* button : {calculateButton, viewButton, plotButton}) button->EnableWindow(fileRead_);
  countText->SetText(std::to_string(statistics_.count));
  sumText->SetText(FormattedNumber("%.4g", statistics_.crossSectionSum));
  fileName->SetText(fileRead_ ? FileTitle(InitialSetFilePath(), true) : " ");
}

void TEvapCalcFileDlg::Browse() {
  if (fileRead_) {
    fileData_.fileName = InitialSetFilePath();
    fileData_.initialFolder = FolderOfPath(fileData_.fileName);
  }
  if (!win::ChooseFileToOpen(GetHandle(), fileData_)) return;
  // The setting comes first, since the read takes no path and works on the program's current file.
  // A cancelled choice has returned above and leaves both as they were.
  SetEvaporationInitialSetFile(CrossSectionsFilePath(fileData_.fileName, false));
  ReadCsevStatistics();
}

void TEvapCalcFileDlg::View() {
  OpenTextFileWindow(this, InitialSetFilePath(), kTextWindowFrame);
}

void TEvapCalcFileDlg::PlotInitialCS() {
  ReadEvaporationCodeFile(this, InitialSetFilePath(), kChartCrossSections, true);
}

void TEvapCalcFileDlg::CmOk() {
  // Stored only here, so Quit leaves the rename option unchanged, whereas a file picked with
  // Browse is already in force.
  AutoRenameOutputFiles = autoRenameBox->IsChecked() ? 1 : 0;
  Destroy(win::IDOK);
}

