#include "platform/owl/DialogBody.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMetaObject>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/owl/DialogNarrowing.h"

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
  // The controls scroll into view as the user's Tab reaches them. A control disabled while it
  // has the focus (a Calculate button after its calculation) hands the focus on too: the dialog
  // does not scroll for that, and its controls stay where the user sees them.
  bool focusNextPrevChild(bool next) override {
    const QWidget* focus = QApplication::focusWidget();
    if (focus && !focus->isEnabled()) return QWidget::focusNextPrevChild(next);
    return QScrollArea::focusNextPrevChild(next);
  }
  // A body that grows or shrinks asks the dialog for a new size.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
  }

 private:
  // The controls narrow down to their least width before they scroll sideways.
  QSize WithScrollBars(QSize size) const {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int vertical = size.height() > room_.height() ? bar : 0;
    size.rwidth() += vertical;
    if (size.width() > room_.width())
      size.setWidth(std::max(room_.width(), widget()->minimumSizeHint().width() + vertical));
    if (size.width() > room_.width()) size.rheight() += bar;
    return size.boundedTo(room_);
  }

  QSize room_;
};

// What the screen leaves for the body beside the frame, the margins and the button row (whose
// height alone counts: the body and the row share the width).
QSize BodyRoom(const QWidget& dialog, const QVBoxLayout& outer, const QLayout& buttonRow) {
  const QMargins margins = outer.contentsMargins();
  const int besideWidth = margins.left() + margins.right();
  const int besideHeight = margins.top() + margins.bottom() + outer.spacing() + buttonRow.sizeHint().height();
  return RoomForWindow(dialog) - QSize(besideWidth, besideHeight);
}

// A row of buttons wider than `width` goes into rows under each other, each with as many of
// them as it has room for, in their order and at the right; the layout of the rows takes the
// row's place at the dialog's bottom.
void BreakButtonRow(QVBoxLayout& outer, QLayout& buttonRow, int width) {
  if (buttonRow.sizeHint().width() <= width) return;
  std::vector<std::pair<QWidget*, int>> buttons;  // and the width each asks [pixels]
  for (int i = 0; i < buttonRow.count(); ++i)
    if (QWidget* button = buttonRow.itemAt(i)->widget())
      buttons.emplace_back(button, button->isHidden() ? 0 : buttonRow.itemAt(i)->sizeHint().width());
  const int spacing = std::max(buttonRow.spacing(), 0);
  auto* rows = new QVBoxLayout;
  QHBoxLayout* row = nullptr;
  int taken = 0;  // of the row's width by its buttons [pixels]
  for (const auto& [button, wanted] : buttons) {
    if (!row || (taken > 0 && taken + spacing + wanted > width)) {
      row = new QHBoxLayout;
      row->addStretch();
      rows->addLayout(row);
      taken = 0;
    }
    buttonRow.removeWidget(button);
    row->addWidget(button);
    if (wanted > 0) taken += (taken > 0 ? spacing : 0) + wanted;
  }
  outer.removeItem(&buttonRow);
  delete &buttonRow;
  outer.addLayout(rows);
}

constexpr const char* kGrowthWatched = "orsoGrowthWatched";  // the dialog's property

// Keeps a shown dialog on its screen as its controls grow after it opened (another tab, a
// group shown): a body grown past the room the screen leaves moves into the scroll area then,
// and a dialog whose frame grew past the screen's bottom moves up.
class GrowthOnScreen final : public QObject {
 public:
  explicit GrowthOnScreen(QWidget& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog.installEventFilter(this);
    dialog.setProperty(kGrowthWatched, true);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &dialog_ || !dialog_.isVisible()) return false;
    // The dialog's layout has taken the request by now; the body moves once it has settled.
    if (event->type() == QEvent::LayoutRequest && !refitPosted_) {
      refitPosted_ = true;
      QMetaObject::invokeMethod(this, [this] {
        refitPosted_ = false;
        FitDialogToScreen(dialog_);
        // Grown past the screen before its controls scrolled, it takes the height they leave.
        if (const int room = RoomForWindow(dialog_).height(); dialog_.height() > room) {
          const int wanted = std::min(room, dialog_.sizeHint().height());
          dialog_.resize(dialog_.width(), std::max(dialog_.minimumSizeHint().height(), wanted));
        }
      }, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::Resize) KeepOnScreen();
    return false;
  }

