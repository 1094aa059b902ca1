#pragma once
// TGraph: the window of every plot. A plot command constructs it with a plot kind, creates it,
// sets its title and header lines, shows its progress gauge while it computes, makes its panes
// (TMyPlot) and hands them data; the window then paints its header block and its panes in a
// logical space of 1000 x 1000 units (y upward, 25 pixels from the client's left edge), reacts
// to its tool box and closes on Esc.

#include <QImage>
#include <QPixmap>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/owl/Drag.h"
#include "platform/win/FileChoice.h"
#include "platform/owl/Printer.h"
#include "plot/pane/PlotPane.h"
#include "separator/LineChange.h"
#include "separator/SetupChange.h"

class BLOCK;
class Compound;
class MonteCarloFissionPlot;
class MonteCarloPlot;
class MonteCarloIsolSource;
class TGauge;
class TGraphTool;

// Plot kinds of the window.
enum PlotKind {
  kPlotOrdinary = 1,
  kPlotOptimumTarget = 2,
  kPlotReactionFragments = 3,
  kPlotSpectrum = 4,          // 4 to 7: spectra of the peak-search tool (6 and 7 with peaks)
  kPlotSpectrumPeaks = 6,
  kPlotDialogScales = 8,      // one-dimensional plots whose axis scales come from a dialog
  kPlotIdentification = 20,
  kPlotCellMap = 25,
  kPlotFissionMonteCarlo = 26,
  kPlotIsolMonteCarlo = 27,
  kPlotTransmissionMonteCarlo = 28,  // 28 to 30: Monte Carlo transmission plots
  kPlotEnvelope = 30,
  kPlotRateCells = 35,
};

inline constexpr int kGraphGaugeId = 7040;
inline constexpr int kPaneButtonFirstId = 12760;   // 12760 + i opens pane i alone
inline constexpr int kPlotClosingMessage = 15623;  // sent to the parent of a closing plot
inline constexpr int kEscapeCommand = 27;          // Esc of the accelerator table
// Picture ids of the Monte Carlo run button.
inline constexpr int kPictureRunStart = 12053;
inline constexpr int kPictureRunPause = 12054;
inline constexpr int kPictureRunContinue = 12055;
// Run commands.
inline constexpr int kCmApplyMonteCarlo = 12053;
inline constexpr int kCmStopRun = 12054;
inline constexpr int kCmContinueRun = 12055;
inline constexpr int kCmPauseRun = 7451;
// The timer that runs the live Monte Carlo events in slices.
inline constexpr unsigned kLiveRunTimer = 7452;
// The end of the title of a window whose run belongs to a set-up changed since.
inline constexpr std::string_view kOutOfDateMark = "  (out of date)";

class TGraph;
// The statistics window of a plot window's Monte Carlo run belongs to the application, which
// installs its opener; without one the command does nothing. Returns the previous opener.
using MonteCarloStatisticsOpener = std::function<void(TGraph& plotWindow)>;
MonteCarloStatisticsOpener SetMonteCarloStatisticsOpener(MonteCarloStatisticsOpener opener);

// Every plot window that exists, oldest first: those kept without a parent and those a dialog
// or window owns.
const std::vector<TGraph*>& ExistingPlotWindows();

class TGraph : public TRubber {
 public:
  // parent: null for a top-level plot; wide: the full screen width.
  TGraph(TWindow* parent, int kind, int paneMode, bool wide);
  ~TGraph() override;

  void SetupWindow() override;
  // The caption without the "$" markup; the drawn title keeps it. A null text changes nothing.
  void SetTitle(const char* text);
  // Header lines 0 to 2 under the title; other indexes are ignored (null returned).
  const std::string* SetHeaderText(const std::string& text, int index);
  const std::string* GetHeaderText(int index) const;
  // The yield note names the block in double quotes; null removes it.
  void SetYieldBlock(const BLOCK* block);
  int CreatePanes(int count, bool showModeTexts);
  void DeletePanes();
  void ShowProgress();
  void HideProgress();
  void SetProgress(int percent);
  // Kind 2 only: copies of the two materials of the optimum.
  void SetOptimalCompounds(const Compound& first, const Compound& second);
  // Kinds 25 and 35: enables the chart options button.
  void EnableChartTools();
  // Takes ownership of the kind 26 Monte Carlo object (freed with the window in every case).
  void SetFissionPlot(std::unique_ptr<MonteCarloFissionPlot> plot);

