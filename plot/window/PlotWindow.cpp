#include "plot/window/PlotWindow.h"

#include <QDateTime>
#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <algorithm>
#include <cmath>

#include "models/MonteCarloFissionPlot.h"
#include "montecarlo/MonteCarloTracker.h"
#include "physics/Compound.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/MarkupText.h"
#include "physics/MechanismNames.h"
#include "platform/owl/Application.h"
#include "platform/owl/DeviceMetrics.h"
#include "platform/owl/Gauge.h"
#include "platform/owl/Messages.h"
#include "platform/owl/Painting.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/SystemMetrics.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WriteFailure.h"
#include "plot/MarkedText.h"
#include "plot/PlotFlags.h"
#include "plot/pane/PanePictures.h"
#include "plot/pane/PlotColours.h"
#include "plot/pane/WindowSpace.h"
#include "plot/recording/RecordedPlot.h"
#include "plot/window/GraphTool.h"
#include "plot/window/PlotPictures.h"
#include "separator/Block.h"
#include "settings/MechanismOptions.h"
#include "transport/MonteCarloSamplersPlot.h"

namespace {

constexpr int kLeftOffset = 25;  // pixels left of the drawing, where a tool box of one column stands
constexpr int kGaugeHeight = 30;  // [pixels]
const TColor kModeTextGreen{32, 136, 32};

TFont WindowFont(const char* face, int weight) {
  TFont font;
  font.faceName = face;
  font.height = 10;
  font.weight = weight;
  return font;
}

// The height of a line of text in the font [logical units], as drawn.
int TextLineHeight(TDC& dc, const TFont& font) {
  const TFont saved = dc.SelectObject(font);
  const int height = dc.GetTextExtent("Xg").cy;
  dc.SelectObject(saved);
  return height;
}

std::vector<TGraph*>& PlotWindowRegister() {
  static std::vector<TGraph*> windows;
  return windows;
}

}  // namespace

const std::vector<TGraph*>& ExistingPlotWindows() { return PlotWindowRegister(); }

TGraph::TGraph(TWindow* parent, int kind, int paneMode, bool wide)
    : TRubber(parent, " "),
      kind(kind),
      paneMode(paneMode),
      baseFontSize(PlotFontSizeCap),
      stampFont(WindowFont("Arial", FW_NORMAL)),
      captionFont(WindowFont("Times", FW_BOLD)),
      headerFont(WindowFont("Arial", FW_NORMAL)),
      hidden_(HiddenPlotFlag),
      wide_(wide),
      lineWatch_([this](const BLOCK*) { LetGoOfLine(); }),
      setupWatch_([this] { EndRunOfEarlierSetup(); }) {
  PlotWindowRegister().push_back(this);
  RegisterPanePictures();
  RegisterPlotWindowPictures();
  const int eighthWidth = GetSystemMetrics(SM_CXSCREEN) / 8;
  const int eighthHeight = GetSystemMetrics(SM_CYSCREEN) / 8;
  const int x = wide ? 0 : eighthWidth, width = (wide ? 8 : 6) * eighthWidth;
  const int height = 6 * eighthHeight;
  MoveWindow(TRect(x, eighthHeight, x + width, eighthHeight + height));
  SetCaption("Plot");
  SetPaneCommandHandlers();
  SetDialogCommandHandlers();
  SetWindowCommandHandlers();
  if (hidden_) return;
  gauge = new TGauge(this, "%d%%", kGraphGaugeId, width / 4, height * 3 / 4, width / 2, kGaugeHeight, true, 1);
  gauge->SetRange(0, 100);
  toolBox = new TGraphTool(this, kind);
  thresholdUpBitmap = PictureById(kPictureThresholdUp);
  thresholdDownBitmap = PictureById(kPictureThresholdDown);
  if (IsMonteCarloKind()) {
    runStartBitmap = PictureById(kPictureRunStart);
    runPauseBitmap = PictureById(kPictureRunPause);
    runContinueBitmap = PictureById(kPictureRunContinue);
    runButtonBitmap = &*runStartBitmap;
    if (toolBox->projectionButton) toolBox->projectionButton->SetEnabled(false);
    if (toolBox->contourButton) toolBox->contourButton->SetEnabled(false);
  }
}

