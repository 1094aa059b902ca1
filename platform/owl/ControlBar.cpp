#include "platform/owl/ControlBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QStatusTipEvent>
#include <QToolBar>

#include "platform/owl/Fonts.h"
#include "platform/owl/Menu.h"
#include "platform/owl/Module.h"
#include "platform/owl/MouseGestures.h"

namespace {

// A gap; the wider ones carry a groove in their middle, as the classic tool bar draws them.
QWidget* Gap(int width) {
  auto* gap = new QWidget;
  gap->setFixedWidth(width);
  if (width >= 6) {
    auto* layout = new QHBoxLayout(gap);
    layout->setContentsMargins(0, 3, 0, 3);
    auto* groove = new QFrame;
    groove->setFrameShape(QFrame::VLine);
    groove->setFrameShadow(QFrame::Sunken);
    layout->addWidget(groove, 0, Qt::AlignHCenter);
  }
  return gap;
}

// A button's hint shows while the pointer moves over the button. Qt shows it as soon as the
// button comes under the pointer, also under a resting one (a menu closed over the button, a
// dialog gone from above it), where it would stand for the command the user has just chosen.
class PointedHints final : public QObject {
 public:
  using QObject::QObject;
  void Watch(QWidget* button) {
    button->setAttribute(Qt::WA_Hover);  // moves over the button reach it as hover moves
    button->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* button = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::HoverMove:
        if (button != pointed_) {
          pointed_ = button;
          QStatusTipEvent hint(button->statusTip());
          QCoreApplication::sendEvent(button, &hint);
        }
        return false;
      case QEvent::StatusTip:
        // The hint given as the pointer entered waits for the pointer's move; the empty one
        // given as it leaves passes.
        return button != pointed_ && !static_cast<QStatusTipEvent*>(event)->tip().isEmpty();
      case QEvent::Enter:
      case QEvent::Leave:
        pointed_ = nullptr;
        return false;
      default: return false;
    }
  }

 private:
  QObject* pointed_ = nullptr;  // the button whose hint is shown
};

}  // namespace

TDockableControlBar::TDockableControlBar(TWindow* parent, const TFont& font, const std::string& caption)
    : TWindow(parent, caption), font_(font) {}

void TDockableControlBar::Insert(const TButtonGadget& button) {
  gadgets_.emplace_back(button);
  if (IsCreated()) AddGadget(gadgets_.back());
}

void TDockableControlBar::Insert(const TSeparatorGadget& separator) {
  gadgets_.emplace_back(separator);
  if (IsCreated()) AddGadget(gadgets_.back());
}

QWidget* TDockableControlBar::CreateWidget(QWidget* parentWidget) {
  auto* bar = new QToolBar(parentWidget);
  bar->setObjectName("Toolbar");
  bar->setFont(WidgetFont(font_));
  bar->setMovable(true);
  bar->setFloatable(true);
  bar->setIconSize(QSize(20, 20));
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  hints_ = new PointedHints(bar);
  return bar;
}

void TDockableControlBar::LayoutChildren() {
  for (const auto& gadget : gadgets_) AddGadget(gadget);
}

void TDockableControlBar::AddGadget(const std::variant<TButtonGadget, TSeparatorGadget>& gadget) {
  if (const auto* button = std::get_if<TButtonGadget>(&gadget)) {
    std::string hint = TModule::LoadString(button->commandId);
    QAction* action = NewCommandItem(Bar(), button->commandId, hint);
    action->setIcon(QIcon(TModule::LoadBitmap(button->glyphId)));
    Bar()->addAction(action);
    QWidget* widget = Bar()->widgetForAction(action);
    static_cast<PointedHints*>(hints_)->Watch(widget);
    // A tool-bar button opens a window, a dialog or a menu: a double or triple click opens one.
    if (auto* toolButton = qobject_cast<QAbstractButton*>(widget)) TakeGestureAsOneClick(*toolButton);
  } else {
    Bar()->addWidget(Gap(std::get<TSeparatorGadget>(gadget).width));
  }
}

QToolBar* TDockableControlBar::Bar() const { return static_cast<QToolBar*>(GetWidget()); }

QAction* TDockableControlBar::ButtonOf(int commandId) const {
  if (!IsCreated()) return nullptr;
  for (QAction* action : Bar()->actions())
    if (CommandIdOf(*action) == commandId) return action;
  return nullptr;
}
