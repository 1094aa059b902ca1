// The keyboard alone takes the user through a dialog as it is read: Tab keys given to the
// dialog's window move the focus top to bottom and, in a row, left to right, a panel's controls
// all before the next panel's, the button row last. On a scaled screen (this test runs in the
// scaled program too) the panels go under each other and Tab follows them down.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/AppFixture.h"
#include "tests/app/WindowCases.h"
#include "tests/support/WindowClicks.h"

namespace {

// The widget on the way from `widget` up to `ancestor` whose parent is `ancestor`.
const QWidget* ChildOnTheWay(const QWidget* widget, const QWidget* ancestor) {
  while (widget->parentWidget() != ancestor) widget = widget->parentWidget();
  return widget;
}

// Whether a is read before b, two widgets of one parent: it begins a row higher (its top above
// b's by more than half the lower one's height: a control as tall as several rows belongs to the
// first), or in the same row to the left.
bool ReadBefore(const QWidget& a, const QWidget& b) {
  const QRect ra = a.geometry(), rb = b.geometry();
  const int rowTolerance = std::min(ra.height(), rb.height()) / 2;
  if (std::abs(ra.top() - rb.top()) > rowTolerance) return ra.top() < rb.top();
  return ra.left() < rb.left();
}

// A name of a widget for the messages: its text, or its class.
std::string Named(const QWidget& widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget); button && !button->text().isEmpty())
    return "\"" + button->text().simplified().toStdString() + "\"";
  return widget.metaObject()->className() + std::string(" at ") + std::to_string(widget.mapTo(widget.window(), QPoint()).y());
}

// Where the keyboard goes back against the reading order: the steps of the Tab cycle that lead
// to a widget read before the one they leave (compared as the two panels, or controls, that hold
// them side by side in their nearest common widget). Read in order, the cycle goes back once,
// from the button row to the first control.
std::vector<std::string> TabOrderFaults(QWidget& dialog) {
  std::vector<const QWidget*> stops;
  const QWidget* first = dialog.focusWidget();
  if (!first) return {"the dialog opens without a focus"};
  stops.push_back(first);
  for (int k = 0; k < 200; ++k) {
    KeyThroughWindow(dialog, Qt::Key_Tab);
    const QWidget* now = dialog.focusWidget();
    if (now == first) break;
    if (std::find(stops.begin(), stops.end(), now) != stops.end()) return {"Tab comes back to " + Named(*now) + " before the first"};
    stops.push_back(now);
  }
  std::vector<std::string> backSteps;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const QWidget* from = stops[i];
    const QWidget* to = stops[(i + 1) % stops.size()];
    const QWidget* common = from->parentWidget();
    while (!common->isAncestorOf(to)) common = common->parentWidget();
    if (ReadBefore(*ChildOnTheWay(to, common), *ChildOnTheWay(from, common)))
      backSteps.push_back("Tab goes from " + Named(*from) + " back to " + Named(*to));
  }
  return backSteps.size() > 1 ? backSteps : std::vector<std::string>{};
}

class DialogTabOrder : public ExampleAppFixture, public testing::WithParamInterface<WindowCase> {};

TEST_P(DialogTabOrder, TabTakesTheControlsAsTheyAreRead) {
  WindowContext context(Main());
  const std::shared_ptr<TWindow> window = GetParam().open(context);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Create());
  QWidget& widget = *window->GetWidget();
  widget.show();
  widget.activateWindow();
  QApplication::processEvents();
  std::string faults;
  for (const std::string& fault : TabOrderFaults(widget)) faults += "\n  " + fault;
  EXPECT_EQ(faults, "");
}

// The editors whose controls a base dialog makes before those the editor puts above them.
std::vector<WindowCase> TabOrderCases() {
  const std::vector<std::string> names = {"TTargetDlg", "TWienDlg"};
  std::vector<WindowCase> cases;
  for (const WindowCase& row : WindowCases())
    if (std::find(names.begin(), names.end(), row.className) != names.end()) cases.push_back(row);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Editors, DialogTabOrder, testing::ValuesIn(TabOrderCases()),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.className; });

}  // namespace
