#pragma once
// TKickerDlg (resource 18514, "RF separator"): the RF separator block. Field or voltage over
// the plate gap, the three lengths, the separation plane, the RF frequency (the beam's or its
// own) and the phase shift, and the tuning on the setting fragment: either the phase shift is
// given and the slit follows the fragment's position, or a position is wanted and the phase
// shift is found. A table shows the fragment's energy, time of flight, RF phase at arrival and
// position at the block's end for <E>-dE, <E> and <E>+dE, with the reduced dispersion and the
// slit; a button draws the beam profile over all phase shifts. Cancel gives back every RF value,
// the phase shift, the slits and a changed Z - Q.

#include "dialogs/blocks/optical/RFGapDlg.h"
#include "separator/BlockKicker.h"
#include "separator/RFSeparatorTable.h"
#include "separator/SlitOne.h"

inline constexpr int kKickerResource = 18514;

enum KickerDlgIds {
  IDC_RFS_MODE0 = 2808,        // "find the POSITION value using the phase shift"; + 1 the other
  IDC_RFS_POSITION0 = 2821,    // + tuning position 0..5
  IDC_RFS_OPTIMISE = 2830,
  IDC_RFS_AUTO_SLITS = 2831,
  IDC_RFS_OWN_SOURCE = IDC_RF_OWN_SOURCE,
  IDC_RFS_OWN_RF = IDC_RF_OWN_RF,
  IDC_RFS_PROFILE = 14527,
  IDC_RFS_LA = 14528,          // + 0 La, + 1 L, + 2 Lb
  IDC_RFS_PHASE = IDC_RF_PHASE,
  IDC_RFS_TABLE0 = IDC_RF_TABLE0,  // rows energy, time, phase, position
  IDC_RFS_DISPERSION = 14553,
  IDC_RFS_SLIT_CENTRE = 14554,
  IDC_RFS_SLIT_SIZE = 14555,
  IDC_RFS_HORIZONTAL = 17488,
  IDC_RFS_VERTICAL = 17489,
  IDC_RFS_GAP = 18552,
  // Frames of the layout.
  IDC_RFS_GEOMETRY_GROUP = 14560,
  IDC_RFS_PLANE_GROUP = 14561,
  IDC_RFS_MODE_GROUP = 14563,
  IDC_RFS_POSITION_GROUP = 14564,
  IDC_RFS_TABLE_GROUP = IDC_RF_TABLE_GROUP,
};

extern template class TRFGapDlg<BLOCK_Kicker>;

class TKickerDlg : public TRFGapDlg<BLOCK_Kicker> {
 public:
  TKickerDlg(TWindow* parent, BLOCK_Kicker& block, int resourceId = kKickerResource);

  void SetupWindow() override;
  void CmFromPrevious() override;
  void CmHelp() override;
  void Refresh() override;

  void PlaneChanged();
  void LengthsChanged();
  void ModeChanged();
  void TuningPositionChanged();
  void UpdateSlitCheck();
  void PlotBeamProfile();
  // The intensity-and-purity optimisation: its dialog, then the main window's scan with this
  // dialog hidden.
  void CmOptimisation();

  const RFSeparatorColumns& Columns() const { return columns_; }

 private:
  BLOCK_Kicker& kicker_;
  RFSeparatorColumns columns_;
};
