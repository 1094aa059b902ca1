#pragma once
// The Tab key takes a dialog's controls in the order they are read: top to bottom and, in a
// row, left to right, through the grid of cells (by row, then column), into each group box's
// own grid before the next cell, then the rows without a cell and the button row. The order
// comes from the layout, not from the order the controls were made in (a base dialog makes its
// frame before the controls a derived dialog puts above it), and it stays the order read when
// the panels of a scaled dialog go under each other (the panels stack by row, then column).

class QWidget;

// Chains the focus of the dialog's laid-out widgets in reading order; widgets outside the
// layout keep their places. Returns the control the dialog opens on: its first field read (an
// edit or spin box that takes typed text), else its first widget read that takes the focus (a
// choice, a list, a button); null when none does.
QWidget* OrderTabsAsRead(QWidget& dialog);
