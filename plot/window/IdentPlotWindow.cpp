/*
 * Runs an identification plot window from the choice of its two axis quantities to the handover of
 * a prepared Monte Carlo picture to the panes. The constructor fixes the axis codes and the point
 * count; SetupWindow then finds the detectors, traces the points, sets the axes and fills the
 * pane, or leaves early through a posted close message. Point i stands for record i % recordCount
 * in bunch i / recordCount. The run command creates mcRun_, timer ticks advance it in short
 * slices, and once it is done its results are taken over and the same timer serves the base class.
 */
#include "plot/window/IdentPlotWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "documents/setup/SetupDocument.h"
#include "documents/summary/SettingsSummary.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/owl/Messages.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/Progress.h"
#include "plot/PlotFlags.h"
#include "plot/window/GraphTool.h"
#include "plot/window/IdentMcRun.h"
#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDistances.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/SetupChange.h"
#include "settings/IdentPlotSettings.h"
#include "transport/CalcListOperations.h"
#include "transport/MonteCarloSamplersPlot.h"
#include "transport/Rates.h"
#include "transport/records/CalcList.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kCmPlotOptions = 18900;
constexpr unsigned kMsgCloseLater = WM_USER + 77;  // posted to itself: the window closes
constexpr const char* kAttention = "\"ORSO++\" -  Attention!";

template <typename... Values>
std::string Format(const char* format, Values... values) {
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string NameOf(const BLOCK* b) { return b ? b->GetName() : std::string(); }

std::string MaterialOf(const BLOCK* b) {
  const auto* matter = dynamic_cast<const BLOCK_Compound*>(b);
  return matter ? matter->GetMaterial().GetName(3) : std::string();
}

BLOCK_M* Detector(BLOCK* b) { return dynamic_cast<BLOCK_M*>(b); }

}  // namespace

TGraph2::TGraph2(TWindow* parent, int kind, int records)
    : TGraph(parent, kPlotIdentification, 2, false),
      plotKind(std::clamp(kind, 0, kIdentPlotKinds - 1)),
      recordCount(records) {
  detectors.xCode = IdentPlotKinds[static_cast<std::size_t>(plotKind)].x;
  detectors.yCode = IdentPlotKinds[static_cast<std::size_t>(plotKind)].y;
  pointCount = CalcList.Last() + 1;
  // Both counts are cut to the number of calculated records, because i % recordCount must stay
  // inside CalcList. A recordCount below 1 is left alone, and SetupWindow then closes the window.
  if (recordCount > 0) {
    const int n = std::min(recordCount, pointCount);
    pointCount = recordCount = n;
    // Plots of one chosen nuclide: its records first.
    if (IdentPlotSettings.plotSettingFragment == 0 && BlockLine.stripper)
      SortCalcListByRateUpToBlock(BlockLine.stripper, false);
  }
  // With the RF as start the records repeat once per bunch: 40 records and hfDivider 3 give 120
  // points, and point 85 is record 5 in bunch 2.
  if (detectors.ShowsQuantity(kIdentTimeOfFlight) && IdentPlotSettings.acquisitionStart == 1)
    pointCount *= std::max(1, IdentPlotSettings.hfDivider);
  // SetupWindow posts this message instead of calling CloseWindow, so the window closes only after
  // its set-up has returned.
  SetMessageHandler(kMsgCloseLater, [this](std::uintptr_t, std::intptr_t) {
    CloseWindow();
    return std::intptr_t{0};
  });
  SetCommandHandler(kCmApplyMonteCarlo, [this] { CmApplyIdentMonteCarlo(); });
}

TGraph2::~TGraph2() = default;

