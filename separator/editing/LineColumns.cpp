/*
 * Holds the column tables of the three lists and the cell texts of the design and charge lists;
 * the optics cells are built elsewhere. A list's table index is also the column number passed to
 * the width and text functions, so reordering a table means renumbering the matching cases. Row
 * labels come from RowLabel, which keeps them the same wherever a row is named.
 */
#include "separator/editing/LineColumns.h"

#include "physics/Creglage.h"
#include "physics/FormatText.h"
#include "physics/NumberText.h"
#include "separator/Block.h"
#include "separator/BlockOptic.h"

namespace {

using A = ColumnAlignment;

constexpr ListColumn kDesignColumns[] = {
    {"Block", 90, A::kLeft},   {"Given Name", 100, A::kLeft}, {"Z-Q", 40, A::kCentre},
    {"Length,m", 60, A::kCentre}, {"Enable", 50, A::kCentre},
};

constexpr ListColumn kOpticsColumns[] = {
    {"Block", 68, A::kLeft},
    {"Given Name", 62, A::kLeft},
    {"Start(m)", 45, A::kLeft},
    {"Length(m)", 50, A::kLeft},
    {"B0(kG)/*U", 50, A::kLeft},
    {"Br(Tm)cor/*real", 72, A::kLeft},
    {"DriftM/*Angle", 60, A::kLeft},
    {"Rapp(cm)/*R(m)", 73, A::kCentre},
    {"Leff(m)/*Ldip(m)", 80, A::kCentre},
    {"2 nd order", 50, A::kCentre},
    {"CalcMatr/*Z-Q", 70, A::kCentre},
    {"AngAcc,Apps,Slits", 80, A::kCentre},
    {"COSY | Fit", 55, A::kCentre},
    {"SE", 25, A::kCentre},
};

constexpr ListColumn kChargeColumns[] = {
    {"Block", 90, A::kLeft},
    {"Given Name", 100, A::kLeft},
    {"Z-Q", 40, A::kCentre},
    {"Q", 50, A::kCentre},
};

int Margin(LineList list) { return list == LineList::kOptics ? 8 : 17; }

const BLOCK_Optic* OpticOf(const BLOCK& block) { return dynamic_cast<const BLOCK_Optic*>(&block); }

}  // namespace

std::span<const ListColumn> ListColumns(LineList list) {
  switch (list) {
    case LineList::kDesign: return kDesignColumns;
    case LineList::kOptics: return kOpticsColumns;
    case LineList::kCharges: return kChargeColumns;
  }
  // An unknown list value yields an empty span, which ScaledColumnWidth must not index.
  return {};
}

int ScaledColumnWidth(LineList list, int column, int clientWidth) {
  const auto columns = ListColumns(list);
  int sum = 0;
  for (const ListColumn& c : columns) sum += c.baseWidth;
  // Multiplying before the integer division keeps the precision. The design widths sum to 340, so
  // a client width of 714 gives column 0 the width 90 * 714 / (17 + 340) = 180. The column is not
  // range-checked.
  return columns[static_cast<std::size_t>(column)].baseWidth * clientWidth / (Margin(list) + sum);
}

std::string DesignCellText(const BLOCK& block, int column) {
  switch (column) {
    case 0: return RowLabel(LineList::kDesign, block);
    case 1: return block.GetName();
    case 2:
      // Both tests are needed: the cast gives access to GetZmQ, and IsOpticKind limits the number
      // to elements with their own field.
      if (const BLOCK_Optic* optic = OpticOf(block); optic && block.IsOpticKind())
        return FormatText("%d", optic->GetZmQ());
      return " ";
    case 3: return block.HasOptics() ? TrimmedNumber("%.3f", block.GetLength(false)) : " ";
    case 4: return block.IsAvailable() ? "+" : "NO";
    default: return {};
  }
}

std::string ChargeCellText(const BLOCK& block, const Creglage& nucleus, int column) {
  switch (column) {
    case 0: return RowLabel(LineList::kCharges, block);
    case 1: return block.GetName();
    case 2:
    case 3: {
      if (!block.IsOpticKind()) return " ";
      const int q = nucleus.GetStageCharge(block.GetSectionIndex());
      // Columns 2 and 3 split Z between them: for Z = 20 and q = 18 they show 2 and 18.
      return FormatText("%d", column == 2 ? nucleus.GetZ() - q : q);
    }
    default: return {};
  }
}
