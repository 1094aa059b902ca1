#include "platform/owl/WheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace {

// A control whose value a wheel turn steps (a scroll bar scrolls its window instead).
bool StepsValueOnWheel(const QObject& object) {
  if (qobject_cast<const QScrollBar*>(&object)) return false;
  return qobject_cast<const QComboBox*>(&object) || qobject_cast<const QAbstractSpinBox*>(&object) ||
         qobject_cast<const QAbstractSlider*>(&object);
}

class StrayWheelTurnGuard final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Polish && type != QEvent::Wheel) || !StepsValueOnWheel(*watched)) return false;
    auto& control = static_cast<QWidget&>(*watched);
    if (type == QEvent::Polish) {
      // Qt gives combo and spin boxes the focus at a wheel turn over them: the next turn would
      // step them. Before the control is first shown, it is made to take the focus from a click
      // or Tab only.
      if (control.focusPolicy() == Qt::WheelFocus) control.setFocusPolicy(Qt::StrongFocus);
      return false;
    }
    if (control.hasFocus()) return false;
    // Ignored here, a turn from the window system goes on to the widgets around the control.
    event->ignore();
    return true;
  }
};

}  // namespace

void GuardValuesFromStrayWheelTurns() {
  static QPointer<StrayWheelTurnGuard> guard;  // goes with its Qt application
  if (guard || !qApp) return;
  guard = new StrayWheelTurnGuard(qApp);
  qApp->installEventFilter(guard);
}
