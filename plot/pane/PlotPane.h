#pragma once
// TMyPlot: one plot pane of a plot window. The window places the pane in its own 1000 x 1000
// space and asks it to draw; the pane draws in a logical space of 0 to 10000 units in x and y
// (y upward) over its rectangle, inside which `frameLogical` is the box the data go in. Data
// reach the pane through one loader per kind (curves, cells, peaks, spectra, live Monte Carlo
// accumulators); every loader clears the previous data first, so a pane holds one kind at a
// time. All value-to-logical mapping goes through `scale` (PlotScale).

#include <QImage>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/owl/DeviceContext.h"
#include "platform/owl/GdiObjects.h"
#include "platform/owl/Geometry.h"
#include "plot/pane/AxisTicks.h"
#include "plot/pane/BlockPlotPosition.h"
#include "plot/pane/ColourScale.h"
#include "plot/pane/Contour.h"
#include "plot/pane/CurveLegend.h"
#include "plot/pane/FitBox.h"
#include "plot/pane/PaneRecords.h"
#include "plot/pane/PlotScale.h"
#include "plot/pane/SpectrumFile.h"
#include "settings/CellLabelOptions.h"

class Calibration;
class Ccalc;
class distribution;
class distribution2;
class distribution2P;
class MonteCarloFissionPlot;
class MonteCarloIsolSource;
class MonteCarloPlot;
class MonteCarloTracker;
class ClassLegendMode29;
struct CurveGaps;
class DrawnArea;
class RayFileWriter;
namespace win {
class Progress;
}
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

// How a one-dimensional pane draws its curves (`drawMethod`), as the drawing-methods dialog
// lists them.
enum CurveMethod {
  kCurveSimpleLine = 0,       // straight segments between the points
  kCurveInterpolation2 = 1,   // resampled lines of interpolation order 2 to 4
  kCurveInterpolation3 = 2,
  kCurveCubicSpline = 3,
  kCurveHorizontalHistogram = 4,
  kCurveVerticalHistogram = 5,
  kCurveNoLines = 6,          // symbols and error bars only
};

// A named category colour of kind 35 cell maps.
struct color35_class {
  std::string name;  // empty: no name
  TColor colour = TColor::White;
};

// What the last Draw wrote beside its data, in device pixels of its context (left <= right,
// top <= bottom), for the checks of a layout: none of it may cover drawn data or another.
struct PanePlacedTexts {
  TRect legend;                                   // the legend box; empty without one
  std::vector<TRect> notes;                       // the subtitle
  std::vector<TRect> axisNumbers;                 // the tick numbers of both axes
  std::vector<std::pair<int, TRect>> curveNames;  // over the curves' maxima: curve, box
  TRect paneButton;                               // where the pane button stands; empty without one
  std::vector<TRect> blockNames;                  // the names of the block position marks
};

// A curve's name written near its maximum (legend mode 0): the curve, and the name's box, whose
// top left corner is where it is written [logical units].
struct PlacedCurveName {
  int curve = 0;
  TRect box;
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
  // The window marks get a third line at their centre (a mean between its +-sigma marks).
  void MarkWindowCentres() { windowCentreMarked = true; }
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

  // Curves (kinds 0, 1 and 2). Each loader clears the pane, sets the kind and the four
  // drawing options; entries of weight 0 or less and null distributions are skipped; a
  // missing name becomes one blank.
  void SetDistributionCurves(int count, const distribution* const* dists,
                             const char* const* names, const double* weights, int legend,
                             bool colours, int method, bool symbols);
  void SetDistribution2Curves(int count, const distribution2* const* dists,
                              const char* const* names, const double* weights, int legend,
                              bool colours, int method, bool symbols);
  void SetSingleCurve(const distribution2& curve, const char* name, int legend, bool colours,
                      int method, bool symbols);
  // Append curves; kind and options stay.
  void AddDistributionCurves(int count, const distribution* const* dists,
                             const char* const* names, const double* weights);
  void AddDistribution2Curves(int count, const distribution2* const* dists,
                              const char* const* names, const double* weights);
  // This pane's curves become copies of the other pane's (without their errors).
  void CopyCurvesFrom(const TMyPlot& other);
  // Attach an error distribution to curve i; ignored for a bad index, a null or an all-zero
  // distribution.
  void SetCurveErrors(int i, const distribution* errors);
  void SetCurveErrors2(int i, const distribution* errors);
  // Curves of calculated nuclides at a block: records of one nuclide grouped as the result
  // views group them, each curve named with its share of the block's result column.
  void SetBlockDistributionCurves(int count, const distribution* const* dists,
                                  const Ccalc* const* records, int block, const double* weights,
                                  int legend, bool colours, int method, bool symbols);

