#include "platform/owl/SharedStandardIcons.h"

#include <QApplication>
#include <QIcon>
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

}  // namespace

void ShareStandardIcons() {
  if (dynamic_cast<const SharedStandardIconStyle*>(QApplication::style())) return;
  // A proxy of a new instance of the style in use: its looks, its palette and its metrics.
  QApplication::setStyle(new SharedStandardIconStyle(QStyleFactory::create(QApplication::style()->name())));
}