// Collects title, description, calibration and block for one quantity, then writes them to the x
// or y side of the pane and of detectors. Z, A/Q, A-2Q, A-3Q and the range keep a null
// calibration.
void TGraph2::SetUpAxis(int code, bool xAxis, std::string& descriptions) {
  DetectorSet& d = detectors;
  std::string title, description;
  Calibration* calibration = nullptr;
  BLOCK* block = nullptr;
  switch (code) {
    case kIdentTKE:
      title = Format("Total energy (MeV) /before %s/", NameOf(d.tke).c_str());
      description = Format("1st TKE detector: %s", NameOf(d.tke).c_str());
      calibration = &SetupDocument.tkeCalibration;
      block = d.tke;
      break;
    case kIdentEnergyLoss:
    case kIdentEnergyLoss2: {
      BLOCK* detector = code == kIdentEnergyLoss ? d.energyLoss : d.energyLoss2;
      title = Format("Energy loss (MeV) /%s/", NameOf(detector).c_str());
      description = Format(code == kIdentEnergyLoss ? "dE: %s - %s" : "dE2: %s - %s",
                           NameOf(detector).c_str(), MaterialOf(detector).c_str());
      if (BLOCK_M* m = Detector(detector)) calibration = &m->EnergyLossCalibration();
      block = detector;
      break;
    }
    case kIdentTimeOfFlight:
      title = "Time of flight (ns)";
      description = Format("Start: %s;  Stop: %s;  ACQ_start: %s", NameOf(d.tofStart).c_str(),
                           NameOf(d.tofStop).c_str(),
                           IdentPlotSettings.acquisitionStart == 1 ? "RF      " : "Detector");
      if (BLOCK_M* m = Detector(d.tofStop)) calibration = &m->TimeOfFlightCalibration();
      block = d.tofStop;
      break;
    case kIdentX:
    case kIdentX2: {
      BLOCK* detector = code == kIdentX ? d.x : d.x2;
      title = code == kIdentX ? "X-position (mm)" : "X2-position (mm)";
      description = Format(code == kIdentX ? "X-detector: %s" : "X2-detector: %s", NameOf(detector).c_str());
      if (BLOCK_M* m = Detector(detector)) calibration = &m->XCalibration();
      block = detector;
      break;
    }
    case kIdentY:
      title = "Y-position (mm)";
      description = Format("Y-detector: %s", NameOf(d.y).c_str());
      if (BLOCK_M* m = Detector(d.y)) calibration = &m->YCalibration();
      block = d.y;
      break;
    case kIdentZ:
      title = "Z";
      description = " ";
      // Z needs both the velocity and the energy loss, so it is complete only at the later of the
      // two blocks.
      block = LaterOfTwoBlocks(d.tofStop, d.energyLoss);
      break;
    case kIdentAOverQ:
      title = "A/Q";
      description = "constructed from TOF and dE1 measurements";
      block = d.tofStop;
      break;
    case kIdentAMinus2Q:
    case kIdentAMinus3Q:
      title = code == kIdentAMinus2Q ? "A-2Q" : "A-3Q";
      description = "constructed from TOF, TKE and dE1 measurements";
      block = LaterOfTwoBlocks(d.tofStop, d.tke);
      break;
    case kIdentRange: {
      const auto* matter = dynamic_cast<const BLOCK_Compound*>(d.tke);
      title = Format("Range (%s)", matter ? matter->GetMaterial().GetUnitName(0).c_str() : "") +
              Format(" [%s]", NameOf(d.tke).c_str());
      description = Format("Range-detector: %s", NameOf(d.tke).c_str());
      block = d.tke;
      break;
    }
    default:
      break;
  }
  TMyPlot& pane = *panes[0];
  if (xAxis) {
    pane.SetXCalibration(calibration);
    pane.SetAxisTitles(title.c_str(), nullptr);
    d.xBlock = block;
  } else {
    pane.SetYCalibration(calibration);
    pane.SetAxisTitles(nullptr, title.c_str());
    d.yBlock = block;
  }
  descriptions += description;
  // The separator follows the x description, so the x axis must be set up before the y axis for
  // the header to read in order. The single blank given for Z suppresses the separator.
  if (xAxis && !description.starts_with(" ")) descriptions += " ** ";
}

