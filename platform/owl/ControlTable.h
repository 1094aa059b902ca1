#pragma once
// Dialog controls declared as a table: one row per control with its id, kind, text, layout
// cell (group box and grid position), the character set of its filter validator and its text
// limit. CreateControls makes the control objects of a dialog from such a table; the dialog
// finds them again by id (TDialog::ControlById) and lays them out by their cells.

#include <span>

#include "platform/owl/Controls.h"

enum class TControlKind {
  kStatic,
  kGroupBox,
  kPanel,  // a group box without frame or title (TPanel)
  kEdit,
  kCheckBox,
  kRadioButton,
  kButton,
  kGlyphButton,
  kComboBox,
  kSortedComboBox,
};

struct TControlRow {
  int id;
  TControlKind kind;
  const char* text;
  TLayoutCell cell;            // {group, row, column, rowSpan, columnSpan}
  const char* filter = nullptr;  // edits: the characters allowed ("0-9.eE+ -"); null: any
  int textLimit = 0;             // edits: at most this many characters (0: no limit)
  int picture = 0;               // glyph buttons and picture statics: the picture's resource number
  int disabledPicture = 0;       // glyph buttons: the picture of the disabled state
  const char* hint = nullptr;    // glyph buttons: what the button does (its tooltip)
};

// Creates the controls of the rows as children of the dialog; returns the last one created.
TControl* CreateControls(TWindow* dialog, std::span<const TControlRow> rows);
TControl* CreateControl(TWindow* dialog, const TControlRow& row);
