#pragma once
// TDriftDlg (resource 18508): the drift block. It chooses the drift's mode (beam-line block
// with a typed matrix, standard drift, magnetic multipole, electrostatic quadrupole), shows the
// block's lengths and the rigidity there, chooses what the set-up view shows for the block and
// opens the dialogs of the mode (matrix, multipole or electric quadrupole settings). A mode
// change reaches the block at once; Cancel puts the line back as it was at the opening, with what
// the mode's dialogs changed.

#include "dialogs/blocks/LineAtOpening.h"
#include "platform/owl/Dialog.h"

class BLOCK_Drift;

inline constexpr int kDriftResource = 18508;

enum DriftDlgIds {
  IDC_DRIFT_HELP = 9,
  IDC_DRIFT_OPTICAL_MATRIX = 18520,
  IDC_DRIFT_ACCEPTANCES = 18590,
  IDC_DRIFT_GENERAL = 18592,
  IDC_DRIFT_LENGTH = 18593,
  IDC_DRIFT_MODE0 = 18594,  // + mode: the mode radios
  IDC_DRIFT_EFFECTIVE_LENGTH = 18598,
  IDC_DRIFT_BRHO = 18600,
  IDC_DRIFT_SHOWN_GROUP = 18601,
  IDC_DRIFT_SHOWN0 = 18602,  // + shown quantity: length, Brho, B, I
  IDC_DRIFT_MODE_GROUP = 18614,
  IDC_DRIFT_MODE_BUTTON1 = 18615,  // + mode - 1: calculate matrix, multipole and E-quad settings
  IDC_DRIFT_VALUES_GROUP = 18618,
};

class TDriftDlg : public TDialog {
 public:
  TDriftDlg(TWindow* parent, BLOCK_Drift& block, int resourceId = kDriftResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  void ModeChanged();
  void CmCalculateMatrix();
  void CmMultipoleSettings(bool electric);
  void CmAcceptances();
  void CmGeneralSettings();
  void CmOpticalMatrix();

  bool ModeChangedFlag() const { return modeChanged_; }

 private:
  void ShowLengths();
  void EnableModeButtons();

  LineAtOpening lineAtOpening_;
  BLOCK_Drift& block_;
  bool ready_ = false;
  bool modeChanged_ = false;
};
