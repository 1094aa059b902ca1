#pragma once
// TFusionInfDlg (resource 11579, "Fusion information window"): the complete fusion of the
// current projectile with the main element of the target as numbers: the reaction line, Q
// value, barrier and radius, and the fusion table at the beginning, middle and end of the
// target with the setting residue's energy and charge ranges behind the stripper. Modal; it
// changes nothing but the fusion table. Opened by the main-window command 18751.

#include "platform/owl/Dialog.h"

class C_fusion_compound;
class TDialog;

inline constexpr int kFusionInformationResource = 11579;

enum FusionInfDlgIds {
  IDC_FI_REACTION = 9450,
  IDC_FI_Q = 9451,
  IDC_FI_BARRIER = 9454,
  IDC_FI_RADIUS = 9455,
  IDC_FI_CAPTURE_LABEL = 9320,
  IDC_FI_CAPTURE = 9321,            // 9321-9323
  IDC_FI_PROBABILITY_LABEL = 9325,
  IDC_FI_PROBABILITY = 9326,        // 9326-9328
  IDC_FI_BREAKUP_LABEL = 9330,
  IDC_FI_FISSION_LABEL = 9331,
  IDC_FI_FUSION_LABEL = 9332,
  IDC_FI_BEAM_ENERGY_PER_NUCLEON = 9460,  // 9460-9462
  IDC_FI_CM_ENERGY = 9470,                // 9470-9472
  IDC_FI_BEAM_ENERGY = 9475,              // 9475-9477
  IDC_FI_PLOT = 9489,
  IDC_FI_CALCULATOR = 9478,
  IDC_FI_EXCITATION = 9480,   // 9480-9482
  IDC_FI_RECOIL = 9485,       // 9485-9487
  IDC_FI_FUSION = 9490,       // 9490-9492
  IDC_FI_RESIDUE_ENERGY_LOW = 9494,
  IDC_FI_RESIDUE_ENERGY_HIGH = 9495,
  IDC_FI_RESIDUE_CHARGE_LOW = 9496,
  IDC_FI_RESIDUE_CHARGE_HIGH = 9497,
  IDC_FI_FIRST_FISSION = 18230,  // 18230-18232
  IDC_FI_BREAKUP = 18235,        // 18235-18237
};
// The main-window command that plots the fusion excitation function.
inline constexpr int kCmPlotFusionExcitationFunction = 9488;

class TFusionInfDlg : public TDialog {
 public:
  explicit TFusionInfDlg(TWindow* parent, int resource = kFusionInformationResource);
  void SetupWindow() override;
  // The window has no inputs: Enter leaves it open, "Quit" closes it.
  void CmOk() override {}
};

// The reaction line (over `reactionColumns` columns) and the Q-value, barrier and radius rows of
// both fusion windows, in rows 0 to 3 of the dialog's grid; WriteFusionHeader fills them.
void PlaceFusionHeader(TDialog& dialog, int reactionColumns);
// The reaction line, Q value, barrier and radius (cells 9450, 9451, 9454, 9455) of the fusion of
// the projectile at E [MeV/u] with the line's target, written into a fusion dialog.
void WriteFusionHeader(TDialog& dialog, const C_fusion_compound& compound, double E);

// The fusion information on the current set-up; says so when the line has no target.
void RunFusionInformation(TWindow* parent);
