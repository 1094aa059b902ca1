#pragma once
// TScrolledChild: a child window with both scroll bars whose client area it paints itself and
// scrolls with a TScroller (a view inside another window, such as a chart). With the
// scroller's AutoOrg the drawing origin follows the scroll position, so Paint draws in whole-
// view coordinates and receives the part to draw in them. Mouse presses and double clicks
// reach the TWindow handlers in client coordinates (not moved by the scroll); EvSize comes
// again once the view has its new size.

#include <memory>

#include "platform/owl/Scroller.h"
#include "platform/owl/Window.h"

class TScrolledChild : public TWindow {
 public:
  TScrolledChild(TWindow* parent, const std::string& title);
  ~TScrolledChild() override;

  // The scroller (owned); its changes move the scroll bars and repaint the view.
  void SetScroller(std::unique_ptr<TScroller> scroller);
  TScroller* GetScroller() const { return scroller_.get(); }

  // The visible part of the client area without the scroll bars: (0, 0, width, height).
  TRect GetViewRect() const;
  // Marks the view for repainting.
  void InvalidateView();
  // Paints onto a device context as on the screen (device rectangle of the view).
  void PaintView(TDC& dc, const TRect& deviceRect);
  // The widget the view is painted on (receives the mouse).
  QWidget* ViewWidget() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  class Canvas;
  friend class Canvas;
  void ShowScrollPositions();
  void TakeScrollBarPositions(bool final);

  std::unique_ptr<TScroller> scroller_;
};