  void EvSize(unsigned sizeType, const TSize& size) override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  void EvCommand(int id) override;
  // Mouse and keys. Activation arms the mouse (`mouseArm`): the activating click and the
  // clicks of the next two moves start no rubber band.
  void EvActivate(bool active) override;
  // Contour points, the run button, the threshold buttons, then a rubber band in a pane.
  void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
  // Moves the band (clamped to its pane) and the read-out, repainting only the read-out.
  void EvMouseMove(unsigned modKeys, const TPoint& point) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  // Closes a contour being drawn, else restores the view; nothing during a run.
  void EvRButtonDown(unsigned modKeys, const TPoint& point) override;
  // The finished rubber band: the zoom request of its pane.
  void RubberBandDone(const TRect& rect, unsigned modKeys) override;
  // F1: the help of the window.
  void EvKeyDown(unsigned key);
  // Makes the window the active one.
  void EvTimer(unsigned id) override;
  // Every pane back to its home ranges (12755).
  void RestoreView();

  // Run control of the Monte Carlo kinds: 12053 starts, 12054 stops, 12055 continues, 7451
  // (from a live loop) pauses a run as a press of the run button does.
  void CmApplyMonteCarlo();
  void CmStopRun();
  void CmContinueRun();
  void CmPauseRun();
  bool IsRunning() const { return runState == 0 || runState == 2; }
  // One slice of the live run of every pane (the run timer calls it; tests step it); the
  // window repaints what the slice changed and the timer stops with the run.
  void StepLiveRun();
  // Before blocks leave the line: the panes drop the axis calibrations of its detectors, a
  // Monte Carlo run that traces the line's blocks ends for good and its trackers go; the
  // picture stays. The run button then only says why.
  virtual void LetGoOfLine();
  // The run ended with the line it traced.
  bool IsRunLeftByLine() const { return runLeftByLine_; }
  // The set-up of a run that traces the line (Monte Carlo transmission, identification), or of
  // the curves of a block's distributions: the events or curves belong to the set-up counted
  // (SetupChangeCount) when the window took it. Once the set-up changes, a running run ends
  // before it counts an event of the new one; the window keeps what it shows, says in its title
  // that it is out of date, and its run button starts a new run under the present set-up where
  // the window was told how (SetRunAnew), else says how to get one.
  void TakeSetupOfRun(unsigned setupCount);
  bool IsOfEarlierSetup() const { return runSetup_ && *runSetup_ != SetupChangeCount(); }
  // How a new run of the window's choices starts in this window (its opener's run).
  void SetRunAnew(std::function<void(TGraph&)> start) { runAnew_ = std::move(start); }

  // Window commands: printing (mode 1 the whole page, 2 its upper half) and help.
  void CmPrintPortrait();
  void CmPrintLandscape();
  void PrintWindow();
  void CmHelp();
  void CmIdentification();
  // Kind 2: the optimum's materials into the target and the stripper of the line.
  void CmPutOptimalParameters();
  // Kind 3: the contribution report of the last calculation in a text window.
  void CmContributionFile();
  // Kind 6: the first pane's peaks into their file.
  void CmSavePeaks();
  void CmLargerFonts();
  void CmSmallerFonts();
  // The statistics window of the Monte Carlo run shown in the window (by the opener below).
  void CmMonteCarloStatistics();
  // The contour dialog on the first pane; "Create new contour" starts drawing a new one.
  void CmContour();
  // The axis calibration dialog on the first pane.
  void CmCalibrations();
  bool CanClose() override;

  // The number of panes whose `visible` is set.
  int VisiblePaneCount() const;
  bool IsHidden() const { return hidden_; }
  bool IsMonteCarloKind() const { return kind == 20 || (kind >= 26 && kind <= 30); }
  // The title, header lines, date stamp, mode texts, yield note and busy text.
  void DrawHeaderBlock(TDC& dc);
  // The height of the date stamp's line under the panes [window space units].
  int StampLineHeight(TDC& dc) const;
  // The height of the header block above the panes: the title and three header lines with their
  // gaps [window space units].
  int HeaderBlockHeight(TDC& dc) const;
  // The x of a header line's centre: 550, or left of the run button where the line would reach
  // under it [window space units; y the line's top, width and height its extent].
  int HeaderLineCentre(TDC& dc, int y, int width, int height) const;
  // The window's picture on a device area (the client area, or a printed page's part): the
  // run button, the header block and the panes; with `overlayOnly` only the panes' read-out.
  void PaintPicture(TDC& dc, const TRect& rect);
  // The tool box at the client's left edge, in as many columns as a client of that height needs.
  void PlaceToolBox(int clientHeight);
  // The last full rendering of the client area (what an overlay-only paint draws over).
  const QImage& FullRendering() const { return fullRendering_; }

