// The grid layout of dialogs whose controls carry layout cells, and the dialog's colours.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <map>

#include "platform/owl/Dialog.h"

namespace {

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

void TDialog::LayoutCells() {
  auto* outer = new QVBoxLayout(GetWidget());
  auto* grid = new QGridLayout;
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  outer->addLayout(grid);
  outer->addStretch();
  outer->addLayout(buttonRow);

  // Each group box gets a grid of its own.
  std::map<int, QGridLayout*> grids{{0, grid}};
  for (TWindow* child : Children())
    if (auto* box = dynamic_cast<TGroupBox*>(child))
      grids[box->GetId()] = new QGridLayout(static_cast<QGroupBox*>(box->GetWidget()));

  std::map<int, QButtonGroup*> radioSets;  // by group box
  QButtonGroup* looseRadios = nullptr;     // a run of radio buttons outside group boxes
  for (TWindow* child : Children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (!control) continue;
    const TLayoutCell& cell = control->GetLayoutCell();
    if (auto* radio = dynamic_cast<TRadioButton*>(control)) {
      QButtonGroup*& set = cell.group != 0 ? radioSets[cell.group] : looseRadios;
      if (!set) set = new QButtonGroup(GetWidget());
      set->addButton(radio->Button());
    } else if (cell.group == 0) {
      looseRadios = nullptr;
    }
    if (!control->HasLayoutCell()) {
      if (dynamic_cast<TButton*>(control))
        buttonRow->addWidget(control->GetWidget());
      else
        grid->addWidget(control->GetWidget(), grid->rowCount(), 0, 1, -1);
      continue;
    }
    const auto target = grids.find(cell.group);
    QGridLayout* layout = target != grids.end() ? target->second : grid;
    layout->addWidget(control->GetWidget(), cell.row, cell.column, cell.rowSpan, cell.columnSpan);
  }
}

void TDialog::MoveControl(int id, const TLayoutCell& cell) {
  TControl* control = GetControl(id);
  if (!control) return;
  control->SetLayoutCell(cell);
  if (!IsCreated() || !control->IsCreated()) return;
  QGridLayout* grid = nullptr;
  if (auto* box = cell.group != 0 ? ControlById<TGroupBox>(cell.group) : nullptr; box && box->IsCreated())
    grid = qobject_cast<QGridLayout*>(box->GetWidget()->layout());
  else if (auto* outer = GetWidget()->layout(); outer && outer->count() > 0)
    grid = qobject_cast<QGridLayout*>(outer->itemAt(0)->layout());
  if (!grid) return;
  grid->removeWidget(control->GetWidget());
  grid->addWidget(control->GetWidget(), cell.row, cell.column, cell.rowSpan, cell.columnSpan);
}