TGraph::~TGraph() {
  // The panes first: their buttons are child windows of this window.
  DeletePanes();
  std::erase(PlotWindowRegister(), this);
}

void TGraph::SetupWindow() {
  TRubber::SetupWindow();
  if (gauge) gauge->Show(false);
  stampFont.width = captionFont.width = headerFont.width = 0;
  if (hidden_) {
    GetWidget()->setAttribute(Qt::WA_DontShowOnScreen);
    return;
  }
  GetWidget()->setFocusPolicy(Qt::StrongFocus);
  // The accelerator of Esc.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), GetWidget());
  QObject::connect(escape, &QShortcut::activated, GetWidget(), [this] { EvCommand(kEscapeCommand); });
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), GetWidget());
  QObject::connect(help, &QShortcut::activated, GetWidget(), [this] { EvKeyDown(VK_F1); });
  SetBkgndColor(TColor::White);
  PlaceToolBox(GetClientRect().Height());
}

void TGraph::PlaceToolBox(int clientHeight) {
  if (!toolBox) return;
  // A window too low for the buttons in one column shows them in two or more, and the drawing
  // moves right beside them.
  const TSize size = clientHeight > 0 ? toolBox->FitToHeight(clientHeight) : toolBox->GetDesiredSize();
  toolBox->MoveWindow(TRect(0, 0, size.cx, size.cy));
  leftOffset = std::max(kLeftOffset, size.cx);
}

void TGraph::SetTitle(const char* text) {
  if (!text) return;
  titleCopy = text;
  SetCaption(WithoutMarkup(text));
}

const std::string* TGraph::SetHeaderText(const std::string& text, int index) {
  if (index < 0 || index > 2) return nullptr;
  headerTexts[index] = text;
  return &*headerTexts[index];
}

const std::string* TGraph::GetHeaderText(int index) const {
  if (index < 0 || index > 2 || !headerTexts[index]) return nullptr;
  return &*headerTexts[index];
}

void TGraph::SetYieldBlock(const BLOCK* block) {
  if (block)
    yieldText = "\"" + block->GetName() + "\"";
  else
    yieldText.reset();
}

int TGraph::CreatePanes(int count, bool showTexts) {
  DeletePanes();
  paneCount = std::max(0, count);
  if (paneCount > 6 && toolBox)
    for (TButtonGadget* button :
         {toolBox->saveTextButton, toolBox->axisButton, toolBox->statisticsButton})
      if (button) button->SetEnabled(false);
  showModeTexts = showTexts;
  chargeModeText = MechanismOptions.plotChargeStates;
  reactionModeText = MechanismOptions.plotReaction;
  if (showModeTexts && paneMode == 2) {
    if (chargeModeText == 2) chargeModeText = 1;
    if (reactionModeText == 2) reactionModeText = 1;
  }
  if (MechanismOptions.chargeStateOption != 1) chargeModeText = 3;
  for (int i = 0; i < paneCount; ++i) {
    auto pane = std::make_unique<TMyPlot>(this);
    pane->lineThickness = DefaultLineThickness;
    if ((i == 0 || kind == kPlotCellMap) && thresholdUpBitmap && thresholdDownBitmap)
      pane->scaleButtonBitmap = {&*thresholdUpBitmap, &*thresholdDownBitmap};
    pane->selectIsotopes = showModeTexts && !(paneMode == 2 && chargeModeText != 0);
    if (paneCount > 1) pane->CreatePaneButton(kPaneButtonFirstId + i);
    panes.push_back(std::move(pane));
  }
  return paneCount;
}

void TGraph::DeletePanes() {
  panes.clear();
  paneCount = 0;
}

void TGraph::ShowProgress() {
  if (!gauge) return;
  busy = true;
  gauge->Show(true);
  gauge->SetValue(0);
  fullyPainted = false;
  Invalidate(true);
  // The calculation that follows holds the event loop: the window and its gauge are put on the
  // screen now, and the gauge repaints itself as it moves.
  if (IsWindowVisible()) PaintOnScreenNow(GetWidget());
}

void TGraph::HideProgress() {
  if (!gauge) return;
  busy = false;
  gauge->Show(false);
  fullyPainted = false;
  Invalidate(true);
}

