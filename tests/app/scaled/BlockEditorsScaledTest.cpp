// The block editors on the laptop's screen scaled by 2 (and 1.5): a dialog too large for the
// screen scrolls its controls up and down, never sideways, so that a physicist reads every row
// of controls whole (panels side by side go under each other, long labels wrap into lines); a
// wheel turn scrolls it on past its boxes of choices and steps only the one the user chose.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <set>
#include <span>
#include <string>

#include "dialogs/blocks/optical/BeamDlg.h"
#include "platform/owl/Controls.h"
#include "platform/owl/DialogBody.h"
#include "tests/app/AppFixture.h"
#include "tests/app/WindowCases.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/WindowClicks.h"

namespace {

// The editors whose width is that of a table whose columns are read together: a matrix of six
// by six numbers, the list of the line's blocks with its cells, the slit jaws beside their
// gauges, the wedge profile's columns of angles, the beam's emittance table. They scroll sideways
// on so narrow a screen.
const std::set<std::string> kTables = {
    "TBeamDlg",        "TBlockOpticMatrixDlg", "TCurvedDlg",    "TCurvedWedgeDlg",
    "TCustomShapeDlg", "TFitDlg",              "TOpticMatrixAndBeamDlg", "TOpticMatrixSimpleCancelDlg",
    "TOpticMatrixSimpleDlg", "TSetupQuadDlg",  "TWienMatrixDlg",
};

class ScaledBlockEditor : public ExampleAppFixture {};

class BlockEditorOnAScaledScreen : public ScaledBlockEditor, public testing::WithParamInterface<WindowCase> {};

TEST_P(BlockEditorOnAScaledScreen, ScrollsNoControlSideways) {
  if (kTables.contains(GetParam().className)) GTEST_SKIP() << "as wide as its table";
  WindowContext context(Main());
  const std::shared_ptr<TWindow> window = GetParam().open(context);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Create());
  QWidget& widget = *window->GetWidget();
  widget.show();
  QApplication::processEvents();
  SaveWindowPicture(widget, GetParam().className);
  const QLayout* body = DialogBodyLayout(widget);
  for (const QScrollArea* area : widget.findChildren<QScrollArea*>()) {
    if (!area->widget() || area->widget()->layout() != body) continue;
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
        << "the controls take " << area->widget()->width() << " pixels of width, the screen leaves "
        << area->viewport()->width();
  }
}

INSTANTIATE_TEST_SUITE_P(BlockEditors, BlockEditorOnAScaledScreen, testing::ValuesIn(BlockWindowCases()),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.className; });

// The scroll area of the dialog's controls.
QScrollArea* BodyScrollArea(const QWidget& dialog) {
  const QLayout* body = DialogBodyLayout(dialog);
  for (QScrollArea* area : dialog.findChildren<QScrollArea*>())
    if (area->widget() && area->widget()->layout() == body) return area;
  return nullptr;
}

// A wheel turn through the beam's editor as the user scrolls it: over the box of a coordinate's
// shape the dialog scrolls on and the shape stays; once the user has tabbed into the box, a turn
// over it steps the shape and the dialog stays.
TEST_F(ScaledBlockEditor, AWheelTurnStepsOnlyTheBeamShapeTheUserChose) {
  const std::span<const WindowCase> cases = BlockWindowCases();
  const auto row = std::find_if(cases.begin(), cases.end(),
                                [](const WindowCase& c) { return std::string(c.className) == "TBeamDlg"; });
  ASSERT_NE(row, cases.end());
  WindowContext context(Main());
  const std::shared_ptr<TWindow> window = row->open(context);
  auto* dialog = dynamic_cast<TBeamDlg*>(window.get());
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->Create());
  QWidget& widget = *dialog->GetWidget();
  widget.show();
  widget.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
  QScrollArea* area = BodyScrollArea(widget);
  ASSERT_NE(area, nullptr);
  QScrollBar& bar = *area->verticalScrollBar();
  ASSERT_GT(bar.maximum(), 0) << "the dialog scrolls up and down";

  TComboBox& shape = *dialog->Shape1D(0);
  QWidget& box = *shape.GetWidget();
  ASSERT_TRUE(box.isEnabled());
  ASSERT_FALSE(box.hasFocus());
  area->ensureWidgetVisible(&box);
  const int shown = shape.GetSelIndex();
  const int scrolledTo = bar.value();
  WheelThroughWindow(box, box.rect().center(), scrolledTo < bar.maximum() ? -1 : 1);  // a turn it has room for
  EXPECT_EQ(shape.GetSelIndex(), shown) << "the shape stays";
  EXPECT_NE(bar.value(), scrolledTo) << "the dialog scrolls on";

  ASSERT_TRUE(TabThroughWindowTo(box));
  area->ensureWidgetVisible(&box);
  const int tabbedTo = bar.value();
  WheelThroughWindow(box, box.rect().center(), shown > 0 ? 1 : -1);  // to the shape above or below
  EXPECT_NE(shape.GetSelIndex(), shown) << "the shape steps";
  EXPECT_EQ(bar.value(), tabbedTo) << "the dialog stays";
}

}  // namespace
