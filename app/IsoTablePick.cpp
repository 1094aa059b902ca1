// The modal pick of a nucleus on the chart: a nested event loop in which painting goes on, the
// chart scrolls and the navigator steers it; a left click on a nuclide of the chart chooses it,
// a right click anywhere cancels without reaching any window, and other clicks are dropped.
// Keys reach the chart and the navigator (the arrows and page keys scroll the chart), never as
// menu keys. The closing of a window or the scrolling of another window ends the pick, and so
// does the end of the program; a wheel turn over a window that has nothing to scroll does
// nothing.
//
// What the pick lets through may not pull the ground from under the command that waits for it:
// a dialog waiting in its modal run for the pick (hidden for it) keeps its owners, which take no
// close meanwhile, as a window whose modal dialog runs takes none; keys start no command (no menu
// key, no Alt to the menu bar, no key in a window whose clicks are dropped); and a dialog or menu
// opened above the pick runs as it would without it.
//
// Nor does the click that chose reach the dialog that comes back: the second press of a double
// click arrives after the pick's loop has returned, when the dialog stands under the pointer. And
// the click that opened the pick chooses nothing in it: the second press of a double click on a
// dialog's chart button arrives in the pick, when the chart stands under the pointer.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/IsoTable.h"
#include "models/NuclideCodeTables.h"
#include "platform/owl/Application.h"
#include "platform/owl/Frame.h"
#include "platform/owl/MouseEvents.h"
#include "platform/owl/MouseGestures.h"
#include "platform/owl/TopLevelWindows.h"

namespace {

constexpr const char* kPickMessage = "Click left button of mouse to Choose a nucleus, right button to Cancel";

bool IsWithin(const QObject* object, const QObject* ancestor) {
  for (const QObject* o = object; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// A window of the program as the user closes one (not a menu, tool tip or splash window).
QWidget* ProgramWindow(QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || !widget->isWindow()) return nullptr;
  const Qt::WindowType type = widget->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool ? widget : nullptr;
}

bool HasRoom(const QScrollBar* bar) { return bar && bar->maximum() > bar->minimum(); }

// Whether a wheel turn over the widget scrolls its window: the widget is a scroll bar, or lies in
// a scroll area (a list, a text, a scrolled window) or a window with a scroll bar of its own
// (the setup panel's block list) with room to scroll.
bool ScrollsItsWindow(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    if (const auto* bar = qobject_cast<const QScrollBar*>(w)) return HasRoom(bar);
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w))
      return HasRoom(area->horizontalScrollBar()) || HasRoom(area->verticalScrollBar());
    for (const QScrollBar* own : w->findChildren<const QScrollBar*>(Qt::FindDirectChildrenOnly))
      if (own->isVisible() && HasRoom(own)) return true;
  }
  return false;
}

bool IsMainWindow(const QWidget* window) {
  const TApplication* application = GetApplicationObject();
  const TFrameWindow* frame = application ? application->GetMainWindow() : nullptr;
  return frame && frame->GetWidget() == window;
}

class PickFilter final : public QObject {
 public:
  PickFilter(TIsoTable& chart, QEventLoop& loop) : chart_(chart), chartWidget_(chart.GetWidget()), loop_(loop) {
    for (QWidget* dialog : ModalRunDialogs()) waitingDialogs_.emplace_back(dialog);
    // The chart going (its window destroyed) ends the pick.
    if (chartWidget_) connect(chartWidget_, &QObject::destroyed, this, [this] { Finish(kPickInterrupted); });
  }

  // The pick under way, while one runs.
  static inline PickFilter* current = nullptr;

