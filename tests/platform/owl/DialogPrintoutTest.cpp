// The printout of a dialog: its picture in the page's print area, and an overlay drawn over it
// in the dialog's own coordinates.

#include "platform/owl/DialogPrintout.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/owl/Printouts.h"
#include "platform/owl/Window.h"
#include "tests/platform/owl/RecordingDevice.h"

namespace {

TEST(DialogPrintout, OverlayDrawsInTheDialogsCoordinatesOverItsPicture) {
  TWindow dialog;
  dialog.Create();
  dialog.GetWidget()->resize(200, 100);
  QTransform seen;
  TDialogPrintout printout("Calculation", dialog, [&seen](QPainter& painter) { seen = painter.worldTransform(); });
  RecordingDevice device(1000, 800);
  TDC dc(device);
  printout.SetPrintParams(&dc, TSize{1000, 800});
  TRect page(0, 0, 1000, 800);
  printout.PrintPage(1, page, 0);
  const TRect area = TWindowPrintout::PrintArea(page, PrintAreaMode);
  const double scale = std::min(area.Width() / 200.0, area.Height() / 100.0);
  const QPointF corner = seen.map(QPointF(200, 100));
  EXPECT_NEAR(corner.x(), area.left + 200 * scale, 1);
  EXPECT_NEAR(corner.y(), area.top + 100 * scale, 1);
  ASSERT_FALSE(device.calls.empty());
  EXPECT_EQ(device.calls.front().kind, RecordedCall::kPixmap) << "the picture first";
}

}  // namespace