void TGraph::SetProgress(int percent) {
  if (busy && gauge) gauge->SetValue(std::clamp(percent, 0, 100));
}

void TGraph::SetOptimalCompounds(const Compound& first, const Compound& second) {
  if (kind != kPlotOptimumTarget) return;
  const Compound* given[] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    if (optimalCompounds[i])
      *optimalCompounds[i] = *given[i];
    else
      optimalCompounds[i] = std::make_unique<Compound>(*given[i]);
  }
}

void TGraph::EnableChartTools() {
  if ((kind == kPlotCellMap || kind == kPlotRateCells) && toolBox && toolBox->chartOptionsButton)
    toolBox->chartOptionsButton->SetEnabled(true);
}

void TGraph::SetFissionPlot(std::unique_ptr<MonteCarloFissionPlot> plot) {
  mcFissionPlot = std::move(plot);
}

void TGraph::SetPaneCommandHandlers() {
  // Commands that act on every pane, then repaint.
  const auto onEveryPane = [this](int id, auto action) {
    SetCommandHandler(id, [this, action] {
      for (auto& pane : panes) action(*pane);
      fullyPainted = overlayOnly = false;
      Invalidate(true);
    });
  };
  onEveryPane(kCmInvertX, [](TMyPlot& pane) { pane.InvertXAxis(); });
  onEveryPane(kCmColours, [](TMyPlot& pane) { pane.ToggleColours(); });
  onEveryPane(kCmSwapAxes, [](TMyPlot& pane) { pane.SwapAxes(); });
  onEveryPane(kCmFillCircles, [](TMyPlot& pane) { pane.ToggleFillEllipses(); });
  onEveryPane(kCmLegend, [](TMyPlot& pane) { pane.CycleLegendMode(); });
  onEveryPane(kCmRealisticPicture, [](TMyPlot& pane) { pane.ToggleRealisticPicture(); });
  onEveryPane(kCmSizedCells, [](TMyPlot& pane) { pane.ToggleSizedCells(); });
  if (kind != kPlotDialogScales)
    onEveryPane(kCmLogLin, [](TMyPlot& pane) { pane.ToggleLogScale(); });
  SetCommandHandler(kCmContour, [this] { CmContour(); });
  SetCommandHandler(kCmCalibrations, [this] { CmCalibrations(); });
}

int TGraph::VisiblePaneCount() const {
  return static_cast<int>(
      std::count_if(panes.begin(), panes.end(), [](const auto& pane) { return pane->visible; }));
}

void TGraph::EvSize(unsigned sizeType, const TSize& size) {
  TRubber::EvSize(sizeType, size);
  if (hidden_) return;
  // The gauge keeps its place in the middle of the lower half, a maximised window's too.
  if (gauge && size.cx > 0)
    gauge->MoveWindow(TRect(size.cx / 4, size.cy * 3 / 4, size.cx * 3 / 4, size.cy * 3 / 4 + kGaugeHeight));
  PlaceToolBox(size.cy);
  if (size.cx > 0) {
    drawWidth = size.cx;
    drawHeight = size.cy;
    // The sizes in the screen's pixels: on a scaled screen the window's picture is laid out as
    // one of the same pixels on an unscaled screen, only sharper (fonts and gaps are fractions
    // of the window; the window's size in its own, logical, pixels is a fraction of those).
    const double ratio = GetWidget() ? GetWidget()->devicePixelRatioF() : 1.0;
    const int cx = static_cast<int>(size.cx * ratio), cy = static_cast<int>(size.cy * ratio);
    const int a = PrintingFlag ? cx / 25 : cx / 20;
    const int b = PrintingFlag ? cy / 20 : cy / 15;
    lineGap = std::min(cy / 250 + 1, 2);
    baseFontSize = std::min(std::max(a, b), PlotFontSizeCap);
  } else {
    baseFontSize = PlotFontSizeCap;
  }
  const bool compact = VisiblePaneCount() >= 3;
  stampFont.height = (compact ? 3 : 4) * baseFontSize / 8;
  captionFont.height = (compact ? 8 : 10) * baseFontSize / 8;
  headerFont.height = (compact ? 5 : 6) * baseFontSize / 8;
  if (IsMonteCarloKind() && runButtonBitmap && size.cx > 0)
    runButtonRect = TRect(size.cx - runButtonBitmap->width() - 3, 1, size.cx - 4,
                          runButtonBitmap->height());
  for (auto& pane : panes) pane->HidePaneButton();
  overlayOnly = false;
  fullyPainted = false;
  Invalidate(true);
}

