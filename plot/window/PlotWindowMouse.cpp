// The plot window's mouse, keys and run control: the cursor read-out on mouse moves, zoom by a
// rubber band in a pane and back, the colour-scale threshold buttons, contour drawing, and the
// run button of the Monte Carlo kinds with its states.

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>

#include "models/MonteCarloFissionPlot.h"
#include "physics/CalculationRun.h"
#include "montecarlo/MonteCarloTracker.h"
#include "platform/owl/Messages.h"
#include "platform/owl/TopLevelWindows.h"
#include "plot/PlotFlags.h"
#include "plot/pane/McPreparationStop.h"
#include "plot/window/GraphTool.h"
#include "plot/window/PlotWindow.h"

namespace {

bool Contains(const TRect& rect, const TPoint& point) {
  return rect.left <= point.x && point.x < rect.right && rect.top <= point.y && point.y < rect.bottom;
}

}  // namespace

void TGraph::EvActivate(bool active) {
  mouseArm = active ? 4 : 0;
  fullyPainted = active;
  paintedOnce = false;
}

void TGraph::EvLButtonDown(unsigned modKeys, const TPoint& clicked) {
  if (mouseArm == 0 || hidden_) return;
  if (contourMode) {
    if (!panes.empty() && panes[0]->contour) panes[0]->AddContourPoint(clicked);
    Invalidate(false);
    return;
  }
  overlayOnly = false;
  TPoint point = clicked;
  // Before a run has started any click presses the run button (not for identification plots).
  if (kind >= kPlotFissionMonteCarlo && kind <= kPlotEnvelope && runState == -1)
    point = TPoint{runButtonRect.left + 1, runButtonRect.bottom - 1};
  if (IsMonteCarloKind() && runButtonBitmap && Contains(runButtonRect, point)) {
    PressRunButton();
    return;
  }
  if (IsRunning()) {
    Invalidate(false);  // only the run button needs it
    return;
  }

  zoomPane = -1;
  bool thresholdChanged = false;
  for (auto& pane : panes) {
    for (int button = 0; button < 2; ++button) {
      if (!Contains(pane->scaleButtonDeviceRect[button], point)) continue;
      const int sign = button == 0 ? 1 : -1;  // "Increase threshold", "Decrease threshold"
      if (pane->logColourScale)
        pane->logFloor *= std::pow(10.0, sign * pane->logStep);
      else
        pane->linMin += sign * pane->linStep;  // no lower bound
      pane->BuildColourScale();
      thresholdChanged = true;
    }
  }
  if (thresholdChanged) {
    fullyPainted = false;
    Invalidate(true);
    return;
  }
  // The click that activated the window, or one soon after it, starts nothing.
  if (mouseArm > 1) {
    mouseArm = 1;
    return;
  }
  for (int i = 0; i < paneCount; ++i) {
    if (!Contains(panes[static_cast<std::size_t>(i)]->plotAreaDevice, point)) continue;
    TRubber::EvLButtonDown(modKeys, point);
    zoomPane = i;  // with overlapping panes the last one wins
  }
}

void TGraph::EvMouseMove(unsigned modKeys, const TPoint& point) {
  if (mouseArm == 0 || hidden_) return;
  if (mouseArm > 1) --mouseArm;
  if (zoomPane >= 0 && zoomPane < paneCount) {
    const TRect& area = panes[static_cast<std::size_t>(zoomPane)]->plotAreaDevice;
    TRubber::EvMouseMove(modKeys, TPoint{std::clamp(point.x, area.left, area.right),
                                         std::clamp(point.y, area.top, area.bottom)});
  }
  for (auto& pane : panes) {
    pane->DropPaneButtonFocus();
    pane->readoutPoint = Contains(pane->plotAreaDevice, point) ? point : TPoint{0, 0};
  }
  if (fullyPainted) {
    overlayOnly = true;
    Invalidate(false);
  }
}

void TGraph::EvLButtonUp(unsigned modKeys, const TPoint& point) {
  if (!hidden_) TRubber::EvLButtonUp(modKeys, point);
}

void TGraph::RubberBandDone(const TRect& rect, unsigned) {
  if (zoomPane >= 0 && zoomPane < paneCount) {
    TMyPlot& pane = *panes[static_cast<std::size_t>(zoomPane)];
    pane.plotAreaDevice = rect;
    pane.zoomPending = true;
  }
  zoomPane = -1;
  fullyPainted = overlayOnly = false;
  Invalidate(true);
}