  // Fit-result box and chart marks
  void SetFitResult(const char* text, int thisCount, int almostCount, double thisChi2,
                    double almostChi2, double thisLod, double almostLod);
  // Only on cell maps (kinds 25 and 35): the mark goes into the next of five slots, or
  // replaces the fifth; returns the number of marks held.
  int SetChartMark(double x, double y, double size);

  // Cell maps (kinds 25 and 35). Entries of value -777 are left out; names of 1 to 18
  // characters are kept. Kind 25 sets up the colour scale from the values; kind 35 reads the
  // named-colour file into the palette.
  void SetCellMap(int count, const double* x, const double* halfWidth, const double* y,
                  const double* halfHeight, const double* values, bool logScale, int paneKind,
                  const double* extras = nullptr, const char* const* names = nullptr);
  // A map that a stop left unfinished: the entries of value -777 are the cells not calculated,
  // which SetCellMap leaves out of the map and the saved table lists with "-" after the others.
  void SetCellsNotCalculated(int count, const double* x, const double* y, const double* values);
  void CopyCellMapFrom(const TMyPlot& other, int paneKind);
  // The grey cells of every nuclide the isotope table knows, on the two chart axis kinds;
  // once per pane, on cell maps only.
  void AddNuclideChartBackground(int axisKindX, int axisKindY);
  // A pane of the kind with an empty colour scale from the plot threshold (live painters).
  void InitColourScalePane(int paneKind);
  // Reads the named-colour file into the palette (kind 35).
  void LoadNamedColours(const std::string& path);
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
  void DrawCurves(TDC& dc);
  // The lines the pane draws for a curve by its drawing method (none for "NO lines"), in
  // logical units within the frame: each a polyline, never across a point without a value or
  // one the axis cannot show (CurveGaps).
  std::vector<std::vector<TPoint>> CurveLines(const PaneCurve& curve) const;
  // Curve values from `value` up are placeholders (`placeholderValue`): a logarithmic y axis
  // whose values lie below it ends short of it, and the placeholders beyond the axis are marked
  // above the frame.
  void SetPlaceholder(double value);
  // The points of a curve the pane leaves out of its lines; an interpolated line also leaves out
  // the placeholders that lie beyond the y axis (`placeholderValue`).
  CurveGaps GapsOf(const PaneCurve& curve, bool interpolated) const;
  // The abscissae of the saved table of the interpolated lines: the shown x range in steps as
  // the axis shows it, twice as many as the first curve has intervals. Every line is drawn
  // through them, so the table holds points of the drawing.
  std::vector<double> SavedTableAbscissae() const;
  void DrawCellMap(TDC& dc);
  // The value label of a cell as the cell-map painter writes it, with the value's unit or
  // without it (where the whole label does not fit the cell).
  std::string CellValueText(const PaneCell& cell, bool withUnit = true) const;
  // Draws into the window's device context, whose mapping the window has set: fontScale and
  // penScale are the window's base font size and pen width; skipContent draws the layout only;
  // compact is set when the window shows three or more panes.
  void Draw(TDC& dc, int fontScale, int penScale, bool skipContent, bool compact);
  void DrawAxes(TDC& dc);
  // The values under `readoutPoint` (or the peak or cell there) in the read-out box; without
  // a cursor (x of 0) the box is painted over in the background colour. Sets `cursorPeak`.
  void DrawReadout(TDC& dc);

