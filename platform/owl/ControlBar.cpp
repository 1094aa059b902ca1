#include "platform/owl/ControlBar.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolBar>

#include "platform/owl/Fonts.h"
#include "platform/owl/Menu.h"
#include "platform/owl/Module.h"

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
