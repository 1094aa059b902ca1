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

#include "dialogs/blocks/line/LineList.h"
#include "platform/owl/Dialog.h"

class BLOCK;

inline constexpr int kSpectrometerResource = 29548;

enum SpectrometerDlgIds {
  IDC_DESIGN_BEFORE = 102,
  IDC_DESIGN_AFTER = 103,
  IDC_DESIGN_TYPE = 105,
  IDC_DESIGN_NAME = 106,
  IDC_DESIGN_LENGTH = 107,
  IDC_DESIGN_TOTAL_LENGTH = 108,
  IDC_DESIGN_LENGTH_AFTER = 110,
  IDC_DESIGN_ENABLE = 112,
  IDC_DESIGN_ZMQ = 113,
  IDC_DESIGN_ZMQ_LABEL = 114,
  IDC_DESIGN_INSERT_FIRST = 120,  // 120 + type code inserts a block of that type
  IDC_DESIGN_UP = 140,
  IDC_DESIGN_DOWN = 141,
  IDC_DESIGN_EDIT = CM_EDIT_BLOCK,
  IDC_DESIGN_DELETE = 143,
  IDC_DESIGN_AUTOMATIC_NAME = 154,
  IDC_DESIGN_SEQUENCE = 330,
  IDC_DESIGN_COUNT = 331,
};

class TSpectrometerDlg : public TDialog {
 public:
  TSpectrometerDlg(TWindow* parent, int resourceId = kSpectrometerResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  int SelectedRow() const { return selectedRow_; }
  // The block of the selected row, found again from the target; null past the last row.
  BLOCK* SelectedBlock() const;
  TMListWindow& List() const { return list_->Window(); }
  bool IsModified() const { return modified_; }

 private:
  template <class Control>
  Control* Cell(int id) const { return ControlById<Control>(id); }

  void Closing(bool ok);
  void FillBlockList();       // step F
  void SelectionChanged();    // step S
  void ShowSelectedBlock();   // step V
  void ShowLengths(const BLOCK& block);
  void ApplyAutomaticName();  // step A
  void AutomaticNameClicked();
  void NameEdited();          // step A2
  void LengthEdited();        // step L
  void ChargeStateEdited();   // step Q
  void EnableClicked();       // step N
  void EditBlock();           // step E
  void InsertBlock(int type); // step I
  void MoveBlock(bool up);    // step M
  void DeleteBlock();         // step D
  void RefuseOnLineHead();

  std::unique_ptr<LineListView> list_;
  int selectedRow_ = 0;
  int blockCount_ = 0;
  bool insertBefore_ = true;
  bool modified_ = false;
  bool ready_ = false;
};
