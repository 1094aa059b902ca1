/*
 * Edits six drawing settings on copies taken by the constructor and writes them through the
 * caller's pointers only in CmOk, so leaving by Quit drops them. SetupWindow first puts the copies
 * into the controls and then sets ready, which lets the method and switch handlers act. A choice
 * in the pane list runs LoadCurves, which refills the curve list and goes on to UpdateShowSwitch,
 * which sets the check box that ShowCurveClicked reads. Curve visibility bypasses the copies and
 * goes straight into the panes' curves, so the panes must outlive the dialog, as must the
 * variables behind the pointers.
 */
#include "plot/dialogs/MethodsDlg.h"

#include <cstdio>

#include "platform/owl/ControlTable.h"
#include "plot/pane/PlotPane.h"

namespace {

using K = TControlKind;

// A control names its group by id, and the group's row stands before the rows placed in it. Labels
// have the id -1 because no code here looks them up. The radio ids run on from IDC_METHOD_FIRST in
// the order of the method numbers: "Cubic spline" at IDC_METHOD_FIRST + 3 is method 3.
const TControlRow kMethodRows[] = {
    {IDC_METHOD_METHOD_GROUP, K::kGroupBox, "Method", {0, 0, 0, 3, 1}},
    {IDC_METHOD_FIRST, K::kRadioButton, "Simple Line", {IDC_METHOD_METHOD_GROUP, 0, 0}},
    {IDC_METHOD_FIRST + 1, K::kRadioButton, "Interpolation using 2 points", {IDC_METHOD_METHOD_GROUP, 1, 0}},
    {IDC_METHOD_FIRST + 2, K::kRadioButton, "Interpolation using 3 points", {IDC_METHOD_METHOD_GROUP, 2, 0}},
    {IDC_METHOD_FIRST + 3, K::kRadioButton, "Cubic spline", {IDC_METHOD_METHOD_GROUP, 3, 0}},
    {IDC_METHOD_FIRST + 4, K::kRadioButton, "Horizontal Histogram", {IDC_METHOD_METHOD_GROUP, 4, 0}},
    {IDC_METHOD_FIRST + 5, K::kRadioButton, "Vertical Histogram", {IDC_METHOD_METHOD_GROUP, 5, 0}},
    {IDC_METHOD_FIRST + 6, K::kRadioButton, "NO lines", {IDC_METHOD_METHOD_GROUP, 6, 0}},
    {-1, K::kStatic, "Line Thickness", {0, 0, 1}},
    {IDC_METHOD_THICKNESS, K::kComboBox, "", {0, 0, 2}},
    {IDC_METHOD_DRAW_GROUP, K::kGroupBox, "Draw", {0, 1, 1, 1, 2}},
    {IDC_METHOD_SYMBOLS, K::kCheckBox, "Symbols", {IDC_METHOD_DRAW_GROUP, 0, 0}},
    {IDC_METHOD_ERRORS, K::kCheckBox, "Errors", {IDC_METHOD_DRAW_GROUP, 0, 1}},
    {IDC_METHOD_GRIDS, K::kCheckBox, "Grids", {IDC_METHOD_DRAW_GROUP, 1, 0}},
    {IDC_METHOD_SLITS, K::kCheckBox, "\"Slits\"", {IDC_METHOD_DRAW_GROUP, 1, 1}},
    {IDC_METHOD_CURVE_GROUP, K::kGroupBox, "Draw Distribution", {0, 2, 1, 1, 2}},
    {-1, K::kStatic, "N' Plot", {IDC_METHOD_CURVE_GROUP, 0, 0}},
    {IDC_METHOD_PANE, K::kComboBox, "", {IDC_METHOD_CURVE_GROUP, 0, 1}},
    {IDC_METHOD_CURVE, K::kComboBox, "", {IDC_METHOD_CURVE_GROUP, 1, 0, 1, 2}},
    {IDC_METHOD_SHOW_CURVE, K::kCheckBox, "Plot this distribution", {IDC_METHOD_CURVE_GROUP, 2, 0, 1, 2}},
    {win::IDOK, K::kButton, "Ok", {}},
    {win::IDCANCEL, K::kButton, "Quit", {}},
};

// The width in the format is only a minimum, so a pane number such as 12 is still written whole.
std::string OneDigit(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%1d", n);
  return text;
}

}  // namespace

