#include "platform/owl/ToolBox.h"

#include <QGridLayout>
#include <QIcon>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

#include "platform/owl/Pictures.h"

namespace {
constexpr int kButtonSize = 23;  // pixels, a 20 x 20 picture with its frame
}

void TButtonGadget::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (button_) button_->setEnabled(enabled);
}

TToolBox::TToolBox(TWindow* parent, int columns)
    : TWindow(parent), columns_(std::max(1, columns)) {}

TToolBox::~TToolBox() {
  for (auto& gadget : gadgets_) gadget->button_ = nullptr;
}

void TToolBox::Insert(TButtonGadget* gadget) {
  gadgets_.emplace_back(gadget);
  if (IsCreated()) Rebuild();
}

bool TToolBox::Remove(TButtonGadget* gadget) {
  const auto it = std::find_if(gadgets_.begin(), gadgets_.end(),
                               [gadget](const auto& own) { return own.get() == gadget; });
  if (it == gadgets_.end()) return false;
  if ((*it)->button_) (*it)->button_->deleteLater();
  gadgets_.erase(it);
  if (IsCreated()) Rebuild();
  return true;
}

std::vector<int> TToolBox::GadgetIds() const {
  std::vector<int> ids;
  for (const auto& gadget : gadgets_) ids.push_back(gadget->GetId());
  return ids;
}

TSize TToolBox::GetDesiredSize() const {
  const int count = static_cast<int>(gadgets_.size());
  const int rows = (count + columns_ - 1) / columns_;
  return {columns_ * kButtonSize + 2, std::max(1, rows) * kButtonSize + 2};
}

TSize TToolBox::FitToHeight(int height) {
  const int count = static_cast<int>(gadgets_.size());
  const int rows = std::max(1, (height - 2) / kButtonSize);
  const int columns = std::max(1, (count + rows - 1) / rows);
  if (columns != columns_) {
    columns_ = columns;
    if (IsCreated()) Rebuild();
  }
  return GetDesiredSize();
}

QWidget* TToolBox::CreateWidget(QWidget* parentWidget) {
  auto* strip = new QWidget(parentWidget);
  auto* grid = new QGridLayout(strip);
  grid->setContentsMargins(1, 1, 1, 1);
  grid->setSpacing(0);
  strip->setAutoFillBackground(true);
  return strip;
}

void TToolBox::LayoutChildren() { Rebuild(); }

void TToolBox::Rebuild() {
  QWidget* strip = GetWidget();
  if (!strip) return;
  auto* grid = static_cast<QGridLayout*>(strip->layout());
  for (auto& gadget : gadgets_) {
    if (!gadget->button_) {
      auto* button = new QToolButton(strip);
      button->setIcon(QIcon(PictureById(gadget->GetPictureId())));
      button->setIconSize(QSize(20, 20));
      button->setFixedSize(kButtonSize, kButtonSize);
      button->setAutoRaise(true);
      button->setToolTip(QString::fromStdString(HintOf(gadget->GetId())));
      button->setEnabled(gadget->GetEnabled());
      const int id = gadget->GetId();
      QObject::connect(button, &QToolButton::clicked, strip, [this, id] { EvCommand(id); });
      gadget->button_ = button;
    }
    grid->removeWidget(gadget->button_);
  }
  for (std::size_t i = 0; i < gadgets_.size(); ++i)
    grid->addWidget(gadgets_[i]->button_, static_cast<int>(i) / columns_,
                    static_cast<int>(i) % columns_);
  const TSize size = GetDesiredSize();
  strip->resize(size.cx, size.cy);
}
