#pragma once
// TMyPlot: one plot pane of a plot window. The window places the pane in its own 1000 x 1000
// space and asks it to draw; the pane draws in a logical space of 0 to 10000 units in x and y
// (y upward) over its rectangle, inside which `frameLogical` is the box the data go in. Data
// reach the pane through one loader per kind (curves, cells, peaks, spectra, live Monte Carlo
// accumulators); every loader clears the previous data first, so a pane holds one kind at a
// time. All value-to-logical mapping goes through `scale` (PlotScale).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/owl/DeviceContext.h"
#include "platform/owl/GdiObjects.h"
#include "platform/owl/Geometry.h"
#include "plot/pane/AxisTicks.h"
#include "plot/pane/BlockPlotPosition.h"
#include "plot/pane/ColourScale.h"
#include "plot/pane/PaneRecords.h"
#include "plot/pane/PlotScale.h"
#include "settings/CellLabelOptions.h"

class Calibration;
class QPixmap;
class TWindow;
class TPaneButton;

// Pane kinds.
enum PaneKind {
  kPaneEmpty = -1,
  kPaneBlockCurves = 0,       // curves of nuclides with rate shares
  kPaneDistributionCurves = 1,
  kPaneDistribution2Curves = 2,
  kPaneSpectrum2D = 4,
  kPaneSpectrum1D = 5,
  kPanePeakFile = 6,
  kPaneIdentification = 20,   // peaks of calculated nuclides, live identification plot
  kPaneCellMap = 25,          // cells with the colour scale
  kPaneFissionMonteCarlo = 26,
  kPaneIsolMonteCarlo = 27,
  kPaneTransmissionMonteCarlo = 28,
  kPaneEnergyDeposition = 29,
  kPaneEnvelope = 30,
  kPaneNamedColourCells = 35,  // cells with named category colours
};

// A named category colour of kind 35 cell maps.
struct PaletteEntry {
  std::string name;
  TColor colour;
};

// A marker on a cell map: centre and size in values.
struct ChartMark {
  double x = 0, y = 0, size = 0;
};

class TMyPlot {
 public:
  static constexpr int kLogicalSize = 10000;  // the pane's logical space in x and y
  static constexpr int kMaxChartMarks = 5;

  explicit TMyPlot(TWindow* owner);
  ~TMyPlot();
  TMyPlot(const TMyPlot&) = delete;
  TMyPlot& operator=(const TMyPlot&) = delete;

  // Frame, ranges and axes ----------------------------------------------------------------
  // Places the pane in the window's 0..1000 space (out-of-range values replaced, negative ones
  // by their absolute value) and sets the ranges, widened by the automatic margin of the mode.
  void SetFrameAndRanges(double left, double top, double right, double bottom, int yScaleMode,
                         double xMin, double xMax, double yMin, double yMax, bool yLog,
                         bool autoMargin, bool xLog);
  // Exchanges x and y: positions of peaks and cells, ranges, titles, calibrations, marks.
  void SwapAxes();
  void SetXCalibration(Calibration* calibration) { xCalibration = calibration; }
  void SetYCalibration(Calibration* calibration) { yCalibration = calibration; }
  void SetChartProperty(int kindX, int kindY) {
    chartAxisKindX = kindX;
    chartAxisKindY = kindY;
  }
  // A null text leaves that title as it is.
  void SetAxisTitles(const char* x, const char* y);
  void SetValueUnit(const std::string& unit) { valueUnit = unit; }
  void SetSubtitle(const std::string& text) { subtitle = text; }
  // A pair of mark lines at centre - halfWidth and centre + halfWidth; halfWidth <= 0 hides it.
  void SetXWindowMarks(double halfWidth, double centre);
  void SetYWindowMarks(double halfWidth, double centre);
  void ToggleLogScale();
  void InvertXAxis();
  // Zooms into the rubber band held in `plotAreaDevice` (device units of dc's mapping).
  void ZoomToRectangle(TDC& dc);
  void ZoomBack();
  void ScaleYMaximum(double factor);

  // Mapping: values to the pane's logical units and back (integer results truncated).
  int XToLogical(double x) const;
  int YToLogical(double y) const;
  double LogicalToX(int px) const;
  double LogicalToY(int py) const;
  double LogicalToXUnclamped(int px) const;
  double LogicalToYUnclamped(int py) const;

  // Data ------------------------------------------------------------------------------------
  void ClearPaneData();
  // Copies the marks when count >= 1; a count of 0 or less keeps the old ones.
  void SetBlockPositions(int count, const BlockPlotPosition* const* marks);
  void ClearBlockPositions() { blockPositions.clear(); }
  // Copies the marks when count >= 1; a count of 0 or less keeps the old ones.
  void SetCellExtras(bool on) { cellExtras = on; }
  // The lowest value the colour scale shows: floor of a logarithmic, minimum of a linear one.
  double GetScaleFloor() const { return logColourScale ? logFloor : linMin; }
  void BuildLegendSubtitle();
  void SetVisible(bool on) { visible = on; }

