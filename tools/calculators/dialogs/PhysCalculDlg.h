#pragma once
// TPhysCalculDlg: the physical calculator window (modeless, no parent window, one at a time).
// The user takes an ion in the nucleus cells and types one kinematic quantity in the cell of the
// chosen input mode; every other cell follows from the master energy E (PhysicalCalculator).
// Below, the blocks behind the last optical element of the line with the energy after each;
// a double click on a material block edits it, and the main window refreshes everything at
// once. The "after/into" layer is the first listed block's material until the user chooses
// another one. When the set-up changes, everything follows: the layer of that block, the
// "After" entries and their energies, the block list. Before blocks of its list leave the line
// (a document or configuration read, an append, a deleted block) the window closes.

#include <memory>

#include <optional>

#include "dialogs/nuclides/CN1Dlg.h"
#include "platform/owl/ListWindow.h"
#include "separator/LineChange.h"
#include "separator/SetupChange.h"
#include "tools/calculators/CalculatorBlockList.h"
#include "tools/calculators/PhysicalCalculator.h"

class QPainter;
class TMListWindow;
class TComboBox;

inline constexpr int kPhysicalCalculatorResource = 1031;

class TPhysCalculDlg : public TCN1Dlg {
 public:
  TPhysCalculDlg(TWindow* parent, int resource = kPhysicalCalculatorResource);
  ~TPhysCalculDlg() override;

  void SetupWindow() override;
  void NucleusAccepted() override;
  // Enter: validates the nucleus again, which recomputes; the window stays open.
  void CmOk() override;
  // Quit and the close box.
  void CmCancel() override;
  // Closes the window without a word to the main window, keeping the Brho and the range
  // material for the next one; the block list is let go at once.
  void CloseForLineChange();
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  void SetInputMode(int buttonId);
  // Derives and shows every cell from E (then the block list).
  void UpdateResults();
  void AfterBlockChanged();
  // The set-up changed (or a listed block was edited here): the layer, the "After" entries
  // and every cell follow.
  void FollowSetup();
  void ChooseLayerMaterial();
  void ChooseRangeMaterial();
  // The printed page shows the block table written out in full where the list stands: the
  // column titles, then a line per block with a layer of matter.
  void PaintPrintedBlockTable(QPainter& painter) const;

  int GetInputMode() const { return inputMode_; }
  const PhysicalCalculator& Model() const { return model_; }
  PhysicalCalculator& Model() { return model_; }
  TMListWindow& BlockList() const { return *blockList_; }
  int GetSelectedRow() const { return selectedRow_; }
  bool IsBlockEdited() const { return blockEdited_; }
  bool LayerFollowsBlock() const { return layerFollowsBlock_; }

 private:
  void BuildControls();
  // The handler of an input cell: acts only in its own mode.
  void InputChanged(int mode);
  void ResidualEnergyChanged();
  void ShowCells(const CellTexts& cells);
  void FillBlockList();
  void FillAfterEntries();
  // The first listed block's material as the layer (100 micron when it has no thickness).
  void TakeLayerFromListedBlock();
  void ReadListSelection();
  void EditListedBlock();
  std::string BlockListText(int item, int column) const;
  // What the next calculator starts from: the Brho and the range material.
  void KeepForNextWindow() const;

  PhysicalCalculator model_;
  std::unique_ptr<CalculatorBlockRun> run_;
  TMListWindow* blockList_ = nullptr;
  TComboBox* afterCombo_ = nullptr;
  TImageList blockImages_;
  int inputMode_ = 1;
  int selectedRow_ = 0;
  bool blockEdited_ = false;
  bool layerFollowsBlock_ = false;  // the layer is the first listed block's material
  bool setUp_ = false;
  bool ready_ = false;
  LineWatch lineWatch_;
  SetupWatch setupWatch_;
};
