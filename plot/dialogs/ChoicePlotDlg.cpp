/*
 * Lets the user pick one pane by list or numbered button, and in the derived dialog edit its axis
 * ranges. In the base dialog either way ends in CmOk, which stores a zero-based index through the
 * result pointer and closes. The axis dialog passes no result pointer: its buttons and list load a
 * pane's bounds into the edits, and CmOk applies them to the pane loaded last. The pane list is
 * held by reference and must outlive the dialog.
 */
#include "plot/dialogs/ChoicePlotDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "platform/owl/ControlTable.h"
#include "plot/pane/PlotPane.h"

namespace {

using K = TControlKind;

constexpr const char* kNumberFilter = "0-9.eE+ -";

const TControlRow kChoiceRows[] = {
    {-1, K::kStatic, "N' Plot", {0, 0, 0}},
    {IDC_PANE_LIST, K::kComboBox, "", {0, 0, 1}},
    {IDC_PANE_ORDER_GROUP, K::kGroupBox, "order", {0, 1, 0, 1, 2}},
    {IDC_PANE_BUTTON_FIRST, K::kButton, "", {IDC_PANE_ORDER_GROUP, 0, 0}},
    {IDC_PANE_BUTTON_FIRST + 1, K::kButton, "", {IDC_PANE_ORDER_GROUP, 0, 1}},
    {IDC_PANE_BUTTON_FIRST + 2, K::kButton, "", {IDC_PANE_ORDER_GROUP, 0, 2}},
    {IDC_PANE_BUTTON_FIRST + 3, K::kButton, "", {IDC_PANE_ORDER_GROUP, 1, 0}},
    {IDC_PANE_BUTTON_FIRST + 4, K::kButton, "", {IDC_PANE_ORDER_GROUP, 1, 1}},
    {IDC_PANE_BUTTON_FIRST + 5, K::kButton, "", {IDC_PANE_ORDER_GROUP, 1, 2}},
};

const TControlRow kAxisRows[] = {
    {-1, K::kStatic, "Y max", {0, 2, 0}},
    {IDC_AXIS_Y_MAX, K::kEdit, "", {0, 2, 1}, kNumberFilter, 15},
    {-1, K::kStatic, "Y min", {0, 3, 0}},
    {IDC_AXIS_Y_MIN, K::kEdit, "", {0, 3, 1}, kNumberFilter, 15},
    {-1, K::kStatic, "X min", {0, 4, 0}},
    {IDC_AXIS_X_MIN, K::kEdit, "", {0, 4, 1}, kNumberFilter, 15},
    {-1, K::kStatic, "X max", {0, 5, 0}},
    {IDC_AXIS_X_MAX, K::kEdit, "", {0, 5, 1}, kNumberFilter, 15},
};

const TControlRow kButtonRows[] = {
    {win::IDOK, K::kButton, "OK", {}},
    {win::IDCANCEL, K::kButton, "Cancel", {}},
};

std::string OneDigit(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%1d", n);
  return text;
}

// A shown bound as the edits show it: "%g", tidied.
std::string BoundText(double value) {
  // Six significant digits are kept, so the edit may show a rounded bound, and the text shown is
  // what OK reads back.
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  std::string tidy = text;
  TrimNumberText(tidy);
  return tidy;
}

// Text that is not a number reads as 0.
double ReadNumber(const TEdit* edit) { return ReadLeadingNumber(edit->GetText(), 15); }

}  // namespace

// The button handlers call the virtual ChooseByButton, so the same wiring closes the base dialog
// but only loads a pane in the axis dialog.
TChoicePlotDlg::TChoicePlotDlg(TWindow* parent, const PaneList& panes, int* result, int resourceId)
    : TDialog(parent, resourceId == kSetAxisDialogResource ? "Change axis scales" : "Choose a number of plot"),
      panes_(panes),
      result_(result) {
  CreateControls(this, kChoiceRows);
  if (resourceId == kSetAxisDialogResource) CreateControls(this, kAxisRows);
  CreateControls(this, kButtonRows);
  paneList = ControlById<TComboBox>(IDC_PANE_LIST);
  // Up to three panes the numbers run along the rows, with more down the columns.
  buttonIds = panes.size() <= 3 ? std::array<int, kButtons>{1, 2, 3, 4, 5, 6}
                                : std::array<int, kButtons>{1, 4, 2, 5, 3, 6};
  // The table gives positions 1 to 6, turned here into control ids. With four panes, captions "1"
  // and "2" stand in the first column, "3" and "4" in the second.
  for (int& id : buttonIds) id += IDC_PANE_BUTTON_FIRST - 1;
  for (int id : buttonIds) SetCommandHandler(id, [this, id] { ChooseByButton(id); });
}