 private:
  void KeepOnScreen() {
    const QRect available = ScreenAreaOf(dialog_);
    const QRect frame = dialog_.frameGeometry();
    if (frame.bottom() > available.bottom())
      dialog_.move(frame.left(), std::max(available.top(), frame.top() - (frame.bottom() - available.bottom())));
  }

  QWidget& dialog_;
  bool refitPosted_ = false;
};

}  // namespace

void FitDialogToScreen(QWidget& dialog) {
  if (!dialog.property(kGrowthWatched).toBool()) new GrowthOnScreen(dialog);
  auto* outer = qobject_cast<QVBoxLayout*>(dialog.layout());
  if (!outer || outer->count() < 2) return;
  QLayout* body = outer->itemAt(0)->layout();
  QLayout* buttonRow = outer->itemAt(outer->count() - 1)->layout();
  if (!body || !buttonRow) return;  // scrolls already
  BreakButtonRow(*outer, *buttonRow, BodyRoom(dialog, *outer, *buttonRow).width());
  buttonRow = outer->itemAt(outer->count() - 1)->layout();  // the rows that may have taken its place
  const QSize room = BodyRoom(dialog, *outer, *buttonRow);
  // Too wide for the screen (a narrow or scaled one), a vertical scroll bar beside the controls
  // of a dialog too high: panels side by side go under each other and the longest texts go into
  // lines, so that the dialog scrolls, if at all, up and down. Once more when the narrowed
  // controls grew taller than the screen and so need the scroll bar beside them.
  const int bar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &dialog);
  const auto widthBeside = [&] { return room.width() - (body->sizeHint().height() > room.height() ? bar : 0); };
  for (int pass = 0; pass < 2; ++pass)
    if (body->sizeHint().width() > widthBeside()) NarrowToWidth(dialog, *body, widthBeside());
  const QSize size = body->sizeHint();
  if (size.width() <= room.width() && size.height() <= room.height()) return;
  outer->removeItem(body);
  body->setParent(nullptr);
  auto* contents = new QWidget;
  contents->setLayout(body);  // the controls move into the new widget
  body->setContentsMargins(0, 0, 0, 0);
  // The controls keep their height and scroll rather than shrink; they narrow down to their
  // least width before they scroll sideways.
  contents->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  auto* area = new BodyScrollArea(contents, room);
  outer->insertWidget(0, area);
  if (dialog.isVisible()) area->show();  // grown past the screen after it opened: at once
}

void ShowFocusedControl(QWidget& dialog) {
  QLayout* outer = dialog.layout();
  QLayoutItem* first = outer && outer->count() > 0 ? outer->itemAt(0) : nullptr;
  auto* body = first ? qobject_cast<QScrollArea*>(first->widget()) : nullptr;
  QWidget* focus = dialog.focusWidget();
  if (!body || !focus || !body->widget()->isAncestorOf(focus)) return;
  // The whole control with half its height around it (Qt's own call is content with a field's
  // text cursor), from its left edge.
  const QRect place(focus->mapTo(body->widget(), QPoint(0, 0)), focus->size());
  body->ensureVisible(place.left(), place.center().y(), 0, place.height());
}

void FitMessageToScreen(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* text = box.findChild<QLabel*>("qt_msgbox_label");
  const auto* buttons = box.findChild<QDialogButtonBox*>();
  if (!grid || !text || !buttons) return;
  const QSize available = ScreenAreaOf(box).size();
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

QRect ScreenAreaOf(const QWidget& widget) {
  const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
  return screen->availableGeometry();
}

QSize RoomForWindow(const QWidget& window) {
  return ScreenAreaOf(window).size() - QSize(kFrameWidth, kTitleBarHeight);
}

int WidthForCaption(const QWidget& window) {
  // Window managers draw captions in about the program's font, often bold.
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int wanted = metrics.horizontalAdvance(window.windowTitle()) + kTitleBarButtonHeights * metrics.height();
  return std::min(wanted, RoomForWindow(window).width());
}
