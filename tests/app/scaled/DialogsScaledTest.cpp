// Every dialog of the program on the laptop's screen (1366 x 768) scaled by 1.5 and 2, on each of
// its tabs: it is no wider than the screen and scrolls, if at all, up and down, never sideways.
// Every control lies within the width the dialog shows (a list or a table may scroll its own
// cells), and every button is reached by scrolling up or down alone: then it shows whole,
// covered by nothing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/owl/DialogBody.h"
#include "tests/app/AppFixture.h"
#include "tests/app/WindowCases.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/WindowClicks.h"

namespace {

std::string Lines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += "\n  " + fault;
  return text;
}

std::string NameOf(const QWidget& widget) {
  std::string name = widget.metaObject()->className();
  QString text;
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) text = button->text();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) text = label->text();
  if (!text.isEmpty()) name += " \"" + text.replace('\n', ' ').left(40).toStdString() + "\"";
  return name;
}

std::string Span(const QRect& place) { return std::to_string(place.left()) + ".." + std::to_string(place.right()); }

std::string Area(const QRect& place) {
  return Span(place) + " x " + std::to_string(place.top()) + ".." + std::to_string(place.bottom());
}

// The scroll area of the dialog's controls; null when they do not scroll.
QScrollArea* BodyScrollArea(const QWidget& dialog) {
  const QLayout* body = DialogBodyLayout(dialog);
  for (QScrollArea* area : dialog.findChildren<QScrollArea*>())
    if (area->widget() && area->widget()->layout() == body) return area;
  return nullptr;
}

// A control the user reads or works: buttons, fields, boxes of choices, labels with a text,
// lists and tables.
bool IsControl(const QWidget& widget) {
  if (qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
      qobject_cast<const QComboBox*>(&widget))
    return true;
  if (const auto* label = qobject_cast<const QLabel*>(&widget))
    return !label->text().isEmpty() || !label->pixmap().isNull();
  if (const auto* area = qobject_cast<const QAbstractScrollArea*>(&widget))
    return !qobject_cast<const QScrollArea*>(area);
  return false;
}

// Whether the widget lies inside a list, a table or a box of choices of the dialog, which shows
// its own parts and scrolls them itself.
bool InsideItsOwner(const QWidget& widget, const QWidget& dialog, const QScrollArea* body) {
  for (const QWidget* w = widget.parentWidget(); w && w != &dialog; w = w->parentWidget()) {
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w); area && area != body) return true;
    if (qobject_cast<const QComboBox*>(w)) return true;
  }
  return false;
}

// The part of the dialog the user sees of a widget's width: the body's view for the controls
// that scroll, the dialog for the button row.
QRect ShownAround(const QWidget& widget, const QWidget& dialog, const QScrollArea* body) {
  if (!body || !body->isAncestorOf(&widget)) return dialog.rect();
  return {body->viewport()->mapTo(&dialog, QPoint(0, 0)), body->viewport()->size()};
}

QRect PlaceIn(const QWidget& dialog, const QWidget& widget) { return {widget.mapTo(&dialog, QPoint(0, 0)), widget.size()}; }

// The controls that stand, wholly or partly, right or left of the width the dialog shows.
std::vector<std::string> SidewaysFaults(const QWidget& dialog) {
  std::vector<std::string> faults;
  const QScrollArea* body = BodyScrollArea(dialog);
  for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&dialog) || !IsControl(*widget) || InsideItsOwner(*widget, dialog, body)) continue;
    const QRect place = PlaceIn(dialog, *widget), shown = ShownAround(*widget, dialog, body);
    if (place.left() < shown.left() || place.right() > shown.right())
      faults.push_back(NameOf(*widget) + " at " + Span(place) + ", shown " + Span(shown));
  }
  return faults;
}

// The buttons the user cannot reach by scrolling the dialog up and down: scrolled to, a button
// does not show whole, or another widget covers its centre.
std::vector<std::string> UnreachedButtons(QWidget& dialog) {
  std::vector<std::string> faults;
  QScrollArea* body = BodyScrollArea(dialog);
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&dialog) || InsideItsOwner(*button, dialog, body)) continue;
    if (body && body->isAncestorOf(button)) {
      body->ensureWidgetVisible(button, 0, 0);
      QApplication::processEvents();
    }
    const QRect place = PlaceIn(dialog, *button), shown = ShownAround(*button, dialog, body);
    const QWidget* atCentre = dialog.childAt(place.center());
    if (!shown.contains(place) || (atCentre != button && !button->isAncestorOf(atCentre)))
      faults.push_back(NameOf(*button) + " at " + Area(place) + ", shown " + Area(shown) + ", at its centre " +
                       (atCentre ? NameOf(*atCentre) : "nothing"));
  }
  if (body) body->verticalScrollBar()->setValue(0);
  return faults;
}

class DialogOnAScaledScreen : public ExampleAppFixture, public testing::WithParamInterface<WindowCase> {};

TEST_P(DialogOnAScaledScreen, ScrollsUpAndDownAndReachesEveryButton) {
  WindowContext context(Main());
  const std::shared_ptr<TWindow> window = GetParam().open(context);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Create());
  QWidget& dialog = *window->GetWidget();
  if (!qobject_cast<QDialog*>(&dialog)) GTEST_SKIP() << "no dialog";
  dialog.show();
  QApplication::processEvents();
  const qreal ratio = dialog.devicePixelRatioF();
  ASSERT_GT(ratio, 1.0) << "the tests run on a scaled screen";
  ASSERT_NEAR(dialog.screen()->geometry().width() * ratio, 1366, ratio) << "the laptop's screen";
  EXPECT_LE(dialog.width(), RoomForWindow(dialog).width());
  // As the dialog opened, then each other tab as the user clicks it.
  std::vector<std::pair<QTabBar*, int>> tabs{{nullptr, 0}};
  for (QTabBar* bar : dialog.findChildren<QTabBar*>())
    for (int tab = 0; tab < bar->count(); ++tab)
      if (tab != bar->currentIndex()) tabs.emplace_back(bar, tab);
  for (const auto& [bar, tab] : tabs) {
    std::string shown = GetParam().className;
    if (bar) {
      ClickThroughWindow(*bar, bar->tabRect(tab).center());
      QApplication::processEvents();
      ASSERT_EQ(bar->currentIndex(), tab) << "the tab takes the click";
      shown += " on the tab \"" + bar->tabText(tab).toStdString() + "\"";
    }
    SCOPED_TRACE(shown);
    const std::string picture = GetParam().className + (bar ? "_tab" + std::to_string(tab) : "");
    SaveWindowPicture(dialog, picture);
    if (const QScrollArea* body = BodyScrollArea(dialog)) {
      SaveWindowPicture(*body->widget(), picture + "_controls");
      EXPECT_EQ(body->horizontalScrollBar()->maximum(), 0)
          << "the controls take " << body->widget()->width() << " pixels of width, the screen leaves "
          << body->viewport()->width();
    }
    EXPECT_EQ(Lines(SidewaysFaults(dialog)), "");
    EXPECT_EQ(Lines(UnreachedButtons(dialog)), "");
  }
}

INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogOnAScaledScreen, testing::ValuesIn(WindowCases()),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.className; });

}  // namespace