  bool closing = false;
  int paneCount = 0;
  std::vector<std::unique_ptr<TMyPlot>> panes;
  std::unique_ptr<MonteCarloPlot> mcPlot;
  std::unique_ptr<MonteCarloFissionPlot> mcFissionPlot;
  TGauge* gauge = nullptr;  // a child window
  int kind;
  int paneMode;
  int runState = -1;
  int drawWidth = 0, drawHeight = 0;
  int leftOffset = 25;  // pixels left of the drawing: the tool box's column(s)
  bool busy = false;
  bool overlayOnly = false;
  bool fullyPainted = false;
  bool paintedOnce = false;
  int mouseArm = 0;
  std::string titleCopy = "Plot";
  std::array<std::optional<std::string>, 3> headerTexts;
  std::optional<std::string> yieldText;
  TRect plotRegion{0, 0, 1000, 1000};
  TRect runButtonRect;
  bool showModeTexts = false;
  int lineGap = 1;
  int baseFontSize;
  TFont stampFont, captionFont, headerFont;
  std::array<std::unique_ptr<Compound>, 2> optimalCompounds;
  int chargeModeText = 1;
  int reactionModeText = 1;
  std::string lastFileName;
  std::optional<QPixmap> thresholdUpBitmap, thresholdDownBitmap;
  std::optional<QPixmap> runStartBitmap, runPauseBitmap, runContinueBitmap;
  TGraphTool* toolBox = nullptr;  // a child window
  const QPixmap* runButtonBitmap = nullptr;
  int zoomPane = -1;
  bool contourMode = false;
  // Where the last full paint wrote the header lines, the two lines of mode texts (as one box)
  // and the date stamp [device pixels, left <= right, top <= bottom], for the checks of the
  // layout.
  struct PlacedTexts {
    std::vector<TRect> headerLines;
    TRect modeTexts;
    TRect stamp;
  } placedTexts;

  // Commands that open the plot option dialogs, the statistics table and the text exports,
  // pane windows and projections (PlotWindowDialogCommands.cpp).
  void CmDrawingMethod();
  void CmAxisScales();
  void CmEditZScale();
  void CmLogLin();
  void CmEllipseWidth();
  void CmGammaChoice();
  void CmChartOptions();
  void CmStatistics();
  void CmSaveText();
  void CmSaveMonteCarlo();
  // Commands 12760 to 12771: pane id - 12760 alone in a window of its own.
  TGraph* CmOpenPaneWindow(int id);
  // The projection of the first pane onto an axis in a new window (null: none made).
  TGraph* CmProjection();
  // A double click on a peak: kind 6 edits it, the Monte Carlo kinds plot its isomer's gammas.
  void EvLButtonDblClk(unsigned modKeys, const TPoint& point) override;
  // The pane a command works on: pane 0 of a one-pane window, else the choice of the pane
  // dialog; none for Cancel.
  std::optional<int> ChoosePane();
  // The file dialogs of the text export and of the Monte Carlo spectrum export.
  win::FileDialogData textFileData = TextFileDialogData();
  win::FileDialogData spectrumFileData = SpectrumFileDialogData();
  static win::FileDialogData TextFileDialogData();
  static win::FileDialogData SpectrumFileDialogData();

 private:
  // The tool box commands that act on every pane or on the fonts.
  void SetPaneCommandHandlers();
  // The handlers of the commands above.
  void SetDialogCommandHandlers();
  // The response table of the mouse, run and window commands.
  void SetWindowCommandHandlers();
  void PressRunButton();
  // The run button's pause of a running run.
  void PauseRun();
  // The run button after a change of the set-up: a new run from the opener, else why there is none.
  void StartRunOfPresentSetup();
  // Prepares the transmission run's isotopes anew before it continues; Esc stops that (told, the
  // run stays paused). False when the run cannot go on.
  bool PrepareTrackersToContinue();
  void SetRunButton(const std::optional<QPixmap>& picture);
  // Every pane's `mcState` := `runState`; a run that (re)starts begins in every pane and the
  // run timer follows the run state.
  void CopyRunState();
  // The font-size cap changed by step within its bounds; the window is laid out again.
  void ChangeFontSizeCap(int step);

  bool hidden_;
  bool wide_;
  QImage fullRendering_;
  LineWatch lineWatch_;
  std::optional<unsigned> runSetup_;  // the SetupChangeCount of the run's events
  std::function<void(TGraph&)> runAnew_;
  SetupWatch setupWatch_;

 protected:
  bool runLeftByLine_ = false;
  // A run of an earlier set-up ends, and the window marks itself; false when the run's set-up
  // is the present one.
  bool EndRunOfEarlierSetup();
  // Whether the live run may take its next slice: not inside a running calculation, which may
  // change the line, nor while a modal dialog runs, whose editor may change the line before its
  // OK or Cancel and whose caller tells the change after it.
  static bool LiveRunMayStep();

 public:
  // Takes ownership of the kind 27 catcher Monte Carlo and hands it to the panes made so far.
  void SetIsolPlot(std::unique_ptr<MonteCarloIsolSource> plot);

 private:
  std::unique_ptr<MonteCarloIsolSource> mcIsolSource_;
};