  // View switches: each changes one drawing option and returns the pane; the caller repaints.
  TMyPlot& ToggleFillEllipses();
  TMyPlot& ToggleNames();
  // 0, 1, 2, then 0 again.
  TMyPlot& CycleLegendMode();
  TMyPlot& ToggleColours();
  TMyPlot& ToggleRealisticPicture();
  TMyPlot& ToggleSizedCells();
  TMyPlot& SetDrawSymbols(bool on);
  TMyPlot& SetDrawErrors(bool on);
  TMyPlot& SetDrawGrids(bool on);
  TMyPlot& SetDrawSlits(bool on);
  TMyPlot& SetDrawMethod(std::int32_t method);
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
  // The unit written over the scale: the rates of the calculated nuclides' peaks in pps, the
  // events of their Monte Carlo run in counts; none for the other panes.
  std::string ColourScaleUnit() const;

  // Spectra of the peak-search tool. The loaders read an open spectrum and close it; false
  // when its header or data cannot be read or it is empty (the caller then closes the plot
  // window).
  bool LoadSpectrum2D(SpectrumReader& spectrum);
  bool LoadSpectrum1D(SpectrumReader& spectrum);
  // Kind 4: channels wholly inside the shown ranges as coloured cells, and the sum of them.
  void DrawSpectrum2D(TDC& dc);
  void DrawWindowSum(TDC& dc, double sum);
  // Writes the pane's channel grid as a spectrum file of the tool (physical: the axes in the
  // pane's values, else in channel numbers) in the form given (spectrum_form), or without one in
  // the form the name's extension tells; negative when no file could be made.
  int SaveGridAsSpectrum(const std::string& name, bool physical, std::optional<int> form = std::nullopt);

  // Peaks (kinds 6 and 20)
  // Kind 20: a peak per result record of the current selection at the position and with the
  // widths of its entries in the four arrays (indexed like the result list); more than 50
  // peaks are drawn without names. The last argument is not used.
  void SetNuclidePeaks(int n, const double* x, const double* xWidth, const double* y,
                       const double* yWidth, const Ccalc* const* records, int plotKind);
  // Which value the peaks show: 0 rate, 1 isomer rate, 2 rate with isomer and detection.
  void SelectPeakValueColumn(int column);
  // Nested ellipses of 1 to `sigmaCount` standard deviations, or the realistic image of the
  // summed Gaussians (Esc ends it), then the names.
  void DrawPeaks(TDC& dc);
  // The peaks of a peak file written by WritePeakFile: up to count lines after the header;
  // lines without all fields are skipped. False when the file cannot be opened.
  bool LoadPeakFile(int count, const std::string& path);
  // Writes the peaks to `peakFilePath` (good ones first) through a temporary file; false,
  // with `peaksEdited` kept, when it could not be written.
  bool WritePeakFile();
  void ClearPeaksEdited() { peaksEdited = false; }
  // The names over the peaks (or the Monte Carlo trackers of kind 28).
  void DrawPeakNames(TDC& dc);

  // Contour gate
  // A left click while the window draws a contour: the point in device coordinates, converted
  // to plot values at the next draw.
  void AddContourPoint(const TPoint& point);
  // The polygon in light red, closed when the contour is; the contour box of a one-pane window.
  void DrawContour(TDC& dc);
  // Sum (or area), maximum, means, widths and XY term of what lies inside a closed contour.
  void ComputeContourStatistics();
  void DrawContourStatistics(TDC& dc);