TMethodsDlg::TMethodsDlg(TWindow* parent, int* methodIn, bool* symbols, bool* errors, bool* slits,
                         bool* grids, int* thickness, TWindow* plotWindow,
                         const std::vector<std::unique_ptr<TMyPlot>>& panes, int)
    : TDialog(parent, "One-dimensional Plot Drawing Methods"),
      method(*methodIn),
      lineThickness(*thickness),
      drawSymbols(*symbols),
      drawErrors(*errors),
      drawSlits(*slits),
      drawGrids(*grids),
      methodOut_(methodIn),
      symbolsOut_(symbols),
      errorsOut_(errors),
      slitsOut_(slits),
      gridsOut_(grids),
      thicknessOut_(thickness),
      plotWindow_(plotWindow),
      panes_(panes) {
  // The controls must exist before ControlById can look them up for the pointers below.
  CreateControls(this, kMethodRows);
  thicknessList = ControlById<TComboBox>(IDC_METHOD_THICKNESS);
  paneList = ControlById<TComboBox>(IDC_METHOD_PANE);
  curveList = ControlById<TComboBox>(IDC_METHOD_CURVE);
  showCurveBox = ControlById<TCheckBox>(IDC_METHOD_SHOW_CURVE);
  symbolsBox = ControlById<TCheckBox>(IDC_METHOD_SYMBOLS);
  errorsBox = ControlById<TCheckBox>(IDC_METHOD_ERRORS);
  gridsBox = ControlById<TCheckBox>(IDC_METHOD_GRIDS);
  slitsBox = ControlById<TCheckBox>(IDC_METHOD_SLITS);
  // Capturing i by value gives each handler its own method number, which stays valid after the
  // loop.
  for (int i = 0; i < kDrawMethods; ++i)
    SetCommandHandler(IDC_METHOD_FIRST + i, [this, i] {
      if (ready) method = i;
    });
  SetCommandHandler(IDC_METHOD_SYMBOLS, [this] { SwitchClicked(drawSymbols); });
  SetCommandHandler(IDC_METHOD_ERRORS, [this] { SwitchClicked(drawErrors); });
  SetCommandHandler(IDC_METHOD_GRIDS, [this] { SwitchClicked(drawGrids); });
  SetCommandHandler(IDC_METHOD_SLITS, [this] { SwitchClicked(drawSlits); });
  // List positions count from 0 and thicknesses from 1: the third entry, position 2, gives
  // thickness 3.
  SetCommandHandler(IDC_METHOD_THICKNESS, [this] { lineThickness = thicknessList->GetSelIndex() + 1; });
  SetCommandHandler(IDC_METHOD_PANE, [this] { LoadCurves(); });
  SetCommandHandler(IDC_METHOD_CURVE, [this] { UpdateShowSwitch(); });
  SetCommandHandler(IDC_METHOD_SHOW_CURVE, [this] { ShowCurveClicked(); });
}

void TMethodsDlg::SetupWindow() {
  TDialog::SetupWindow();
  // A method outside 0 to 6 leaves all the radio buttons unchecked, and OK gives it back as it
  // came unless the user picks one.
  for (int i = 0; i < kDrawMethods; ++i)
    ControlById<TRadioButton>(IDC_METHOD_FIRST + i)->SetChecked(i == method);
  symbolsBox->SetChecked(drawSymbols);
  errorsBox->SetChecked(drawErrors);
  gridsBox->SetChecked(drawGrids);
  slitsBox->SetChecked(drawSlits);
  for (std::size_t i = 0; i < panes_.size(); ++i) paneList->AddString(OneDigit(static_cast<int>(i) + 1));
  paneList->SetSelIndex(0);
  // Reads the selection of the pane list, so it has to follow the line that sets it.
  LoadCurves();
  for (int i = 1; i <= kMaxLineThickness; ++i) thicknessList->AddString(OneDigit(i));
  thicknessList->SetSelIndex(lineThickness - 1);
  // Comes last, so that a handler run while the controls are being filled cannot alter the copies.
  ready = true;
}

void TMethodsDlg::LoadCurves() {
  currentPane = paneList->GetSelIndex();
  // Deleting from the end keeps the remaining positions valid; going upwards, each deletion would
  // shift the next entry into the place just passed.
  for (int i = curveList->GetCount() - 1; i >= 0; --i) curveList->DeleteString(i);
  if (currentPane >= 0 && currentPane < static_cast<int>(panes_.size()))
    for (const PaneCurve& curve : panes_[currentPane]->curves)
      curveList->AddString(curve.name.substr(0, kListedCurveNameLength));
  curveList->SetSelIndex(0);
  UpdateShowSwitch();
}

void TMethodsDlg::UpdateShowSwitch() {
  currentCurve = curveList->GetSelIndex();
  // The pane is tested first because the last test already indexes panes_ with it. Without a valid
  // curve the box ends up unchecked and disabled.
  const bool valid = currentPane >= 0 && currentPane < static_cast<int>(panes_.size()) &&
                     currentCurve >= 0 &&
                     currentCurve < static_cast<int>(panes_[currentPane]->curves.size());
  showCurveBox->SetChecked(valid && panes_[currentPane]->curves[currentCurve].shown);
  showCurveBox->EnableWindow(valid);
}

void TMethodsDlg::ShowCurveClicked() {
  if (currentPane < 0 || currentPane >= static_cast<int>(panes_.size())) return;
  auto& curves = panes_[currentPane]->curves;
  if (currentCurve < 0 || currentCurve >= static_cast<int>(curves.size())) return;
  // At once, and not undone by Quit: the user sees the curve go or come.
  curves[currentCurve].shown = showCurveBox->IsChecked();
  if (plotWindow_) plotWindow_->Invalidate(true);
}

// Flips the copy instead of reading the check box. The two agree because SetupWindow sets each box
// from its copy and each click then changes both.
void TMethodsDlg::SwitchClicked(bool& value) {
  if (ready) value = !value;
}

void TMethodsDlg::CmOk() {
  *methodOut_ = method;
  *thicknessOut_ = lineThickness;
  *symbolsOut_ = drawSymbols;
  *errorsOut_ = drawErrors;
  *slitsOut_ = drawSlits;
  *gridsOut_ = drawGrids;
  CloseWindow(win::IDOK);
}
