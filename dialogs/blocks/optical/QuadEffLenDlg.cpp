/*
 * Edits the rule and the coefficient that set a block's effective length. SetupWindow loads both
 * from the block, SelectMode follows the radios, and the block is written in CmOk alone, so
 * leaving by another way keeps its old choice. The radios are built from kEffectiveLengthModes,
 * whose index serves as the mode number throughout.
 */
#include "dialogs/blocks/optical/QuadEffLenDlg.h"

#include "dialogs/blocks/CellText.h"
#include "physics/FormatText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockDrift.h"
#include "separator/editing/MultipoleEditing.h"

namespace {

using K = TControlKind;
constexpr int kCoefficientCharacters = 30;
constexpr const char* kHelpPage = "9_8/QuadEffLengths.pdf";
constexpr int kModesGroup = 34076;

const TControlRow kRows[] = {
    {kModesGroup, K::kGroupBox, "Effective length", {0, 0, 0, 1, 2}},
    {-1, K::kStatic, "coef =", {kModesGroup, 4, 0}},
    {IDC_LEFF_COEFFICIENT, K::kEdit, "", {kModesGroup, 4, 1}, "0-9. -", kCoefficientCharacters},
    {-1, K::kStatic,
     "L: block (physical) length,  a: half-aperture (both in m).\nRecommended coefficient: 0.7",
     {kModesGroup, 5, 0, 1, 2}},
    {-1, K::kStatic,
     "Neighbour blocks have to be drifts. Their effective lengths will be recalculated in order to compensate this "
     "effective quad length.",
     {0, 1, 0, 1, 2}},
    {-1, K::kStatic,
     "Effective length is used for optical matrix calculation,\nBlock length is used for time-of-flight calculations",
     {0, 2, 0, 1, 2}},
    {win::IDOK, K::kGlyphButton, "Ok", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
    {IDC_LEFF_HELP, K::kButton, "Help", {}},
};

}  // namespace

TQuadEffLen::TQuadEffLen(TWindow* parent, BLOCK_Drift& block, int /*resourceId*/)
    : TDialog(parent, FormatText("%s : multipole effective length", block.GetName().c_str())), block_(block) {
  CreateControls(this, kRows);
  // The index gives a radio both its id and its grid row, so the order of the table matters. Four
  // modes fit: a fifth would land on row 4, where the coefficient stands, and its id would fall
  // outside the handler range below, which ends at + 3.
  for (int mode = 0; mode < static_cast<int>(kEffectiveLengthModes.size()); ++mode)
    CreateControl(this, {IDC_LEFF_MODE0 + mode, K::kRadioButton, kEffectiveLengthModes[mode].label, {kModesGroup, mode, 0, 1, 2}});
  SetCommandRangeHandler(IDC_LEFF_MODE0, IDC_LEFF_MODE0 + 3, [this](int) { SelectMode(); });
  SetCommandHandler(IDC_LEFF_HELP, [this] { CmHelp(); });
}

void TQuadEffLen::SetupWindow() {
  TDialog::SetupWindow();
  mode_ = block_.GetEffectiveLengthMode();
  ControlById<TEdit>(IDC_LEFF_COEFFICIENT)->SetText(CellNumber("%.4f", block_.GetEffectiveLengthCoefficient()));
  for (int mode = 0; mode < static_cast<int>(kEffectiveLengthModes.size()); ++mode) {
    auto* radio = ControlById<TRadioButton>(IDC_LEFF_MODE0 + mode);
    radio->SetChecked(mode == mode_);
    // Checking and enabling are separate, so a block already in a mode that is not offered still
    // shows it checked, though disabled.
    radio->EnableWindow(kEffectiveLengthModes[mode].offered);
  }
  ready_ = true;
  SelectMode();
}

void TQuadEffLen::SelectMode() {
  if (!ready_) return;
  // Counting down lets the lowest checked index win; with none checked, mode_ keeps its value.
  for (int mode = static_cast<int>(kEffectiveLengthModes.size()) - 1; mode >= 0; --mode)
    if (ControlById<TRadioButton>(IDC_LEFF_MODE0 + mode)->IsChecked()) mode_ = mode;
  ControlById<TEdit>(IDC_LEFF_COEFFICIENT)->SetReadOnly(mode_ != kEffectiveLengthCalc);
}

void TQuadEffLen::CmOk() {
  // The coefficient is passed on in each mode, also when its cell is read-only.
  ApplyEffectiveLengthChoice(block_, mode_,
                             CellDouble(ControlById<TEdit>(IDC_LEFF_COEFFICIENT)->GetText(), kCoefficientCharacters));
  TDialog::CmOk();
}

void TQuadEffLen::CmHelp() { OpenHelpPage(kHelpPage); }
