#pragma once
// The contents of a plot window as the calculation builds them, without any window: the calls
// of the plot window (title, three header lines, progress, panes) and of its panes (frame and
// ranges, curves with names and weights, axis titles, window marks, subtitle, symbols) are
// recorded in the order of the plot windows' own operations. A plot window shows a recorded
// plot; tests read it back.
//
// Frame rectangles are in the 0 .. 1000 units of a plot window, (left, top, right, bottom);
// texts may carry the plot markup of superscripts and subscripts ("$2$", "$-1$").

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class distribution;
class distribution2;

// A curve copied into a pane: its points, its name and the weight every value is drawn with.
struct RecordedCurve {
  std::string name;
  double weight = 1;
  std::vector<double> x, y;
};

// A pair of mark lines at centre - halfWidth and centre + halfWidth.
struct WindowMarks {
  double halfWidth = 0, centre = 0;
};

struct RecordedPane {
  std::array<int, 4> frame{};  // left, top, right, bottom (each clamped to 0 .. 10000)
  int yScaleMode = 0;          // 0, 1 or 2
  double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
  std::array<int, 3> rangeFlags{};
  std::vector<RecordedCurve> curves;
  std::array<int, 4> drawing{};  // the four drawing arguments of the last curves set
  std::string xTitle, yTitle, subtitle;
  std::optional<WindowMarks> xMarks, yMarks;
  bool symbols = false;

  void SetFrameAndRanges(int left, int top, int right, int bottom, int scaleMode, double x0, double x1,
                         double y0, double y1, int flag1, int flag2, int flag3);
  // Copies each curve with a positive weight (names and weights one per curve); the last
  // drawing argument is the symbols flag.
  void SetDistributionCurves(const std::vector<const distribution*>& curves,
                             const std::vector<std::string>& names, const std::vector<double>& weights,
                             std::array<int, 4> drawingArguments);
  // The same for curves with their own abscissae (distribution2): their x are copied as they are.
  void SetDistribution2Curves(const std::vector<const distribution2*>& curves,
                              const std::vector<std::string>& names, const std::vector<double>& weights,
                              std::array<int, 4> drawingArguments);
  void SetAxisTitles(const std::string& x, const std::string& y) { xTitle = x, yTitle = y; }
  void SetSubtitle(const std::string& text) { subtitle = text; }
  void SetXWindowMarks(double halfWidth, double centre) { xMarks = WindowMarks{halfWidth, centre}; }
  void SetYWindowMarks(double halfWidth, double centre) { yMarks = WindowMarks{halfWidth, centre}; }
  void SetSymbols(bool on) { symbols = on; }
};

struct RecordedPlot {
  int kind = 1;  // 1 ordinary one-dimensional curves
  std::string title;
  std::array<std::string, 3> header;
  std::vector<RecordedPane> panes;
  bool busy = false;  // progress shown
  int progress = 0;   // percent
  // Told of every change of the title, the header lines and the progress while the plot is
  // built: a plot window that shows the plot meanwhile.
  std::function<void(const RecordedPlot&)> watcher;

  void SetTitle(const std::string& text) { title = text, Tell(); }
  void SetHeaderText(const std::string& text, int line);  // lines 0 .. 2, others ignored
  void CreatePanes(int count) { panes.assign(count, RecordedPane{}); }
  void ShowProgress() { busy = true, progress = 0, Tell(); }
  void SetProgress(int percent);  // clamped to 0 .. 100 while busy
  void HideProgress() { busy = false, Tell(); }

 private:
  void Tell() const {
    if (watcher) watcher(*this);
  }
};

// Set when the user closes a plot window while it is busy; long plot calculations poll it
// between steps and end. The plot window sets it; ResetPlotAbort clears it before a run.
extern bool PlotAbortFlag;
inline void ResetPlotAbort() { PlotAbortFlag = false; }
// Whether a long plot calculation is to stop, asked between its steps: Esc heard by the poll
// (pressed in another window; it sets PlotAbortFlag), the plot window closed, or, inside a
// calculation run, the plot window's own Esc, which asks the running calculation to stop.
bool PlotCalculationStopped();