void TGraph::EvRButtonDown(unsigned, const TPoint&) {
  if (IsRunning() || hidden_) return;
  if (!contourMode) {
    RestoreView();
    return;
  }
  contourMode = false;
  if (!panes.empty() && panes[0]->contour) {
    TMyPlot& pane = *panes[0];
    pane.contour->closed = true;
    // The clicked points become plot values at the next draw; the statistics follow it.
    pane.statisticsPending = true;
  }
  SetHeaderText(" ", 2);  // in place of the drawing instructions
  fullyPainted = overlayOnly = false;
  Invalidate(true);
}

void TGraph::RestoreView() {
  for (auto& pane : panes) pane->ZoomBack();
  fullyPainted = overlayOnly = false;
  Invalidate(true);
}

void TGraph::EvKeyDown(unsigned key) {
  if (key == static_cast<unsigned>(VK_F1)) CmHelp();
}

void TGraph::EvTimer(unsigned id) {
  if (id == kLiveRunTimer) {
    // The timer fires in the Esc polls of a running calculation and under modal dialogs too: the
    // run waits rather than trace a line that is being changed.
    if (LiveRunMayStep()) StepLiveRun();
  } else
    SetFocus();
}

bool TGraph::LiveRunMayStep() {
  // The run of a modal dialog lasts until its caller has told what the dialog changed (also after
  // the dialog has gone from the screen in its run's last turn).
  return !CalculationInProgress && !QApplication::activeModalWidget() && !InnermostModalRunDialog();
}

// Run control --------------------------------------------------------------------------------

void TGraph::SetRunButton(const std::optional<QPixmap>& picture) {
  if (picture) runButtonBitmap = &*picture;
}

void TGraph::CopyRunState() {
  for (auto& pane : panes) {
    const bool starting = !pane->IsRunningState() && (runState == 0 || runState == 2);
    pane->mcState = runState;
    // A stopped run's ray file is complete.
    if (runState == 1) pane->CloseRayFile();
    if (!starting) continue;
    pane->mcPlot = mcPlot.get();
    pane->mcFissionPlot = mcFissionPlot.get();
    pane->BeginLiveRun();
  }
  if (IsRunning() && IsMonteCarloKind())
    SetTimer(kLiveRunTimer, 1);
  else
    KillTimer(kLiveRunTimer);
}

void TGraph::StepLiveRun() {
  // The set-up counts its change at once, the windows hear of it later: no event of the new
  // set-up is counted meanwhile.
  if (EndRunOfEarlierSetup()) return;
  // Each slice holds the event loop for a few milliseconds at most.
  constexpr std::chrono::milliseconds kSlice(15);
  bool running = false;
  for (auto& pane : panes)
    if (pane->IsLiveKind() && pane->RunLiveSlice(kSlice)) running = true;
  fullyPainted = false;
  Invalidate(false);
  if (!running) KillTimer(kLiveRunTimer);
}

void TGraph::LetGoOfLine() {
  // The channel calibrations of the axes are those of the line's detector blocks: the axes show
  // physical values from now on, and the calibration dialog has nothing left to change.
  for (auto& pane : panes) {
    pane->SetXCalibration(nullptr);
    pane->SetYCalibration(nullptr);
  }
  const auto traces = [](const auto& pane) { return pane->GetMcPlotCount() > 0; };
  if (std::none_of(panes.begin(), panes.end(), traces)) return;
  KillTimer(kLiveRunTimer);
  for (auto& pane : panes) {
    pane->mcState = 1;
    pane->CloseRayFile();
    pane->FreeMcTrackers();
  }
  if (IsRunning()) runState = 1;
  if (runContinueBitmap) SetRunButton(runContinueBitmap);
  runLeftByLine_ = true;
  runAnew_ = nullptr;  // its choices name blocks of the line
  if (toolBox) toolBox->Show(true);
  fullyPainted = false;
  Invalidate(false);
}

