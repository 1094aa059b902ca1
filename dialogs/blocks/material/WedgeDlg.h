#pragma once
// TWedgeDlg ("Thickness of Wedge", resource 11033) edits a wedge degrader of the line: its
// material and thickness (at 0 degrees only), its thickness error and its profile (a plain
// wedge with a slope angle, homogeneous, a curved profile or a custom shape), and shows whether
// the wedge fits the optics around it: the slit window at the wedge, the thickness at both of
// its edges, the thickness over the setting fragment's range, and three warnings. It computes
// the thickness that takes the setting fragment from the Brho of the section before the wedge
// to that of the section after it, and opens the wedge-profile dialogs on its wedge-shape
// record. The wedge changes live; Cancel puts the line back as it was at opening (the wedge's
// material, profiles, file names and shape settings, and the blocks its buttons retuned).

#include <array>
#include <optional>
#include <string>

#include "dialogs/blocks/material/MatDlg.h"
#include "dialogs/blocks/material/MaterialDialogRecords.h"
#include "dialogs/blocks/material/ThicknessDefectGroup.h"
#include "separator/WedgeEditCompanion.h"

class BLOCK_Wedge;

inline constexpr int kWedgeDialogResource = 11033;

enum WedgeDlgIds {
  IDC_PROFILE_GROUP_BOX = 3640,
  IDC_PROFILE_RADIO = 3642,  // .. 3645, profile modes 0 to 3
  IDC_SLOPE_ANGLE = 3648,
  IDC_CALCULATE_ANGLE = 9580,
  IDC_CURVED_FILE = 9582,
  IDC_CURVED_DIALOG = 9583,
  IDC_CUSTOM_FILE = 9584,
  IDC_CUSTOM_DIALOG = 9585,
  IDC_WEDGE_THICKNESS = 13638,
  IDC_LOW_COORDINATE = 18724,
  IDC_HIGH_COORDINATE = 18725,
  IDC_HIGH_THICKNESS = 18726,
  IDC_LOW_THICKNESS = 18727,
  IDC_EDGE_UNIT = 8223,
  IDC_WEDGE_RANGE_RATIO = 8227,
  IDC_SIGN_WARNING = 18723,
  IDC_STOPPED_WARNING = 8221,
  IDC_SLIT_WIDER = 8225,
  IDC_PROFILE_MISSING = 8224,
  IDC_EDGE_GROUP = 93640,
  IDC_WARNING_GROUP,
};

class TWedgeDlg : public TThicknessBlockDlg, public BLOCK_Wedge_Dlg {
 public:
  TWedgeDlg(TWindow* parent, BLOCK_Wedge& block, int resourceId = kWedgeDialogResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  void UnitChosen(int radioId) override;
  void DimensionChanged() override;
  void ShowThicknesses(int skip) override;
  void UpdateBeamFigures() override;

  // The thickness that takes the setting fragment from the section before to the next one.
  void CmWedgeThickness();

  bool IsThicknessSignValid() const { return thicknessSignValid; }
  bool IsEnergyValid() const { return energyValid; }
  bool DoesProfileCoverSlit() const { return profileCoversSlit; }

  std::array<TRadioButton*, 4> profileRadio{};
  TEdit* slopeAngleEdit;
  TButton* calculateAngleButton;
  TButton* curvedDialogButton;
  TButton* customDialogButton;
  TStatic* curvedFile;
  TStatic* customFile;
  TButton* wedgeThicknessButton;
  TStatic* lowCoordinate;
  TStatic* highCoordinate;
  TStatic* lowThickness;
  TStatic* highThickness;
  TStatic* edgeUnit;
  TStatic* rangeRatio;
  TStatic* signWarning;
  TStatic* stoppedWarning;
  TStatic* slitWiderText;
  TStatic* profileMissingText;
  ThicknessDefectGroup defect;

 private:
  void ProfileRadioClicked();
  void SlopeAngleEdited();
  // The profile files of the wedge become the program's current ones.
  void ShowProfileFileNames();
  // Runs a wedge-profile dialog; after OK the view follows the wedge.
  void RunProfileDialog(TDialog& dialog);

  BLOCK_Wedge& wedgeBlock_;
  bool figuresReady = false;
  bool angleTextHeld = false;
  bool thicknessSignValid = true;
  bool energyValid = true;
  bool profileCoversSlit = true;
  int profileModeChoice = 0;
};
