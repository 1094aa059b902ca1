#pragma once
// TScrollWindow: a popup window of its opener with a caption, sizing frame and both scroll
// bars, whose client area the window paints itself (Paint) and scrolls with a TScroller. Keys,
// the right mouse button and size changes reach the virtual handlers; child controls sit on
// the client area at the positions they are given and do not scroll.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/owl/DeviceContext.h"
#include "platform/owl/Scroller.h"
#include "platform/owl/Window.h"

class TScrollWindow : public TWindow {
 public:
  TScrollWindow(TWindow* parent, const std::string& title);
  ~TScrollWindow() override;

  // The window's place on the screen (outer size), before or after Create.
  void MoveWindow(int x, int y, int width, int height);
  TRect GetWindowRect() const;
  // The client area at the window's origin [pixels].
  TRect GetClientRect() const;
  // What the window is wider than its client area: its frame and vertical scroll bar [pixels];
  // known from Create on, before the window is first laid out.
  int NonClientWidth() const;
  // The screen the popups are placed on [pixels].
  static TSize ScreenSize();

  void Invalidate();
  // Repaints at once (also after the window painted itself onto a printer).
  void UpdateWindow();
  // A window closed by the user is deleted (its opener may forget it); off by default.
  void SetDeleteOnClose(bool deleteOnClose) { deleteOnClose_ = deleteOnClose; }
  bool IsMinimized() const;

  // An item of the window's own menu bar above the client area (a zoom menu, say): choosing it
  // sends the command id to this window's EvCommand. Items may be added before Create.
  void AddMenuItem(int id, const std::string& text);
  // Chooses the item of the menu bar with the id as the user does; false without such item.
  bool ChooseMenuItem(int id);

  // The scroller (owned); its changes move the scroll bars and repaint the window.
  void SetScroller(std::unique_ptr<TScroller> scroller);
  TScroller* GetScroller() const { return scroller_.get(); }

  // Draws the client area: rect is the logical part to draw. The origin follows the
  // scroller's position when its AutoOrg is set.
  virtual void Paint(TDC& dc, bool erase, TRect& rect);
  // Paints onto a device context as on the screen (screen tests and printouts).
  void PaintTo(TDC& dc, const TRect& deviceRect, bool erase = true);
  // After the client area changed size.
  virtual void EvSize() {}
  // A key pressed in the window (VirtualKeys.h); false leaves it to default processing.
  virtual bool EvKeyDown(int virtualKey);
  virtual void EvRButtonDown() {}

  // The widget on which the client area is painted and child controls are placed.
  QWidget* ClientWidget() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
  void LayoutChildren() override;

 private:
  class Canvas;
  friend class Canvas;
  void ShowScrollPositions();
  void TakeScrollBarPositions(bool final);
  void WidgetClosed();

  std::unique_ptr<TScroller> scroller_;
  TRect placement_;
  bool placed_ = false;
  bool deleteOnClose_ = false;
  std::vector<std::pair<int, std::string>> menuItems_;
};