void TGraph::Paint(TDC& dc, bool, const TRect& paintRect) {
  if (hidden_) return;
  if (!paintedOnce) overlayOnly = false;
  const TRect client = GetClientRect();
  if (PrintingFlag) {
    PaintPicture(dc, paintRect);
  } else if (dc.Painter().device() != GetWidget()) {
    // Another device (an offscreen picture) keeps what was drawn on it before.
    PaintPicture(dc, client);
  } else {
    // The window's screen does not keep its picture: it shows the last full rendering, and
    // an overlay-only paint draws the read-out boxes over it. The rendering has the screen's
    // pixels: on a scaled screen the plot is drawn at its full sharpness, laid out as the
    // window's own (logical) size asks.
    const qreal ratio = GetWidget()->devicePixelRatioF();
    const QSize size(std::max(1, client.Width()), std::max(1, client.Height()));
    if (!overlayOnly || fullRendering_.deviceIndependentSize().toSize() != size ||
        fullRendering_.devicePixelRatio() != ratio) {
      overlayOnly = false;
      fullRendering_ = QImage(size * ratio, QImage::Format_RGB32);
      fullRendering_.setDevicePixelRatio(ratio);
      fullRendering_.fill(Qt::white);
      TDC imageDc(fullRendering_);
      PaintPicture(imageDc, client);
    }
    dc.Painter().drawImage(0, 0, fullRendering_);
    if (overlayOnly) PaintPicture(dc, client);
  }
  overlayOnly = false;
  fullyPainted = true;
  paintedOnce = true;
  for (auto& pane : panes) pane->PlacePaneButton();
}

void TGraph::PaintPicture(TDC& dc, const TRect& rect) {
  if (IsMonteCarloKind() && !PrintingFlag && runButtonBitmap && !overlayOnly)
    dc.Painter().drawPixmap(QRect(runButtonRect.left, runButtonRect.top, runButtonRect.Width(),
                                  runButtonRect.Height()),
                            *runButtonBitmap);
  dc.SetBkMode(TRANSPARENT);
  // A printed page has no tool box beside the drawing.
  const int offset = PrintingFlag ? kLeftOffset : leftOffset;
  drawWidth = rect.Width() - offset;
  drawHeight = rect.Height();
  SetWindowSpaceMapping(dc, drawWidth, drawHeight, plotRegion, offset);
  const TPoint origin = dc.GetViewportOrg();
  dc.SetViewportOrg(TPoint{origin.x + rect.left, origin.y + rect.top});
  if (!overlayOnly) DrawHeaderBlock(dc);

  // The panes' 1000 units fit between the date stamp's line and the header block, its lines as
  // high as they are drawn (a font's pixels are whole, a small font's a good share higher than
  // asked): no pane's axis numbers lie under the stamp.
  const TSize extent = dc.GetWindowExt();
  const TPoint viewport = dc.GetViewportOrg();
  const int header = HeaderBlockHeight(dc);
  const int stamp = StampLineHeight(dc);
  const int stampPixels = static_cast<int>(std::lround(dc.LogicalToDevice(0, 0).y() - dc.LogicalToDevice(0, stamp).y()));
  dc.SetWindowExt(TSize{kWindowSpace, kWindowSpace * kWindowSpace / std::max(1, kWindowSpace - header - stamp)});
  dc.SetViewportOrg(TPoint{viewport.x, viewport.y - stampPixels});
  // The stamp's line takes its room from the panes, not from their fonts: these stay as large on
  // the screen as under the header block alone (rounded up, so that no font comes out smaller).
  const int paneFontSize = static_cast<int>(
      std::ceil(baseFontSize * static_cast<double>(kWindowSpace - header) / std::max(1, kWindowSpace - header - stamp)));
  const bool compact = VisiblePaneCount() >= 3;
  for (auto& pane : panes) pane->Draw(dc, paneFontSize, lineGap, overlayOnly, compact);
  dc.SetWindowExt(extent);
  dc.SetViewportOrg(viewport);
}

