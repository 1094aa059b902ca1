#include "dialogs/blocks/material/TargetDlg.h"

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/LineAtOpening.h"
#include "dialogs/blocks/material/AbsorbedDoseDlg.h"
#include "dialogs/blocks/material/DefectDlg.h"
#include "physics/Globals.h"
#include "physics/materials/TargetFigures.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockCompound.h"

namespace {

using K = TControlKind;
constexpr const char* kFigureCaption = "Target";

}  // namespace

TTargetDlg::TTargetDlg(TWindow* parent, BLOCK_Compound_CS& block, int mode, int resourceId)
    : TTargetDlg(parent, block, mode, resourceId, Controls::kTarget) {}

TTargetDlg::TTargetDlg(TWindow* parent, BLOCK_Compound_CS& block, int mode, int resourceId, Controls controls)
    : TThicknessDlg(parent, block.GetMaterial(), block.GetName(), mode, resourceId) {
  EditBlock(block);
  if (controls == Controls::kTarget) {
    if (block.GetName() == kFigureCaption) {
      AddBlockControl({-1, K::kStatic, "d / Range (beam)", {0, 0, 0}});
      rangeRatioLabel = static_cast<TStatic*>(AddBlockControl({IDC_RANGE_RATIO, K::kStatic, "", {0, 0, 1}}));
      AddBlockControl({-1, K::kStatic, "Energy Loss in the target box [KW]", {0, 1, 0}});
      powerLabel = static_cast<TStatic*>(AddBlockControl({IDC_POWER_LOST, K::kStatic, "", {0, 1, 1}}));
    }
    AddBlockControl({IDC_THICKNESS_DEFECT, K::kButton, "Thickness defect", {0, 2, 0}});
    AddBlockControl({IDC_ABSORBED_DOSE, K::kButton, "Absorbed Dose", {0, 2, 1}});
    SetCommandHandler(IDC_THICKNESS_DEFECT, [this] { TDefectDlg(this, *material).Execute(); });
    SetCommandHandler(IDC_ABSORBED_DOSE, [this] { TAbsorbedDoseDlg(this, *material, powerLostKW).Execute(); });
  }
  cutSlitsButton = static_cast<TButton*>(AddBlockControl(
      {IDC_CUT_SLITS, K::kGlyphButton, "&Cut (Slits)", {0, 2, 2}, nullptr, 0, kPictureSlits, kPictureSlitsDisabled}));
  SetCommandHandler(IDC_CUT_SLITS, [this] { CmCutSlits(); });
}

void TTargetDlg::SetupWindow() {
  TThicknessDlg::SetupWindow();
  if (mode == kThicknessModeNoThickness) cutSlitsButton->Show(false);
}

void TTargetDlg::UpdateBeamFigures() {
  if (!rangeRatioLabel) return;
  const TargetBeamFigures figures = ComputeTargetBeamFigures(GlobalProjectile, *material);
  powerLostKW = figures.powerLostKW;
  rangeRatioLabel->SetText(CellNumber("%.3f", figures.rangeRatio));
  powerLabel->SetText(CellNumber("%.3g", figures.powerLostKW));
}

// New slits change the transmission of everything behind them, but the results go only with
// this editor's OK (its opener compares the line with the one it opened on); Cancel keeps both.
void TTargetDlg::CmCutSlits() {
  if (AcceptedLineChange(
          [this] { return OpenSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits, BlockRequest(this, block)); }))
    UpdateBeamFigures();
}

// --- TTargetFusionDlg

TTargetFusionDlg::TTargetFusionDlg(TWindow* parent, BLOCK_Compound_CS& block, int mode, int resourceId)
    : TTargetDlg(parent, block, mode, resourceId) {
  mainTitle = static_cast<TStatic*>(
      CreateControl(this, {IDC_MAIN_INGREDIENT_TITLE, K::kStatic, "comp*", {IDC_GROUP_ELEMENTS, 0, 6}}));
  for (int row = 0; row < kElementRows; ++row) {
    mainRadio[row] = static_cast<TRadioButton*>(
        CreateControl(this, {IDC_MAIN_INGREDIENT + row, K::kRadioButton, "", {IDC_GROUP_ELEMENTS, row + 1, 6}}));
    SetCommandHandler(IDC_MAIN_INGREDIENT + row, [this] { MainIngredientChosen(); });
  }
  mainNote = static_cast<TStatic*>(AddBlockControl(
      {IDC_MAIN_INGREDIENT_NOTE, K::kStatic,
       "comp*  - use this material for fusion compound and to calculate cross-sections in the case of Fission "
       "reactions and AA",
       {0, 3, 0, 1, 3}}));
}

void TTargetFusionDlg::SetupWindow() {
  TTargetDlg::SetupWindow();
  RefreshMainIngredient();
}

void TTargetFusionDlg::ElementRowToggled(int row) {
  TTargetDlg::ElementRowToggled(row);
  RefreshMainIngredient();
}

void TTargetFusionDlg::RefreshMainIngredient() {
  if (!ready || !mainTitle) return;
  ready = false;
  const int main = material->FindMainIngredient();
  const int used = material->CountIngredients();
  for (int row = 0; row < kElementRows; ++row) {
    const bool inUse = material->IsIngredientUsed(row);
    mainRadio[row]->SetChecked(row == main);
    mainRadio[row]->EnableWindow(inUse);
    mainRadio[row]->Show(used > 1 && inUse);
  }
  mainTitle->Show(used > 1);
  mainNote->Show(used > 1);
  ready = true;
  MainIngredientChosen();
}

void TTargetFusionDlg::MainIngredientChosen() {
  if (!ready) return;
  for (int row = 0; row < kElementRows; ++row)
    if (mainRadio[row]->IsChecked()) {
      material->SetMainIngredient(row);
      return;
    }
}
