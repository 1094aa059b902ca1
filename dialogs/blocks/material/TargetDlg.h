#pragma once
// TTargetDlg (resource 11031) edits the production target, the first block of the line: the
// material and thickness editor plus, for a block named "Target", the target's thickness over
// the beam's range in it and the beam power it takes, and the buttons of the target's slits,
// thickness defect and absorbed dose. TTargetFusionDlg (resource 11037) also chooses the main
// ingredient of a compound target, which the fusion and fission models take as the target
// nucleus. The caption is the block's name.

#include <array>

#include "dialogs/blocks/material/ThicknessDlg.h"

inline constexpr int kTargetDialogResource = 11031;
inline constexpr int kFusionTargetDialogResource = 11037;

enum TargetDlgIds {
  IDC_MAIN_INGREDIENT = 3601,  // .. 3605, one per element row
  IDC_THICKNESS_DEFECT = 3636,
  IDC_ABSORBED_DOSE = 3637,
  IDC_RANGE_RATIO = 8227,
  IDC_MAIN_INGREDIENT_TITLE = 8230,
  IDC_MAIN_INGREDIENT_NOTE = 8231,
  IDC_POWER_LOST = 8232,
  IDC_CUT_SLITS = 18590,
};

class TTargetDlg : public TThicknessDlg {
 public:
  TTargetDlg(TWindow* parent, BLOCK_Compound_CS& block, int mode, int resourceId = kTargetDialogResource);

  void SetupWindow() override;
  void UpdateBeamFigures() override;

  double GetPowerLostKW() const { return powerLostKW; }
  BLOCK_Compound_CS& GetBlock() const { return *block; }

  TStatic* rangeRatioLabel = nullptr;  // both only for a block named "Target"
  TStatic* powerLabel = nullptr;
  TButton* cutSlitsButton;

 protected:
  // The block editors of the line (material and wedge blocks) have neither the beam figures
  // nor the target's defect and dose buttons.
  enum class Controls { kTarget, kBlock };
  TTargetDlg(TWindow* parent, BLOCK_Compound_CS& block, int mode, int resourceId, Controls controls);

  double powerLostKW = 0;

 private:
  void CmCutSlits();
};

class TTargetFusionDlg : public TTargetDlg {
 public:
  TTargetFusionDlg(TWindow* parent, BLOCK_Compound_CS& block, int mode,
                   int resourceId = kFusionTargetDialogResource);

  void SetupWindow() override;
  void ElementRowToggled(int row) override;

  std::array<TRadioButton*, kElementRows> mainRadio{};
  TStatic* mainTitle;
  TStatic* mainNote;

 private:
  void RefreshMainIngredient();
  void MainIngredientChosen();
};
