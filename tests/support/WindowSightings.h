#pragma once
// What a test sees of the windows a command opened: the child windows of a kind that a window
// owns (the plot windows of a dialog), and the title a window had when a part of it came onto
// the screen (the gauge of a plot window shown before its calculation).

#include <QApplication>
#include <QEvent>
#include <QString>
#include <QWidget>
#include <map>
#include <vector>

#include "platform/owl/Window.h"

// The owner's child windows of that kind, oldest first.
template <class Kind>
std::vector<Kind*> ChildWindowsOf(const TWindow& owner) {
  std::vector<Kind*> found;
  for (TWindow* child : owner.Children())
    if (auto* window = dynamic_cast<Kind*>(child)) found.push_back(window);
  return found;
}

// The newest of them; null when there is none.
template <class Kind>
Kind* NewestChildWindowOf(const TWindow& owner) {
  const std::vector<Kind*> found = ChildWindowsOf<Kind>(owner);
  return found.empty() ? nullptr : found.back();
}

// While it lives, notes for every widget inside a window that comes onto the screen the title
// its window had at that moment (the last time it came).
class TitlesWhenShown final : public QObject {
 public:
  TitlesWhenShown() { qApp->installEventFilter(this); }
  ~TitlesWhenShown() override { qApp->removeEventFilter(this); }
  TitlesWhenShown(const TitlesWhenShown&) = delete;
  TitlesWhenShown& operator=(const TitlesWhenShown&) = delete;

  // The title noted for the widget; empty when it was not shown.
  QString Of(const TWindow* widgetOf) const {
    const auto it = titles_.find(widgetOf ? widgetOf->GetWidget() : nullptr);
    return it == titles_.end() ? QString() : it->second;
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (event->type() == QEvent::Show && widget && !widget->isWindow())
      titles_.insert_or_assign(widget, widget->window()->windowTitle());
    return false;
  }

 private:
  std::map<const QWidget*, QString> titles_;
};