int TGraph::StampLineHeight(TDC& dc) const { return 2 * lineGap + TextLineHeight(dc, stampFont); }

int TGraph::HeaderBlockHeight(TDC& dc) const {
  // Two gaps more under the last line: it stands clear of the panes' frames, whose thick line
  // reaches half above them.
  return 6 * lineGap + TextLineHeight(dc, captionFont) + 3 * TextLineHeight(dc, headerFont);
}

int TGraph::HeaderLineCentre(TDC& dc, int y, int width, int height) const {
  constexpr int kCentre = 550;
  if (!IsMonteCarloKind() || PrintingFlag || !runButtonBitmap || runButtonRect.Width() <= 0) return kCentre;
  const TRect button = DPtoLP(dc, runButtonRect).Normalized();
  const bool besideButton = y - height < button.bottom && y > button.top;
  const int room = button.left - 2 * lineGap;  // the line ends left of the run button
  if (!besideButton || kCentre + width / 2 <= room) return kCentre;
  return std::max(width / 2 + lineGap, room - width / 2);
}

void TGraph::DrawHeaderBlock(TDC& dc) {
  const unsigned savedAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  const TColor savedColour = dc.SetTextColor(kPlotLightMagenta);
  const auto lineHeight = [&dc](const TFont& font) { return TextLineHeight(dc, font); };

  // Title and header lines, centred at 550, or left of the run button where they would reach
  // under it.
  placedTexts = {};
  const auto headerLine = [&](int y, const std::string& text, const TFont& font) {
    const int width = MarkedTextWidth(dc, text, font), height = lineHeight(font);
    const int centre = HeaderLineCentre(dc, y, width, height);
    DrawMarkedText(dc, centre, y, text, font, kMarkedTextCentre);
    placedTexts.headerLines.push_back(
        LogicalToDeviceRect(dc, TRect(centre - width / 2, y, centre + width - width / 2, y - height)).Normalized());
  };
  int y = kWindowSpace - lineGap;
  headerLine(y, titleCopy, captionFont);
  y -= lineHeight(captionFont) + lineGap;
  const int headerHeight = lineHeight(headerFont);
  for (int i = 0; i < 3; ++i) {
    if (i == 2 && contourMode) {
      dc.SetTextColor(kPlotLightRed);
      headerLine(y, "Left mouse button - add new point;  Right mouse button - close contour", headerFont);
    } else if (headerTexts[i]) {
      dc.SetTextColor(kPlotLightBlue);
      headerLine(y, *headerTexts[i], headerFont);
    }
    y -= headerHeight + lineGap;
  }

  // Date stamp on the lowest line, under the panes: the date and time, then the main window's
  // caption, which names the set-up the plot was made of (drawn as it is: a file name may hold
  // the markup characters).
  dc.SetTextColor(kPlotGrey);
  const int stampTop = lineGap + lineHeight(stampFont);
  const QDateTime now = QDateTime::currentDateTime();
  const std::string date = now.toString("dd-MM-yyyy  hh:mm:ss").toStdString();
  int stampRight = DrawMarkedText(dc, lineGap, stampTop, date, stampFont, kMarkedTextLeft);
  if (const TApplication* application = GetApplicationObject(); application && application->GetMainWindow()) {
    const TFont saved = dc.SelectObject(stampFont);
    const std::string caption = "   " + application->GetMainWindow()->GetCaption();
    dc.TextOut(stampRight, stampTop, caption);
    stampRight += dc.GetTextExtent(caption).cx;
    dc.SelectObject(saved);
  }
  placedTexts.stamp = LogicalToDeviceRect(dc, TRect(lineGap, stampTop, stampRight, lineGap)).Normalized();

  // Mode texts at the top right, two lines close together whose lower one ends a few gaps above
  // the panes: clear of the frames' top lines, which a thick pen draws half above the frame.
  if (showModeTexts) {
    dc.SetTextColor(kModeTextGreen);
    const int modeHeight = lineHeight(stampFont), modeStep = 4 * modeHeight / 5;
    const int right = kWindowSpace - lineGap;
    const int top = kWindowSpace - HeaderBlockHeight(dc) + 3 * lineGap + modeHeight + modeStep;
    int modeY = top, left = right;
    const auto modeLine = [&](const std::string& text) {
      DrawMarkedText(dc, right, modeY, text, stampFont, kMarkedTextRight);
      left = std::min(left, right - MarkedTextWidth(dc, text, stampFont));
      modeY -= modeStep;
    };
    std::string charges;
    switch (chargeModeText) {
      case 1: charges = "all charge states separ."; break;
      case 2: charges = "sum of charge states"; break;
      case 3: charges = "without charge states"; break;
      default: {
        charges = "only Z-Q=";
        for (int i = 0; i < MechanismOptions.GetSectionCount(); ++i)
          charges += (i ? "," : "") + std::to_string(MechanismOptions.GetSectionElectrons(i));
      }
    }
    modeLine(charges);
    modeLine(reactionModeText == 1   ? "all reactions separ."
             : reactionModeText == 2 ? "sum of reactions"
                                     : MechanismName(MechanismOptions.reaction));
    placedTexts.modeTexts = LogicalToDeviceRect(dc, TRect(left, top, right, modeY + modeStep - modeHeight)).Normalized();
  }

  // Yield note at the top left.
  if (yieldText && !(kind == kPlotIdentification && runState == -1)) {
    dc.SetTextColor(kModeTextGreen);
    int noteY = kWindowSpace - 2 * lineGap;
    for (const std::string& line : {std::string("Yield values"), std::string("correspond to"),
                                    *yieldText, std::string("block!")}) {
      DrawMarkedText(dc, 7, noteY, line, headerFont, kMarkedTextLeft);
      noteY -= headerHeight + lineGap;
    }
  }

  if (busy) {
    dc.SetTextColor(kPlotLightBlue);
    DrawMarkedText(dc, 500, 500, " Be patient, I'm working ....", captionFont, kMarkedTextCentre);
  }
  dc.SetTextColor(savedColour);
  dc.SetTextAlign(savedAlign);
}

