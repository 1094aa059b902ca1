// The layout of a dialog's controls (grids of cells, rows in declaration order, the button row)
// and the dialog's colours.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <map>

#include "platform/owl/Dialog.h"
#include "platform/owl/DialogBody.h"

namespace {

// The grid the widget stands in, among the layouts of its parent; null when there is none.
QGridLayout* GridHolding(QWidget& widget) {
  if (!widget.parentWidget()) return nullptr;
  for (QGridLayout* grid : widget.parentWidget()->findChildren<QGridLayout*>())
    if (grid->indexOf(&widget) >= 0) return grid;
  return nullptr;
}

QColor QtColor(const TColor& color) { return QColor(color.Red(), color.Green(), color.Blue()); }

TCtlColorKind KindOf(const TControl& control) {
  if (dynamic_cast<const TStatic*>(&control) || dynamic_cast<const TGroupBox*>(&control))
    return CTLCOLOR_STATIC;
  if (dynamic_cast<const TEdit*>(&control)) return CTLCOLOR_EDIT;
  return CTLCOLOR_BTN;
}

void PaintWithColors(QWidget* widget, const TCtlColors& colors, QPalette::ColorRole textRole) {
  QPalette palette = widget->palette();
  if (colors.text) palette.setColor(textRole, QtColor(*colors.text));
  if (colors.background) {
    palette.setColor(QPalette::Window, QtColor(*colors.background));
    widget->setAutoFillBackground(true);
  }
  widget->setPalette(palette);
}

// The rows of the controls declared without a cell, in declaration order: a label and the
// control after it share a row, any other control has a row of its own, and a group box frames
// the controls declared after it up to the next group box.
class FlowRows {
 public:
  explicit FlowRows(QGridLayout* dialogGrid) : dialogGrid_(dialogGrid), grid_(dialogGrid) {}

  void Add(TControl& control) {
    if (auto* box = dynamic_cast<TGroupBox*>(&control)) {
      PlaceLabel();
      dialogGrid_->addWidget(box->GetWidget(), dialogRows_++, 0, 1, 2);
      grid_ = new QGridLayout(box->GetWidget());
      boxRows_ = 0;
      return;
    }
    if (auto* label = dynamic_cast<TStatic*>(&control)) {
      PlaceLabel();
      pendingLabel_ = label;
      return;
    }
    if (pendingLabel_) {
      grid_->addWidget(pendingLabel_->GetWidget(), Rows(), 0);
      grid_->addWidget(control.GetWidget(), Rows()++, 1);
      pendingLabel_ = nullptr;
    } else {
      grid_->addWidget(control.GetWidget(), Rows()++, 0, 1, 2);
    }
  }
  void Finish() { PlaceLabel(); }
  // The grid of the group box the rows now go into; null outside group boxes.
  QGridLayout* BoxGrid() const { return grid_ != dialogGrid_ ? grid_ : nullptr; }

 private:
  int& Rows() { return grid_ == dialogGrid_ ? dialogRows_ : boxRows_; }
  void PlaceLabel() {
    if (pendingLabel_) grid_->addWidget(pendingLabel_->GetWidget(), Rows()++, 0, 1, 2);
    pendingLabel_ = nullptr;
  }

  QGridLayout* dialogGrid_;
  QGridLayout* grid_;
  int dialogRows_ = 0;
  int boxRows_ = 0;
  TStatic* pendingLabel_ = nullptr;
};

// The exclusive groups of radio buttons: one per group box, and outside group boxes one per run
// of radio buttons declared one after the other.
class RadioSets {
 public:
  explicit RadioSets(QWidget* dialog) : dialog_(dialog) {}

  // A control laid out in the grid of a group box (boxGrid), or outside group boxes (null).
  void Add(TControl& control, const QGridLayout* boxGrid) {
    auto* radio = dynamic_cast<TRadioButton*>(&control);
    if (!boxGrid && !radio) run_ = nullptr;
    if (!radio) return;
    QButtonGroup*& set = boxGrid ? boxed_[boxGrid] : run_;
    if (!set) set = new QButtonGroup(dialog_);
    set->addButton(radio->Button());
  }

 private:
  QWidget* dialog_;
  std::map<const QGridLayout*, QButtonGroup*> boxed_;
  QButtonGroup* run_ = nullptr;
};

}  // namespace