  // Text exports and projection -------------------------------------------------------------
  // Tab-separated tables appended to an open text file: the curves (kinds 0, 1, 2 and 5), the
  // cells (kinds 25 and 35) and the peaks (kinds 6 and 20); the last two begin with "! " lines
  // of the title and of each header text given (null: none), the cells' also with one of the
  // pane's subtitle (where a stop left the map, or why it is empty). The curves are saved as drawn:
  // resampled as the interpolated lines, point by point for the other drawing methods, every
  // value whatever its sign, "-" only where the drawing has none.
  void WriteCurveTable(std::FILE* file) const;
  void WriteCellTable(std::FILE* file, const char* title, const std::array<const char*, 3>& headers) const;
  void WritePeakTable(std::FILE* file, const char* title, const std::array<const char*, 3>& headers) const;
  // Sums what the pane shows onto the points of target: mode % 2 the axis (0 x, 1 y), a mode
  // of 2 or more only what lies inside the contour. Cell maps place each distinct coordinate
  // on a point of its own; spectra and Monte Carlo grids add row or column contents to the
  // bins. 1 when something was projected; 0 when nothing was found or the kind has no map.
  int ProjectOntoDistribution(int mode, distribution2& target) const;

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
  PanePlacedTexts placedTexts;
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
  // Not owned: a detector block's calibration, which the plot window drops when the block
  // may leave the line.
  Calibration* xCalibration = nullptr;
  Calibration* yCalibration = nullptr;
  std::string xTitle = "X-Axis", yTitle = "Y-Axis";
  std::string valueUnit = "mb";
  std::string subtitle;
  double xWindowCentre = 0, xWindowHalfWidth = 0, yWindowCentre = 0, yWindowHalfWidth = 0;
  bool windowCentreMarked = false;
  int chartAxisKindX = -1, chartAxisKindY = -1;

  // Data of the pane kinds
  int kind = kPaneEmpty;
  int itemCount = 0;
  std::vector<PaneCurve> curves;
  // Curve values from this up stand for a quantity beyond every measure (1e20 s: a stable
  // nucleus); 0 for none. Cleared with the data. Set with SetPlaceholder.
  double placeholderValue = 0;
  std::vector<PanePeak> peaks;
  std::vector<PaneCell> cells;
  std::vector<PaneCell> backgroundCells;
  std::vector<PaneCell> cellsNotCalculated;  // their places only (SetCellsNotCalculated)
  int backgroundCount = 0;
  bool hasBackground = false;
  std::vector<color35_class> palette;
  int paletteCount = 0;
  int channelCount = 0;
  std::vector<short> channels16;
  std::vector<float> channelsF;
  int gridColumns = 0, gridRows = 0;
  std::vector<BlockPlotPosition> blockPositions;
  std::array<ChartMark, kMaxChartMarks> chartMarks{};
  int chartMarkCount = 0;
  chi2_box fitBox;
  CellLabelOptions labelOptions;
  bool cellExtras = false;
  int chargeStateMode = 0;
  int blockIndex = 0;
  int peakValueColumn = 0;
  bool peaksEdited = false;
  std::string peakFilePath;
  std::unique_ptr<Contour> contour;  // the gate, may be null
  bool statisticsPending = false;    // compute the contour statistics once its points are values
  // Spectrum header (kinds 4 and 5): channels along each axis, the values of the first and
  // the last channel, and the channel widths.
  unsigned short spectrumColumns = 0, spectrumRows = 0;
  double spectrumXMin = 0, spectrumXMax = 0, spectrumYMin = 0, spectrumYMax = 0;
  double channelWidthX = 1, channelWidthY = 1;
  SpectrumFileHeader spectrumFileHeader;

  // Drawing options
  int drawMethod = 3;
  bool ownDrawMethod = false;
  int legendMode = 1;
  // Whether the curves are named in a legend box: in mode 1, and in mode 0 when a name finds no
  // place over its maximum (then every name stands in the box, so that each curve keeps its name
  // and no name covers a curve).
  bool NamesInLegendBox() const { return legendMode == 1 || (legendMode == 0 && namesBoxed); }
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
  double lowest = 0, highest = 0;  // the smallest and largest cell value taken for the scale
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
  TRect paneButtonPlace{};             // where PlacePaneButton put it last [device pixels]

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

