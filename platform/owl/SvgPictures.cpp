#include "platform/owl/SvgPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <map>
#include <memory>

namespace {

std::map<int, QString>& RegisteredFiles() {
  static std::map<int, QString> files;
  return files;
}

// The renderer of a drawing. The drawings compiled into the program never change, so theirs are
// kept (the set-up panel draws its picture at every paint); a file is read anew each time.
std::shared_ptr<QSvgRenderer> Renderer(const QString& file) {
  static std::map<QString, std::shared_ptr<QSvgRenderer>> compiledIn;
  if (const auto it = compiledIn.find(file); it != compiledIn.end()) return it->second;
  auto renderer = std::make_shared<QSvgRenderer>(file);
  if (!renderer->isValid()) return nullptr;
  if (file.startsWith(":/")) compiledIn[file] = renderer;
  return renderer;
}

}  // namespace

QSize SvgPictureSize(const QString& file) {
  const auto renderer = Renderer(file);
  return renderer ? renderer->defaultSize() : QSize();
}

bool DrawSvgPicture(QPainter& painter, const QString& file, const QRectF& target) {
  const auto renderer = Renderer(file);
  if (!renderer) return false;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  renderer->render(&painter, target);
  painter.restore();
  return true;
}

QRectF SvgPartBounds(const QString& file, const QString& part) {
  const auto renderer = Renderer(file);
  if (!renderer) return {};
  if (!renderer->elementExists(part)) return QRectF(QPointF(0, 0), renderer->defaultSize());
  return renderer->boundsOnElement(part);
}

bool DrawSvgPart(QPainter& painter, const QString& file, const QString& part, const QRectF& target) {
  const auto renderer = Renderer(file);
  if (!renderer) return false;
  if (!renderer->elementExists(part)) return DrawSvgPicture(painter, file, target);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  renderer->render(&painter, part, target);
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
