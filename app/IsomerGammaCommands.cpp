// The main window's isomeric gamma spectrum and gamma table (the lines themselves are
// commands/core/IsomerGammaLines.h).


#include "app/MainWindow.h"
#include "commands/IsomerGammaWindows.h"
#include "commands/core/IsomerGammaLines.h"
#include "documents/commands/DocumentState.h"
#include "documents/startup/FileNameTable.h"
#include "documents/summary/SettingsSummary.h"
#include "physics/FormatText.h"
#include "physics/Paths.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/WriteFailure.h"
#include "plot/PlotFlags.h"
#include "separator/BlockCible.h"
#include "separator/BlockDistances.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "settings/CalculatorSettings.h"
#include "transport/IsomerList.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kNameStyle = 10;

}  // namespace

void TMainWindow::CmIsomerGammaPlot() {
  // A plot asked for from a chart cell shows that nucleus only, and only this once.
  const Cisomer* only = SelectedIsomer >= 0 && SelectedIsomer <= IsomerList.Last()
                            ? IsomerList.records[static_cast<std::size_t>(SelectedIsomer)].get()
                            : nullptr;
  SelectedIsomer = -1;
  const double fragments = CalcList.RateSum();
  const std::vector<IsomerGammaLine> lines = CollectIsomerGammaLines(only);
  BLOCK* end = FindBeamLineEnd();
  std::string title = FormatText("Isomeric Gamma Spectrum (after %s)", end != nullptr ? end->GetName().c_str() : "");
  if (only != nullptr) title += FormatText(":  %s", only->GetName(kNameStyle).c_str());
  const auto build = [&](const PlotProgress& progress) {
    return BuildIsomerGammaSpectrum(lines, fragments, GammaDetector.GammaPerFragment, GammaDetector.gate, progress);
  };
  const auto header = [&](const IsomerGammaSpectrum& s) {
    return std::array<std::string, 3>{
        FormatSettingsSummary(0, false),
        FormatText("Flight Length = %.1f m;       Rates[1/s]:   ITgamma=%.1e;   Reference=%.1e;   Fragments=%.1e",
                   DistanceBetweenBlocks(BlockLine.target, end).value_or(0.0), s.gammaRate, s.referenceRate,
                   fragments),
        FormatText("Ref.G/F = %.2g;  Gamma efficiency at 1330keV = %.3f%%;  Acquisition Delay=%.1fmks; Gate=%.1fmks",
                   GammaDetector.GammaPerFragment, GammaDetectionEfficiency(1330.0), GammaDetector.start,
                   GammaDetector.gate)};
  };
  OpenIsomerGammaWindow(title, build, header);
}

void TMainWindow::CmIsomerGammaFile() {
  if (!DocumentState.unnamed)
    SetFileNameText(kSlotGammaResultsFile, FileTitle(DocumentState.documentPath, false) + ".gamma");
  win::FileDialogData data;
  data.filter = "Gamma results files (*.gamma)|*.gamma|";
  data.defaultExtension = "gamma";
  data.initialFolder = FileNameText(kSlotDocumentsFolder);
  data.fileName = FileNameText(kSlotGammaResultsFile);
  if (TFileSaveDialog(this, data).Execute() != win::IDOK) return;
  SetFileNameText(kSlotGammaResultsFile, data.fileName);
  if (!win::WriteFileAtomically(data.fileName, IsomerGammaTable(CollectIsomerGammaLines()), win::LinkAtName::kReplaced)) {
    MessageBox(win::WriteFailureText("Error of file creation!", data.fileName), "Isomeric gamma table",
               win::MB_ICONSTOP);
    return;
  }
  OpenTextFileWindow(this, data.fileName, TRect(0, 0, 700, 500));
}
