#include "platform/owl/TopLevelWindows.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

namespace {

// Set on a window once it has its place, so that it keeps the place the user gives it.
constexpr const char* kPlacedProperty = "orsoPlacedOnScreen";
// Set on a window that belongs to its parent's window (MakeOwnedWindow).
constexpr const char* kOwnedProperty = "orsoOwnedWindow";
// Set on a window to be placed beside its owner when first shown (PlaceBesideOwner).
constexpr const char* kBesideOwnerProperty = "orsoBesideOwner";
// How many windows one cascade passes at most before it gives up looking for a free corner.
constexpr int kMaxCascadeSteps = 20;

// A dialog's modal run and the windows shown in it.
struct ModalRunWindows {
  QPointer<QWidget> dialog;
  std::vector<QPointer<QWidget>> windows;
};

std::vector<ModalRunWindows>& ModalRuns() {
  static std::vector<ModalRunWindows> runs;
  return runs;
}

// The innermost run whose dialog still exists; null when none.
ModalRunWindows* InnermostModalRun() {
  for (auto it = ModalRuns().rbegin(); it != ModalRuns().rend(); ++it)
    if (it->dialog) return &*it;
  return nullptr;
}

bool IsWindowOfItsOwn(const QWidget& window) {
  const Qt::WindowType type = window.windowType();
  return window.isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry(), client = window.geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

// The frame of the program's windows as far as the windows on the screen show it: the widest
// of their frames on each side (a maximised window has a title bar only; zero before the
// window manager has framed any, and on screens without frames).
QMargins KnownFrame() {
  QMargins known;
  for (const QWidget* shown : QApplication::topLevelWidgets()) {
    if (!shown->isVisible() || !IsWindowOfItsOwn(*shown)) continue;
    const QMargins frame = FrameMargins(*shown);
    known = QMargins(std::max(known.left(), frame.left()), std::max(known.top(), frame.top()),
                     std::max(known.right(), frame.right()), std::max(known.bottom(), frame.bottom()));
  }
  return known;
}

// The window manager may frame a window more widely than foreseen: once it has (at the
// window's first move on the screen), a frame that sticks out is moved back onto the screen.
class FrameOnScreenKeeper final : public QObject {
 public:
  explicit FrameOnScreenKeeper(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() != QEvent::Move || !window->isVisible()) return false;
    window->removeEventFilter(this);
    deleteLater();
    const QScreen* screen = window->screen();
    if (!screen) return false;
    const QRect area = screen->availableGeometry(), frame = window->frameGeometry();
    if (area.contains(frame)) return false;
    const QMargins margins = FrameMargins(*window);
    const TopLevelPlacement inside{area, window->size(), margins, frame.topLeft(), std::nullopt, {}};
    const QRect placed = PlaceTopLevelFrame(inside);
    window->resize(placed.size().shrunkBy(margins));
    window->move(placed.topLeft());
    return false;
  }
};

// The window that opens this one: its parent's window, else the dialog running modally, else
// the active window.
QWidget* OwnerOf(const QWidget& window) {
  if (QWidget* parent = window.parentWidget()) return parent->window();
  if (QWidget* dialog = InnermostModalRunDialog(); dialog && dialog->isVisible()) return dialog;
  QWidget* active = QApplication::activeWindow();
  return active != &window ? active : nullptr;
}

void PlaceOnScreen(QWidget& window) {
  const QWidget* owner = OwnerOf(window);
  const QScreen* screen = owner ? owner->screen() : window.screen();
  if (!screen) return;
  // What showing would do first: a window without a size of its own takes its contents' size.
  if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  TopLevelPlacement placement;
  placement.available = screen->availableGeometry();
  placement.clientSize = window.size();
  placement.frame = KnownFrame();
  if (window.testAttribute(Qt::WA_Moved)) placement.corner = window.geometry().topLeft();
  if (owner && owner->isVisible()) placement.ownerFrame = owner->frameGeometry();
  placement.besideOwner = window.property(kBesideOwnerProperty).toBool();
  for (const QWidget* shown : QApplication::topLevelWidgets())
    if (shown != &window && shown->isVisible() && IsWindowOfItsOwn(*shown))
      placement.takenCorners.push_back(shown->frameGeometry().topLeft());
  const QRect frame = PlaceTopLevelFrame(placement);
  window.resize(frame.size().shrunkBy(placement.frame));
  window.move(frame.topLeft());  // the position of a window's frame
  new FrameOnScreenKeeper(window);
}

// A window shown during a dialog's modal run is the dialog's (its transient): input reaches it
// beside the dialog.
void KeepAboveModalRun(QWidget& window) {
  ModalRunWindows* run = InnermostModalRun();
  QWidget* dialog = run ? run->dialog.data() : nullptr;
  if (!dialog || dialog == &window || dialog->isAncestorOf(&window) || window.isAncestorOf(dialog)) return;
  window.winId();
  dialog->winId();
  if (!window.windowHandle() || !dialog->windowHandle()) return;
  window.windowHandle()->setTransientParent(dialog->windowHandle());
  if (std::find(run->windows.begin(), run->windows.end(), &window) == run->windows.end())
    run->windows.emplace_back(&window);
}

// The window shown last, until the window manager activates it.
QPointer<QWidget>& Arriving() {
  static QPointer<QWidget> window;
  return window;
}

// Watches the arriving window for its activation, then goes.
class ArrivalWatcher final : public QObject {
 public:
  explicit ArrivalWatcher(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowActivate) return false;
    if (Arriving() == watched) Arriving().clear();
    watched->removeEventFilter(this);
    deleteLater();
    return false;
  }
};

