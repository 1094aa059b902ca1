// The plot window's commands that open the plot option dialogs, the statistics table and the
// text exports, and the commands that open a pane or a projection in a window of its own.

#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "documents/spectra/Spectrum.h"
#include "documents/startup/FileNameTable.h"
#include "physics/Paths.h"
#include "platform/owl/FileDialogs.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WriteFailure.h"
#include "plot/PlotFlags.h"
#include "plot/dialogs/ChoicePlotDlg.h"
#include "plot/dialogs/MethodsDlg.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "plot/dialogs/PlotOptionDlgs.h"
#include "plot/dialogs/RadioChoiceDlgs.h"
#include "plot/dialogs/ZscaleDlg.h"
#include "plot/pane/LegendMode29.h"
#include "plot/pane/PaneStatistics.h"
#include "plot/window/GraphTool.h"
#include "plot/window/PlotWindowOpening.h"
#include "plot/window/PlotWindow.h"
#include "transport/IsomerList.h"

namespace {

constexpr int kPaneWindowCommands = 12;   // 12760 .. 12771
constexpr int kIsomerGammaPlotCommand = 18886;
// The spectrum forms of the save filter's entries, in order.
constexpr int kSpectrumFormsOfFilter[] = {spectrum_form::k2dVedrAscii, spectrum_form::k2dAsciiTxt,
                                          spectrum_form::k2dAsciiDat};

bool IsCellMapKind(int kind) { return kind == kPlotCellMap || kind == kPlotRateCells; }

// A new plot window beside this one: kept with the other top-level plots, or a window of its
// own owned by its parent.
TGraph& ShowNewPlotWindow(TWindow* parent, int kind, int paneMode) {
  return ShowPlotWindow(std::make_unique<TGraph>(parent, kind, paneMode, false), {.owner = parent});
}

}  // namespace

win::FileDialogData TGraph::TextFileDialogData() {
  win::FileDialogData data;
  data.flags = win::OFN_HIDEREADONLY | win::OFN_OVERWRITEPROMPT | win::OFN_PATHMUSTEXIST |
               win::OFN_FILEMUSTEXIST;
  data.filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*|";
  data.defaultExtension = "txt";
  data.initialFolder = FileNameText(kSlotDocumentsFolder);
  return data;
}

win::FileDialogData TGraph::SpectrumFileDialogData() {
  win::FileDialogData data = TextFileDialogData();
  data.filter = "2D: VEDR ASCII  (*.spa)|*.spa|2D: ASCII text  (*.txt)|*.txt|2D: ASCII text  (*.dat)|*.dat|";
  data.defaultExtension = "*";
  data.initialFolder = FileNameText(kSlotSpectraFolder);
  return data;
}

void TGraph::SetDialogCommandHandlers() {
  SetCommandHandler(kCmDrawMethod, [this] { CmDrawingMethod(); });
  SetCommandHandler(kCmAxisScales, [this] { CmAxisScales(); });
  SetCommandHandler(kCmZScale, [this] { CmEditZScale(); });
  SetCommandHandler(kCmLogLin, [this] { CmLogLin(); });
  SetCommandHandler(kCmSigmas, [this] { CmEllipseWidth(); });
  SetCommandHandler(kCmGamma, [this] { CmGammaChoice(); });
  SetCommandHandler(kCmChartOptions, [this] { CmChartOptions(); });
  SetCommandHandler(kCmStatistics, [this] { CmStatistics(); });
  SetCommandHandler(kCmSaveText, [this] { CmSaveText(); });
  SetCommandHandler(kCmSaveRun, [this] { CmSaveMonteCarlo(); });
  SetCommandHandler(kCmProjection, [this] { CmProjection(); });
  for (int i = 0; i < kPaneWindowCommands; ++i)
    SetCommandHandler(kPaneButtonFirstId + i, [this, i] { CmOpenPaneWindow(kPaneButtonFirstId + i); });
}

std::optional<int> TGraph::ChoosePane() {
  if (panes.empty()) return std::nullopt;
  if (paneCount < 2) return 0;
  int chosen = 0;
  TChoicePlotDlg dialog(this, panes, &chosen);
  if (dialog.Execute() != win::IDOK || chosen < 0 || chosen >= paneCount) return std::nullopt;
  return chosen;
}

