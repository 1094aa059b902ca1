#pragma once
// TThicknessDlg ("Thickness", resource 11030): the editor of one layer of matter: up to five
// elements with their Z, symbols, atomic masses and stoichiometric numbers, the state, the
// density, the tilt angle and the thickness in eight units. It edits the caller's Compound in
// place (every change at once) and puts back the copy made at construction on Cancel. The
// target, stripper, material and wedge editors derive from it: their Cancel puts the line back
// as it was at the opening instead, the block's material with it. A dozen dialogs elsewhere open
// it to let the user choose a material.
//
// Modes: 0 no restriction; 1 the thickness does not matter (angle, unit radios and thickness
// edits disabled; block editors hide their slits button); 2 the gas of a gas-filled separator
// (as 1, and dimension and state fixed, density read-only); 3 a detector material (state
// fixed, thickness only as a length).
//
// OK keeps the dialog open on a thickness the layer may not hold (separator/LayerThickness.h:
// below 0 only in a layer of the line crossed backwards), told in the words of a value out of its
// range.
//
// A ready flag guards every handler: while the dialog writes its own cells it is false, so
// that the change notification of each write does not feed back.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/blocks/LineAtOpening.h"
#include "dialogs/blocks/material/ThicknessCellValidator.h"
#include "physics/Compound.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Dialog.h"

class BLOCK_Compound_CS;

inline constexpr int kThicknessDialogResource = 11030;

enum ThicknessDlgMode {
  kThicknessModeFull = 0,
  kThicknessModeNoThickness = 1,
  kThicknessModeGas = 2,
  kThicknessModeDetector = 3,
};

// Control ids; the row controls are base + row (0..4), the thickness controls base + unit
// index 0..3 (0 length and 1 areal density at 0 degrees, 2 and 3 the same effective).
enum ThicknessDlgIds {
  IDC_MATERIAL_NAME = 3500,
  IDC_DENSITY = 3501,
  IDC_STOICH_TITLE = 3502,
  IDC_ROW_ON = 3504,
  IDC_ROW_Z = 3510,
  IDC_ROW_SYMBOL = 3520,
  IDC_ROW_PT = 3530,
  IDC_ROW_MASS = 3540,
  IDC_ROW_STOICH = 3550,
  IDC_COMPOUND_DICTIONARY = 3560,
  IDC_ANGLE_CALCULATE = 3561,
  IDC_ANGLE = 3562,
  IDC_UNIT_RADIO = 3580,
  IDC_THICKNESS = 3590,
  IDC_GAS = 3630,
  IDC_SOLID = 3631,
  IDC_ATOMS = 3633,
  IDC_CALCULATE_DENSITY = 3634,
  IDC_USE_CHARGE_STATES = 3635,
  IDC_DIMENSION_MICRON = 8201,
  IDC_DIMENSION_MM = 8202,
  IDC_UNIT_LABEL = 8208,
  // Group boxes without a resource number of their own.
  IDC_GROUP_ELEMENTS = 93500,
  IDC_GROUP_STATE,
  IDC_GROUP_DIMENSION,
  IDC_GROUP_ANGLE,
  IDC_GROUP_THICKNESS0,
  IDC_GROUP_EFFECTIVE,
  IDC_GROUP_BLOCK,  // the block editors' own controls
};

inline constexpr int kElementRows = 5;
inline constexpr int kThicknessEdits = 4;
inline constexpr std::size_t kCellCharacters = 16;

class TThicknessDlg : public TDialog {
 public:
  TThicknessDlg(TWindow* parent, Compound& material, const std::string& caption, int mode,
                int resourceId = kThicknessDialogResource);
  ~TThicknessDlg() override;

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  virtual void ElementRowToggled(int row);
  virtual void UnitChosen(int radioId);
  virtual void DimensionChanged();
  virtual void ShowThicknesses(int skip);
  virtual void ThicknessEdited(int unitIndex);
  // The figures a derived dialog shows beside the thicknesses; nothing here.
  virtual void UpdateBeamFigures() {}

  Compound& GetMaterial() const { return *material; }
  int GetMode() const { return mode; }
  int GetResourceId() const { return resourceId_; }
  bool IsReady() const { return ready; }

  TStatic* nameLabel;
  TEdit* densityEdit;
  TButton* calculateDensityButton;
  TStatic* stoichTitle;
  std::array<TCheckBox*, kElementRows> rowCheck{};
  std::array<TEdit*, kElementRows> zEdit{};
  std::array<TEdit*, kElementRows> symbolEdit{};
  std::array<TButton*, kElementRows> ptButton{};
  std::array<TEdit*, kElementRows> massEdit{};
  std::array<TEdit*, kElementRows> stoichEdit{};
  TButton* dictionaryButton;
  TRadioButton* solidRadio;
  TRadioButton* gasRadio;
  TRadioButton* micronRadio;
  TRadioButton* mmRadio;
  TButton* angleCalculateButton;
  TEdit* angleEdit;
  std::array<TRadioButton*, kThicknessEdits> unitRadio{};
  std::array<TEdit*, kThicknessEdits> thicknessEdit{};
  std::array<TStatic*, kThicknessEdits> unitLabel{};
  TStatic* atomsLabel;
  TCheckBox* chargeStateCheck;

 protected:
  // A block editor edits the material of this block of the line (before it changes anything).
  void EditBlock(BLOCK_Compound_CS& edited);
  // Whether the line differs from the opening (a plain material editor: always).
  bool LineChanged() const { return !lineAtOpening || lineAtOpening->Changed(); }
  // The thickness the cell of the unit index (0..3) sets and the thicknesses the layer may hold
  // (separator/LayerThickness.h), checked at OK; none for the other cells.
  std::optional<TThicknessCellValidator::Held> HeldInCell(int unitIndex) const;
  // The derived editors' own controls in the block group of the grid (row 0 upwards).
  TControl* AddBlockControl(const TControlRow& row);
  // Fills every control from the material (the set-up, and again after the compound
  // dictionary or the tilt-angle calculator closed with OK).
  void FillControls();
  // The "Stoich" column and the material name.
  void UpdateStoichColumn();
  void ShowMaterialName();
  // The default density of the composition, written into the density edit.
  void RecomputeDensity();
  // OK in steps: the checks that may keep the dialog open (stoichiometric numbers, then the
  // validators); what a block editor writes into its block; then the closing.
  bool CheckBeforeOk();
  virtual void AcceptBlockSettings();

  BLOCK_Compound_CS* block = nullptr;  // set by the block editors
  bool chargeStateUseShown = false;
  bool ready = false;
  Compound* material;
  std::unique_ptr<Compound> savedMaterial;  // Cancel of a plain material editor
  std::optional<LineAtOpening> lineAtOpening;  // Cancel of a block editor
  int mode;

 private:
  void CreateThicknessControls();
  void ZEdited(int row);
  void SymbolEdited(int row);
  void MassEdited(int row);
  void StoichEdited(int row);
  void ChooseElement(int row);
  void ShowRowElement(int row);
  void DensityEdited();
  void AngleEdited();
  void StateChanged();
  void CmCompoundDictionary();
  void CmCalculateAngle();
  void CmCalculateDensity();
  int CurrentUnitIndex() const { return material->GetUnit() & 3; }

  int resourceId_;
};
