#pragma once
// TOwnerDrawnControl: a child control that paints itself and handles its own mouse, keyboard
// and focus messages, with the numbers of the classic window messages. The Qt widget turns
// its events into messages for HandleMessage; SendMessage delivers one directly. The mouse is
// captured while a button is held on the control (the control keeps getting moves and the
// release, also outside it).

#include <QPixmap>
#include <cstdint>
#include <string>

#include "platform/owl/Controls.h"
#include "platform/owl/DeviceContext.h"
#include "platform/owl/Messages.h"

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;


// Button styles (low byte of the window style) and the disabled window style.
inline constexpr unsigned BS_PUSHBUTTON = 0x0;
inline constexpr unsigned BS_DEFPUSHBUTTON = 0x1;
inline constexpr unsigned BS_OWNERDRAW = 0xB;
inline constexpr unsigned WS_DISABLED = 0x08000000;
// Answers of WM_GETDLGCODE.
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;
// Notification code of a click (with WM_COMMAND to the parent).
inline constexpr int BN_CLICKED = 0;

inline LPARAM MakePointParam(int x, int y) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                             static_cast<std::uint32_t>(x & 0xFFFF));
}
inline TPoint PointOfParam(LPARAM param) {
  return {static_cast<std::int16_t>(param & 0xFFFF), static_cast<std::int16_t>((param >> 16) & 0xFFFF)};
}

class TOwnerDrawnControl : public TControl {
 public:
  // A control at (x, y) of its parent's client area with the given size and window style.
  TOwnerDrawnControl(TWindow* parent, int id, const std::string& text, int x, int y, int width,
                     int height, unsigned style);

  // Delivers a message at once; the control's answer.
  LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Handles a message; the default answers 0.
  virtual LRESULT HandleMessage(unsigned message, WPARAM wParam, LPARAM lParam);
  // Draws the whole control.
  virtual void Paint(TDC& dc, bool erase, TRect& rect);

  unsigned GetStyle() const { return style_; }
  void SetStyle(unsigned style) { style_ = style; }
  std::string GetWindowText() const;
  TRect GetClientRect() const;
  void MoveWindow(int x, int y, int width, int height);
  void Invalidate();
  // Paints at once.
  void UpdateWindow();
  void SetCursorShape(Qt::CursorShape shape);

  // Mouse capture: the control holding it keeps getting the mouse messages.
  void SetCapture();
  void ReleaseCapture();
  bool HasCapture() const;
  void SetFocus();
  bool HasFocus() const;

  // The parent's WM_COMMAND for this control (its id and a notification code).
  void NotifyParent(int code);

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  class Widget;
  unsigned style_;
  TRect placement_;
};

// Draws glyph bitmaps on button faces: the bitmap's background colour is left out, so the
// face shows through.
class TUIFace {
 public:
  TUIFace(const TRect& rect, const QPixmap& glyph, TColor background = TColor::White)
      : rect_(rect), glyph_(glyph), background_(background) {}
  void Paint(TDC& dc) const;

 private:
  TRect rect_;
  QPixmap glyph_;
  TColor background_;
};