void TGraph::CmDrawingMethod() {
  if (panes.empty()) return;
  const TMyPlot& first = *panes[0];
  int method = first.drawMethod, thickness = first.lineThickness;
  bool symbols = first.drawSymbols, errors = first.drawErrors;
  bool slits = first.drawSlits, grids = first.drawGrids;
  TMethodsDlg dialog(this, &method, &symbols, &errors, &slits, &grids, &thickness, this, panes);
  const bool ok = dialog.Execute() == win::IDOK;
  // New panes take the thickness of the dialog, or the first pane's after Quit.
  DefaultLineThickness = thickness;
  if (!ok) return;
  for (auto& pane : panes) {
    if (!pane->ownDrawMethod) pane->drawMethod = method;
    pane->drawSymbols = symbols;
    pane->drawErrors = errors;
    pane->drawSlits = slits;
    pane->drawGrids = grids;
    pane->lineThickness = thickness;
  }
  fullyPainted = overlayOnly = false;
  Invalidate(true);
}

void TGraph::CmAxisScales() {
  if (panes.empty()) return;
  TSetAxisDlg dialog(this, panes);
  if (dialog.Execute() != win::IDOK) return;
  // The panes return to their home ranges, which the dialog has just set.
  EvCommand(kCmRestoreView);
  // A right-button press without a position, posted: it restores the view once more when no
  // contour is being drawn and no run goes.
  if (IsCreated()) QTimer::singleShot(0, GetWidget(), [this] { EvRButtonDown(0, TPoint()); });
}

void TGraph::CmEditZScale() {
  if (panes.empty()) return;
  TMyPlot& first = *panes[0];
  const int result = first.logColourScale
                         ? TZscaleDlg(this, &first.logFloor, &first.logStep).Execute()
                         : TZscaleLinDlg(this, &first.linMin, &first.linStep).Execute();
  if (result != win::IDOK) return;
  first.BuildColourScale();
  for (std::size_t i = 1; i < panes.size(); ++i) {
    TMyPlot& pane = *panes[i];
    pane.logFloor = first.logFloor;
    pane.logStep = first.logStep;
    pane.linMin = first.linMin;
    pane.linStep = first.linStep;
    pane.BuildColourScale();
  }
  fullyPainted = overlayOnly = false;
  Invalidate(true);
}

void TGraph::CmLogLin() {
  if (panes.empty()) return;
  if (kind == kPlotDialogScales) {
    TMyPlot& first = *panes[0];
    const bool xBefore = first.xLog, yBefore = first.yLog;
    if (TPlotLinLogDlg(this, this, first).Execute() != win::IDOK) return;
    // The first pane's scale follows its new flags too, so every pane is compared with the
    // flags it had.
    for (std::size_t i = 0; i < panes.size(); ++i) {
      TMyPlot& pane = *panes[i];
      const bool xWas = i == 0 ? xBefore : pane.xLog, yWas = i == 0 ? yBefore : pane.yLog;
      pane.xLog = first.xLog;
      pane.yLog = first.yLog;
      if (pane.xLog != xWas) pane.scale.ToggleXLog();
      if (pane.yLog != yWas) pane.scale.ToggleYLog();
    }
    EvCommand(kCmRestoreView);
  } else {
    for (auto& pane : panes) pane->ToggleLogScale();
  }
  fullyPainted = overlayOnly = false;
  Invalidate(true);
}

void TGraph::CmEllipseWidth() {
  if (panes.empty()) return;
  int sigmas = panes[0]->sigmaCount;
  if (TSigmaDlg(this, &sigmas).Execute() != win::IDOK) return;
  for (auto& pane : panes) pane->sigmaCount = sigmas;
  fullyPainted = true;
  Invalidate(true);
}

void TGraph::CmGammaChoice() {
  if (panes.empty()) return;
  int column = panes[0]->peakValueColumn;
  if (TGammaPlotDlg(this, &column).Execute() != win::IDOK) return;
  for (auto& pane : panes) pane->SelectPeakValueColumn(column);
  fullyPainted = true;
  Invalidate(true);
}

void TGraph::CmChartOptions() {
  if (panes.empty()) return;
  bool background = panes[0]->hasBackground;
  if (TTableOfNuclidesOptDlg(this, background).Execute() != win::IDOK) return;
  for (auto& pane : panes) pane->hasBackground = background;
  fullyPainted = overlayOnly = false;
  Invalidate(true);
}

