// The block editors on the laptop's screen scaled by 2 (and 1.5): a dialog too large for the
// screen scrolls its controls up and down, never sideways, so that a physicist reads every row
// of controls whole (panels side by side go under each other, long labels wrap into lines).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <memory>
#include <set>
#include <string>

#include "platform/owl/DialogBody.h"
#include "tests/app/AppFixture.h"
#include "tests/app/WindowCases.h"
#include "tests/support/DialogPictures.h"

namespace {

// The editors whose width is that of a table whose columns are read together: a matrix of six
// by six numbers, the list of the line's blocks, the slit jaws beside their gauges, the wedge
// profile's columns of angles, the beam's emittance table. They scroll sideways on so narrow a
// screen.
const std::set<std::string> kTables = {
    "TAccDlg",          "TBeamDlg",         "TBlockOpticMatrixDlg",        "TCurvedDlg",
    "TCurvedWedgeDlg",  "TCustomShapeDlg",  "TFitDlg",                     "TOpticMatrixAndBeamDlg",
    "TOpticMatrixSimpleCancelDlg",          "TOpticMatrixSimpleDlg",       "TSetupQuadDlg",
    "TSpectrometerDlg", "TWienMatrixDlg",
};

class BlockEditorOnAScaledScreen : public AppFixture, public testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    MakeApp(CopyFromBuild("files/examples/48Ca_9Be_42S.zad").string());
    ASSERT_NE(Start(), nullptr);
    QApplication::processEvents();
  }
};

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

}  // namespace
