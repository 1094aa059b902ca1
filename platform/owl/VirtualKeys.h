#pragma once
// Virtual key codes of the navigation keys and the space bar, as windows receive them in
// EvKeyDown (the codes of the classic key messages), and their Qt keys.

#include "platform/owl/Messages.h"

inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;  // Page Up
inline constexpr int VK_NEXT = 0x22;   // Page Down
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;

// The virtual key of a Qt key (Qt::Key); 0 for keys without one here.
int VirtualKeyOfQtKey(int qtKey);
