#pragma once
// TSchemeOptDlg ("Spectrometer Scheme Options", resource 1074): the settings of the separator
// scheme window (SchemeOptions) and the beam direction at its first block (the set-up's
// scheme angle). The colours are edited on a working copy; OK stores everything when every
// edit's value is acceptable, Cancel stores nothing. OK re-creates the scheme window when the
// background changed and otherwise places and refits it.

#include <array>
#include <cstdint>

#include "platform/owl/ColorControl.h"
#include "platform/owl/Dialog.h"
#include "settings/SchemeOptions.h"

inline constexpr int kSchemeOptionsDialogResource = 1074;

// Control ids of the dialog.
enum SchemeOptDlgIds {
  IDC_SCHEME_ANGLE = 648,
  IDC_SCHEME_WIDTH = 1639,
  IDC_SCHEME_HEIGHT = 1640,
  IDC_SCHEME_MAKE_DEFAULT = 5663,
  IDC_SCHEME_MARGIN = 5664,
  IDC_SCHEME_KIND = 5665,
  IDC_SCHEME_SWATCH = 5666,
  IDC_SCHEME_BACKGROUND_GROUP = 5670,
  IDC_SCHEME_GREY = 5671,
  IDC_SCHEME_BLACK = 5672,
  IDC_SCHEME_COLOUR_GROUP = 5673,
};

class TSchemeOptDlg : public TDialog {
 public:
  explicit TSchemeOptDlg(TWindow* parent, int resourceId = kSchemeOptionsDialogResource);

  void SetupWindow() override;
  void CmOk() override;
  // Shows the working colour of the block kind selected in the combo box.
  void ShowSelected();
  // Runs the colour dialog; its choice becomes the working colour of the current kind.
  void ChooseColor();

  int CurrentKind() const { return currentKind_; }
  TColor WorkingColour(int kind) const { return TColor(workingColours_[static_cast<std::size_t>(kind)]); }

  TEdit* angleEdit;
  TEdit* widthEdit;
  TEdit* heightEdit;
  TEdit* marginEdit;
  TCheckBox* makeDefaultBox;
  TComboBox* kindCombo;
  TColorControl* swatch;
  TRadioButton* greyButton;
  TRadioButton* blackButton;

 private:
  bool ready_ = false;
  int currentKind_ = 0;
  std::array<std::uint32_t, kSchemeColourCount> workingColours_{};
};
