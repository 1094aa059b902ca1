#include "platform/owl/GroupFrames.h"

#include <QChildEvent>
#include <QEvent>
#include <QGroupBox>
#include <QWidget>
#include <algorithm>

#include "platform/owl/CaptionLines.h"

namespace {

// Follows the visibility of the controls of one group box (a child object of the box).
class EmptyGroupHider final : public QObject {
 public:
  explicit EmptyGroupHider(QGroupBox& box) : QObject(&box), box_(box) {
    box.installEventFilter(this);
    for (QWidget* control : Controls()) control->installEventFilter(this);
    Update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &box_) {
      if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
        if (auto* control = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
          control->installEventFilter(this);
    } else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
      Update();
    }
    return false;
  }

 private:
  QList<QWidget*> Controls() const {
    QList<QWidget*> controls = box_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    controls.removeIf([](const QWidget* w) { return IsTitleLine(*w); });
    return controls;
  }

  void Update() {
    const QList<QWidget*> controls = Controls();
    const bool empty = !controls.isEmpty() &&
                       std::all_of(controls.begin(), controls.end(), [](const QWidget* c) { return c->isHidden(); });
    if (empty && !box_.isHidden()) {
      hiddenAsEmpty_ = true;
      box_.hide();
    } else if (!empty && hiddenAsEmpty_) {
      hiddenAsEmpty_ = false;
      box_.show();
    }
  }

  QGroupBox& box_;
  bool hiddenAsEmpty_ = false;
};

}  // namespace

void HideEmptyGroupBoxes(QWidget& dialog) {
  // The hider has no meta-object of its own, so it is told apart from the box's layout by type.
  const auto watched = [](const QGroupBox* box) {
    const QObjectList& children = box->children();
    return std::any_of(children.begin(), children.end(),
                       [](const QObject* child) { return dynamic_cast<const EmptyGroupHider*>(child); });
  };
  for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
    if (!watched(box)) new EmptyGroupHider(*box);
}