void TGraph2::SetupWindow() {
  TGraph::SetupWindow();
  CreatePanes(1, true);

  FindIdentDetectors(detectors);
  bool thicknessChanged = false;
  const std::string error = CheckIdentDetectors(detectors, thicknessChanged);
  if (!error.empty()) {
    MessageBox(Format("See \"Plot Options\" dialog\n ==> %s", error.c_str()), kAttention,
               win::MB_OK | win::MB_ICONINFORMATION);
    PostMainWindowCommand(kCmPlotOptions);
    PostMessage(kMsgCloseLater);
    return;
  }
  // The records in CalcList were calculated before the dE detector got its thickness, so the
  // window closes instead of plotting results that no longer match the line.
  if (thicknessChanged) {
    MessageBox("One of dE-detectors thickness\n\r has been changed !", kAttention,
               win::MB_OK | win::MB_ICONINFORMATION);
    // The set-up changed: the document is marked modified as well as refreshed.
    PostMainWindowCommand(kCmSetupChanged);
    PostMainWindowCommand(kCmRefreshAll);
    PostMessage(kMsgCloseLater);
    return;
  }
  // This guard also protects the divisions and remainders by recordCount further down.
  if (CalcList.Last() < 0 || recordCount < 1) {
    PostMessage(kMsgCloseLater);
    return;
  }

  {
    win::Progress progress("Two-dimensional plot");
    points = ComputeIdentPoints(detectors, pointCount, recordCount, [&](int percent) {
      progress.SetPercent(percent);
      return !PollStopRequest();
    });
  }
  // A stop leaves the nuclei from there on out of the plot, and the header says so.
  std::string stopText;
  // points.count is the index of the first point not traced. The text must be built before
  // pointCount is lowered, since it reports both; afterwards pointCount bounds the loops and
  // arrays below.
  if (points.count < pointCount) {
    const Ccalc* next = CalcList.At(points.count % recordCount);
    stopText = Format(";  Stopped at %s (%d of %d points done): the nuclei from there on are not shown",
                      next ? next->GetName(0).c_str() : "?", points.count, pointCount);
    pointCount = points.count;
  }
  std::string descriptions;
  SetUpAxis(detectors.xCode, true, descriptions);
  SetUpAxis(detectors.yCode, false, descriptions);
  // xBlock and yBlock are known only after both SetUpAxis calls. The earliest block takes in the
  // TOF start even when neither axis shows a time.
  detectors.later = LaterOfTwoBlocks(detectors.xBlock, detectors.yBlock);
  detectors.earlier = EarlierOfTwoBlocks(detectors.xBlock, detectors.yBlock);
  detectors.earliest = EarlierOfTwoBlocks(detectors.earlier, detectors.tofStart);
  // A yield gate found for the later block takes its place; earlier and earliest were derived
  // before that and keep their blocks.
  if (BLOCK* gate = FindYieldGateBlock(detectors.later)) {
    detectors.later = gate;
    SetYieldBlock(gate);
  }

  SetTitle(IdentPlotKinds[static_cast<std::size_t>(plotKind)].title);
  SetHeaderText(FormatSettingsSummary(0, true), 0);
  SetHeaderText(FormatSettingsSummary(1, true), 1);
  SetHeaderText(descriptions + stopText, 2);
  // The points are the present set-up's results, which its Monte Carlo transports again.
  TakeSetupOfRun(SetupChangeCount());

  std::vector<double> rates(static_cast<std::size_t>(pointCount), 0.0);
  for (int i = 0; i < pointCount; ++i)
    if (const Ccalc* r = CalcList.At(i % recordCount)) rates[static_cast<std::size_t>(i)] = r->GetResult(0);
  ComputeIdentRanges(detectors, points, rates, IdentPlotSettings.threshold);

  const int x = detectors.xCode, y = detectors.yCode;
  TMyPlot& pane = *panes[0];
  // No nucleus above the threshold leaves the ranges at their start (an axis from 1e10 down to
  // 0): they span every point instead, and the pane says why the plot shows no rate.
  if (pointCount == 0) {  // stopped before the first point: an empty frame
    for (int q : {x, y}) {
      points.min[q] = 0;
      points.max[q] = 1;
    }
  } else if (points.min[x] > points.max[x] || points.min[y] > points.max[y]) {
    // Any finite rate is above minus infinity, so points below the threshold now count too. The
    // call resets the extremes first and therefore starts afresh.
    ComputeIdentRanges(detectors, points, rates, -std::numeric_limits<double>::infinity());
    pane.SetSubtitle(Format("No nucleus above the threshold of the two-dimensional plots (%g pps)",
                            IdentPlotSettings.threshold));
  }
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, points.min[x], points.max[x], points.min[y],
                         points.max[y], false, false, false);
  std::vector<const Ccalc*> records(static_cast<std::size_t>(pointCount));
  for (int i = 0; i < pointCount; ++i) records[static_cast<std::size_t>(i)] = CalcList.At(i % recordCount);
  // Index i is the same point in all five arrays, so values, widths and records must keep one
  // common order.
  pane.SetNuclidePeaks(pointCount, points.value[x].data(), points.sigma[x].data(),
                       points.value[y].data(), points.sigma[y].data(), records.data(), plotKind);
  // Kind 15 is Range-X, whose y axis is a depth in the detector, so the marks run from 1e-5 to the
  // detector's full thickness.
  if (plotKind == 15)
    if (const auto* range = dynamic_cast<const BLOCK_Compound*>(detectors.tke))
      pane.SetYWindowMarks(1e-5, range->GetMaterial().GetThickness());
}

