#include "platform/owl/DialogNarrowing.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "platform/owl/CaptionLines.h"

namespace {

struct Placed {
  QLayoutItem* item;
  int row, column, rowSpan, columnSpan;
};

std::vector<Placed> ItemsOf(const QGridLayout& grid) {
  std::vector<Placed> items;
  for (int i = 0; i < grid.count(); ++i) {
    Placed placed{grid.itemAt(i), 0, 0, 0, 0};
    grid.getItemPosition(i, &placed.row, &placed.column, &placed.rowSpan, &placed.columnSpan);
    items.push_back(placed);
  }
  return items;
}

// Puts an item taken out of a layout into a grid; a layout becomes the grid's child again (taken
// out, it lost its parent).
void PutInGrid(QGridLayout& grid, QLayoutItem* item, int row, int column, int rowSpan = 1, int columnSpan = 1) {
  if (QLayout* layout = item->layout())
    grid.addLayout(layout, row, column, rowSpan, columnSpan, item->alignment());
  else
    grid.addItem(item, row, column, rowSpan, columnSpan, item->alignment());
}

// A panel of a grid stands by itself: a group box, a button, or a control as wide as the grid
// (a note under the panels).
bool IsPanel(const Placed& placed, const QGridLayout& grid) {
  const QWidget* widget = placed.item->widget();
  return qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
         (widget && placed.columnSpan == grid.columnCount());
}

// Panels side by side stand at the top of their line, each as high as it asks.
void AddAtTheTop(QHBoxLayout& line, QLayoutItem* panel) {
  panel->setAlignment((panel->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
  if (QLayout* layout = panel->layout())
    line.addLayout(layout);
  else
    line.addItem(panel);
}

// Puts the panels of a grid under each other, in the order of their rows and, in a row, of
// their columns: the panels of a row in lines of as many as `width` [pixels] has room for, each
// line in the grid's first column. A row of a form, two controls or more that are no panels (a
// label beside its field), stays one row, and the form's rows one after the other keep their
// columns, in a grid of their own; a control that is no panel alone among panels (a label beside
// a group box) is a panel of its own. False, and nothing moved, when the grid has one column or
// is a form alone.
bool StackPanels(QGridLayout& grid, int width) {
  if (grid.columnCount() < 2) return false;
  std::vector<Placed> items = ItemsOf(grid);
  std::vector<bool> formRow(static_cast<std::size_t>(grid.rowCount()));
  for (int row = 0; row < grid.rowCount(); ++row)
    formRow[static_cast<std::size_t>(row)] = std::count_if(items.begin(), items.end(), [&](const Placed& p) {
                                               return p.row <= row && row < p.row + p.rowSpan && !IsPanel(p, grid);
                                             }) > 1;
  const auto isForm = [&](int row) { return formRow[static_cast<std::size_t>(row)]; };
  if (std::all_of(items.begin(), items.end(), [&](const Placed& p) { return isForm(p.row); })) return false;
  std::stable_sort(items.begin(), items.end(),
                   [](const Placed& a, const Placed& b) { return std::tie(a.row, a.column) < std::tie(b.row, b.column); });
  const int spacing = std::max(grid.horizontalSpacing(), 0);
  while (grid.count() > 0) grid.takeAt(0);  // the items are put back below
  int stacked = 0;
  QGridLayout* form = nullptr;  // the rows of the form being put back
  int formStart = 0;            // the form's first row in the grid
  QHBoxLayout* line = nullptr;  // the line of panels being filled, and its row of the grid
  int lineRow = -1, lineWidth = 0;
  QLayoutItem* first = nullptr;  // the line's first panel while it is alone
  for (const Placed& p : items) {
    if (isForm(p.row)) {
      line = nullptr;
      lineRow = -1;
      if (!form) {
        form = new QGridLayout;
        form->setContentsMargins(0, 0, 0, 0);
        form->setHorizontalSpacing(grid.horizontalSpacing());
        form->setVerticalSpacing(grid.verticalSpacing());
        formStart = p.row;
        grid.addLayout(form, stacked++, 0);
      }
      PutInGrid(*form, p.item, p.row - formStart, p.column, p.rowSpan, p.columnSpan);
      continue;
    }
    form = nullptr;
    const int wanted = p.item->sizeHint().width();
    if (lineRow == p.row && lineWidth + spacing + wanted <= width) {
      if (!line) {  // a second panel: the line becomes a row of its own
        line = new QHBoxLayout;
        line->setSpacing(spacing);
        grid.removeItem(first);
        AddAtTheTop(*line, first);
        grid.addLayout(line, stacked - 1, 0);
      }
      AddAtTheTop(*line, p.item);
      lineWidth += spacing + wanted;
      continue;
    }
    line = nullptr;
    first = p.item;
    lineRow = p.row;
    lineWidth = wanted;
    PutInGrid(grid, p.item, stacked++, 0);
  }
  return true;
}

// A group box's title too wide for the dialog goes into the box as its first line, above the
// box's controls, where it wraps.
void MoveTitleIntoBox(QGroupBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid || box.title().isEmpty()) return;
  const std::vector<Placed> items = ItemsOf(*grid);
  while (grid->count() > 0) grid->takeAt(0);  // the items are put back a row lower
  for (const Placed& p : items) PutInGrid(*grid, p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan);
  AddTitleLine(box, *grid);
}

// The layout and every layout inside it, those of its widgets too, forget the sizes they
// computed: a layout keeps the sizes of its items until it is told otherwise.
void ForgetSizes(QLayout& layout) {
  layout.invalidate();
  for (int i = 0; i < layout.count(); ++i) {
    QLayoutItem* item = layout.itemAt(i);
    item->invalidate();
    if (QLayout* inner = item->layout()) ForgetSizes(*inner);
    if (QWidget* widget = item->widget()) {
      widget->updateGeometry();
      if (QLayout* own = widget->layout()) ForgetSizes(*own);
    }
  }
}

// The width a box's frame and margins take beside its controls [pixels].
int WidthInside(const QWidget& box) {
  const QMargins own = box.contentsMargins();
  const QMargins layout = box.layout() ? box.layout()->contentsMargins() : QMargins();
  return own.left() + own.right() + layout.left() + layout.right();
}

// The width the frames and margins around a widget take inside the dialog [pixels].
int WidthAround(const QWidget& widget, const QWidget& dialog) {
  int around = 0;
  for (const QWidget* w = widget.parentWidget(); w && w != &dialog; w = w->parentWidget()) around += WidthInside(*w);
  return around;
}

// The group boxes around a widget, innermost first.
std::vector<QGroupBox*> BoxesAround(const QWidget& widget, const QWidget& dialog) {
  std::vector<QGroupBox*> boxes;
  for (QWidget* w = widget.parentWidget(); w && w != &dialog; w = w->parentWidget())
    if (auto* box = qobject_cast<QGroupBox*>(w)) boxes.push_back(box);
  return boxes;
}

// How much wider than the room the body and the boxes around a widget are, at their least
// [pixels]: each box (a hidden page too) with the margins around it, against `width`.
class Excesses {
 public:
  Excesses(QWidget& dialog, QLayout& body, int width) : dialog_(dialog), body_(body), width_(width) {}

  // The body's and those of the boxes around the widget, the body's first; 0 for one that fits.
  std::vector<int> Around(const QWidget& widget) const {
    ForgetSizes(body_);
    std::vector<int> excesses{std::max(0, body_.minimumSize().width() - width_)};
    for (const QGroupBox* box : BoxesAround(widget, dialog_)) excesses.push_back(Box(*box));
    return excesses;
  }
  int Body() const {
    ForgetSizes(body_);
    return std::max(0, body_.minimumSize().width() - width_);
  }
  // The box's with the margins around it, as its sizes stand.
  int Box(const QGroupBox& box) const {
    return std::max(0, box.minimumSizeHint().width() + WidthAround(box, dialog_) - width_);
  }

 private:
  QWidget& dialog_;
  QLayout& body_;
  int width_;
};

int Largest(const std::vector<int>& excesses) { return *std::max_element(excesses.begin(), excesses.end()); }
int Sum(const std::vector<int>& excesses) {
  int sum = 0;
  for (int e : excesses) sum += e;
  return sum;
}

// A text of the dialog that can go into lines: a label of plain text that does not wrap yet, or
// the caption of a check box, radio button or push button, of more than one word.
bool CanBreak(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget))
    return !label->wordWrap() && label->pixmap().isNull() && label->text().trimmed().contains(' ');
  const auto* button = qobject_cast<const QAbstractButton*>(widget);
  const bool captioned = qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget) ||
                         qobject_cast<const QPushButton*>(widget);
  return captioned && ButtonCaption(*button).trimmed().contains(' ');
}

