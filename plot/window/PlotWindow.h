#pragma once
// TGraph: the window of every plot. A plot command constructs it with a plot kind, creates it,
// sets its title and header lines, shows its progress gauge while it computes, makes its panes
// (TMyPlot) and hands them data; the window then paints its header block and its panes in a
// logical space of 1000 x 1000 units (y upward, 25 pixels from the client's left edge), reacts
// to its tool box and closes on Esc.

#include <QPixmap>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/owl/Drag.h"
#include "platform/win/FileChoice.h"
#include "plot/pane/PlotPane.h"

class BLOCK;
class Compound;
class MonteCarloFissionPlot;
class MonteCarloPlot;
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
  void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
  void EvMouseMove(unsigned modKeys, const TPoint& point) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  // Ends the drawing of a contour.
  void EvRButtonDown(unsigned modKeys, const TPoint& point) override;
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

  // Commands that open the plot option dialogs, the statistics table and the text exports,
  // pane windows and projections (PlotWindowDialogCommands.cpp).
  void CmDrawingMethod();
  void CmAxisScales();
  void CmEditZScale();
  void CmLogLin();
  void CmEllipseWidth();
  void CmGammaChoice();
  void CmSavePeaks();
  void CmChartOptions();
  void CmMonteCarloStatistics();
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

  bool hidden_;
  bool wide_;
};
