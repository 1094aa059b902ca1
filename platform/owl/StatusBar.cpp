#include "platform/owl/StatusBar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QEvent>
#include <QStatusBar>

#include "platform/owl/Fonts.h"

namespace {

QFrame::Shape ShapeOf(TBorderStyle border) {
  return border == TBorderStyle::kNone ? QFrame::NoFrame : QFrame::Panel;
}

QFrame::Shadow ShadowOf(TBorderStyle border) {
  switch (border) {
    case TBorderStyle::kRaised: return QFrame::Raised;
    case TBorderStyle::kRecessed: return QFrame::Sunken;
    default: return QFrame::Plain;
  }
}

Qt::Alignment AlignmentOf(TAlign align) {
  switch (align) {
    case TAlign::kLeft: return Qt::AlignLeft | Qt::AlignVCenter;
    case TAlign::kRight: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignCenter;
  }
}

}  // namespace

TTextGadget::TTextGadget(int id, TBorderStyle border, TAlign align, int numChars, const std::string& text)
    : id_(id), border_(border), align_(align), numChars_(numChars), text_(text) {}

TTextGadget::~TTextGadget() = default;

bool TTextGadget::BoundsWatcher::eventFilter(QObject*, QEvent* event) {
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && onChange) onChange();
  return false;
}

void TTextGadget::SetBoundsChangedHandler(std::function<void()> handler) {
  boundsWatcher_.onChange = std::move(handler);
}

void TTextGadget::SetText(const std::string& text) {
  text_ = text;
  if (label_) label_->setText(QString::fromStdString(text));
}

TRect TTextGadget::GetBounds() const {
  if (!label_) return {};
  const QRect g = label_->geometry();
  return TRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

QLabel* TTextGadget::MakeLabel(const QFont& font) {
  label_ = new QLabel(QString::fromStdString(text_));
  label_->setTextFormat(Qt::PlainText);
  label_->setFont(font);
  label_->setFrameShape(ShapeOf(border_));
  label_->setFrameShadow(ShadowOf(border_));
  label_->setAlignment(AlignmentOf(align_));
  label_->setContentsMargins(leftMargin_, 0, 0, 0);
  // At least the width of its characters; a longer text widens it rather than being cut.
  const QFontMetrics metrics(font);
  label_->setMinimumWidth(numChars_ * metrics.averageCharWidth() + 2 * label_->frameWidth() + 6 + leftMargin_);
  label_->installEventFilter(&boundsWatcher_);
  return label_;
}

TStatusBar::TStatusBar(TWindow* parent, TBorderStyle border, bool, const TFont& font)
    : TWindow(parent), border_(border), font_(font) {}

QWidget* TStatusBar::CreateWidget(QWidget* parentWidget) {
  auto* bar = new QStatusBar(parentWidget);
  const QFont font = WidgetFont(font_);
  bar->setFont(font);
  message_ = new QLabel(QString::fromStdString(text_.empty() ? " " : text_));
  message_->setTextFormat(Qt::PlainText);  // the status line may quote a file's text
  message_->setFont(font);
  message_->setFrameShape(ShapeOf(border_));
  message_->setFrameShadow(ShadowOf(border_));
  message_->setMinimumWidth(0);
  message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bar->addWidget(message_, 1);
  for (const auto& gadget : gadgets_) bar->addPermanentWidget(gadget->MakeLabel(font));
  return bar;
}

QStatusBar* TStatusBar::Bar() const { return static_cast<QStatusBar*>(GetWidget()); }

void TStatusBar::Insert(std::unique_ptr<TTextGadget> gadget) {
  gadgets_.push_back(std::move(gadget));
  if (IsCreated()) Bar()->addPermanentWidget(gadgets_.back()->MakeLabel(WidgetFont(font_)));
}

TTextGadget* TStatusBar::GadgetWithId(int id) const {
  for (const auto& gadget : gadgets_)
    if (gadget->GetId() == id) return gadget.get();
  return nullptr;
}

void TStatusBar::SetText(const std::string& text) {
  text_ = text;
  if (message_) message_->setText(QString::fromStdString(text));
}

void TStatusBar::SetHintText(const std::string& hint) {
  if (!IsCreated()) return;
  if (hint.empty())
    Bar()->clearMessage();
  else
    Bar()->showMessage(QString::fromStdString(hint));
}

std::string TStatusBar::GetShownText() const {
  if (IsCreated() && !Bar()->currentMessage().isEmpty()) return Bar()->currentMessage().toStdString();
  return text_;
}
