#pragma once
// The virtual key codes (Messages.h) of Qt's keys, as windows receive them in EvKeyDown.

#include "platform/owl/Messages.h"

// The virtual key of a Qt key (Qt::Key); 0 for keys without one here.
int VirtualKeyOfQtKey(int qtKey);