void TDialog::ApplyControlColors() {
  if (const auto colors = EvCtlColor(nullptr, CTLCOLOR_DLG)) PaintWithColors(GetWidget(), *colors, QPalette::WindowText);
  for (TWindow* child : Children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (!control || !control->IsCreated()) continue;
    const TCtlColorKind kind = KindOf(*control);
    if (const auto colors = EvCtlColor(control, kind))
      PaintWithColors(control->GetWidget(), *colors, kind == CTLCOLOR_BTN ? QPalette::ButtonText : QPalette::WindowText);
  }
}

void TDialog::LayoutControls() {
  auto* outer = new QVBoxLayout(GetWidget());
  auto* body = new QVBoxLayout;
  auto* grid = new QGridLayout;
  auto* flowGrid = new QGridLayout;
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  outer->addLayout(body);
  outer->addStretch();
  outer->addLayout(buttonRow);
  body->addLayout(grid);
  body->addLayout(flowGrid);

  // Each group box with a cell gets a grid of its own; a panel's has no margins.
  std::map<int, QGridLayout*> grids{{0, grid}};
  for (TWindow* child : Children())
    if (auto* box = dynamic_cast<TGroupBox*>(child); box && box->HasLayoutCell()) {
      auto* boxGrid = new QGridLayout(static_cast<QGroupBox*>(box->GetWidget()));
      if (dynamic_cast<TPanel*>(box)) boxGrid->setContentsMargins(0, 0, 0, 0);
      grids[box->GetId()] = boxGrid;
    }

  FlowRows flow(flowGrid);
  RadioSets radios(GetWidget());
  for (TWindow* child : Children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (!control) continue;
    if (control->HasLayoutCell()) {
      const TLayoutCell& cell = control->GetLayoutCell();
      const auto target = grids.find(cell.group);
      const bool boxed = cell.group != 0 && target != grids.end();
      QGridLayout* layout = boxed ? target->second : grid;
      radios.Add(*control, boxed ? layout : nullptr);
      // A panel stands at the top of its cell, as high as its controls (beside a higher one).
      const Qt::Alignment alignment = dynamic_cast<TPanel*>(control) ? Qt::AlignTop : Qt::Alignment();
      layout->addWidget(control->GetWidget(), cell.row, cell.column, cell.rowSpan, cell.columnSpan, alignment);
    } else if (dynamic_cast<TButton*>(control)) {
      buttonRow->addWidget(control->GetWidget());
    } else {
      flow.Add(*control);
      radios.Add(*control, flow.BoxGrid());
    }
  }
  flow.Finish();
}

void TDialog::MoveControl(int id, const TLayoutCell& cell) {
  TControl* control = GetControl(id);
  if (!control) return;
  const TLayoutCell before = control->GetLayoutCell();
  const bool inItsGroup = control->HasLayoutCell() && before.group == cell.group;
  control->SetLayoutCell(cell);
  if (!IsCreated() || !control->IsCreated()) return;
  // Within its group the control moves as far as its cell does, from where it stands: a dialog
  // narrowed for a small screen (DialogNarrowing.h) may have put it a row lower, under its
  // group's title, or into a form of its own.
  QWidget* widget = control->GetWidget();
  if (QGridLayout* holder = inItsGroup ? GridHolding(*widget) : nullptr) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    holder->getItemPosition(holder->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
    holder->removeWidget(widget);
    holder->addWidget(widget, row + cell.row - before.row, column + cell.column - before.column, cell.rowSpan,
                      cell.columnSpan);
    return;
  }
  QGridLayout* grid = nullptr;
  if (auto* box = cell.group != 0 ? ControlById<TGroupBox>(cell.group) : nullptr; box && box->IsCreated())
    grid = qobject_cast<QGridLayout*>(box->GetWidget()->layout());
  else if (QLayout* body = DialogBodyLayout(*GetWidget()); body && body->count() > 0)
    grid = qobject_cast<QGridLayout*>(body->itemAt(0)->layout());
  if (!grid) return;
  grid->removeWidget(control->GetWidget());
  grid->addWidget(control->GetWidget(), cell.row, cell.column, cell.rowSpan, cell.columnSpan);
}
