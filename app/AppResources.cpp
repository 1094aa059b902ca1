#include "app/AppResources.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

#include "app/ProgramPictures.h"
#include "platform/owl/Module.h"

namespace {

// A corner of the chart of nuclides: a band of cells climbing from the lower left, stable
// nuclei dark in its middle, and a beam arrow into it. Drawn at any size.
QIcon ChartIcon(int size) {
  QPixmap picture(size, size);
  picture.fill(QColor(238, 238, 238));
  QPainter painter(&picture);
  const int cells = 8;
  const double cell = static_cast<double>(size) / cells;
  const QColor neutronRich(0x3b, 0x7d, 0xd8);
  const QColor protonRich(0xe0, 0x4b, 0x3a);
  const QColor stable(0x20, 0x20, 0x20);
  for (int z = 0; z < cells; ++z) {
    for (int n = z - 2; n <= z + 2; ++n) {
      if (n < 0 || n >= cells) continue;
      const QColor colour = n == z ? stable : (n > z ? neutronRich : protonRich);
      painter.fillRect(QRectF(n * cell + 0.5, (cells - 1 - z) * cell + 0.5, cell - 1, cell - 1), colour);
    }
  }
  painter.setPen(QPen(QColor(0xf0, 0xb0, 0x20), std::max(1.0, size / 16.0)));
  painter.drawLine(QPointF(size * 0.08, size * 0.92), QPointF(size * 0.45, size * 0.55));
  return QIcon(picture);
}

}  // namespace

void RegisterAppResources() {
  TModule::RegisterIcon(kIconFrameLarge, [] { return ChartIcon(32); });
  TModule::RegisterIcon(kIconFrameSmall, [] { return ChartIcon(16); });
  TModule::RegisterCursor(kCursorContextHelp, [] { return QCursor(Qt::WhatsThisCursor); });
  TModule::RegisterCursor(kCursorSlitGauge, [] { return QCursor(Qt::PointingHandCursor); });
  RegisterToolbarGlyphs();
  RegisterProgramPictures();
}
