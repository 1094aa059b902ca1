#include "platform/owl/SvgPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <map>

namespace {

std::map<int, QString>& RegisteredFiles() {
  static std::map<int, QString> files;
  return files;
}

}  // namespace

QSize SvgPictureSize(const QString& file) {
  const QSvgRenderer renderer(file);
  return renderer.isValid() ? renderer.defaultSize() : QSize();
}

bool DrawSvgPicture(QPainter& painter, const QString& file, const QRectF& target) {
  QSvgRenderer renderer(file);
  if (!renderer.isValid()) return false;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, target);
  painter.restore();
  return true;
}

QPixmap SvgPicture(const QString& file) {
  const QSize size = SvgPictureSize(file);
  if (size.isEmpty()) return {};
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  QPixmap picture(size * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  DrawSvgPicture(painter, file, QRectF(QPointF(0, 0), QSizeF(size)));
  return picture;
}

void RegisterSvgPicture(int id, const QString& file) { RegisteredFiles()[id] = file; }

QString SvgPictureFile(int id) {
  const auto it = RegisteredFiles().find(id);
  return it == RegisteredFiles().end() ? QString() : it->second;
}