  // Monte Carlo trackers of the transmission kinds (PaneTrackers.cpp) -----------------------
  // Frees the set and makes room for n trackers with their accumulators; returns n when n < 1
  // (nothing made), else 1.
  int InitMcTrackers(int n);
  void FreeMcTrackers();
  // Takes ownership: the new count, -1 when the set is full (the tracker is destroyed), -2 for
  // a null tracker. Sets its cross sections, transports its nucleus once (init modes 0 and 2)
  // and adds its weight.
  int AddMcTracker(MonteCarloTracker* tracker);
  // Prepares every tracker under the "Isotopes for MC" progress: the count, or -(i + 1) when
  // tracker i failed (after the error message) or when `stopped` (asked before tracker i of n,
  // may be empty) answered true.
  int InitializeMcTrackers(TWindow* parent, const std::function<bool(int i, int n)>& stopped = {});
  void SetTrackersRayFileFlag(bool writes);
  int GetMcPlotCount() const { return mcTrackerCount; }
  // Null outside 0 to count - 1.
  MonteCarloTracker* GetMcPlot(int index) const;
  // The tracker of an event: a sample of the weights when `mcSettingsWord` is set, else the
  // generated count modulo the tracker count.
  int ChooseMcTracker() const;
  // The envelope over distance along the line from the stripper [m]; an xmin of 0 or less
  // becomes 1e-5.
  void CreateEnvelope(double xmin, double xmax, int n);
  void FreeEnvelope();
  // Traces one ion with the tracker and fills the envelope with its plotted quantity along the
  // line: 1 when filled, 0 otherwise.
  int TraceEnvelopeRay(MonteCarloTracker& tracker);

  std::vector<std::unique_ptr<MonteCarloTracker>> mcTrackers;
  int mcTrackerCount = 0;
  int mcTrackerCapacity = 0;
  int mcSettingsWord = 0;  // 1: trackers drawn by weight (yield), 0: in turn (transmission)
  // Point k + 1 of mcWeights is the weight of tracker k; point i of mcCounts the counted events
  // of tracker i, of mcSumX and mcSumY the sums of their plot values, of mcSum4 its traces.
  std::unique_ptr<distribution> mcWeights, mcSumX, mcSumY, mcCounts, mcSum4;
  std::unique_ptr<distribution2P> mcWeights2;
  std::unique_ptr<distribution> envelope;

  // Live Monte Carlo painter (LivePainter.cpp) ------------------------------------------------
  // A run draws events in slices between the window's other work: the window begins the run,
  // then calls RunLiveSlice from a timer until the run stops; every repaint shows the grid from
  // the pane's grid image and the statistics box.
  bool IsLiveKind() const;
  bool IsRunningState() const { return mcState == 0 || mcState == 2; }
  // The grid over the plot rectangle of the last Draw: made (and the run reset) when its size
  // changed or the ranges changed. False when no cell fits.
  bool PrepareLiveGrid();
  // The events counted so far go: counters 0 now, the grid and the sums made anew at the next
  // draw (a run whose set-up changed starts again from none).
  void DropLiveEvents();
  // At the start (or continuation) of a run: speeds 0, refresh period, count levels set and
  // every counted cell coloured again; the ray file opened (kind 28 writing rays).
  void BeginLiveRun();
  // Runs at most maxEvents events; stops early when the run ends. Returns the events run.
  int RunLiveEvents(int maxEvents);
  // Runs events until the time budget is spent or the run ends; false when no run goes on.
  bool RunLiveSlice(std::chrono::microseconds budget);
  // The grid image and the statistics box of a run (Draw calls it for the live kinds).
  void DrawLiveEvents(TDC& dc);
  void DrawRunStatistics(TDC& dc);
  // The count thresholds of levels 0 to 14 up to the largest count (live count plots).
  void SetCountThresholds(int largestCount);
  // The highest level whose threshold the count reaches (exceeds when strict); -1 for none.
  int CountLevelOf(int count, bool strict) const;

  MonteCarloPlot* mcPlot = nullptr;                // kind 20 events (not owned)
  MonteCarloFissionPlot* mcFissionPlot = nullptr;  // kind 26 events (not owned)
  MonteCarloIsolSource* mcIsolPlot = nullptr;      // kind 27 events (not owned)
  QImage mcGridImage;   // one pixel per cell, top row first; transparent where nothing counted
  TRect mcGridArea;     // logical, left < right, bottom < top
  int mcCellSize = 0;   // logical units
  int mcRefresh = 5000;  // events between time checks
  long long mcLastCheck = 0;  // seconds of the last time check
  long long mcElapsed = 0;
  int mcStartAccepted = 0, mcCheckAccepted = 0;
  bool mcStatisticsChanged = false;  // a repaint shows new statistics
  // Ray file of a transmission run whose first tracker writes rays (RayFile.h): open from the
  // start of the run until the window stops it; the progress stays until the first tracker no
  // longer writes rays, so a continued run writes no second file.
  std::unique_ptr<RayFileWriter> mcRayFile;
  std::unique_ptr<win::Progress> mcGauge;
  void CloseRayFile();