// Monte Carlo ----------------------------------------------------------------------------------

void TGraph2::CmApplyIdentMonteCarlo() {
  // LetGoOfLine sets this when the line went before a run was begun: the preparation needs blocks
  // that the window no longer has.
  if (runLeftByLine_) return;
  CmApplyMonteCarlo();
  // The base class handles the command first. With mcRun_ or mcPlot present, a further press is
  // left to what the base class has done, so an existing run is never prepared twice.
  if (panes.empty() || mcRun_ || mcPlot) return;
  ShowProgress();
  if (toolBox)
    for (TButtonGadget* button : {toolBox->sigmaButton, toolBox->fillButton})
      if (button) button->SetEnabled(false);
  // The columns are copied in peak order, because FinishMonteCarloPreparation matches entries to
  // peaks by index again.
  std::vector<std::array<double, 3>> columns;
  for (const PanePeak& peak : panes[0]->peaks) columns.push_back(peak.columns);
  mcRun_ = std::make_unique<IdentMcRun>(detectors, recordCount, std::move(columns),
                                        IdentMcOptionsFromSettings(detectors, chargeModeText, reactionModeText));
}

void TGraph2::LetGoOfLine() {
  TGraph::LetGoOfLine();
  // Three states are told apart: a preparation under way is told to let go, a run not yet begun is
  // barred from starting, and a finished picture is left as it is.
  detectors.ForgetBlocks();
  if (mcRun_)
    mcRun_->LetGoOfLine();
  else if (!mcPlot)
    runLeftByLine_ = true;
}

void TGraph2::EvTimer(unsigned id) {
  // Resetting mcRun_ is what passes the timer from the preparation to the base class.
  if (id == kLiveRunTimer && mcRun_)
    StepMonteCarloPreparation();
  else
    TGraph::EvTimer(id);
}

void TGraph2::StepMonteCarloPreparation() {
  // A stopped run keeps what is prepared; its continuation goes on from there. The transport is
  // the program's own: a calculation under way is never interleaved with a record, nor is a
  // record of a changed set-up prepared.
  if (!IsRunning() || !LiveRunMayStep() || EndRunOfEarlierSetup()) return;
  constexpr std::chrono::milliseconds kSlice(15);
  const auto start = std::chrono::steady_clock::now();
  // The body runs before the clock is looked at, so each tick makes at least one step even if that
  // step alone exceeds 15 ms. Otherwise steps go on until the slice is used up, and the window can
  // handle its messages between ticks.
  do {
    SetProgress(mcRun_->Percent());
    mcRun_->Step();
  } while (!mcRun_->Done() && std::chrono::steady_clock::now() - start < kSlice);
  if (mcRun_->Done()) FinishMonteCarloPreparation();
}

void TGraph2::FinishMonteCarloPreparation() {
  // Finish comes first, and what the window needs is taken out before mcRun_ is reset, since the
  // reset destroys the run.
  const IdentMcFrame frame = mcRun_->Finish();
  mcPlot = mcRun_->TakePlot();
  const double rateScale = mcRun_->RateScale(GlobalProjectile.GetIntensity(kIntensityPps));
  const std::vector<IdentMcPeak> entries = mcRun_->Peaks();
  mcRun_.reset();
  HideProgress();
  if (toolBox) toolBox->Show(false);
  for (auto& pane : panes) {
    // The panes hold a plain pointer while the window owns the plot, so mcPlot must outlive their
    // use of it.
    pane->mcPlot = mcPlot.get();
    pane->mcRateFactor = rateScale;
    pane->mcAccepted = 0;
    pane->peakValueColumn = 0;
  }
  TMyPlot& pane = *panes[0];
  for (std::size_t u = 0; u < entries.size() && u < pane.peaks.size(); ++u) {
    PanePeak& peak = pane.peaks[u];
    // The marker -777 is set before the test for placement, so it also reaches entries that were
    // not placed; those keep their predicted means.
    if (entries[u].withoutRate) peak.value = -777;
    if (!entries[u].placed) continue;
    peak.xMean = entries[u].x;
    peak.yMean = entries[u].y;
  }
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, frame.xMin, frame.xMax, frame.yMin, frame.yMax, false,
                         true, false);
  // The events start now.
  for (auto& each : panes) each->BeginLiveRun();
  fullyPainted = false;
  Invalidate(true);
}
