#pragma once
// TSetupQuadDlg (resource 29550, "Optics settings (fast editing)"): the enabled optical blocks
// of the beam line in one table with their main optical settings, and for the selected block
// its name, length and charge-state setting, its cuts (angular acceptance, apertures and slits
// with their shapes and use flags) and its fit flags, changed on the live block at once. It
// opens the block's own dialog, the multipoles, the acceptances and slits and the block's
// optical matrix. A change not yet told to the main window is told at the next refresh of the
// panel, and every closing tells it again.

#include <memory>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/line/LineList.h"
#include "platform/owl/Dialog.h"

class BLOCK;

inline constexpr int kSetupQuadResource = 29550;

enum SetupQuadDlgIds {
  IDC_QUAD_TYPE = 105,
  IDC_QUAD_NAME = 106,
  IDC_QUAD_LENGTH = 107,
  IDC_QUAD_LENGTH_AFTER = 110,
  IDC_QUAD_ZMQ = 113,
  IDC_QUAD_ZMQ_LABEL = 114,
  IDC_QUAD_EDIT = CM_EDIT_BLOCK,
  IDC_QUAD_AUTOMATIC_NAME = 154,
  IDC_QUAD_FIT_MAIN = 156,
  IDC_QUAD_FIT_SECOND = 157,
  IDC_QUAD_FIT_MAIN_LABEL = 158,
  IDC_QUAD_FIT_SECOND_LABEL = 159,
  IDC_QUAD_MULTIPOLE = 204,
  IDC_QUAD_CUT_FIRST = 300,  // 300..303 slit edges, 304..307 aperture limits, 308, 309 angles
  IDC_QUAD_CUT_LAST = 309,
  IDC_QUAD_MATRIX_PLOT = 320,
  IDC_QUAD_MATRIX_VIEW = 321,
  IDC_QUAD_SIGMA_PLOT = 322,
  IDC_QUAD_USE_ANGLE_H = 341,
  IDC_QUAD_USE_ANGLE_V = 342,
  IDC_QUAD_ANGLE_RECTANGLE = 345,
  IDC_QUAD_ANGLE_ELLIPSE = 346,
  IDC_QUAD_APERTURE_RECTANGLE = 351,
  IDC_QUAD_APERTURE_ELLIPSE = 352,
  IDC_QUAD_USE_APERTURE_X = 355,
  IDC_QUAD_USE_APERTURE_Y = 356,
  IDC_QUAD_USE_SLIT_X = 360,
  IDC_QUAD_USE_SLIT_Y = 361,
  IDC_QUAD_SLITS_RECTANGLE = 366,
  IDC_QUAD_SLITS_ELLIPSE = 367,
  IDC_QUAD_CUTS = 14000,
  IDC_QUAD_OPTICAL_MATRIX = 14001,
};

class TSetupQuadDlg : public TDialog {
 public:
  TSetupQuadDlg(TWindow* parent, int resourceId = kSetupQuadResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  int SelectedRow() const { return selectedRow_; }
  BLOCK* SelectedBlock() const;
  TMListWindow& List() const { return list_->Window(); }
  bool IsChangePending() const { return pending_; }

 private:
  static constexpr int kNoEdit = -1;
  template <class Control>
  Control* Cell(int id) const { return ControlById<Control>(id); }
  bool Checked(int id) const;

  void FillBlockList();                 // step F
  void SelectionChanged();              // step S, then the panel
  void ShowPanel(int typedEdit = kNoEdit);  // step V
  void ShowFitFlags(const BLOCK& block);
  void ShowCuts(const BLOCK& block, int typedEdit);
  void ApplyAutomaticName();
  void AutomaticNameClicked();
  void NameEdited();
  void LengthEdited();
  void ChargeStateEdited();
  void CutEdited(int id);               // step C
  // A check box or radio handler: changes the block, then the panel and the list's focus.
  void ChangeBlock(const std::function<void(BLOCK&)>& change, bool redrawRow, bool repaintList);
  void FitFlagClicked();
  void EditBlock();                     // step E
  void OpenShared(SharedBlockDialog role, bool pendsChange);
  void Closing(bool quit);

  std::unique_ptr<LineListView> list_;
  int selectedRow_ = 0;
  int blockCount_ = 0;
  bool ready_ = false;
  bool pending_ = false;
};