int CaptionWidth(const QAbstractButton& button) {
  return button.fontMetrics().size(Qt::TextShowMnemonic, ButtonCaption(button)).width();
}

// Texts that go into lines together: those of one column of a grid (whose width the widest of
// them sets), or a text alone.
using TextColumn = std::vector<QWidget*>;

std::vector<TextColumn> TextColumns(QWidget& dialog) {
  std::map<std::pair<const QGridLayout*, int>, TextColumn> columns;
  std::vector<TextColumn> texts;
  std::vector<const QWidget*> placed;
  for (const QGridLayout* grid : dialog.findChildren<QGridLayout*>())
    for (const Placed& p : ItemsOf(*grid)) {
      QWidget* widget = p.item->widget();
      if (!widget || !CanBreak(widget)) continue;
      placed.push_back(widget);
      if (p.columnSpan == 1)
        columns[{grid, p.column}].push_back(widget);
      else
        texts.push_back({widget});
    }
  for (auto& [where, column] : columns) texts.push_back(column);
  for (QWidget* widget : dialog.findChildren<QWidget*>())
    if (CanBreak(widget) && std::find(placed.begin(), placed.end(), widget) == placed.end()) texts.push_back({widget});
  const auto widest = [](const TextColumn& column) {
    int width = 0;
    for (const QWidget* widget : column) width = std::max(width, widget->sizeHint().width());
    return width;
  };
  std::stable_sort(texts.begin(), texts.end(),
                   [&](const TextColumn& a, const TextColumn& b) { return widest(a) > widest(b); });
  return texts;
}

