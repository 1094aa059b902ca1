#pragma once
// TFrame: the main window of the application: a decorated frame with the main menu, the tool
// bar docked at the top, the status bar at the bottom (made by the application object) and the
// main window (TMainWindow) as its client. It makes the program-wide fonts, turns the per-block
// plot items of the menus into the main window's two private messages and pops up plot
// sub-menus at tool bar buttons.

#include "platform/owl/Frame.h"

class TDockableControlBar;

// The tool bar: command ids in order, each with the glyph of its button; 0 stands for a gap
// of the given width.
struct ToolBarEntry {
  int commandId;  // 0: a gap
  int glyphOrWidth;
};
extern const ToolBarEntry kToolBarLayout[];
extern const int kToolBarLayoutSize;

class TFrame : public TDecoratedFrame {
 public:
  TFrame(TWindow* parent, const std::string& title, TWindow* client);

  // Per-block items go to the main window as private messages; the status bar's charge-state
  // box is posted to it as a command; the rest as in a decorated frame. Inside a running
  // calculation only what MayRunInsideCalculation allows.
  void EvCommand(int id) override;

  // Tracks the 1D-Plot sub-menu of a tool bar pop-up command (36289 to 36297) at the cursor.
  void PopupPlotSubmenu(int id);
  // Tracks the Calculations menu's Monte Carlo sub-menu at the cursor.
  void PopupMonteCarloMenu();

  TDockableControlBar* GetToolBar() const { return toolBar_; }

 private:
  TDockableControlBar* toolBar_;
};
