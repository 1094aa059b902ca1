#include "platform/owl/TopLevelWindows.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "platform/owl/WindowStacking.h"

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

bool FillsScreen(const QWidget& window) { return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen); }

// The window manager is told whether the owned window belongs above its owner: not while it
// fills the screen.
void TellStackingOwner(QWidget& window) {
  const QWidget* parent = window.parentWidget();
  SetStackingOwner(window, parent && !FillsScreen(window) ? parent->window() : nullptr);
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
    TopLevelPlacement inside;
    inside.available = area;
    inside.clientSize = window->size();
    inside.frame = margins;
    inside.corner = frame.topLeft();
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

// The owner's push buttons where they show on the screen (a button scrolled out of the owner's
// view shows nowhere).
std::vector<QRect> ButtonsOnScreen(const QWidget& owner) {
  std::vector<QRect> buttons;
  const QRect view(owner.mapToGlobal(QPoint(0, 0)), owner.size());
  for (const QPushButton* button : owner.findChildren<QPushButton*>()) {
    if (!button->isVisibleTo(&owner) || button->window() != &owner) continue;
    const QRect shown = QRect(button->mapToGlobal(QPoint(0, 0)), button->size()).intersected(view);
    if (!shown.isEmpty()) buttons.push_back(shown);
  }
  return buttons;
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
  if (placement.besideOwner && placement.ownerFrame) placement.ownerButtons = ButtonsOnScreen(*owner);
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
QRect BesideOwner(const QRect& area, const QSize& size, const QRect& owner, const std::vector<QRect>& buttons) {
  const int right = area.right() - owner.right(), left = owner.left() - area.left();
  const int below = area.bottom() - owner.bottom(), above = owner.top() - area.top();
  if (size.width() <= right) return QRect(QPoint(owner.right() + 1, owner.top()), size);
  if (size.width() <= left) return QRect(QPoint(owner.left() - size.width(), owner.top()), size);
  if (size.height() <= below) return QRect(QPoint(owner.left(), owner.bottom() + 1), size);
  if (size.height() <= above) return QRect(QPoint(owner.left(), owner.top() - size.height()), size);
  // No room beside it: over it where the fewest of its buttons, then the least of it, are covered;
  // the places are tried beside the owner's right side first.
  const auto onScreen = [&](int x, int y) {
    return QRect(QPoint(std::clamp(x, area.left(), area.right() + 1 - size.width()),
                        std::clamp(y, area.top(), area.bottom() + 1 - size.height())),
                 size);
  };
  const int xs[] = {owner.right() + 1, owner.left() - size.width(), area.left(), area.right() + 1 - size.width()};
  const int ys[] = {owner.top(), owner.bottom() + 1, owner.top() - size.height(), area.top(),
                    area.bottom() + 1 - size.height()};
  std::optional<std::tuple<long, long>> fewest;
  QRect best;
  for (const int x : xs)
    for (const int y : ys) {
      const QRect frame = onScreen(x, y);
      const QRect overOwner = frame.intersected(owner);
      const std::tuple<long, long> covered{
          std::count_if(buttons.begin(), buttons.end(), [&](const QRect& button) { return frame.intersects(button); }),
          static_cast<long>(overOwner.width()) * overOwner.height()};
      if (!fewest || covered < *fewest) {
        fewest = covered;
        best = frame;
      }
    }
  return best;
}

}  // namespace

QRect PlaceTopLevelFrame(const TopLevelPlacement& placement) {
  const QRect& area = placement.available;
  const QSize size = placement.clientSize.grownBy(placement.frame).boundedTo(area.size());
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
    QPoint corner = onScreen(BesideOwner(area, size, *placement.ownerFrame, placement.ownerButtons).topLeft());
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
  const bool fillsScreen = FillsScreen(window);
  const bool placedByUs = window.windowType() == Qt::Window || window.property(kOwnedProperty).toBool();
  if (!placed && !fillsScreen && placedByUs) PlaceOnScreen(window);
  window.setProperty(kPlacedProperty, true);
  KeepAboveModalRun(window);
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  // Qt names the owner as it maps the window, also one that opens maximised.
  if (window.property(kOwnedProperty).toBool()) TellStackingOwner(window);
  window.raise();
  if (!window.isActiveWindow()) NoteArrival(window);
  window.activateWindow();
  RaiseSoon({&window});
}

namespace {

// Keeps an owned window above its owner: raises it each time its owner becomes the active
// window, once the events waiting have run (a window manager that raises a modal dialog puts it
// above its transients too, as openbox does, which would bury the window the dialog owns), but
// not while it fills the screen; and tells the window manager again whether it belongs above its
// owner whenever it is maximised or comes back to its own size.
class OwnedWindowKeeper final : public QObject {
 public:
  OwnedWindowKeeper(QWidget& window, QWidget& owner) : QObject(&window), window_(&window), owner_(&owner) {
    owner.installEventFilter(this);
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!window_ || !window_->isVisible()) return false;
    if (watched == owner_ && event->type() == QEvent::WindowActivate && !window_->isMinimized() &&
        !FillsScreen(*window_))
      QMetaObject::invokeMethod(
          window_.data(), [window = window_] { if (window && window->isVisible()) window->raise(); },
          Qt::QueuedConnection);
    if (watched == window_ && event->type() == QEvent::WindowStateChange)
      QMetaObject::invokeMethod(
          window_.data(), [window = window_] { if (window && window->isVisible()) TellStackingOwner(*window); },
          Qt::QueuedConnection);
    return false;
  }

 private:
  QPointer<QWidget> window_;
  QObject* owner_;
};

}  // namespace

void MakeOwnedWindow(QWidget& window) {
  window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                        Qt::WindowCloseButtonHint);
  window.setProperty(kOwnedProperty, true);
  if (QWidget* parent = window.parentWidget()) new OwnedWindowKeeper(window, *parent->window());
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

std::vector<QWidget*> ModalRunDialogs() {
  std::vector<QWidget*> dialogs;
  for (const ModalRunWindows& run : ModalRuns())
    if (run.dialog) dialogs.push_back(run.dialog.data());
  return dialogs;
}
