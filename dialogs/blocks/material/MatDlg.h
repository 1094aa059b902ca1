#pragma once
// The editors of the blocks of matter in the line. TThicknessBlockDlg adds to the target
// editor what every such block needs: whether reactions are calculated in its material (it is
// then a production target, and its slits are switched off on OK), its general settings, and
// the retuning of the spectrometer behind it after its material changed. TMatDlg ("Thickness of
// Material", resource 11034) edits a material layer (mode 0) or a Faraday cup (mode 1) and adds
// the detector calibration, resolutions and thickness defect of the block.

#include "dialogs/blocks/material/TargetDlg.h"

class BLOCK_M;

inline constexpr int kMaterialDialogResource = 11034;

enum MatDlgIds {
  IDC_CALIBRATION = 18521,
  IDC_GENERAL_SETTINGS = 18592,
  IDC_RETUNE = 8226,
  IDC_REACTIONS = 8228,
};

class TThicknessBlockDlg : public TTargetDlg {
 public:
  TThicknessBlockDlg(TWindow* parent, BLOCK_Compound_CS& block, int mode, int resourceId);

  void SetupWindow() override;
  // Tunes every section start behind the block on the setting fragment carried through the
  // matter in front of it; the views follow at once, Cancel puts the retuned blocks back.
  void RetuneSpectrometer();

  TCheckBox* reactionsCheck;
  TButton* retuneButton;
  TButton* generalSettingsButton;

 protected:
  void AcceptBlockSettings() override;

 private:
  void CmGeneralSettings();
};

class TMatDlg : public TThicknessBlockDlg {
 public:
  TMatDlg(TWindow* parent, BLOCK_M& block, int mode, int resourceId = kMaterialDialogResource);

  void SetupWindow() override;

  TButton* calibrationButton;

 private:
  void ReactionsClicked();
  void CmCalibration();

  BLOCK_M& detector_;
};