  // Energy deposition (kind 29) and envelope (kind 30) runs (DepositionPainter.cpp): the same
  // slices with their own event rules.
  std::unique_ptr<ClassLegendMode29> legend29;  // the subtitle of kind 29
  void SetLegend29(const ClassLegendMode29& legend);
  std::vector<short> mcCellLevels;  // kind 29: the level each cell was last painted with
  bool mcDepthAlongX = true;        // kind 29: depth, kind 30: length along x

 private:
  bool subtitleAboveFrame = false;  // the subtitle would cover data inside the frame
  bool paneButtonAboveFrame = false; // the pane button would cover data inside the frame
  CurveLegendLayout legendLayout;   // placed with the frame, drawn by the curve painter
  TRect textsPlacedOn;              // the frame the margins left at the last full drawing
  TRect frameOfPlacedTexts;         // and the frame that the texts beside the data left of it
  std::vector<PlacedCurveName> curveNames;  // legend mode 0: placed with the frame
  // Curve panes: per block mark the box of its name, none where it is not written; placed with
  // the frame (empty for the other panes, which write the names at their usual height).
  std::vector<std::optional<TRect>> blockNameBoxes;
  bool namesBoxed = false;                   // legend mode 0: a name found no place

  // Kind-specific parts of the grid set-up (after a size change or reset) and of one event.
  void PrepareDepositionGrid(bool reset);
  void PrepareEnvelopeGrid();
  void RunDepositionEvent(int tracker);
  void RunEnvelopeEvent(int tracker);
  // A counted point of a live grid (device units): the cell's count, capped, and its level colour.
  void CountCell(int px, int py);
  // The deposition scale fitted to the cell values; every cell whose level changed repainted.
  void FitDepositionScale();
  void PaintDepositionLevels(bool strict);
  // Speed measurement and refresh-period adaptation every refresh period of events.
  void LiveTimeCheck(int lowerBound, int upperBound);
  // The ray file opened and its header written (set-up of a transmission run).
  void OpenRayFileOfRun();
  // The line of the event (mode 1: every generated event, 0: every counted one), the progress,
  // and the end of the run at the ray count. True when the run ended.
  bool WriteRayOfEvent(MonteCarloTracker& tracker, bool counted);
  // The run stops by the window's stop command; failed writes are reported first.
  void EndLiveRun(bool reportFailedWrites);

 public:

 private:
  // The two kinds of projection of ProjectOntoDistribution.
  int ProjectCells(int mode, distribution2& target) const;
  int ProjectGrid(int mode, distribution2& target) const;
  // The kind painters that exist draw here; kinds without one draw axes and frame only.
  void DrawContent(TDC& dc);
  // The block position marks, under everything else.
  void DrawBlockPositions(TDC& dc);
  void DrawBlockMark(TDC& dc, std::size_t index);
  // The names of the marks, over the grid and window marks that cross them.
  void DrawBlockNames(TDC& dc);
  void DrawBlockName(TDC& dc, std::size_t index);
  // The rectangle a mark fills [logical units].
  TRect BlockMarkRect(const BlockPlotPosition& mark) const;
  // A mark's name where it is written by default: centred in the mark, two thirds of the way up
  // from the frame's bottom to the curve at the mark; none without a name or for a name wider
  // than the mark [logical units].
  std::optional<TRect> DefaultBlockNameBox(TDC& dc, const BlockPlotPosition& mark) const;
  // The names of the block marks of a curve pane where they cover no data (`data`, as drawn
  // over the frame) and none of the texts `taken`: at their usual height or the nearest free one
  // within the part of the mark the frame shows; a name without a free place is not written.
  void PlaceBlockNames(TDC& dc, const DrawnArea& data, const std::vector<TRect>& taken);
  void SetDrawingOptions(int legend, bool colours, int method, bool symbols);
  void TakeSpectrumHeader(const SpectrumPaneHeader& header);
  // logFloor: factor x lowest, linMin: lowest, neither below the plot threshold; the steps
  // so that the top level reaches the highest peak value.
  void SetPeakScaleFloors(double factor);
  void DrawPeakEllipses(TDC& dc);
  void DrawPeakImage(TDC& dc);
  void AppendCurves(int count, const distribution* const* dists, const distribution2* const* dists2,
                    const char* const* names, const double* weights);
  void DrawFitBox(TDC& dc, int charWidth, int lineHeight);
  void DrawCellLabel(TDC& dc, const std::string& text, const TFont& font,
                     const CellLabelStyle& style, int x, int y, int shadowX, int shadowY,
                     TColor cellColour);
  void DrawChartMarks(TDC& dc);
  void DrawWindowMarkLines(TDC& dc);
  // The window marks of the axes (the slit lines): dashed lines across the frame at the marks'
  // edges (and centres), when the pane draws slits.
  void DrawWindowMarks(TDC& dc);
  // Texts beside the data (PaneTextPlaces.cpp), placed with the frame before the axes: the
  // subtitle inside the frame's top left corner, or above the frame where it would cover data
  // or reach under the pane button (always above a spectrum's, peaks' or events' frame); the
  // legend box in the first corner of the frame where it covers neither data nor the subtitle
  // (the top right one first, under the pane button), else right of the frame or above it,
  // which gives up the room; the names over the curves' maxima where they cover no other text
  // and no data, else all of them in the legend box.
  void PlaceTextsBesideData(TDC& dc);
  // The placing of PlaceTextsBesideData, with the pane button above the frame when asked or
  // where the data reach the frame's corner; true when the button left in the corner covers
  // data of the frame as it ends (a legend beside it narrowed the frame).
  bool PlaceTextsAround(TDC& dc, bool buttonAboveFrame);
  // What the data of curves and cell maps cover over the frame, with the window marks.
  DrawnArea AreaOfData(TDC& dc);
  // The subtitle's logical box as it is drawn: its top left corner is where it is written.
  TRect SubtitleBox(TDC& dc) const;
  // The room of the pane button at the frame's top right corner, inside the frame or above it
  // [logical units]; empty without a button.
  TRect PaneButtonBox(TDC& dc) const;
  // The pane button's place of the last drawing [device pixels].
  TRect PaneButtonPlace() const;
  // The width of the longest curve name in characters of the small font.
  int LongestLegendName(TDC& dc, int charWidth) const;
  // The legend's layout and corner inside the frame, or outside it with the frame narrowed or
  // lowered.
  // dataArea: the data drawn over the frame as it stands.
  CurveLegendLayout PlaceLegend(TDC& dc, int charWidth, int lineHeight, const TRect& subtitleBox,
                                const std::function<const DrawnArea&()>& dataArea);
  // Legend mode 0: each curve's name near its maximum, in the order of the curves, where it
  // covers no other text and nothing of the data drawn over the frame (`data`: every curve, its
  // own too, and the mark lines). False when a curve seen in the frame finds no such place: the
  // names then stand in a legend box.
  bool PlaceCurveNames(TDC& dc, const DrawnArea& data);
  void DrawLegend(TDC& dc, const CurveLegendLayout& layout, int charWidth, int lineHeight, TColor startText);
  TPen CurvePen(int i, const PaneCurve& curve) const;
  // The pen of the curves a full legend box leaves unnamed.
  TPen WeakerCurvePen() const;
  int CurvePenWidth() const;
  // One curve of a one-dimensional pane with its pen, symbols filled with the colour.
  void DrawCurve(TDC& dc, const PaneCurve& curve, const TPen& pen, TColor symbolColour);
  // A small triangle above the frame's top over each placeholder of the curve beyond the y axis.
  void DrawPlaceholderMarks(TDC& dc, const PaneCurve& curve, TColor colour);
  // The value at a logical position, unclamped (powers of ten on logarithmic axes).
  double ValueAtLogicalX(int px) const;
  double ValueAtLogicalY(int py) const;
};
