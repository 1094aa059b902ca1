#include "platform/owl/DialogPrintout.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

#include "platform/owl/DeviceContext.h"
#include "platform/owl/Printouts.h"
#include "platform/owl/Window.h"

void TDialogPrintout::PrintPage(int, TRect& rect, unsigned) {
  if (!DC || !dialog_.GetWidget()) return;
  const QPixmap picture = dialog_.GetWidget()->grab();
  if (picture.isNull()) return;
  const TRect area = TWindowPrintout::PrintArea(rect, PrintAreaMode);
  const double scale = std::min(static_cast<double>(area.Width()) / picture.width(),
                                static_cast<double>(area.Height()) / picture.height());
  QPainter& painter = DC->Painter();
  painter.drawPixmap(QRect(area.left, area.top, static_cast<int>(picture.width() * scale),
                           static_cast<int>(picture.height() * scale)),
                     picture);
  if (!overlay_) return;
  // The picture's pixels are the dialog's logical coordinates times its device pixel ratio.
  const double toDialog = scale * picture.devicePixelRatio();
  painter.save();
  painter.translate(area.left, area.top);
  painter.scale(toDialog, toDialog);
  overlay_(painter);
  painter.restore();
}
