#include "dialogs/blocks/material/PTDlg.h"

#include "dialogs/blocks/material/MaterialDialogRecords.h"
#include "physics/ElementTables.h"
#include "platform/owl/Pictures.h"

namespace {

constexpr int kLastElement = 100;
constexpr int kLanthanideRow = 8;
constexpr int kActinideRow = 9;
constexpr int kButtonWidth = 36;  // [pixels]

// The cell of an element in the table: period rows 0 to 6, lanthanides and actinides below.
TLayoutCell ElementCell(int Z) {
  struct Period {
    int first;
    int last;
  };
  static constexpr Period periods[] = {{1, 2}, {3, 10}, {11, 18}, {19, 36}, {37, 54}, {55, 86}, {87, 118}};
  int row = 0;
  while (Z > periods[row].last) ++row;
  const int first = periods[row].first;
  int column = Z - first;
  if (row == 0 && Z == 2) column = 17;
  if ((row == 1 || row == 2) && column >= 2) column += 10;
  if (row >= 5 && column >= 2) {
    const int seriesStart = row == 5 ? 57 : 89;
    if (Z <= seriesStart + 14) return {0, row == 5 ? kLanthanideRow : kActinideRow, 2 + Z - seriesStart};
    column = 3 + Z - (seriesStart + 15);
  }
  return {0, row + 1, column};
}

}  // namespace

TPTDlg::TPTDlg(TWindow* parent, int resourceId) : TDialog(parent, "Periodic Tables of Elements") {
  (new TStatic(this, -1, "Choose an element (right click: none)"))->SetLayoutCell({0, 0, 0, 1, 18});
  for (int Z = 1; Z <= kLastElement; ++Z) {
    auto* button = new TButton(this, IDC_ELEMENT_BUTTON + Z, ElementCode(Z));
    button->SetLayoutCell(ElementCell(Z));
    SetCommandHandler(IDC_ELEMENT_BUTTON + Z, [this, Z] { ChooseElement(Z); });
  }
  (new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel))->SetLayoutCell({0, kActinideRow + 1, 15, 1, 3});
  // The table offers no OK.
  (new TButton(this, win::IDOK, "OK"))->Show(false);
}

void TPTDlg::SetupWindow() {
  TDialog::SetupWindow();
  // Buttons as narrow as their symbols keep the table compact.
  for (int Z = 1; Z <= kLastElement; ++Z) GetControl(IDC_ELEMENT_BUTTON + Z)->GetWidget()->setFixedWidth(kButtonWidth);
}

std::optional<TCtlColors> TPTDlg::EvCtlColor(TControl* control, TCtlColorKind kind) {
  switch (kind) {
    case CTLCOLOR_DLG: return TCtlColors{{}, TColor(213, 255, 255)};
    case CTLCOLOR_STATIC: return TCtlColors{TColor(230, 60, 60), TColor(255, 255, 200)};
    default: return std::nullopt;
  }
}

void TPTDlg::ChooseElement(int Z) {
  ChosenElementZ = Z;
  Destroy(win::IDOK);
}

void TPTDlg::CloseWithoutChoice() {
  ChosenElementZ = 0;
  Destroy(win::IDCANCEL);
}