  // Drawing ---------------------------------------------------------------------------------
  // Draws into the window's device context, whose mapping the window has set: fontScale and
  // penScale are the window's base font size and pen width; skipContent draws the layout only;
  // compact is set when the window shows three or more panes.
  void Draw(TDC& dc, int fontScale, int penScale, bool skipContent, bool compact);
  void DrawAxes(TDC& dc);
  // The tick steps of the shown ranges over `frameLogical`.
  AxisTicks XAxisTicks() const;
  AxisTicks YAxisTicks() const;

  // Colour scale
  void BuildColourScale();
  // Integer count levels of the live Monte Carlo plots up to the largest count, then the scale.
  void SetCountLevels(TDC& dc, int largestCount);
  void DrawColourScale(TDC& dc);
  // The label of level i of the scale as the scale painter writes it.
  std::string ColourScaleLabel(int level) const;
  // How many levels the scale painter shows.
  int ShownLevelCount() const;

  // Pane button (windows of several panes)
  void CreatePaneButton(int commandId);
  void PlacePaneButton();
  void HidePaneButton();
  void DropPaneButtonFocus();

  // Place, fonts and drawing state
  TWindow* owner;
  TRect frameRect{0, 0, kLogicalSize, kLogicalSize};
  TRect frameLogical{0, kLogicalSize, kLogicalSize, 0};
  TRect plotAreaDevice;
  bool zoomPending = false;
  TPoint readoutPoint;
  int cursorPeak = -1;
  bool visible = true;
  int penWidth = 1;
  int fontSize = 10;
  TFont titleFont;
  TFont axisFont;
  TFont labelFont;
  TFont smallFont;
  int lineThickness = 2;
  std::string nameBuffer;

  // Ranges and axes
  PlotScale scale;
  double xMin = 0, xMax = 10, yMin = 10, yMax = 100;  // home ranges
  int yScaleMode = 0;  // 0 top margin 15 % with a floor, 1 top margin 5 %, 2 exact
  bool xLog = false, yLog = false;
  bool zoomed = false;
  bool rangesChanged = false;
  bool axesSwapped = false;
  bool xPhysicalValues = true, yPhysicalValues = true;
  Calibration* xCalibration = nullptr;  // not owned
  Calibration* yCalibration = nullptr;
  std::string xTitle = "X-Axis", yTitle = "Y-Axis";
  std::string valueUnit = "mb";
  std::string subtitle;
  double xWindowCentre = 0, xWindowHalfWidth = 0, yWindowCentre = 0, yWindowHalfWidth = 0;
  int chartAxisKindX = -1, chartAxisKindY = -1;

  // Data of the pane kinds
  int kind = kPaneEmpty;
  int itemCount = 0;
  std::vector<PaneCurve> curves;
  std::vector<PanePeak> peaks;
  std::vector<PaneCell> cells;
  std::vector<PaneCell> backgroundCells;
  int backgroundCount = 0;
  bool hasBackground = false;
  std::vector<PaletteEntry> palette;
  int paletteCount = 0;
  int channelCount = 0;
  std::vector<short> channels16;
  std::vector<float> channelsF;
  int gridColumns = 0, gridRows = 0;
  std::vector<BlockPlotPosition> blockPositions;
  std::array<ChartMark, kMaxChartMarks> chartMarks{};
  int chartMarkCount = 0;
  CellLabelOptions labelOptions;
  bool cellExtras = false;
  int chargeStateMode = 0;
  int blockIndex = 0;
  int peakValueColumn = 0;
  bool peaksEdited = false;
  std::string peakFilePath;

  // Drawing options
  int drawMethod = 3;
  bool ownDrawMethod = false;
  int legendMode = 1;
  bool useColours = false;
  bool realisticPicture = false;
  bool drawSymbols = false;
  bool drawErrors = true;
  bool drawGrids = true;
  bool drawSlits = true;
  bool sizedCells = false;
  bool showNames = true;
  bool fillEllipses = true;
  int sigmaCount = 1;

  // Colour scale
  bool logColourScale = true;
  double logStep = 1;
  double logFloor = 1;
  double linStep = 1;
  double linMin = 0;
  std::array<std::array<ColourLevel, kColourLevels>, 4> colourScale{};
  bool scaleTablesReady = false;
  std::array<const QPixmap*, 2> scaleButtonBitmap{nullptr, nullptr};  // not owned
  std::array<TRect, 2> scaleButtonRect{};
  std::array<TRect, 2> scaleButtonDeviceRect{TRect{5000, 0, 0, 0}, TRect{5000, 0, 0, 0}};
  TPaneButton* paneButton = nullptr;  // owned (a child window of the owner)

  // Monte Carlo (the live painters fill these)
  int mcState = -1;  // -1 no run; 0 running, 1 stopped, 2 running again
  double mcWeightSum = 0;
  double mcRateFactor = 0;
  int mcInitMode = 0;
  int mcMaxCount = 500;
  int mcAccepted = 0, mcGenerated = 0;
  double mcAcceptedCarry = 0, mcGeneratedCarry = 0;
  double mcSpeed = 0, mcMeanSpeed = 0;
  double depositMax = 0, depositMin = 0;
  bool selectIsotopes = false;

 private:
  // The kind painters that exist draw here; kinds without one draw axes and frame only.
  void DrawContent(TDC& dc);
  // The block position marks; drawn by the block-mark painter once it exists.
  void DrawBlockPositions(TDC&) {}
};
