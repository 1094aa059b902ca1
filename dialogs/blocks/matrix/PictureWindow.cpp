#include "dialogs/blocks/matrix/PictureWindow.h"

#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "platform/owl/Window.h"

namespace {

constexpr int kFallbackWidth = 640;
constexpr int kFallbackHeight = 420;

}  // namespace

QWidget* OpenPictureWindow(TWindow* parent, const std::string& title, const std::string& file,
                           const PictureFallback& fallback) {
  QPixmap picture(QString::fromStdString(file));
  if (picture.isNull()) {
    picture = QPixmap(kFallbackWidth, kFallbackHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    fallback(painter, kFallbackWidth, kFallbackHeight);
  }
  auto* window = new QDialog(parent != nullptr ? parent->GetWidget() : nullptr, Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QString::fromStdString(title));
  auto* label = new QLabel(window);
  label->setPixmap(picture);
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(label);
  window->show();
  return window;
}
