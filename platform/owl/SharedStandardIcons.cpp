#include "platform/owl/SharedStandardIcons.h"

#include <QApplication>
#include <QFileDialog>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <map>
#include <mutex>

namespace {

class SharedStandardIconStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    // An icon asked for with the options of a control may depend on them: made each time.
    if (option) return QProxyStyle::standardIcon(icon, option, widget);
    // The file dialog's list asks for its file icons from its own thread.
    const std::lock_guard lock(mutex_);
    const auto [made, added] = icons_.try_emplace(icon);
    if (added) made->second = QProxyStyle::standardIcon(icon, nullptr, widget);
    return made->second;
  }

 private:
  mutable std::mutex mutex_;
  mutable std::map<StandardPixmap, QIcon> icons_;
};

// The file model's own data, but its heading's picture is one icon for every dialog.
class SharedHeadingIconModel final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    QVariant data = QIdentityProxyModel::headerData(section, orientation, role);
    if (role != Qt::DecorationRole || data.typeId() != QMetaType::QImage) return data;
    // Made from the first picture (all are alike) and kept to the end of the program: an icon
    // destroyed after the application would outlive the picture machinery.
    static const QIcon* const icon = new QIcon(QPixmap::fromImage(data.value<QImage>()));
    return *icon;
  }
};

}  // namespace

void ShareStandardIcons() {
  if (dynamic_cast<const SharedStandardIconStyle*>(QApplication::style())) return;
  // A proxy of a new instance of the style in use: its looks, its palette and its metrics.
  QApplication::setStyle(new SharedStandardIconStyle(QStyleFactory::create(QApplication::style()->name())));
}

void ShareHeadingIcon(QFileDialog& dialog) { dialog.setProxyModel(new SharedHeadingIconModel(&dialog)); }
