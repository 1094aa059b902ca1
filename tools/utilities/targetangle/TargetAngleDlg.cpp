/*
 * Two typed numbers drive six printed results. An edit's change handler turns its text into brho_
 * or angle_ and calls Compute, which hands both to SteerOntoTarget and prints the returned figures
 * into the labels. The ready_ flag holds Compute back until SetupWindow has filled both edits, so
 * SetupWindow makes the first calculation itself.
 */
#include "tools/utilities/targetangle/TargetAngleDlg.h"

#include <cstdio>
#include <string>

#include "dialogs/blocks/CellText.h"
#include "platform/owl/ControlTable.h"

namespace {

using K = TControlKind;
constexpr int kCharacters = 15;
constexpr const char* kUnsigned = "0-9.";

// The braces place a control by container (0 is the dialog itself), row and column. The picture
// takes a fourth column beside all eight rows.
const TControlRow kRows[] = {
    {-1, K::kStatic, "Brho", {0, 0, 0}},
    {IDC_AOL_BRHO, K::kEdit, "", {0, 0, 1}, kUnsigned, kCharacters},
    {-1, K::kStatic, "Tm", {0, 0, 2}},
    {-1, K::kStatic, "Angle on the target", {0, 1, 0}},
    {IDC_AOL_ANGLE, K::kEdit, "", {0, 1, 1}, kUnsigned, kCharacters},
    {-1, K::kStatic, "degrees", {0, 1, 2}},
    {-1, K::kStatic, "Angle  DP2", {0, 2, 0}},
    {IDC_AOL_ANGLE_DP2, K::kStatic, "", {0, 2, 1}},
    {-1, K::kStatic, "degrees", {0, 2, 2}},
    {-1, K::kStatic, "B /DP2/", {0, 3, 0}},
    {IDC_AOL_FIELD_DP2, K::kStatic, "", {0, 3, 1}},
    {-1, K::kStatic, "kG", {0, 3, 2}},
    {-1, K::kStatic, "I /DP2/", {0, 4, 0}},
    {IDC_AOL_CURRENT_DP2, K::kStatic, "", {0, 4, 1}},
    {-1, K::kStatic, "A", {0, 4, 2}},
    {-1, K::kStatic, "Angle  22 (M)", {0, 5, 0}},
    {IDC_AOL_ANGLE_22M, K::kStatic, "", {0, 5, 1}},
    {-1, K::kStatic, "degrees", {0, 5, 2}},
    {-1, K::kStatic, "B /22 M/", {0, 6, 0}},
    {IDC_AOL_FIELD_22M, K::kStatic, "", {0, 6, 1}},
    {-1, K::kStatic, "kG", {0, 6, 2}},
    {-1, K::kStatic, "I /22 M/", {0, 7, 0}},
    {IDC_AOL_CURRENT_22M, K::kStatic, "", {0, 7, 1}},
    {-1, K::kStatic, "A", {0, 7, 2}},
    {-1, K::kStatic, "", {0, 0, 3, 8, 1}, nullptr, 0, kTargetAnglePicture},
    {win::IDOK, K::kButton, "", {}},
    {win::IDCANCEL, K::kButton, "Quit", {}},
};

// Results are shown as printed, untrimmed.
void ShowValue(TStatic* label, const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  label->SetText(text);
}

}  // namespace

// The rigidity starts from the beam line as it is set now and the angle from 0. Later changes of
// the line do not reach an open dialog.
T_AOL_DLG::T_AOL_DLG(TWindow* parent, int)
    : TDialog(parent, "Calculation of the angle on the target"), brho_(FirstSectionBrhoBehindStripper()) {
  CreateControls(this, kRows);
  SetChangeHandler(IDC_AOL_BRHO, [this] {
    brho_ = CellDouble(ControlById<TEdit>(IDC_AOL_BRHO)->GetText(), kCharacters);
    Compute();
  });
  SetChangeHandler(IDC_AOL_ANGLE, [this] {
    angle_ = CellDouble(ControlById<TEdit>(IDC_AOL_ANGLE)->GetText(), kCharacters);
    Compute();
  });
}

void T_AOL_DLG::SetupWindow() {
  TDialog::SetupWindow();
  // The OK button stays as a hidden target for Enter, which is routed to it and so ends in CmOk.
  ControlById<TButton>(win::IDOK)->Show(false);
  SetEnterRoutedToOk(true);
  ControlById<TEdit>(IDC_AOL_BRHO)->SetText(CellNumber("%.4f", brho_));
  ControlById<TEdit>(IDC_AOL_ANGLE)->SetText(CellNumber("%.4f", angle_));
  // Set only after both edits hold their text, since a change handler running earlier would
  // compute from a half-filled dialog.
  ready_ = true;
  Compute();
}

void T_AOL_DLG::Compute() {
  if (!ready_) return;
  // For example, 2 T m and angle 0 give DP2 30 degrees, 10 * 2 * 30 / 60 = 10 kG and about 531.2
  // A.
  result_ = SteerOntoTarget(brho_, angle_);
  ShowValue(ControlById<TStatic>(IDC_AOL_ANGLE_DP2), "%.3f", result_.angleDP2);
  ShowValue(ControlById<TStatic>(IDC_AOL_FIELD_DP2), "%.3f", result_.fieldDP2);
  ShowValue(ControlById<TStatic>(IDC_AOL_CURRENT_DP2), "%.1f", result_.currentDP2);
  ShowValue(ControlById<TStatic>(IDC_AOL_ANGLE_22M), "%.3f", result_.angle22M);
  ShowValue(ControlById<TStatic>(IDC_AOL_FIELD_22M), "%.3f", result_.field22M);
  ShowValue(ControlById<TStatic>(IDC_AOL_CURRENT_22M), "%.2f", result_.current22M);
}
