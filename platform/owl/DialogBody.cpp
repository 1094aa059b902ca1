#include "platform/owl/DialogBody.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {

// The window manager's title bar and frame around a dialog [pixels], as on common desktops.
constexpr int kTitleBarHeight = 40;
constexpr int kFrameWidth = 16;
// The title bar's icon and its three buttons beside the caption, with their spacing, in text
// heights (openbox's take about 7.5; a little more for other window managers).
constexpr int kTitleBarButtonHeights = 9;

// Takes the size of its controls, but no more than `room`, scroll bars included.
class BodyScrollArea final : public QScrollArea {
 public:
  BodyScrollArea(QWidget* contents, QSize room) : room_(room) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(contents);
    viewport()->setAutoFillBackground(false);
    contents->setAutoFillBackground(false);
  }

  // The dialog opens as large as its controls ask, up to the screen, and stays so.
  QSize sizeHint() const override { return WithScrollBars(widget()->sizeHint()); }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  // A body that grows or shrinks asks the dialog for a new size.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
  }

 private:
  QSize WithScrollBars(QSize size) const {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (size.height() > room_.height()) size.rwidth() += bar;
    if (size.width() > room_.width()) size.rheight() += bar;
    return size.boundedTo(room_);
  }

  QSize room_;
};

// What the screen leaves for the body beside the frame, the margins and the button row.
QSize BodyRoom(const QWidget& dialog, const QVBoxLayout& outer, const QLayout& buttonRow) {
  const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
  const QSize available = screen->availableGeometry().size();
  const QMargins margins = outer.contentsMargins();
  return {available.width() - kFrameWidth - margins.left() - margins.right(),
          available.height() - kTitleBarHeight - margins.top() - margins.bottom() - outer.spacing() -
              buttonRow.sizeHint().height()};
}

}  // namespace

void FitDialogToScreen(QWidget& dialog) {
  auto* outer = qobject_cast<QVBoxLayout*>(dialog.layout());
  if (!outer || outer->count() < 2) return;
  QLayout* body = outer->itemAt(0)->layout();
  const QLayout* buttonRow = outer->itemAt(outer->count() - 1)->layout();
  if (!body || !buttonRow) return;  // scrolls already
  const QSize room = BodyRoom(dialog, *outer, *buttonRow);
  const QSize size = body->sizeHint();
  if (size.width() <= room.width() && size.height() <= room.height()) return;
  outer->removeItem(body);
  body->setParent(nullptr);
  auto* contents = new QWidget;
  contents->setLayout(body);  // the controls move into the new widget
  body->setContentsMargins(0, 0, 0, 0);
  // The controls keep their size and scroll rather than shrink.
  contents->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  outer->insertWidget(0, new BodyScrollArea(contents, room));
}

void FitMessageToScreen(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* text = box.findChild<QLabel*>("qt_msgbox_label");
  const auto* buttons = box.findChild<QDialogButtonBox*>();
  if (!grid || !text || !buttons) return;
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  const QSize available = screen->availableGeometry().size();
  // The box wraps its text at about half the screen's width, at most 500 pixels.
  const int textWidth = std::min(text->sizeHint().width(), std::min(available.width() / 2, 500));
  text->setWordWrap(true);
  const int textHeight = text->heightForWidth(textWidth);
  text->setWordWrap(false);
  // Beside the text: the margins, the button row and the rows' spacing (a row under the buttons
  // may widen the box to its caption).
  const QMargins margins = grid->contentsMargins();
  const int spacing = std::max(grid->verticalSpacing(), 0);
  const int room = available.height() - kTitleBarHeight - margins.top() - margins.bottom() - 2 * spacing -
                   buttons->sizeHint().height();
  if (textHeight <= room) return;
  auto* pane = new QScrollArea;
  pane->setFrameShape(QFrame::NoFrame);
  pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane->setWidgetResizable(true);
  delete grid->replaceWidget(text, pane);
  pane->setWidget(text);
  pane->viewport()->setAutoFillBackground(false);
  text->setAutoFillBackground(false);
  // The box takes its size from its layout's minimum: the pane's, as wide as the text and as
  // high as the screen leaves (at least a few lines).
  const int bar = pane->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pane);
  pane->setMinimumSize(textWidth + bar, std::max(room, 4 * text->fontMetrics().height()));
}

QLayout* DialogBodyLayout(const QWidget& dialog) {
  QLayout* outer = dialog.layout();
  QLayoutItem* first = outer && outer->count() > 0 ? outer->itemAt(0) : nullptr;
  if (!first) return nullptr;
  if (auto* scroll = qobject_cast<QScrollArea*>(first->widget())) return scroll->widget()->layout();
  return first->layout();
}

int WidthForCaption(const QWidget& window) {
  // Window managers draw captions in about the program's font, often bold.
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int wanted = metrics.horizontalAdvance(window.windowTitle()) + kTitleBarButtonHeights * metrics.height();
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return std::min(wanted, screen->availableGeometry().width() - kFrameWidth);
}