void NoteArrival(QWidget& window) {
  if (Arriving() == &window) return;
  Arriving() = &window;
  new ArrivalWatcher(window);
}

// Raises the windows once the events waiting have run, and activates the last of them.
void RaiseSoon(const std::vector<QPointer<QWidget>>& windows) {
  if (windows.empty() || !windows.back()) return;
  QMetaObject::invokeMethod(
      windows.back().data(),
      [windows] {
        for (const QPointer<QWidget>& window : windows)
          if (window && window->isVisible()) window->raise();
        if (windows.back() && windows.back()->isVisible()) windows.back()->activateWindow();
      },
      Qt::QueuedConnection);
}

// The frame of a window of that size beside the owner's frame, by the rule of
// PlaceTopLevelFrame.
QRect BesideOwner(const QRect& area, QSize size, const QRect& owner) {
  const int right = area.right() - owner.right(), left = owner.left() - area.left();
  const int below = area.bottom() - owner.bottom(), above = owner.top() - area.top();
  const auto atTop = [&](int x) { return QRect(QPoint(x, owner.top()), size); };
  const auto atLeft = [&](int y) { return QRect(QPoint(owner.left(), y), size); };
  if (size.width() <= right) return atTop(owner.right() + 1);
  if (size.width() <= left) return atTop(owner.left() - size.width());
  // Narrowed to the wider side, down to a third of its width.
  if (std::max(right, left) >= size.width() / 3) {
    size.setWidth(std::max(right, left));
    return atTop(right >= left ? owner.right() + 1 : area.left());
  }
  if (size.height() <= below) return atLeft(owner.bottom() + 1);
  if (size.height() <= above) return atLeft(owner.top() - size.height());
  if (std::max(below, above) >= size.height() / 3) {
    size.setHeight(std::max(below, above));
    return atLeft(below >= above ? owner.bottom() + 1 : area.top());
  }
  // No room beside it: over the owner's wider side, half as wide, from the owner's middle up.
  size = QSize(size.width() / 2, std::min(size.height(), owner.center().y() - area.top()));
  return QRect(QPoint(right >= left ? area.right() + 1 - size.width() : area.left(), area.top()), size);
}

}  // namespace

QRect PlaceTopLevelFrame(const TopLevelPlacement& placement) {
  const QRect& area = placement.available;
  QSize size = placement.clientSize.grownBy(placement.frame).boundedTo(area.size());
  const auto onScreen = [&](const QPoint& corner) {
    return QPoint(std::clamp(corner.x(), area.left(), area.left() + area.width() - size.width()),
                  std::clamp(corner.y(), area.top(), area.top() + area.height() - size.height()));
  };
  const auto taken = [&](const QPoint& corner) {
    return std::any_of(placement.takenCorners.begin(), placement.takenCorners.end(), [&](const QPoint& other) {
      return std::abs(other.x() - corner.x()) < kCascadeStep / 2 && std::abs(other.y() - corner.y()) < kCascadeStep / 2;
    });
  };
  if (placement.besideOwner && placement.ownerFrame) {
    // Beside its owner the window only steps down from another window's corner.
    const QRect beside = BesideOwner(area, size, *placement.ownerFrame);
    size = beside.size();
    QPoint corner = onScreen(beside.topLeft());
    for (int step = 0; step < kMaxCascadeSteps && taken(corner); ++step) {
      const QPoint next = onScreen(corner + QPoint(0, kCascadeStep));
      if (next == corner) break;
      corner = next;
    }
    return QRect(corner, size);
  }
  QPoint corner = placement.corner                 ? *placement.corner
                  : placement.ownerFrame           ? placement.ownerFrame->topLeft() + QPoint(kCascadeStep, kCascadeStep)
                                                   : area.center() - QPoint(size.width() / 2, size.height() / 2);
  corner = onScreen(corner);
  int round = 0;
  for (int step = 0; step < kMaxCascadeSteps && taken(corner); ++step) {
    QPoint next = corner + QPoint(kCascadeStep, kCascadeStep);
    // A cascade that reaches the screen's edge starts again at the top of the area, a step
    // further right each round, instead of piling its windows up along the edge.
    if (onScreen(next) != next) next = onScreen(area.topLeft() + QPoint(++round * kCascadeStep, 0));
    if (next == corner) break;
    corner = next;
  }
  return QRect(corner, size);
}