void TGraph::CmStatistics() {
  const std::optional<int> chosen = ChoosePane();
  if (!chosen) return;
  std::vector<std::string> headers;
  for (const auto& header : headerTexts)
    if (header) headers.push_back(*header);
  OpenTextLinesWindow(this, "Statistics",
                      StatisticsTableLines(GetCaption(), headers, *chosen, panes[*chosen]->curves));
}

void TGraph::CmSaveText() {
  const std::optional<int> chosen = ChoosePane();
  if (!chosen) return;
  if (TFileSaveDialog(this, textFileData).Execute() != win::IDOK) return;
  lastFileName = textFileData.fileName;
  if (!win::CanCreateFileAt(lastFileName)) {
    MessageBox(win::WriteFailureText("", lastFileName), "Can't open file!", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  StoreFolderOfPath(lastFileName);
  // The table is made in memory and replaces the file in one step: a failed write leaves an
  // existing file whole, and a link at the name is replaced, not written through.
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* table = ::open_memstream(&buffer, &size);
  if (!table) return;
  const TMyPlot& pane = *panes[*chosen];
  const std::string caption = GetCaption();
  std::array<const char*, 3> headers{};
  for (int i = 0; i < 3; ++i)
    if (headerTexts[i]) headers[i] = headerTexts[i]->c_str();
  if (IsCellMapKind(kind))
    pane.WriteCellTable(table, caption.c_str(), headers);
  else if (kind == kPlotIdentification)
    pane.WritePeakTable(table, caption.c_str(), headers);
  else
    pane.WriteCurveTable(table);
  std::fclose(table);
  const std::string text(buffer, size);
  std::free(buffer);
  if (!win::WriteFileAtomically(lastFileName, text, win::LinkAtName::kReplaced))
    MessageBox(win::WriteFailureText("", lastFileName), "Can't write file!", win::MB_OK | win::MB_ICONSTOP);
}

void TGraph::CmSaveMonteCarlo() {
  if (paneCount >= 2 || panes.empty()) return;
  if (kind == kPlotIdentification && runState == -1) {
    CmSaveText();
    return;
  }
  if (TFileSaveDialog(this, spectrumFileData).Execute() != win::IDOK) return;
  const std::string path = spectrumFileData.fileName;
  // The form follows the file type chosen, whatever the name's extension.
  const int entry = std::clamp(spectrumFileData.filterIndex - 1, 0, 2);
  lastFileName = path;
  if (panes[0]->SaveGridAsSpectrum(path, true, kSpectrumFormsOfFilter[entry]) < 0)
    MessageBox(win::WriteFailureText("", path), "Can't open file!", win::MB_OK | win::MB_ICONSTOP);
}

void TGraph::EvLButtonDblClk(unsigned, const TPoint& point) {
  if (IsHidden() || !(kind == kPlotSpectrumPeaks || IsMonteCarloKind())) return;
  const auto hit = std::find_if(panes.begin(), panes.end(),
                                [&](const auto& pane) { return pane->plotAreaDevice.Contains(point); });
  if (hit == panes.end()) return;
  TMyPlot& pane = **hit;
  if (pane.cursorPeak < 0 || pane.cursorPeak >= static_cast<int>(pane.peaks.size())) return;
  PanePeak& peak = pane.peaks[pane.cursorPeak];
  if (kind == kPlotSpectrumPeaks) {
    if (TEditPeakDlg(this, peak).Execute() == win::IDOK) {
      pane.peaksEdited = true;
      Invalidate(true);
    }
  } else if (IsomerList.Last() >= 0 && peak.nuclide) {
    SelectedIsomer = FindIsomerRecord(*peak.nuclide);
    if (SelectedIsomer >= 0) SendMainWindowCommand(kIsomerGammaPlotCommand);
  }
  fullyPainted = true;
}

TGraph* TGraph::CmOpenPaneWindow(int id) {
  const int index = id - kPaneButtonFirstId;
  if (index < 0 || index >= kPaneWindowCommands || index >= paneCount) return nullptr;
  const TMyPlot& p = *panes[index];
  TGraph& graph = ShowNewPlotWindow(GetParentO(), kind, paneMode);
  std::string title = GetCaption();
  if (!p.subtitle.empty()) title += ":  " + p.subtitle;
  graph.SetTitle(title.c_str());
  for (int i = 0; i < 3; ++i)
    if (headerTexts[i]) graph.SetHeaderText(*headerTexts[i], i);
  graph.yieldText = yieldText;
  graph.CreatePanes(1, showModeTexts);
  TMyPlot& q = *graph.panes[0];
  const bool cellMap = IsCellMapKind(kind);
  q.SetFrameAndRanges(0, 1000, cellMap ? 900 : 1000, 0, p.yScaleMode, p.xMin, p.xMax, p.yMin, p.yMax,
                      p.scale.IsYLog(), false, p.scale.IsXLog());
  q.SetXWindowMarks(p.xWindowHalfWidth, p.xWindowCentre);
  q.SetYWindowMarks(p.yWindowHalfWidth, p.yWindowCentre);
  q.windowCentreMarked = p.windowCentreMarked;
  if (kind < 10)
    q.CopyCurvesFrom(p);
  else if (cellMap)
    q.CopyCellMapFrom(p, p.kind);
  q.SetAxisTitles(p.xTitle.c_str(), p.yTitle.c_str());
  q.blockPositions = p.blockPositions;
  if (p.xCalibration) q.SetXCalibration(p.xCalibration);
  if (p.yCalibration) q.SetYCalibration(p.yCalibration);
  if (p.contour) {
    q.contour = std::make_unique<Contour>(*p.contour);
    q.ComputeContourStatistics();
  }
  if (cellMap) {
    q.SetChartProperty(p.chartAxisKindX, p.chartAxisKindY);
    if (!p.valueUnit.empty()) q.SetValueUnit(p.valueUnit);
  }
  return &graph;
}

TGraph* TGraph::CmProjection() {
  if (panes.empty()) return nullptr;
  const TMyPlot& p = *panes[0];
  int choice = 0;
  if (TProjectionDlg(this, &choice, p.contour != nullptr).Execute() != win::IDOK) return nullptr;
  const bool onY = choice % 2 == 1;
  double low = 0, high = 0;
  int bins = 0;
  if (kind == kPlotSpectrum) {
    low = onY ? p.spectrumYMin : p.spectrumXMin;
    high = onY ? p.spectrumYMax : p.spectrumXMax;
    bins = onY ? p.spectrumRows : p.spectrumColumns;
  } else if (IsMonteCarloKind() || IsCellMapKind(kind)) {
    low = onY ? p.scale.Y1() : p.scale.XMin();
    high = onY ? p.scale.Y2() : p.scale.XMax();
    bins = onY ? p.gridRows : p.gridColumns;
    if (IsCellMapKind(kind)) {
      double w = 0;
      for (const PaneCell& cell : p.cells) w = std::max(w, onY ? cell.halfHeight : cell.halfWidth);
      if (w == 0 || low == high) return nullptr;
      low -= w;
      high += w;
      bins = static_cast<int>((high - low) / (2 * w));
    }
  } else {
    return nullptr;
  }
  if (bins < 2) return nullptr;
  distribution2 projection(low, high, bins - 1, "proj", "proj");
  if (!p.ProjectOntoDistribution(choice, projection)) return nullptr;

  TGraph& graph = ShowNewPlotWindow(this, kPlotOrdinary, 1);
  graph.CreatePanes(1, false);
  graph.SetTitle(GetCaption().c_str());
  const std::string axisTitle = (onY ? p.yTitle : p.xTitle) + (choice < 2 ? ":  window" : ":  contour") +
                                " projection";
  std::string header = axisTitle;
  if (headerTexts[0]) header += " --- " + *headerTexts[0];
  graph.SetHeaderText(header, 0);
  for (int i = 1; i < 3; ++i)
    if (headerTexts[i]) graph.SetHeaderText(*headerTexts[i], i);
  const bool yLog = IsCellMapKind(kind) && p.logColourScale;
  const double largest = projection.GetMaxValue(), smallest = projection.GetMinValue();
  const double yMax = std::max(1.2 * largest, 1e-40);
  const double yMin = smallest > 0 ? 0.8 * smallest : 1.2 * smallest;
  TMyPlot& q = *graph.panes[0];
  q.SetAxisTitles(axisTitle.c_str(), " ");
  // An energy-deposition legend goes along, now per unit of the projected axis only.
  if (p.legend29) {
    ClassLegendMode29 legend(*p.legend29);
    legend.mode = choice % 2;
    q.SetLegend29(legend);
  }
  q.SetFrameAndRanges(0, 1000, 1000, 0, 0, low, high, yMin, yMax, yLog, true, false);
  q.SetSingleCurve(projection, " ", 0, false, 4, true);
  return &graph;
}