  int Result() const { return result_; }
  // False when the loop was ended from outside: the program quits.
  bool Finished() const { return finished_; }
  void Quit() { Finish(kPickQuit); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!chartWidget_ || event == redispatched_ || RunsAboveThePick()) return false;
    // Input comes first to the window of the program (its platform window), which hands it on
    // to the widget under the mouse or with the focus: the pick judges it there.
    if (!watched->isWidgetType()) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: return MousePress(watched, static_cast<QMouseEvent&>(*event));
      // A release ends no click whose press was dropped; the right button's reaches nobody.
      case QEvent::MouseButtonRelease: return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
      case QEvent::ContextMenu: return true;
      case QEvent::Wheel:
        // The chart scrolls on (a turn it cannot take goes on to the windows around it).
        if (IsWithin(watched, chartWidget_) || IsWithin(chartWidget_, watched)) return false;
        // Scrolling another window ends the pick; a turn over one that has nothing to scroll
        // (the navigator, the scheme, a tool or status bar, a dialog) does nothing.
        if (!ScrollsItsWindow(static_cast<QWidget*>(watched))) return true;
        Finish(kPickInterrupted);
        return false;
      case QEvent::ShortcutOverride:
        // Overridden, a key reaches its window as a key: it chooses no menu item, and Alt does
        // not take the keys to the menu bar.
        event->accept();
        return true;
      case QEvent::Shortcut: return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        // The focus stays with the pick: Tab does not move it on.
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Tab || key == Qt::Key_Backtab || !TakesInput(watched);
      }
      case QEvent::Close: return Close(watched, event);
      default: return false;
    }
  }

 private:
  bool IsNavigator(const QObject* watched) const {
    return chart_.NavigatorWindow && IsWithin(watched, chart_.NavigatorWindow->GetWidget());
  }
  // The chart (its view and scroll bars) and the navigator take clicks and keys.
  bool TakesInput(const QObject* watched) const { return IsWithin(watched, chartWidget_) || IsNavigator(watched); }

  // A modal dialog or a menu opened above the pick (a message, a question of a closing window)
  // runs its own loop: the pick leaves its events alone.
  bool RunsAboveThePick() const {
    if (QApplication::activePopupWidget()) return true;
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && !IsWaiting(modal);
  }
  bool IsWaiting(const QWidget* dialog) const {
    for (const QPointer<QWidget>& waiting : waitingDialogs_)
      if (waiting == dialog) return true;
    return false;
  }
  // The window is a dialog waiting for the pick, or owns one.
  bool HoldsAWaitingDialog(const QWidget* window) const {
    for (const QPointer<QWidget>& waiting : waitingDialogs_)
      if (waiting && IsWithin(waiting, window)) return true;
    return false;
  }

  bool MousePress(QObject* watched, const QMouseEvent& mouse) {
    // The rest of a double click that chose arrives before the pick's loop has ended.
    if (finished_) return true;
    if (mouse.button() == Qt::RightButton) {
      FinishByPress(kPickCancelled, mouse);
      return true;
    }
    if (IsNavigator(watched)) return false;
    if (watched == chart_.ViewWidget() && mouse.button() == Qt::LeftButton) {
      const Celement nucleus = chart_.NucleusAt(MousePoint(mouse));
      if (GetIsoTableCodeZN(nucleus.GetZ(), nucleus.GetN()) != 0) {
        chart_.CenterOnNucleus(nucleus);
        FinishByPress(kPickChosen, mouse);
      }
      return true;
    }
    // The chart's scroll bars work; another window's scroll bar scrolls it and ends the pick.
    if (IsWithin(watched, chartWidget_)) return false;
    if (qobject_cast<QScrollBar*>(watched) && mouse.button() == Qt::LeftButton) {
      Finish(kPickInterrupted);
      return false;
    }
    return true;
  }

  // A window closing ends the pick once it has closed (it may refuse, as the main window does
  // when the user keeps the document); the main window closing ends the program. The owner of
  // a dialog waiting for the pick stays.
  bool Close(QObject* watched, QEvent* event) {
    QWidget* window = ProgramWindow(watched);
    if (!window) return false;
    if (HoldsAWaitingDialog(window)) {
      event->ignore();
      return true;
    }
    redispatched_ = event;
    QCoreApplication::sendEvent(watched, event);
    redispatched_ = nullptr;
    if (event->isAccepted()) Finish(IsMainWindow(window) ? kPickQuit : kPickInterrupted);
    return true;
  }

  void Finish(int value) {
    if (finished_) return;
    finished_ = true;
    result_ = value;
    loop_.quit();
  }
  // The rest of the gesture of the press that chose or cancelled (the second press of a double
  // click comes 100 to 200 ms later, when the dialog that asked is back under the pointer, or
  // over the chart again) reaches no window.
  void FinishByPress(int value, const QMouseEvent& press) {
    EndMouseGestureAt(press);
    Finish(value);
  }

  TIsoTable& chart_;
  QPointer<QWidget> chartWidget_;
  QEventLoop& loop_;
  std::vector<QPointer<QWidget>> waitingDialogs_;  // in their modal runs under the pick
  const QEvent* redispatched_ = nullptr;           // a close passed on by the pick itself
  int result_ = kPickInterrupted;
  bool finished_ = false;
};

}  // namespace

int TIsoTable::ChooseNucleus() {
  TApp* app = GetApp();
  if (app) app->ShowStatusMessage(kPickMessage);
  Show(true);
  CmChartChanged();
  const QPointer<QWidget> chart = GetWidget();
  QEventLoop loop;
  PickFilter filter(*this, loop);
  qApp->installEventFilter(&filter);
  PickFilter* const outer = std::exchange(PickFilter::current, &filter);
  // The rest of the click that opened the pick (a double click on a dialog's chart button goes
  // on over the chart that has come under the pointer) chooses nothing.
  EndLastMouseGesture();
  loop.exec();
  PickFilter::current = outer;
  qApp->removeEventFilter(&filter);
  const int result = filter.Finished() ? filter.Result() : kPickQuit;
  if (chart && (app = GetApp())) app->ShowStatusMessage();
  return result;
}

void TIsoTable::EndPickForProgramEnd() {
  if (PickFilter::current) PickFilter::current->Quit();
}