void ShowTopLevelWindow(QWidget& window) {
  if (!IsWindowOfItsOwn(window) || window.testAttribute(Qt::WA_DontShowOnScreen)) {
    window.show();
    return;
  }
  const bool placed = window.property(kPlacedProperty).toBool() || window.isVisible();
  const bool fillsScreen = window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
  const bool placedByUs = window.windowType() == Qt::Window || window.property(kOwnedProperty).toBool();
  if (!placed && !fillsScreen && placedByUs) PlaceOnScreen(window);
  window.setProperty(kPlacedProperty, true);
  KeepAboveModalRun(window);
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  if (!window.isActiveWindow()) NoteArrival(window);
  window.activateWindow();
  RaiseSoon({&window});
}

namespace {

// Raises a window each time its owner becomes the active window, once the events waiting have
// run: a window manager that raises a modal dialog puts it above its transients too (openbox
// does), which would bury the window the dialog owns.
class AboveOwnerKeeper final : public QObject {
 public:
  AboveOwnerKeeper(QWidget& window, QWidget& owner) : QObject(&window), window_(&window) {
    owner.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && window_ && window_->isVisible() && !window_->isMinimized())
      QMetaObject::invokeMethod(
          window_.data(), [window = window_] { if (window && window->isVisible()) window->raise(); },
          Qt::QueuedConnection);
    return false;
  }

 private:
  QPointer<QWidget> window_;
};

}  // namespace

void MakeOwnedWindow(QWidget& window) {
  window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                        Qt::WindowCloseButtonHint);
  window.setProperty(kOwnedProperty, true);
  if (QWidget* parent = window.parentWidget()) new AboveOwnerKeeper(window, *parent->window());
}

void PlaceBesideOwner(QWidget& window) { window.setProperty(kBesideOwnerProperty, true); }

void BringToFrontSoon(QWidget& window) { RaiseSoon({&window}); }

QWidget* ArrivingTopLevelWindow() {
  QWidget* window = Arriving().data();
  return window && window->isVisible() && !window->isActiveWindow() ? window : nullptr;
}

ModalRun::ModalRun(QWidget& dialog) { ModalRuns().push_back({&dialog, {}}); }

ModalRun::~ModalRun() {
  const ModalRunWindows ended = std::move(ModalRuns().back());
  ModalRuns().pop_back();
  // The windows the dialog opened go on above the dialogs still running, and in front of the
  // window that the closing dialog gives the activation back to.
  std::vector<QPointer<QWidget>> shown;
  for (const QPointer<QWidget>& window : ended.windows)
    if (window && window->isVisible()) {
      KeepAboveModalRun(*window);
      shown.push_back(window);
    }
  RaiseSoon(shown);
}

namespace {

// Raises windows once the dialog they belong to is active again: the window manager, putting
// the dialog back, brings its owner (the main window) up with it.
class RaiseOnActivation final : public QObject {
 public:
  RaiseOnActivation(QWidget& dialog, std::vector<QPointer<QWidget>> windows)
      : QObject(&dialog), windows_(std::move(windows)) {
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowActivate) return false;
    watched->removeEventFilter(this);
    deleteLater();
    for (const QPointer<QWidget>& window : windows_)
      if (window && window->isVisible()) window->raise();
    return false;
  }

 private:
  std::vector<QPointer<QWidget>> windows_;
};

}  // namespace

void RaiseModalRunWindowsWhenBack(QWidget& dialog) {
  for (const ModalRunWindows& run : ModalRuns()) {
    if (run.dialog != &dialog) continue;
    std::vector<QPointer<QWidget>> shown;
    for (const QPointer<QWidget>& window : run.windows)
      if (window && window->isVisible()) shown.push_back(window);
    if (!shown.empty()) new RaiseOnActivation(dialog, std::move(shown));
  }
}

QWidget* InnermostModalRunDialog() {
  const ModalRunWindows* run = InnermostModalRun();
  return run ? run->dialog.data() : nullptr;
}
