#pragma once
// TIsoTable: the chart of nuclides beside the setup panel. One cell per nuclide, Z from 130 at
// the top down to 1, N from 0 at the left to 200; each cell in its decay-class colours with the
// nuclide's label, marker squares (isomers, discovery, user cross sections, records of other
// charge states or mechanisms) and, once calculated, two chosen result values of its record.
// A right click makes a nucleus current, calculates it and opens its information window; a
// double click opens the window only; ChooseNucleus lets dialogs pick a nucleus on the chart.

#include <string>

#include "physics/Creglage.h"
#include "platform/owl/ScrolledChild.h"

class Ccalc;
class TDC;
struct ColumnRecord;

// Chart extent: rows Z 130 .. 1, columns N 0 .. 200.
inline constexpr int kChartTopZ = 130;
inline constexpr int kChartLastN = 200;

// Navigation commands (the navigator's 221..229 less 10): centre on the current nucleus, then
// page left, right, up, down, up-left, down-left, up-right, down-right.
inline constexpr int kCmChartCentre = 211;
inline constexpr int kCmChartLastMove = 219;

// Results of ChooseNucleus.
inline constexpr int kPickChosen = 1;
inline constexpr int kPickCancelled = 0;
inline constexpr int kPickInterrupted = -1;
inline constexpr int kPickQuit = -2;

// A result value as a chart cell prints it: percent columns times 100, in "%.2e" above 100 %,
// tidied, with "%" appended.
std::string ChartCellValueText(double value, const ColumnRecord& column);

class TIsoTable : public TScrolledChild {
 public:
  explicit TIsoTable(TWindow* parent, const std::string& caption = "IsoTable");
  ~TIsoTable() override;

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  void EvSize(unsigned sizeType, const TSize& size) override;
  void EvRButtonDown(unsigned keys, const TPoint& point) override;
  void EvLButtonDblClk(unsigned keys, const TPoint& point) override;

  // Re-reads everything: centres on the current nucleus and repaints (command 26201).
  void CmChartChanged();
  // Commands 211 .. 219.
  void CmNavigate(int id);

  // The nuclide under a client point.
  Celement NucleusAt(const TPoint& point) const;
  // The current nucleus becomes the nucleus fully stripped; the view centres on it.
  void CenterOnNucleus(const Celement& nucleus);
  void CenterOnCurrent();
  // Modal pick of a nucleus: kPickChosen (it is the current nucleus now), kPickCancelled (a
  // right click), kPickInterrupted (a window closed, another window scrolled, the chart went),
  // kPickQuit (the program ends). The rest of the click that chose or cancelled (the second
  // press of a double click) reaches no window after it; the rest of the click that opened the
  // pick (on a dialog's chart button) chooses nothing in it.
  int ChooseNucleus();
  // Ends the pick under way, if any, with kPickQuit: the program is to end.
  static void EndPickForProgramEnd();

  // Draws the cell of (Z, N) with its top-left corner at (x, y).
  void DrawCell(TDC& dc, int x, int y, int Z, int N) const;

  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  int ColumnsPerPage() const { return columnsPerPage_; }
  int RowsPerPage() const { return rowsPerPage_; }

  // The navigator's window while it exists: the pick lets its clicks through.
  TWindow* NavigatorWindow = nullptr;
  // Set by a right click before it asks for the calculation; a cancelled calculation clears
  // it and no information window opens.
  static bool PendingClick;

 private:
  void UpdateLayout();
  void ComputeCellSize();
  void ScrollToCentre(const Celement& nucleus);
  void DrawMarkers(TDC& dc, int x, int y, const Creglage& probe, int highlight) const;
  void DrawResults(TDC& dc, int x, int y, int code, const Creglage& probe) const;
  void OpenNucleusWindow(const Creglage& nucleus, int kind);

  int cellHeight_ = 30;
  int cellWidth_ = 30;
  int columnsPerPage_ = 1;
  int rowsPerPage_ = 1;
  int labelHeight_ = 12;
  int labelCharWidth_ = 7;
};
