#include "platform/owl/DialogTabOrder.h"

#include <QAbstractSpinBox>
#include <QGridLayout>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// A field: an edit or a spin box the user types into (not one that only shows a value).
bool TakesTypedText(const QWidget& widget) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return !edit->isReadOnly();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget)) return !spin->isReadOnly();
  return false;
}

void CollectAsRead(QLayout& layout, std::vector<QWidget*>& widgets);

void CollectAsRead(QWidget& widget, std::vector<QWidget*>& widgets) {
  if (widget.focusPolicy() & Qt::TabFocus) widgets.push_back(&widget);
  // A group box's grid, or the controls of a body that scrolls.
  if (QLayout* own = widget.layout()) CollectAsRead(*own, widgets);
  if (auto* scroll = qobject_cast<QScrollArea*>(&widget); scroll && scroll->widget() && scroll->widget()->layout())
    CollectAsRead(*scroll->widget()->layout(), widgets);
}

// A grid's items by row, then column; any other layout's in their order.
void CollectAsRead(QLayout& layout, std::vector<QWidget*>& widgets) {
  struct Item {
    int row, column, index;
  };
  std::vector<Item> items;
  auto* grid = qobject_cast<QGridLayout*>(&layout);
  for (int i = 0; i < layout.count(); ++i) {
    Item item{0, 0, i};
    if (grid) {
      int rowSpan = 0, columnSpan = 0;
      grid->getItemPosition(i, &item.row, &item.column, &rowSpan, &columnSpan);
    }
    items.push_back(item);
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::tie(a.row, a.column) < std::tie(b.row, b.column);
  });
  for (const Item& item : items) {
    QLayoutItem* entry = layout.itemAt(item.index);
    if (QWidget* widget = entry->widget())
      CollectAsRead(*widget, widgets);
    else if (QLayout* inner = entry->layout())
      CollectAsRead(*inner, widgets);
  }
}

}  // namespace

QWidget* OrderTabsAsRead(QWidget& dialog) {
  if (!dialog.layout()) return nullptr;
  std::vector<QWidget*> widgets;
  CollectAsRead(*dialog.layout(), widgets);
  for (std::size_t i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
  const auto usable = [&dialog](const QWidget* w) { return w->isEnabled() && w->isVisibleTo(&dialog); };
  const auto field = std::find_if(widgets.begin(), widgets.end(),
                                  [&usable](const QWidget* w) { return usable(w) && TakesTypedText(*w); });
  if (field != widgets.end()) return *field;
  const auto first = std::find_if(widgets.begin(), widgets.end(), usable);
  return first != widgets.end() ? *first : nullptr;
}
