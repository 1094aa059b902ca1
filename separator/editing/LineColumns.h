#pragma once
// The columns of the three line lists (separator/editing/LineLists.h): header, base width and
// alignment, the widths scaled to the list, and the text of every cell. Column 0 holds the row
// label; the others are asked for whenever the list is drawn, so they always show the block as
// it is.

#include <span>
#include <string>

#include "separator/editing/LineLists.h"

class BLOCK;
class Creglage;

enum class ColumnAlignment { kLeft, kCentre };

struct ListColumn {
  const char* header;
  int baseWidth;
  ColumnAlignment alignment;
};

std::span<const ListColumn> ListColumns(LineList list);
// trunc(base x W / (margin + the sum of the base widths)) for a list W pixels wide inside; the
// margin (the room of the scroll bar) is 17 for the design and charge lists, 8 for the optics
// list.
int ScaledColumnWidth(LineList list, int column, int clientWidth);

// The design list: label, name, Z - Q of an element with a field of its own, its length in the
// line of a block with optics ("%.3f" trimmed), "+" or "NO" for enabled or not; " " for a cell
// the block has no value for.
std::string DesignCellText(const BLOCK& block, int column);
// The optics list, fourteen columns of fields, rigidities, radii, lengths, orders, charge
// settings, cuts, fits and matrix kinds. A dipole refreshes its field and arc length, an
// electrostatic dipole and a solenoid their rigidity, as they are shown.
std::string OpticsCellText(BLOCK& block, int column);
// The charge list: label, name, and for an element with a field of its own Z - Q and Q of the
// nucleus at the element's section.
std::string ChargeCellText(const BLOCK& block, const Creglage& nucleus, int column);
