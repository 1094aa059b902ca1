#include "platform/owl/Accelerators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

#include "platform/owl/Messages.h"
#include "platform/owl/Window.h"

namespace {

// Watches the application's key presses for those in one top-level window.
class AcceleratorFilter final : public QObject {
 public:
  AcceleratorFilter(QWidget* window, TAcceleratorTable table, std::function<void(int)> handler)
      : QObject(window), window_(window), table_(std::move(table)), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || widget->window() != window_->window()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int command = table_.Find(AcceleratorKeyOf(key->key(), key->text().toStdString()));
    if (command < 0) return false;
    handler_(command);
    return true;
  }

 private:
  QWidget* window_;
  TAcceleratorTable table_;
  std::function<void(int)> handler_;
};

}  // namespace

int TAcceleratorTable::Find(int key) const {
  if (key == 0) return -1;
  const auto entry =
      std::find_if(entries_.begin(), entries_.end(), [key](const TAccelerator& e) { return e.key == key; });
  return entry != entries_.end() ? entry->command : -1;
}

int AcceleratorKeyOf(int qtKey, const std::string& text) {
  switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    default:
      break;
  }
  if (text.size() != 1) return 0;
  const auto c = static_cast<unsigned char>(text.front());
  return c >= 0x20 && c < 0x7F ? c : 0;
}

void InstallAccelerators(TWindow& window, const TAcceleratorTable& table, std::function<void(int command)> handler) {
  if (QWidget* widget = window.GetWidget()) new AcceleratorFilter(widget, table, std::move(handler));
}
