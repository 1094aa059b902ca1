#include "platform/owl/SystemMetrics.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <utility>

namespace {

SystemMetricsSource& Source() {
  static SystemMetricsSource source;
  return source;
}

int DesktopValue(int index) {
  const QScreen* screen = QApplication::primaryScreen();
  switch (index) {
    case SM_CXSCREEN: return screen ? screen->geometry().width() : 0;
    case SM_CYSCREEN: return screen ? screen->geometry().height() : 0;
    case SM_CYCAPTION: {
      const QStyle* style = QApplication::style();
      return style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
    }
    case LOGPIXELSY: return screen ? static_cast<int>(screen->logicalDotsPerInchY() + 0.5) : 96;
    default: return 0;
  }
}

}  // namespace

int GetSystemMetrics(int index) { return Source() ? Source()(index) : DesktopValue(index); }

SystemMetricsSource SetSystemMetricsSource(SystemMetricsSource source) {
  return std::exchange(Source(), std::move(source));
}