// The texts of the column in lines: labels wrap their words, captions as far as `excess`
// [pixels] asks of the widest (or as their widest word allows); 0: whole again.
void BreakColumn(const TextColumn& column, int excess) {
  int widest = 0;
  for (const QWidget* widget : column)
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) widest = std::max(widest, CaptionWidth(*button));
  for (QWidget* widget : column) {
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setWordWrap(excess > 0);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      const int least = WidestWord(ButtonCaption(*button), button->fontMetrics());
      BreakCaptionIntoLines(*button, excess > 0 ? std::max(least, widest - excess) : 0);
    }
  }
}

// Breaks the widest texts of the dialog into lines, column by column, while the body or a group
// box around them is wider than the room: each as far as the widest excess around it asks. A
// column whose lines leave everything around it as wide as before keeps its lines whole.
void BreakTextsIntoLines(QWidget& dialog, const Excesses& excesses) {
  for (const TextColumn& column : TextColumns(dialog)) {
    const std::vector<int> before = excesses.Around(*column.front());
    if (Largest(before) == 0) continue;
    BreakColumn(column, Largest(before));
    if (Sum(excesses.Around(*column.front())) >= Sum(before)) BreakColumn(column, 0);
  }
}

// The grids of the body and of the boxes still too wide close the gaps between their columns
// to a few pixels (a hidden page's too).
void TightenColumnGaps(QWidget& dialog, QLayout& body, const Excesses& excesses) {
  const int gap = std::max(2, dialog.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) / 3);
  std::vector<QGridLayout*> grids;
  if (excesses.Body() > 0)
    for (QGridLayout* grid : body.findChildren<QGridLayout*>()) grids.push_back(grid);
  for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()); grid && excesses.Box(*box) > 0) grids.push_back(grid);
  for (QGridLayout* grid : grids) grid->setHorizontalSpacing(gap);
  ForgetSizes(body);
}

}  // namespace

void NarrowToWidth(QWidget& dialog, QLayout& body, int width) {
  const auto fits = [&] {
    ForgetSizes(body);
    return body.sizeHint().width() <= width;
  };
  auto* cells = body.count() > 0 ? qobject_cast<QGridLayout*>(body.itemAt(0)->layout()) : nullptr;
  if (cells && StackPanels(*cells, width) && fits()) return;
  // Outer boxes first: a box under another no longer needs the room beside it. A title too wide
  // goes into its box, where it wraps.
  for (QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
    const int around = WidthAround(*box, dialog);
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout());
        grid && box->sizeHint().width() + around > width && StackPanels(*grid, width - around - WidthInside(*box)))
      ForgetSizes(body);
    const int title = box->fontMetrics().horizontalAdvance(box->title()) + box->fontMetrics().height();
    if (!box->title().isEmpty() && title + around > width) {
      MoveTitleIntoBox(*box);
      ForgetSizes(body);
    }
  }
  if (fits()) return;
  const Excesses excesses(dialog, body, width);
  BreakTextsIntoLines(dialog, excesses);
  TightenColumnGaps(dialog, body, excesses);
}
