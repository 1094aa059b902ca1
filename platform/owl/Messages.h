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
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_F1 = 0x70;

struct MSG {
  unsigned message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};
