#pragma once
// TProtonRADlg (resource 1059): proton radioactivity of the nucleus of the cells. It shows the
// one- and two-proton separation energies without and with the Coulomb barrier, the single-
// particle widths and half-lives of 1p and 2p emission for L = 0 to 3, the shell-model orbit of
// the last proton, and the proton-emission half-life the program uses (ProtonEmissionHalfLife).
// It edits the "ProtonDecay" settings live: radius parameter, code, the L of each mode and
// which modes count; "Quit" puts all five back.
//
// TProtonRadAboutDlg (resource 1060, "About Codes"): the references of the two width codes.

#include "dialogs/nuclides/decay/DecayCalculatorDlg.h"

enum ProtonRadioactivityIds : int {
  IDC_PROTON_FIRST_SEPARATION = 7270,  // 7270..7273: S_1p, S_2p, S_1p + CB, S_2p + CB
  IDC_PROTON_RADIUS = 7280,
  IDC_PROTON_CODE_GROUP = 17360,
  IDC_PROTON_CODE_TUNNEL = 17361,
  IDC_PROTON_CODE_PROTON = 17362,
  IDC_PROTON_L1 = 7350,
  IDC_PROTON_L2 = 7351,
  IDC_PROTON_USE = 7354,
  IDC_PROTON_1P_WIDTH = 7300,     // + L
  IDC_PROTON_1P_HALFLIFE = 7310,  // + L
  IDC_PROTON_2P_WIDTH = 7320,     // + L
  IDC_PROTON_2P_HALFLIFE = 7330,  // + L
  IDC_PROTON_1P_BOUND = 7343,
  IDC_PROTON_1P_UNBOUND = 7344,
  IDC_PROTON_2P_BOUND = 7346,
  IDC_PROTON_2P_UNBOUND = 7347,
  IDC_PROTON_CONFIGURATION = 7282,
  IDC_PROTON_ORBITAL_L = 7281,
  IDC_PROTON_SHELLS = 7283,
  IDC_PROTON_RESULT = 7353,
  IDC_PROTON_RESULT_UNIT = 7352,
  IDC_DECAY_ABOUT = 9195,
};
inline constexpr int kProtonWidthRows = 4;  // L = 0..3
inline constexpr int kAboutCodesResource = 1060;

class TProtonRADlg : public TDecayCalculatorDlg {
 public:
  explicit TProtonRADlg(TWindow* parent, int resource = kProtonRadioactivityResource);

 protected:
  void ShowSettings() override;
  void ShowResults() override;

 private:
  void ShowWidths(int particleZ, int firstWidthId, int firstHalfLifeId, double Q);
};

class TProtonRadAboutDlg : public TDialog {
 public:
  explicit TProtonRadAboutDlg(TWindow* parent);
};

// Runs the About dialog of the width codes modally.
void ShowAboutCodes(TWindow* parent);