void TChoicePlotDlg::SetupWindow() {
  TDialog::SetupWindow();
  for (int i = 0; i < kButtons; ++i) {
    auto* button = ControlById<TButton>(buttonIds[i]);
    button->SetText(OneDigit(i + 1));
    button->Show(false);
  }
  // Panes after the sixth are not offered. A hidden pane keeps its list entry, so a list index is
  // always the pane index, but gets no button.
  const int shown = std::min(static_cast<int>(panes_.size()), kButtons);
  for (int i = 0; i < shown; ++i) {
    paneList->AddString(OneDigit(i + 1));
    if (panes_[i]->visible) ControlById<TButton>(buttonIds[i])->Show(true);
  }
  paneList->SetSelIndex(0);
  chosenByButton_ = false;
}

// The caption is the only link from a button to its pane, so this works only after SetupWindow has
// written the captions.
int TChoicePlotDlg::ButtonNumber(int id) const {
  return std::atoi(ControlById<TButton>(id)->GetText().substr(0, 15).c_str());
}

void TChoicePlotDlg::ChooseByButton(int id) {
  if (result_) *result_ = ButtonNumber(id) - 1;
  // Without this flag CmOk would overwrite the button's pane with the list selection.
  chosenByButton_ = true;
  CmOk();
}

void TChoicePlotDlg::CmOk() {
  if (!chosenByButton_ && result_) *result_ = paneList->GetSelIndex();
  CloseWindow(win::IDOK);
}

TSetAxisDlg::TSetAxisDlg(TWindow* parent, const PaneList& panes, int resourceId)
    : TChoicePlotDlg(parent, panes, nullptr, resourceId) {
  xMinEdit = ControlById<TEdit>(IDC_AXIS_X_MIN);
  xMaxEdit = ControlById<TEdit>(IDC_AXIS_X_MAX);
  yMinEdit = ControlById<TEdit>(IDC_AXIS_Y_MIN);
  yMaxEdit = ControlById<TEdit>(IDC_AXIS_Y_MAX);
  SetCommandHandler(IDC_PANE_LIST, [this] { PaneListChanged(); });
}

void TSetAxisDlg::SetupWindow() {
  TChoicePlotDlg::SetupWindow();
  // The base set-up selects the first entry while reloading is still off, so a change notice from
  // it does nothing; the first pane is then loaded explicitly.
  reloadEnabled_ = true;
  LoadPane(0);
}

void TSetAxisDlg::LoadPane(int i) {
  // An index outside the panes, such as that of an empty selection, leaves the edits and the
  // current pane as they were.
  if (i < 0 || i >= static_cast<int>(panes_.size())) return;
  currentPane = i;
  const PlotScale& s = panes_[i]->scale;
  // Logarithmic axes hold their bounds as exponents: a stored 3 appears in the edit as 1000.
  const auto shown = [](double v, bool log) { return log ? std::pow(10.0, v) : v; };
  xMinEdit->SetText(BoundText(shown(s.X1(), s.IsXLog())));
  xMaxEdit->SetText(BoundText(shown(s.X2(), s.IsXLog())));
  yMinEdit->SetText(BoundText(shown(s.Y1(), s.IsYLog())));
  yMaxEdit->SetText(BoundText(shown(s.Y2(), s.IsYLog())));
}

void TSetAxisDlg::PaneListChanged() {
  if (reloadEnabled_) LoadPane(paneList->GetSelIndex());
}

void TSetAxisDlg::ChooseByButton(int id) {
  const int n = ButtonNumber(id);
  // Reloading is held off while the list follows the button, so the pane is loaded once, by the
  // call below.
  reloadEnabled_ = false;
  paneList->SetSelIndex(n - 1);
  reloadEnabled_ = true;
  LoadPane(n - 1);
}

void TSetAxisDlg::CmOk() {
  // With no panes there is nothing to set, and the dialog stays open.
  if (currentPane >= static_cast<int>(panes_.size())) return;
  TMyPlot& pane = *panes_[currentPane];
  const double xMin = ReadNumber(xMinEdit), xMax = ReadNumber(xMaxEdit);
  const double y1 = ReadNumber(yMinEdit), y2 = ReadNumber(yMaxEdit);
  pane.zoomed = false;
  const TRect& r = pane.frameRect;
  // The frame and the logarithmic flags are passed back as they are; only the ranges change. The y
  // limits are put in order (5 and 2 become 2 to 5), while the x limits go in as typed.
  pane.SetFrameAndRanges(r.left, r.top, r.right, r.bottom, 2, xMin, xMax, std::min(y1, y2),
                         std::max(y1, y2), pane.yLog, false, pane.xLog);
  CloseWindow(win::IDOK);
}
