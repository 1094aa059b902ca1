#pragma once
// The messages the application's filter (TApplication::ProcessAppMsg) sees, with the numbers
// and key codes of the classic window messages: commands chosen from menus and toolbars, key
// presses, mouse moves, menus opening and a menu waiting for input; and the messages a window
// sends or posts to another (TWindow::SendMessage, PostMessage).

#include <cstdint>

inline constexpr unsigned WM_SIZE = 0x0005;     // wParam: SIZE_*; lParam: width | height << 16
inline constexpr unsigned WM_NCMOUSEMOVE = 0x00A0;
inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr unsigned WM_COMMAND = 0x0111;  // wParam: the command id
inline constexpr unsigned WM_INITMENU = 0x0116;
inline constexpr unsigned WM_TIMER = 0x0113;      // wParam: the timer id
inline constexpr unsigned WM_ENTERIDLE = 0x0121;  // wParam MSGF_MENU: from an open menu
inline constexpr unsigned WM_MOUSEMOVE = 0x0200;
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;
inline constexpr unsigned WM_LBUTTONUP = 0x0202;
// Messages of controls that draw themselves (TOwnerDrawnControl) and of buttons.
inline constexpr unsigned WM_SETFOCUS = 0x0007;
inline constexpr unsigned WM_KILLFOCUS = 0x0008;
inline constexpr unsigned WM_RBUTTONDOWN = 0x0204;
inline constexpr unsigned WM_ENABLE = 0x000A;
inline constexpr unsigned WM_PAINT = 0x000F;
inline constexpr unsigned WM_ERASEBKGND = 0x0014;
inline constexpr unsigned WM_CANCELMODE = 0x001F;
inline constexpr unsigned WM_SETFONT = 0x0030;
inline constexpr unsigned WM_GETFONT = 0x0031;
inline constexpr unsigned WM_GETDLGCODE = 0x0087;
inline constexpr unsigned WM_KEYUP = 0x0101;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
inline constexpr unsigned BM_GETSTATE = 0x00F2;
inline constexpr unsigned BM_SETSTATE = 0x00F3;
inline constexpr unsigned BM_SETSTYLE = 0x00F4;
inline constexpr unsigned DM_SETDEFID = 0x0401;

// The first number of a program's own messages.
inline constexpr unsigned WM_USER = 0x0400;

// Size kinds of WM_SIZE.
inline constexpr unsigned SIZE_RESTORED = 0;
inline constexpr unsigned SIZE_MINIMIZED = 1;
inline constexpr unsigned SIZE_MAXIMIZED = 2;

// Key-state word of mouse messages.
inline constexpr unsigned MK_LBUTTON = 0x0001;
inline constexpr unsigned MK_RBUTTON = 0x0002;
inline constexpr unsigned MK_SHIFT = 0x0004;
inline constexpr unsigned MK_CONTROL = 0x0008;

inline constexpr unsigned MSGF_MENU = 2;

// Virtual key codes (wParam of WM_KEYDOWN); other keys arrive as 0.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;  // Page Up
inline constexpr int VK_NEXT = 0x22;   // Page Down
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_F1 = 0x70;

struct MSG {
  unsigned message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};
