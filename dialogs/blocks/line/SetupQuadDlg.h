#pragma once
// TSetupQuadDlg (resource 29550, "Optics settings (fast editing)"): the enabled optical blocks
// of the beam line in one table with their main optical settings, and for the selected block
// its name, length and charge-state setting, its cuts (angular acceptance, apertures and slits
// with their shapes and use flags) and its fit flags, changed on the live block at once. It
// opens the block's own dialog, the multipoles, the acceptances and slits and the block's
// optical matrix. A change not yet told to the main window is told at the next refresh of the
// panel, and a closing tells it again when the line differs from the line at the opening (a
// look without a change leaves the results as they were).

#include <memory>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/line/LineEditorDlg.h"
#include "documents/setup/LineSnapshot.h"

inline constexpr int kSetupQuadResource = 29550;

enum SetupQuadDlgIds {
  IDC_QUAD_TYPE = 105,
  IDC_QUAD_NAME = IDC_LINE_NAME,
  IDC_QUAD_LENGTH = IDC_LINE_LENGTH,
  IDC_QUAD_LENGTH_AFTER = IDC_LINE_LENGTH_AFTER,
  IDC_QUAD_ZMQ = IDC_LINE_ZMQ,
  IDC_QUAD_ZMQ_LABEL = IDC_LINE_ZMQ_LABEL,
  IDC_QUAD_EDIT = CM_EDIT_BLOCK,
  IDC_QUAD_AUTOMATIC_NAME = IDC_LINE_AUTOMATIC_NAME,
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

class TSetupQuadDlg : public TLineEditorDlg {
 public:
  TSetupQuadDlg(TWindow* parent, int resourceId = kSetupQuadResource);

  void SetupWindow() override;
  bool IsChangePending() const { return pending_; }

 private:
  static constexpr int kNoEdit = -1;

  void Closing(bool quit) override;
  void ShowSelectedBlock() override { ShowPanel(); }
  void NoteChange() override { pending_ = true; }
  // The panel of the selected block; the cut edit the user is typing in (or kNoEdit) keeps
  // its text. A pending change is told to the main window here.
  void ShowPanel(int typedEdit = kNoEdit);
  void ShowFitFlags(const BLOCK& block);
  void ShowCuts(const BLOCK& block, int typedEdit);
  void LengthEdited();
  void CutEdited(int id);
  // A check box or radio handler: changes the block, then the panel and the list's focus.
  void ChangeBlock(const std::function<void(BLOCK&)>& change, bool redrawRow, bool repaintList);
  void FitFlagClicked();
  void EditBlock();
  void OpenShared(SharedBlockDialog role, bool pendsChange);

  bool pending_ = false;  // a change the main window has not been told of yet
  const LineSnapshot lineAtOpening_;
};