void TGraph::PressRunButton() {
  if (runLeftByLine_) {
    MessageBox("The separator line has changed since this window was opened.\nOpen the plot again to run it.",
               "Attention!", win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  if (!IsRunning() && IsOfEarlierSetup()) {
    StartRunOfPresentSetup();
    return;
  }
  const bool transmission = kind >= kPlotTransmissionMonteCarlo && kind <= kPlotEnvelope;
  if (runState == -1) {
    if (transmission && toolBox && !panes.empty() && panes[0]->mcWeightSum <= 0) {
      toolBox->RemoveIdentificationButton();
      toolBox->Invalidate(true);
    }
    EvCommand(kCmApplyMonteCarlo);
    SetRunButton(runPauseBitmap);
    runState = 0;
  } else if (runState == 1) {
    // A transmission run goes on with its trackers prepared again (the set-up is still the
    // run's: a changed one starts a new run above); one that cannot be prepared, or whose
    // preparation Esc stops, stays paused.
    if (transmission && !panes.empty() && !PrepareTrackersToContinue()) return;
    SetRunButton(runPauseBitmap);
    runState = 2;
    EvCommand(kCmContinueRun);
  } else {
    PauseRun();
    return;
  }
  fullyPainted = false;
  CopyRunState();
}

void TGraph::PauseRun() {
  SetRunButton(runContinueBitmap);
  runState = 1;
  EvCommand(kCmStopRun);
  fullyPainted = false;
  CopyRunState();
}

void TGraph::TakeSetupOfRun(unsigned setupCount) {
  runSetup_ = setupCount;
  if (!titleCopy.ends_with(kOutOfDateMark)) return;
  SetTitle(titleCopy.substr(0, titleCopy.size() - kOutOfDateMark.size()).c_str());
}

bool TGraph::EndRunOfEarlierSetup() {
  if (!IsOfEarlierSetup() || runLeftByLine_) return false;
  if (IsRunning()) PauseRun();
  if (!titleCopy.ends_with(kOutOfDateMark)) SetTitle((titleCopy + std::string(kOutOfDateMark)).c_str());
  fullyPainted = false;
  Invalidate(true);
  return true;
}

void TGraph::StartRunOfPresentSetup() {
  if (!runAnew_) {
    MessageBox("The set-up has changed since this plot was made: what it shows belongs to the set-up before.\n"
               "Open the plot again to run it under the present set-up.",
               "Attention!", win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  // The opener's run installs its own start on the window: the one called here is a copy.
  const std::function<void(TGraph&)> start = runAnew_;
  start(*this);
}

bool TGraph::PrepareTrackersToContinue() {
  const CalculationRun run(GetHandle());
  if (run.Refused()) return false;
  McPreparationStop stop;
  const int prepared = panes[0]->InitializeMcTrackers(this, [&](int i, int n) { return stop.At(nullptr, i, n); });
  if (stop.Stopped())
    TellCalculationStopped(GetHandle(), "The preparation of the Monte Carlo isotopes was stopped at " + stop.Place() +
                                            ": the run stays paused.");
  return prepared >= 0;
}

void TGraph::CmApplyMonteCarlo() {
  if (toolBox) {
    for (TButtonGadget* button :
         {toolBox->saveRunButton, toolBox->projectionButton, toolBox->contourButton})
      if (button) button->SetEnabled(true);
    if (kind != kPlotTransmissionMonteCarlo && kind != kPlotEnvelope && toolBox->zScaleButton)
      toolBox->zScaleButton->SetEnabled(false);
  }
  // The identification plot hides its tool box at the end of its own preparation.
  if (kind < kPlotFissionMonteCarlo || kind > kPlotEnvelope) return;
  // The tool box comes back when the run stops.
  if (toolBox) toolBox->Show(false);
  // The fission-fragment and catcher runs draw over the ranges of their own event source.
  const auto drawOver = [this](double xMin, double xMax, double yMin, double yMax) {
    if (!panes.empty()) panes[0]->SetFrameAndRanges(0, 1000, 900, 0, 2, xMin, xMax, yMin, yMax, false, true, false);
  };
  if (kind == kPlotFissionMonteCarlo && mcFissionPlot)
    drawOver(mcFissionPlot->GetXMin(), mcFissionPlot->GetXMax(), mcFissionPlot->GetYMin(), mcFissionPlot->GetYMax());
  else if (kind == kPlotIsolMonteCarlo && mcIsolSource_)
    drawOver(mcIsolSource_->XMin(), mcIsolSource_->XMax(), mcIsolSource_->YMin(), mcIsolSource_->YMax());
}

void TGraph::CmStopRun() {
  if (toolBox) toolBox->Show(true);
  Invalidate(false);
}

void TGraph::CmContinueRun() {
  if (runLeftByLine_) return;
  SetRunButton(runPauseBitmap);
  runState = 2;
  fullyPainted = false;
  CopyRunState();
  if (toolBox) toolBox->Show(false);
  Invalidate(true);
}

void TGraph::CmPauseRun() {
  if (!IsRunning()) return;
  // As a click on the run button of the active window.
  SetFocus();
  PressRunButton();
}
