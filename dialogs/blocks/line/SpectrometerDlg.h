#pragma once
// TSpectrometerDlg (resource 29548 "Spectrometer design"): the editor of the separator line. It
// lists every block in beam order and inserts a block of any type before or after the selected
// one, moves, enables, renames and deletes blocks, sets their length and charge-state setting
// and opens their own dialogs. The target and the stripper that open every line are edited but
// never moved, deleted or preceded by another block.
//
// Every change is made on the live line at once; neither Cancel nor the close box undoes
// anything. When something changed, the main window is told on closing (26277); insertions
// and deletions tell it at once too.

#include <memory>

#include "dialogs/blocks/line/LineEditorDlg.h"

inline constexpr int kSpectrometerResource = 29548;

enum SpectrometerDlgIds {
  IDC_DESIGN_BEFORE = 102,
  IDC_DESIGN_AFTER = 103,
  IDC_DESIGN_TYPE = 105,
  IDC_DESIGN_NAME = IDC_LINE_NAME,
  IDC_DESIGN_LENGTH = IDC_LINE_LENGTH,
  IDC_DESIGN_TOTAL_LENGTH = 108,
  IDC_DESIGN_LENGTH_AFTER = IDC_LINE_LENGTH_AFTER,
  IDC_DESIGN_ENABLE = 112,
  IDC_DESIGN_ZMQ = IDC_LINE_ZMQ,
  IDC_DESIGN_ZMQ_LABEL = IDC_LINE_ZMQ_LABEL,
  IDC_DESIGN_INSERT_FIRST = 120,  // 120 + type code inserts a block of that type
  IDC_DESIGN_UP = 140,
  IDC_DESIGN_DOWN = 141,
  IDC_DESIGN_EDIT = CM_EDIT_BLOCK,
  IDC_DESIGN_DELETE = 143,
  IDC_DESIGN_AUTOMATIC_NAME = IDC_LINE_AUTOMATIC_NAME,
  IDC_DESIGN_SEQUENCE = 330,
  IDC_DESIGN_COUNT = 331,
};

class TSpectrometerDlg : public TLineEditorDlg {
 public:
  TSpectrometerDlg(TWindow* parent, int resourceId = kSpectrometerResource);

  void SetupWindow() override;
  bool IsModified() const { return modified_; }

 private:
  void Closing(bool ok) override;
  void ShowSelectedBlock() override;
  void NoteChange() override { modified_ = true; }
  void ShowLengths(const BLOCK& block);
  void LengthEdited();
  void EnableClicked();
  void EditBlock();
  void InsertBlock(int type);
  void MoveBlock(bool up);
  void DeleteBlock();
  void RefuseOnLineHead();

  bool insertBefore_ = true;
  bool modified_ = false;  // something in the line changed while the dialog was open
};
