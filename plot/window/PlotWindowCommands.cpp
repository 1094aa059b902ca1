// The plot window's own commands: printing the window on a whole or half page, help, names
// and identification, the optimum's materials, the contribution report, peak saving and the
// font sizes.

#include <algorithm>
#include <utility>

#include "physics/Compound.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Messages.h"
#include "platform/owl/Printouts.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/Hook.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/WriteFailure.h"
#include "plot/PlotFlags.h"
#include "plot/dialogs/IdentDlg.h"
#include "plot/window/GraphTool.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "transport/ContributionReport.h"

namespace {

constexpr int kCmSetupViewRefresh = 26209;   // main window: the set-up views again
// The manual's page of the plot window (its help context 12048).
constexpr const char* kPlotWindowHelpPage = "orso++.pdf#nameddest=12048";

// Without the application's statistics window the button does nothing.
Hook<MonteCarloStatisticsOpener> statisticsWindowHook("Monte Carlo statistics window", [](TGraph&) {});

}  // namespace

MonteCarloStatisticsOpener SetMonteCarloStatisticsOpener(MonteCarloStatisticsOpener opener) {
  return statisticsWindowHook.Install(std::move(opener));
}

void TGraph::SetWindowCommandHandlers() {
  SetCommandHandler(kCmRestoreView, [this] { RestoreView(); });
  SetCommandHandler(kCmApplyMonteCarlo, [this] { CmApplyMonteCarlo(); });
  SetCommandHandler(kCmStopRun, [this] { CmStopRun(); });
  SetCommandHandler(kCmContinueRun, [this] { CmContinueRun(); });
  SetCommandHandler(kCmPauseRun, [this] { CmPauseRun(); });
  SetCommandHandler(kCmPrintPortrait, [this] { CmPrintPortrait(); });
  SetCommandHandler(kCmPrintLandscape, [this] { CmPrintLandscape(); });
  SetCommandHandler(kCmHelp, [this] { CmHelp(); });
  SetCommandHandler(kCmIdentification, [this] { CmIdentification(); });
  SetCommandHandler(kCmOptimum, [this] { CmPutOptimalParameters(); });
  SetCommandHandler(kCmContribution, [this] { CmContributionFile(); });
  SetCommandHandler(kCmSavePeaks, [this] { CmSavePeaks(); });
  SetCommandHandler(kCmFontLarger, [this] { CmLargerFonts(); });
  SetCommandHandler(kCmFontSmaller, [this] { CmSmallerFonts(); });
  SetCommandHandler(kCmMonteCarloWindow, [this] { CmMonteCarloStatistics(); });
  // The right-button press that a command posts to the window, without a position.
  SetMessageHandler(WM_RBUTTONDOWN, [this](std::uintptr_t, std::intptr_t) {
    EvRButtonDown(0, TPoint{0, 0});
    return std::intptr_t{0};
  });
}

void TGraph::CmPrintPortrait() {
  PrintMode = 1;
  PrintWindow();
}

void TGraph::CmPrintLandscape() {
  PrintMode = 2;
  PrintWindow();
}

void TGraph::PrintWindow() {
  TPrinter* printer = ApplicationPrinter();
  if (!printer) return;
  // "Whole page, portrait" lays the window on landscape paper, "half page" on portrait.
  printer->SetOrientation(PrintMode == 2 ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
  TWindowPrintout printout(GetCaption(), *this);
  printout.SetScaling(false);  // Paint maps the window onto the area it is given
  ++PrintCounter;
  PrintPrintout(*printer, this, printout);
  --PrintCounter;
}

void TGraph::CmHelp() {
  OpenHelpPage(kPlotWindowHelpPage);
}

void TGraph::CmIdentification() {
  if (kind == kPlotCellMap || kind == kPlotRateCells) {
    if (panes.empty() || TIdentDlg(this, panes[0]->labelOptions).Execute() != win::IDOK) return;
  } else {
    for (auto& pane : panes) pane->ToggleNames();
  }
  fullyPainted = overlayOnly = false;
  Invalidate(true);
}

void TGraph::CmPutOptimalParameters() {
  if (kind != kPlotOptimumTarget || !optimalCompounds[0] || !optimalCompounds[1]) return;
  if (!BlockLine.target || !BlockLine.stripper) return;
  BlockLine.target->GetMaterial().Assign(*optimalCompounds[0]);
  BlockLine.stripper->GetMaterial().Assign(*optimalCompounds[1]);
  PostMainWindowCommand(kCmSetupChanged);  // the results of the materials before go
  PostMainWindowCommand(kCmSetupViewRefresh);
}

void TGraph::CmContributionFile() {
  // The report of the last calculation lies in the user's work folder.
  const TRect frame = GetWindowRect();
  OpenTextFileWindow(this, ContributionReportPath(),
                     TRect(frame.left + 20, frame.top + 20, frame.left + frame.Width() / 2,
                           frame.top + frame.Height() / 2));
}

void TGraph::CmSavePeaks() {
  if (kind != kPlotSpectrumPeaks || panes.empty()) return;
  if (!panes[0]->WritePeakFile())
    MessageBox(win::WriteFailureText("The peaks could not be written to", panes[0]->peakFilePath), "Error!",
               win::MB_OK | win::MB_ICONERROR);
}

void TGraph::ChangeFontSizeCap(int step) {
  PlotFontSizeCap = std::clamp(PlotFontSizeCap + step, kPlotFontSizeCapMin, kPlotFontSizeCapMax);
  // A zero size: the base font size becomes the cap until the next real resize.
  SendMessage(WM_SIZE, 0, 0);
}

void TGraph::CmMonteCarloStatistics() {
  statisticsWindowHook(*this);
}

void TGraph::CmLargerFonts() { ChangeFontSizeCap(5); }

void TGraph::CmSmallerFonts() { ChangeFontSizeCap(-5); }
