/*
 * Offers the blocks of matter along the beam line in a drop-down list and hands the chosen block
 * back through the caller's pointer. The list holds names only, so SetupWindow and CmOk each walk
 * the blocks with the same start and the same filter, and a list index stands for a position in
 * that walk. The two derived dialogs differ in caption, start of the walk and whether the
 * selection is remembered.
 */
#include "plot/dialogs/MaterialChoiceDlgs.h"

#include <algorithm>

#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"

namespace {

using K = TControlKind;

const TControlRow kMaterialsRows[] = {
    {-1, K::kStatic, "Choose material", {0, 0, 0}},
    {IDC_MATERIALS_LIST, K::kComboBox, "", {0, 1, 0}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
};

// The walk of the list: the start block itself when it is the target, then the available
// blocks after the start.
const BLOCK* FirstOfWalk(const BLOCK* walkStart) {
  return walkStart == nullptr ? BlockLine.target : NextActiveBlock(walkStart);
}

}  // namespace

int TInputNumberDlg::rememberedIndex = 0;

TMaterialChoiceDlg::TMaterialChoiceDlg(TWindow* parent, BLOCK** result, const char* caption,
                                       const BLOCK* walkStart, int* remembered)
    : TDialog(parent, caption), result_(result), walkStart_(walkStart), remembered_(remembered) {
  CreateControls(this, kMaterialsRows);
  list = ControlById<TComboBox>(IDC_MATERIALS_LIST);
}

// Counts only blocks of matter, as SetupWindow does when it fills the list. With matter,
// non-matter, matter along the walk, n = 1 gives the third block. Changing the filter in one of
// them alone would shift the choice.
BLOCK* TMaterialChoiceDlg::MatterBlockAt(int n) const {
  int position = 0;
  for (const BLOCK* b = FirstOfWalk(walkStart_); b != nullptr; b = NextActiveBlock(b)) {
    if (!b->IsMatter()) continue;
    if (position++ == n) return const_cast<BLOCK*>(b);
  }
  return nullptr;
}

void TMaterialChoiceDlg::SetupWindow() {
  TDialog::SetupWindow();
  for (const BLOCK* b = FirstOfWalk(walkStart_); b != nullptr; b = NextActiveBlock(b))
    if (b->IsMatter()) list->AddString(b->GetName());
  const int wanted = remembered_ != nullptr ? *remembered_ : 0;
  // A remembered index of 4 in a list of three entries becomes 2; an empty list gives -1, meaning
  // no selection.
  list->SetSelIndex(std::min(wanted, list->GetCount() - 1));
}

void TMaterialChoiceDlg::CmOk() {
  const int n = list->GetSelIndex();
  if (remembered_ != nullptr) *remembered_ = n;
  BLOCK* chosen = n >= 0 ? MatterBlockAt(n) : nullptr;
  if (result_ != nullptr) *result_ = chosen != nullptr ? chosen : BlockLine.target;
  TDialog::CmOk();
}

TInputAfterMaterialDlg::TInputAfterMaterialDlg(TWindow* parent, BLOCK** result, int)
    : TMaterialChoiceDlg(parent, result, "Charge Distribution plot AFTER:", nullptr, nullptr) {}

TInputNumberDlg::TInputNumberDlg(TWindow* parent, BLOCK** result, int)
    : TMaterialChoiceDlg(parent, result, "Materials", BlockLine.stripper, &rememberedIndex) {}
