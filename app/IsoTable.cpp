// The chart of nuclides: layout in whole cells, scrolling, navigation and the mouse.

#include "app/IsoTable.h"

#include <QImage>
#include <algorithm>

#include "app/App.h"
#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "app/ProgramFonts.h"
#include "app/ShowCalc.h"
#include "models/NuclideCodeTables.h"
#include "models/AbrasionAblation.h"
#include "physics/CalculationRun.h"
#include "physics/Globals.h"
#include "platform/owl/DeviceContext.h"
#include "platform/owl/Messages.h"
#include "transport/records/CalcList.h"

// Raised by a right click before the calculation command is sent and tested again after it;
// clearing it in between keeps the nucleus window from opening. Being static, it is shared by all
// charts.
bool TIsoTable::PendingClick = false;

TIsoTable::TIsoTable(TWindow* parent, const std::string& caption) : TScrolledChild(parent, caption) {
  SetBkgndColor(TColor(128, 128, 128));
  SetScroller(std::make_unique<TScroller>(0, 0, 0, 0));
  SetCommandHandler(kCmChartChanged, [this] { CmChartChanged(); });
  SetCommandRangeHandler(kCmChartCentre, kCmChartLastMove, [this](int id) { CmNavigate(id); });
}

TIsoTable::~TIsoTable() = default;

void TIsoTable::ComputeCellSize() {
  // A one-pixel image gives a device context for measuring the font, so no window is needed yet.
  QImage probe(1, 1, QImage::Format_RGB32);
  TDC dc(probe);
  dc.SelectObject(ProgramFont(1));
  // The average character width as the width of an "x", the height of a line of text.
  const TSize x = dc.GetTextExtent("x");
  labelCharWidth_ = std::max(1, x.cx);
  labelHeight_ = std::max(1, x.cy);
  // Room for 8 characters by 3 lines, with 30 percent to spare: an x of 7 by 15 pixels gives a
  // cell of 73 by 59. The minimum of 1 above keeps the cells from becoming zero, by which the
  // layout divides.
  cellWidth_ = static_cast<int>(labelCharWidth_ * 1.3 * 8 + 1);
  cellHeight_ = static_cast<int>(labelHeight_ * 1.3 * 3 + 1);
  ChartCellSize.width = cellWidth_;
  ChartCellSize.height = cellHeight_;
}

void TIsoTable::SetupWindow() {
  // Has to come first: the scroll units and UpdateLayout below both use the cell size.
  ComputeCellSize();
  TScroller& scroller = *GetScroller();
  scroller.SetUnits(cellWidth_, cellHeight_);
  scroller.AutoOrg = true;
  scroller.TrackMode = true;
  UpdateLayout();
  CmChartChanged();
  TScrolledChild::SetupWindow();
}

void TIsoTable::EvSize(unsigned sizeType, const TSize& size) {
  TScrolledChild::EvSize(sizeType, size);
  // Before creation the layout is skipped, because it divides by the cell size that SetupWindow
  // computes.
  if (IsCreated()) UpdateLayout();
}

void TIsoTable::UpdateLayout() {
  const TRect view = GetViewRect();
  // Counts the partly shown column too: a view of 800 pixels with cells of 73 gives 10 + 1 = 11
  // columns, and a page of 10.
  columnsPerPage_ = view.Width() / cellWidth_ + 1;
  rowsPerPage_ = view.Height() / cellHeight_ + 1;
  TScroller& scroller = *GetScroller();
  scroller.SetRange(kChartLastN, kChartTopZ);
  // A page is the whole cells that fit: the last, partly shown one stays reachable.
  scroller.SetPageSize(std::max(1, columnsPerPage_ - 1), std::max(1, rowsPerPage_ - 1));
  scroller.XLine = scroller.YLine = 1;
  scroller.SetSBarRange();
  // Each layout, and so each resize, makes the setting fragment the current nucleus again.
  CenterOnNucleus(SettingFragment);
}

void TIsoTable::ScrollToCentre(const Celement& nucleus) {
  // Scroll positions count cells: N grows to the right, and Z falls from kChartTopZ in the top
  // row. With 11 columns, N = 28 scrolls to 23 and stands five columns from the left edge.
  GetScroller()->ScrollTo(nucleus.GetN() - columnsPerPage_ / 2, kChartTopZ - nucleus.GetZ() - rowsPerPage_ / 2);
}

// Also changes the current nucleus, while CenterOnCurrent only scrolls to it.
void TIsoTable::CenterOnNucleus(const Celement& nucleus) {
  CurrentNucleus.AssignFullyStripped(nucleus);
  ScrollToCentre(CurrentNucleus);
}

void TIsoTable::CenterOnCurrent() { ScrollToCentre(CurrentNucleus); }

void TIsoTable::CmChartChanged() {
  CenterOnCurrent();
  InvalidateView();
}

