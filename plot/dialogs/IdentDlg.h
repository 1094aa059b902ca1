#pragma once
// The cell-label dialogs of cell maps: TIdentDlg ("2D-plot: Identification, values") edits a
// working copy of a pane's CellLabelOptions, which its OK gives to the pane (and, with "Make it
// default", to the program-wide default and the program INI file); TIdentOptionDlg ("Options")
// edits one label style in place.

#include <string>

#include "platform/owl/ColorControl.h"
#include "platform/owl/Dialog.h"
#include "settings/CellLabelOptions.h"

inline constexpr int kIdentDialogResource = 11305;
inline constexpr int kIdentOptionDialogResource = 11306;

// Control ids of TIdentDlg.
enum IdentDlgIds {
  IDC_IDENT_GROUP = 15300,
  IDC_IDENT_VALUES_GROUP = 15310,
  IDC_IDENT_SHOW_DIMENSION = 15311,
  IDC_IDENT_SETTINGS = 15312,
  IDC_IDENT_VALUES_SETTINGS = 15313,
  IDC_IDENT_SUMMARY = 15314,
  IDC_IDENT_VALUES_SUMMARY = 15315,
  IDC_IDENT_HALF_LIFE_GROUP = 15320,
  IDC_IDENT_ALL_SECONDS = 15321,
  IDC_IDENT_UNITS = 15322,
  IDC_IDENT_SECOND_GROUP = 15325,
  IDC_IDENT_SEC = 15326,
  IDC_IDENT_S = 15327,
  IDC_IDENT_GREEN_LINES = 15350,
  IDC_IDENT_CELL_BORDERS = 15351,
  IDC_IDENT_GRIDS = 15352,
  IDC_IDENT_BORDER_COLOUR = 15353,
  IDC_IDENT_MAKE_DEFAULT = 10519,
};

// Control ids of TIdentOptionDlg.
enum IdentOptionDlgIds {
  IDC_STYLE_SHOW_GROUP = 15300,
  IDC_STYLE_SHOW_FIRST = 15301,  // 15301 .. 15303
  IDC_STYLE_COLOUR_GROUP = 15320,
  IDC_STYLE_COLOUR_FIRST = 15321,  // 15321 .. 15326
  IDC_STYLE_ITALIC = 15330,
  IDC_STYLE_BOLD = 15331,
  IDC_STYLE_UNDERLINE = 15332,
  IDC_STYLE_HEIGHT = 15340,
  IDC_STYLE_WIDTH = 15341,
  IDC_STYLE_SHIFT = 15342,
};

inline constexpr int kStyleShowModes = 3;
inline constexpr int kStyleColourModes = 6;

// The summary of a style as the label dialog shows it.
std::string CellLabelStyleSummary(const CellLabelStyle& style);

class TIdentOptionDlg : public TDialog {
 public:
  TIdentOptionDlg(TWindow* parent, CellLabelStyle& style, const std::string& caption,
                  int resourceId = kIdentOptionDialogResource);

  void SetupWindow() override;
  void CmOk() override;

  TRadioButton* showButtons[kStyleShowModes];
  TRadioButton* colourButtons[kStyleColourModes];
  TCheckBox* italicBox;
  TCheckBox* boldBox;
  TCheckBox* underlineBox;
  TComboBox* heightList;
  TComboBox* widthList;
  TComboBox* shiftList;

 private:
  CellLabelStyle& style_;
};

class TIdentDlg : public TDialog {
 public:
  TIdentDlg(TWindow* parent, CellLabelOptions& target, int resourceId = kIdentDialogResource);

  void SetupWindow() override;
  void CmOk() override;
  void UpdateSummaries();
  // Takes the cell-border check; the border colour swatch is shown only while it is checked.
  void UpdateBorderControls();
  // Runs the style dialog on one of the two styles of the working copy.
  void EditStyle(bool values);
  void ChooseBorderColour();

  const CellLabelOptions& Working() const { return working_; }

  TStatic* identSummary;
  TStatic* valuesSummary;
  TCheckBox* showDimensionBox;
  TRadioButton* allSecondsButton;
  TRadioButton* unitsButton;
  TRadioButton* secButton;
  TRadioButton* sButton;
  TCheckBox* gridsBox;
  TCheckBox* greenLinesBox;
  TCheckBox* cellBordersBox;
  TColorControl* borderSwatch;
  TCheckBox* makeDefaultBox;

 private:
  CellLabelOptions working_;
  CellLabelOptions& target_;
};
