#pragma once
// TScheme: the plan view of the separator beside the chart of nuclides. The line is walked in
// beam order and every block drawn as its figure (app/SchemeFigures.h), scaled and centred to
// fill the window within the margin of the scheme options. The block under the mouse is
// highlighted; a left click opens its editor. The window never changes the line itself: an
// editor does, and the window then tells the main window that the set-up changed. While blocks
// leave the line it draws no figure and keeps no mark; once the line is whole it fits it anew.

#include <QPixmap>
#include <unordered_map>

#include "app/SchemeFigures.h"
#include "platform/owl/Window.h"
#include "separator/LineChange.h"

class BLOCK;

// The drawing state shared by the scheme windows of the process (one at a time): the scale,
// the origin of the pen, the bounds of the last fitting pass and, per block, its rectangle in
// the window and whether the mouse highlights it.
struct SchemeBlockMark {
  TRect rect{0, 0, 0, 0};
  bool highlighted = false;
};

struct SchemeDrawingState {
  double scale = 5.0;  // S [pixels per metre]
  double x0 = 0.0;     // origin of the pen [pixels]
  double y0 = 0.0;
  bool originSet = false;  // the origin takes the margin at the first paint of the run
  SchemeBounds bounds;
  int fitWalks = 0;  // walks of the last fitting pass
  std::unordered_map<const BLOCK*, SchemeBlockMark> marks;
};
extern SchemeDrawingState SchemeState;
void ResetSchemeState();

// The walk of the line: the draw pass with a device context, the fitting pass without.
void WalkSchemeLine(TDC* dc, SchemeBounds* bounds, double originX, double originY);
// The fitting pass for a client area: ten walks that bring the drawing within the margins,
// then the origin that centres it.
void FitSchemeToClient(int width, int height);
// The block whose hit box holds the point, first in line order; null when none.
BLOCK* SchemeBlockAt(const TPoint& point);

class TScheme : public TWindow {
 public:
  explicit TScheme(TWindow* parent);

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  void EvSize(unsigned sizeType, const TSize& size) override;
  // The block under the mouse is highlighted, no other.
  void EvMouseMove(unsigned modifiers, const TPoint& point) override;
  // The mouse gone from the window highlights nothing.
  void EvMouseLeave() override;
  // The editor of the highlighted block under the point.
  void EvLButtonDown(unsigned modifiers, const TPoint& point) override;
  // The acceptances and slits of the highlighted block under the point; after OK the setting
  // fragment is tuned again.
  void EvRButtonDown(unsigned modifiers, const TPoint& point) override;

  // Refits the drawing to the client area and repaints (command 26210).
  void FitToWindow();
  // Tells the main window that the set-up changed, then refits.
  void ReportSetupChange();

  const QPixmap& GetBackground() const { return background_; }

 private:
  void MakeBackground(int width, int height);
  void LetGoOfLine();
  // The block highlighted (none: null), the others not.
  void Highlight(const BLOCK* block);

  QPixmap background_;
  LineWatch lineWatch_;
};