void TIsoTable::CmNavigate(int id) {
  // The current nucleus is the one a running area calculation works on.
  if (RefuseInsideCalculation(GetHandle())) return;
  TScroller& scroller = *GetScroller();
  const long dx = columnsPerPage_;
  const long dy = rowsPerPage_;
  switch (id) {
    case 211: CenterOnCurrent(); break;
    case 212: scroller.ScrollBy(-dx, 0); break;
    case 213: scroller.ScrollBy(dx, 0); break;
    // A negative vertical step goes up the chart, towards higher Z.
    case 214: scroller.ScrollBy(0, -dy); break;
    case 215: scroller.ScrollBy(0, dy); break;
    case 216: scroller.ScrollBy(-dx, -dy); break;
    case 217: scroller.ScrollBy(-dx, dy); break;
    case 218: scroller.ScrollBy(dx, -dy); break;
    case 219: scroller.ScrollBy(dx, dy); break;
    // An id without a move leaves both the current nucleus and the picture as they are.
    default: return;
  }
  // The nucleus at the centre of the view becomes the current one.
  const int Z = static_cast<int>(kChartTopZ - scroller.YPos - rowsPerPage_ / 2);
  const int N = static_cast<int>(scroller.XPos + columnsPerPage_ / 2 - 1);
  if (Z >= 1) {
    CurrentNucleus.SetFullyStripped(Z, N, Z);
  } else {
    // The centre of the view lies below the last row of the chart. Z becomes 1, N is kept, and the
    // view is scrolled back to match.
    CurrentNucleus.SetFullyStripped(1, N, 1);
    CenterOnCurrent();
  }
  InvalidateView();
}

Celement TIsoTable::NucleusAt(const TPoint& point) const {
  const TScroller& scroller = *GetScroller();
  // Whole cells are counted from the corner of the view and added to the scroll position. The
  // result is not limited to the chart, so callers have to check Z and N themselves.
  const int Z = static_cast<int>(kChartTopZ - scroller.YPos - point.y / cellHeight_);
  const int N = static_cast<int>(point.x / cellWidth_ + scroller.XPos);
  return Celement(Z, N, Z);
}

void TIsoTable::Paint(TDC& dc, bool, const TRect& rect) {
  dc.FillRect(rect, TBrush{TColor(128, 128, 128)});
  // Rows and columns count from the origin of the chart, not of the view, so no scroll position is
  // added. Only cells touching rect are drawn; the last possible row, kChartTopZ - 1, is Z = 1.
  const int firstRow = std::max(0, rect.top / cellHeight_);
  const int lastRow = std::min(kChartTopZ - 1, rect.bottom / cellHeight_ + 1);
  const int firstColumn = std::max(0, rect.left / cellWidth_);
  const int lastColumn = std::min(kChartLastN, rect.right / cellWidth_ + 1);
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column)
      DrawCell(dc, column * cellWidth_, row * cellHeight_, kChartTopZ - row, column);
  if (TApp* app = GetApp()) app->SetCalculationGadgets();
}

void TIsoTable::OpenNucleusWindow(const Creglage& nucleus, int kind) {
  ShowNucleusWindow(GetParentO() ? GetParentO() : this, nucleus, kind);
}

void TIsoTable::EvLButtonDblClk(unsigned, const TPoint& point) {
  const Celement nucleus = NucleusAt(point);
  // A code below 1 opens no window. Unlike a right click, a double click leaves the current
  // nucleus alone.
  if (GetIsoTableCodeZN(nucleus.GetZ(), nucleus.GetN()) < 1) return;
  Creglage shown(nucleus.GetZ(), nucleus.GetN());
  OpenNucleusWindow(shown, kShowCalcInformation);
}

void TIsoTable::EvRButtonDown(unsigned, const TPoint& point) {
  if (RefuseInsideCalculation(GetHandle())) return;
  const Celement nucleus = NucleusAt(point);
  CurrentNucleus.AssignFullyStripped(nucleus);
  AbrasionRange.LastZMode = 1;
  AbrasionRange.LastZValue = nucleus.GetZ();
  PendingClick = true;
  // A negative index means that there is no record for this nuclide yet, so the calculation is
  // requested from the parent first. With a record the window opens directly.
  if (FindCalcRecord(CurrentNucleus, kSameNuclide, 0) < 0 && GetParentO())
    GetParentO()->EvCommand(kCmCalculateSelectedReactions);
  // Read from the current nucleus after the command, not from the click, so the check applies to
  // what is then shown.
  const int Z = CurrentNucleus.GetZ();
  const int N = CurrentNucleus.GetN();
  if (PendingClick && Z >= 1 && Z <= kChartTopZ && N >= 0 && N <= kChartLastN) {
    OpenNucleusWindow(CurrentNucleus, kShowCalcFull);
    InvalidateView();
  }
}
