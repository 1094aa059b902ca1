#include "platform/owl/StatusBar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QWindow>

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

// The rows of the bar's face: a message too long to stand beside the gadgets goes above them.
constexpr int kOwnMessageRow = 0;
constexpr int kGadgetRow = 1;
constexpr int kGadgetSpacing = 6;  // between the message area and the gadgets [pixels]
constexpr int kTextIndent = 4;     // of the message inside its frame [pixels]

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
  // The label stands on the bar's face, which stands on the bar.
  const QRect g = label_->geometry().translated(label_->parentWidget()->pos());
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

bool TStatusBar::FaceWatcher::eventFilter(QObject*, QEvent* event) {
  if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && onSizeKnown) onSizeKnown();
  return false;
}

QLabel* TStatusBar::NewTextLabel(QWidget* parent) const {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);  // the status line may quote a file's text
  label->setFont(WidgetFont(font_));
  label->setFrameShape(ShapeOf(border_));
  label->setFrameShadow(ShadowOf(border_));
  label->setWordWrap(true);
  label->setIndent(kTextIndent);
  return label;
}

QWidget* TStatusBar::CreateWidget(QWidget* parentWidget) {
  auto* bar = new QStatusBar(parentWidget);
  bar->setFont(WidgetFont(font_));
  // The message area and the gadgets share a grid of their own, the one item of Qt's bar, so
  // that Qt's bar neither hides the message for a hint nor paints the hint cut at the gadgets.
  face_ = new QWidget;
  grid_ = new QGridLayout(face_);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(kGadgetSpacing);
  grid_->setVerticalSpacing(2);
  grid_->setColumnStretch(0, 1);
  message_ = NewTextLabel(face_);
  // A long message takes more lines, never more width: it does not widen the window.
  message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  message_->setMinimumWidth(0);
  grid_->addWidget(message_, kGadgetRow, 0);
  for (const auto& gadget : gadgets_) AddGadgetLabel(*gadget);
  bar->addPermanentWidget(face_, 1);
  wideHint_ = NewTextLabel(bar);
  wideHint_->setAutoFillBackground(true);
  wideHint_->hide();
  faceWatcher_.onSizeKnown = [this] { ShowTexts(); };
  face_->installEventFilter(&faceWatcher_);
  QObject::connect(bar, &QStatusBar::messageChanged, &faceWatcher_, [this] { ShowTexts(); });
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, bar, &QStatusBar::clearMessage);
  message_->setText(QString::fromStdString(text_.empty() ? " " : text_));
  return bar;
}

QStatusBar* TStatusBar::Bar() const { return static_cast<QStatusBar*>(GetWidget()); }

void TStatusBar::AddGadgetLabel(TTextGadget& gadget) {
  grid_->addWidget(gadget.MakeLabel(WidgetFont(font_)), kGadgetRow, grid_->columnCount());
}

void TStatusBar::Insert(std::unique_ptr<TTextGadget> gadget) {
  gadgets_.push_back(std::move(gadget));
  if (IsCreated()) AddGadgetLabel(*gadgets_.back());
}

TTextGadget* TStatusBar::GadgetWithId(int id) const {
  for (const auto& gadget : gadgets_)
    if (gadget->GetId() == id) return gadget.get();
  return nullptr;
}

void TStatusBar::SetText(const std::string& text) {
  text_ = text;
  if (IsCreated()) ShowTexts();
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

namespace {

// The width a label needs for the text on one line: the text, its indent and margins, and the
// frame and contents margins around them [pixels].
int OneLineWidth(const QLabel& label, const QString& text) {
  return label.fontMetrics().horizontalAdvance(text) + label.indent() + 2 * label.margin() + label.width() -
         label.contentsRect().width();
}

}  // namespace

bool TStatusBar::MessageFitsBesideGadgets() const {
  int gadgetsWidth = 0;
  for (const auto& gadget : gadgets_)
    if (gadget->label_) gadgetsWidth += gadget->label_->sizeHint().expandedTo(gadget->label_->minimumSize()).width();
  const int room = face_->width() - gadgetsWidth - static_cast<int>(gadgets_.size()) * kGadgetSpacing;
  return OneLineWidth(*message_, QString::fromStdString(text_)) <= room;
}

void TStatusBar::ShowTexts() {
  if (!IsCreated()) return;  // the bar is being made
  // The room beside the gadgets is known once the bar is laid out on the screen.
  const bool ownLine = face_->isVisible() ? !MessageFitsBesideGadgets() : messageOnOwnLine_;
  if (ownLine != messageOnOwnLine_) {
    messageOnOwnLine_ = ownLine;
    grid_->removeWidget(message_);
    if (ownLine)
      grid_->addWidget(message_, kOwnMessageRow, 0, 1, grid_->columnCount());
    else
      grid_->addWidget(message_, kGadgetRow, 0);
  }
  // Qt's bar keeps the hint; an empty message area shows a blank, which keeps its height.
  const QString hint = Bar()->currentMessage();
  const QString message = QString::fromStdString(text_.empty() ? " " : text_);
  const bool hintFits = OneLineWidth(*message_, hint) <= message_->width();
  message_->setText(!hint.isEmpty() && hintFits ? hint : message);
  wideHint_->setText(hint);
  wideHint_->setVisible(!hint.isEmpty() && !hintFits);
  if (wideHint_->isVisible()) {
    wideHint_->setGeometry(face_->geometry());
    wideHint_->raise();
  }
}
