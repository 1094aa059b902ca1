// The modal pick of a nucleus on the chart: a nested event loop in which painting, scrolling of
// the chart and clicks on the navigator go on, a left click on a nuclide of the chart chooses
// it, a right click anywhere cancels without reaching any window, and other clicks are dropped.

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>

#include "app/App.h"
#include "app/IsoTable.h"
#include "models/NuclideCodeTables.h"
#include "platform/owl/MouseEvents.h"

namespace {

constexpr const char* kPickMessage = "Click left button of mouse to Choose a nucleus, right button to Cancel";

bool IsWithin(const QObject* object, const QWidget* widget) {
  for (const QObject* o = object; o; o = o->parent())
    if (o == widget) return true;
  return false;
}

class PickFilter final : public QObject {
 public:
  PickFilter(TIsoTable& chart, QEventLoop& loop) : chart_(chart), loop_(loop) {}
  int result = kPickInterrupted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: return MousePress(watched, static_cast<QMouseEvent&>(*event));
      case QEvent::MouseButtonRelease: return !IsNavigator(watched);
      case QEvent::Wheel:
        // Scrolling another window ends the pick; the chart scrolls on.
        if (!IsWithin(watched, chart_.GetWidget())) Finish(kPickInterrupted);
        return false;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: return true;
      default: return false;
    }
  }

 private:
  bool IsNavigator(const QObject* watched) const {
    return chart_.NavigatorWindow && IsWithin(watched, chart_.NavigatorWindow->GetWidget());
  }

  bool MousePress(QObject* watched, const QMouseEvent& mouse) {
    if (mouse.button() == Qt::RightButton) {
      Finish(kPickCancelled);
      return true;
    }
    if (IsNavigator(watched)) return false;
    if (watched == chart_.ViewWidget() && mouse.button() == Qt::LeftButton) {
      const Celement nucleus = chart_.NucleusAt(MousePoint(mouse));
      if (GetIsoTableCodeZN(nucleus.GetZ(), nucleus.GetN()) != 0) {
        chart_.CenterOnNucleus(nucleus);
        Finish(kPickChosen);
      }
      return true;
    }
    // The chart's scroll bars work; clicks elsewhere are dropped.
    return !IsWithin(watched, chart_.GetWidget()) || watched == chart_.ViewWidget();
  }

  void Finish(int value) {
    result = value;
    loop_.quit();
  }

  TIsoTable& chart_;
  QEventLoop& loop_;
};

}  // namespace

int TIsoTable::ChooseNucleus() {
  TApp* app = GetApp();
  if (app) app->ShowStatusMessage(kPickMessage);
  Show(true);
  CmChartChanged();
  QEventLoop loop;
  PickFilter filter(*this, loop);
  QPointer<QWidget> chart = GetWidget();
  // A window of the chart destroyed or the application quitting ends the pick.
  if (chart) QObject::connect(chart, &QObject::destroyed, &loop, [&] { filter.result = kPickInterrupted; loop.quit(); });
  bool quitting = false;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, [&] { quitting = true; loop.quit(); });
  qApp->installEventFilter(&filter);
  loop.exec();
  qApp->removeEventFilter(&filter);
  if (quitting) filter.result = kPickQuit;
  if (chart && (app = GetApp())) app->ShowStatusMessage();
  return filter.result;
}
