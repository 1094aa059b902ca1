/*
 * Builds the dialog from a row table, fills the combo with the optic blocks found behind the
 * stripper and turns the answers into results on OK. The combo holds only names, so a chosen index
 * becomes a BLOCK again through a second walk of the line; both walks must use the same start and
 * filter. The last selection lives in a static member and outlasts the dialog.
 */
#include "plot/dialogs/OptimalPlotDlg.h"

#include <algorithm>

#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"

namespace {

using K = TControlKind;

constexpr int kScanGroup = 18756;

const TControlRow kOptimalPlotRows[] = {
    {-1, K::kStatic, "Keep value", {0, 0, 0}},
    {IDC_OPTIMAL_KEEP_VALUE, K::kComboBox, "", {0, 0, 1}},
    {kScanGroup, K::kGroupBox, "Scan", {0, 1, 0, 1, 2}},
    {IDC_OPTIMAL_THICKNESS_SCAN, K::kRadioButton, "Thickness - varying,  Inclination angle - const",
     {kScanGroup, 0, 0}},
    {IDC_OPTIMAL_ANGLE_SCAN, K::kRadioButton, "Inclination angle - varying,  Thickness - const",
     {kScanGroup, 1, 0}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
};

// The k-th (1-based) available section start behind the stripper, or null.
BLOCK* SectionStartAfterStripper(int k) {
  // Counts optic blocks only: with optic, other, optic behind the stripper, k = 2 returns the
  // third block. A k of 0 or beyond the last one gives null.
  int position = 0;
  for (BLOCK* b = NextActiveBlock(BlockLine.stripper); b != nullptr; b = NextActiveBlock(b))
    if (b->IsOpticKind() && ++position == k) return b;
  return nullptr;
}

}  // namespace

int TOptimalPlotDlg::rememberedSelection = 0;

TOptimalPlotDlg::TOptimalPlotDlg(TWindow* parent, BLOCK** keepValueBlock, int* scanKind, int)
    : TDialog(parent, "Optimal target calculation mode"),
      keepValueBlock_(keepValueBlock),
      scanKind_(scanKind) {
  CreateControls(this, kOptimalPlotRows);
  keepValue = ControlById<TComboBox>(IDC_OPTIMAL_KEEP_VALUE);
  thicknessScan = ControlById<TRadioButton>(IDC_OPTIMAL_THICKNESS_SCAN);
  angleScan = ControlById<TRadioButton>(IDC_OPTIMAL_ANGLE_SCAN);
}

void TOptimalPlotDlg::SetupWindow() {
  TDialog::SetupWindow();
  thicknessScan->Check();
  angleScan->Uncheck();
  keepValue->AddString("no keep value");
  for (const BLOCK* b = NextActiveBlock(BlockLine.stripper); b != nullptr; b = NextActiveBlock(b))
    if (b->IsOpticKind()) keepValue->AddString(b->GetName());
  // The line may hold fewer sections than at the last use: a remembered 5 with 4 entries becomes
  // 3. Entry 0 was just added, so the upper bound is not negative.
  rememberedSelection = std::clamp(rememberedSelection, 0, keepValue->GetCount() - 1);
  keepValue->SetSelIndex(rememberedSelection);
}

void TOptimalPlotDlg::CmOk() {
  // A negative index, meaning no selection, counts as "no keep value".
  rememberedSelection = std::max(keepValue->GetSelIndex(), 0);
  if (scanKind_ != nullptr) *scanKind_ = thicknessScan->IsChecked() ? kScanThickness : kScanAngle;
  if (keepValueBlock_ != nullptr)
    *keepValueBlock_ = rememberedSelection == 0 ? nullptr : SectionStartAfterStripper(rememberedSelection);
  TDialog::CmOk();
}
