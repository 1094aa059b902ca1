#pragma once
// The key-state word (MK_LBUTTON, MK_RBUTTON, MK_SHIFT, MK_CONTROL) and the client point of a Qt
// mouse event, as the windows' mouse handlers receive them.

#include <QMouseEvent>

#include "platform/owl/Geometry.h"
#include "platform/owl/Messages.h"

inline unsigned MouseKeyState(const QMouseEvent& event) {
  unsigned keys = 0;
  if (event.buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
  if (event.buttons() & Qt::RightButton) keys |= MK_RBUTTON;
  if (event.modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (event.modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

inline TPoint MousePoint(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  return {at.x(), at.y()};
}