void TGraph::EvCommand(int id) {
  if (id == kEscapeCommand && IsMonteCarloKind() && IsRunning()) {
    CmPauseRun();
    return;
  }
  // A Monte Carlo window at rest takes Esc for the calculation under way (its isotopes being
  // prepared), as the other windows do.
  if (id == kEscapeCommand && (!IsMonteCarloKind() || CalculationInProgress)) {
    if (CalculationInProgress)
      StopRequested = true;
    else
      CloseWindow();
    return;
  }
  TRubber::EvCommand(id);
}

bool TGraph::CanClose() {
  if (hidden_) return true;
  // A window closed while its curves are computed stops the calculation (those that listen).
  if (busy) {
    PlotAbortFlag = true;
    if (CalculationInProgress) StopRequested = true;
  }
  // Ask about unsaved peaks before anybody is told that the window goes.
  if (kind == kPlotSpectrumPeaks && !panes.empty() && panes[0]->peaksEdited) {
    const int answer = MessageBox("Save changes in file?", "\"ORSO++\" -  Attention!",
                                  win::MB_YESNOCANCEL | win::MB_ICONQUESTION);
    if (answer == win::IDCANCEL) return false;
    // A peak file that could not be written keeps the window, and the edited peaks, open.
    if (answer == win::IDYES && !panes[0]->WritePeakFile()) {
      MessageBox(win::WriteFailureText("The peaks could not be written to", panes[0]->peakFilePath), "Error!",
                 win::MB_OK | win::MB_ICONERROR);
      return false;
    }
  }
  // A Monte Carlo run ends with its window, or it would run on unseen.
  if (IsMonteCarloKind()) CmPauseRun();
  if (TWindow* parent = GetParentO()) {
    parent->SetFocus();
    closing = true;
    parent->SendMessage(kPlotClosingMessage);
  } else {
    SendMainWindowCommand(kCmMechanismChanged);
    SendMainWindowCommand(kCmIsoTableChanged);
  }
  return true;
}

void TGraph::SetIsolPlot(std::unique_ptr<MonteCarloIsolSource> plot) {
  mcIsolSource_ = std::move(plot);
  for (auto& pane : panes) pane->mcIsolPlot = mcIsolSource_.get();
}
