#pragma once
// The messages the application's filter (TApplication::ProcessAppMsg) sees, with the numbers
// and key codes of the classic window messages: commands chosen from menus and toolbars, key
// presses, mouse moves, menus opening and a menu waiting for input.

#include <cstdint>

inline constexpr unsigned WM_NCMOUSEMOVE = 0x00A0;
inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr unsigned WM_COMMAND = 0x0111;  // wParam: the command id
inline constexpr unsigned WM_INITMENU = 0x0116;
inline constexpr unsigned WM_ENTERIDLE = 0x0121;  // wParam MSGF_MENU: from an open menu
inline constexpr unsigned WM_MOUSEMOVE = 0x0200;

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
