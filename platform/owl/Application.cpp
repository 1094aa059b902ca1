#include "platform/owl/Application.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <clocale>
#include <set>

#include "platform/owl/DecimalPoint.h"
#include "platform/owl/EscapedErrors.h"
#include "platform/owl/GuiServices.h"
#include "platform/owl/TerminationRequests.h"
#include "platform/owl/VirtualKeys.h"

namespace {

TApplication* CurrentApplication = nullptr;

std::set<int>& KeysDown() {
  static std::set<int> keys;
  return keys;
}

int QtKeyOf(int virtualKey) {
  switch (virtualKey) {
    case VK_F1: return Qt::Key_F1;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_RETURN: return Qt::Key_Return;
    case VK_SHIFT: return Qt::Key_Shift;
    default: return 0;
  }
}

void NoteShift(Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::ShiftModifier)
    KeysDown().insert(VK_SHIFT);
  else
    KeysDown().erase(VK_SHIFT);
}

// A key event is filtered once, at the widget that receives it first (an ignored key press
// travels on to the parents).
bool IsFirstKeyReceiver(QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return false;
  if (QWidget* popup = QApplication::activePopupWidget()) return widget == popup;
  if (QWidget* focus = QApplication::focusWidget()) return widget == focus;
  return widget->isWindow();
}

// Qt's application object with the dispatch of every event guarded: an exception escaping a
// handler is reported instead of unwinding through Qt's event loop, which cannot carry it.
class GuardedQtApplication final : public QApplication {
 public:
  GuardedQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override {
    bool handled = false;
    RunReportingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
  }
};

}  // namespace

// Turns the Qt events of every widget into the messages of the application's filter.
class ApplicationMessageFilter final : public QObject {
 public:
  explicit ApplicationMessageFilter(TApplication& application) : application_(application) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress: return KeyPress(object, static_cast<QKeyEvent*>(event));
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        NoteShift(key->modifiers());
        if (!key->isAutoRepeat()) KeysDown().erase(VirtualKeyOfQtKey(key->key()));
        return false;
      }
      case QEvent::MouseMove:
      case QEvent::NonClientAreaMouseMove: {
        if (!object->isWidgetType()) return false;
        NoteShift(static_cast<QMouseEvent*>(event)->modifiers());
        MSG msg{event->type() == QEvent::MouseMove ? WM_MOUSEMOVE : WM_NCMOUSEMOVE, 0, 0};
        return application_.ProcessAppMsg(msg);
      }
      case QEvent::Show: {
        if (!qobject_cast<QMenu*>(object)) return false;
        MSG msg{WM_INITMENU, 0, 0};
        application_.ProcessAppMsg(msg);
        return false;  // the menu opens in any case
      }
      default: return false;
    }
  }

 private:
  bool KeyPress(QObject* object, QKeyEvent* key) {
    if (!IsFirstKeyReceiver(object)) return false;
    NoteShift(key->modifiers());
    const int virtualKey = VirtualKeyOfQtKey(key->key());
    if (virtualKey != 0) KeysDown().insert(virtualKey);
    // A key pressed in an open menu: the menu is waiting for input.
    if (qobject_cast<QMenu*>(object)) {
      MSG idle{WM_ENTERIDLE, MSGF_MENU, 0};
      return application_.ProcessAppMsg(idle);
    }
    MSG msg{WM_KEYDOWN, static_cast<std::uintptr_t>(virtualKey), 0};
    return application_.ProcessAppMsg(msg);
  }

  TApplication& application_;
};

TApplication::TApplication(const std::string& name, int& argc, char** argv) : name_(name) {
  if (!QApplication::instance()) ownQtApplication_ = std::make_unique<GuardedQtApplication>(argc, argv);
  KeepDecimalPointNumbers();
  QApplication::setApplicationName(QString::fromStdString(name));
  InstallGuiServices();
  filter_ = std::make_unique<ApplicationMessageFilter>(*this);
  QApplication::instance()->installEventFilter(filter_.get());
  CurrentApplication = this;
}

TApplication::~TApplication() {
  if (CurrentApplication == this) CurrentApplication = nullptr;
  QApplication::instance()->removeEventFilter(filter_.get());
  mainWindow_.reset();
  KeysDown().clear();
  UninstallGuiServices();
}

void TApplication::InitMainWindow() { SetMainWindow(new TFrameWindow(nullptr, name_)); }

bool TApplication::CanClose() { return !mainWindow_ || mainWindow_->CanClose(); }

bool TApplication::ProcessAppMsg(MSG&) { return false; }

void TApplication::SetMainWindow(TFrameWindow* frame) {
  mainWindow_.reset(frame);
  if (!mainWindow_) return;
  mainWindow_->SetCloseQuery([this] {
    if (!CanClose()) return false;
    FinishRunOnce();
    // The program ends with its main window, also while plots, text windows or the manual are
    // still open (Qt's loop would wait for the last of them).
    if (running_) QCoreApplication::exit(0);
    return true;
  });
}

void TApplication::EndRun(int exitCode) {
  FinishRunOnce();
  QCoreApplication::exit(exitCode);
}

void TApplication::FinishRunOnce() {
  if (runFinished_) return;
  runFinished_ = true;
  FinishRun();
}

int TApplication::Run() {
  if (!mainWindow_) InitMainWindow();
  if (!mainWindow_ || !mainWindow_->Create()) return -1;
  if (nCmdShow == SW_SHOWMAXIMIZED) {
    // The screen's size first, for desktops whose window manager does not maximise.
    QWidget* widget = mainWindow_->GetWidget();
    if (const QScreen* screen = widget->screen()) widget->setGeometry(screen->availableGeometry());
    widget->setWindowState(Qt::WindowMaximized);
  }
  mainWindow_->Show();
  const TerminationRequests terminations([this] { EndFromOutside(); });
  running_ = true;
  const int result = QApplication::exec();
  running_ = false;
  return result;
}

void TApplication::EndFromOutside() {
  if (mainWindow_ && mainWindow_->IsCreated()) mainWindow_->GetWidget()->close();
}

int TApplication::BeginModal(TWindow*) {
  QEventLoop loop;
  modalLoops_.push_back(&loop);
  const int result = loop.exec();
  modalLoops_.pop_back();
  return result;
}

void TApplication::EndModal(int result) {
  if (!modalLoops_.empty()) modalLoops_.back()->exit(result);
}

bool TApplication::IsKeyDown(int virtualKey) { return KeysDown().count(virtualKey) > 0; }

void TApplication::PostKeyDown(int virtualKey) {
  QWidget* target = QApplication::activePopupWidget();
  if (!target) target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) return;
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, QtKeyOf(virtualKey), Qt::NoModifier));
}

TApplication* GetApplicationObject() { return CurrentApplication; }

void DispatchUserCommand(TWindow& target, int id) {
  MSG msg{WM_COMMAND, static_cast<std::uintptr_t>(id), 0};
  if (TApplication* application = GetApplicationObject(); application && application->ProcessAppMsg(msg))
    return;
  target.EvCommand(id);
}
