/*
 * Runs a calculator window in which a nucleus and one chosen input quantity give an energy, and
 * from it ranges, losses, straggling and a table of the blocks of the line. Typing, the "After"
 * combo, a new material and an accepted nucleus update model_ and lead to UpdateResults, which
 * writes the cells and refills the list from run_. Writing a cell fires the same change handler as
 * typing, so inputMode_ and ready_ decide which handlers act, and setUp_ holds back results until
 * SetupWindow is nearly done. Two watches follow the line: one closes the window when its blocks
 * go, the other reads the setup again.
 */
#include "tools/calculators/dialogs/PhysCalculDlg.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>

#include "dialogs/blocks/line/LineList.h"
#include "dialogs/blocks/material/MatDlg.h"
#include "dialogs/blocks/material/ThicknessDlg.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/NumberText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/DeviceContext.h"
#include "platform/owl/DeviceMetrics.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "platform/win/MainWindowCommands.h"
#include "plot/MarkedText.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockTypes.h"
#include "separator/Sections.h"
#include "settings/MechanismOptions.h"
#include "tools/calculators/CalculatorGlobals.h"
#include "tools/calculators/PhysicalCalculatorIds.h"
#include "tools/calculators/dialogs/CalculatorPrint.h"

namespace {

using K = TControlKind;
constexpr int kInputGroup = 9601;  // group boxes: ids apart from the buttons' 1 and 2
constexpr int kResultGroup = 9602;
constexpr int kMethodGroup = 9603;
constexpr std::size_t kCellLimit = 20;  // with the terminating null
constexpr int kCommandSelectionChanged = 111;
constexpr int kCommandEditBlock = 142;
constexpr int kHelpCommand = 9;
constexpr int kPrintCommand = 9707;
constexpr const char* kHelpPage = "calculators/physical_calculator.html";
// Neither set of characters has a minus sign, so these cells are not meant to take negative
// numbers.
constexpr const char* kPlain = "0-9. ";
constexpr const char* kExponent = "0-9.eE+ ";

const TColor kListText{50, 0, 100};
const TColor kListBackground{220, 230, 249};
// The printed table's font: "MS Sans Serif" of 10 points at 96 of 110 pixels an inch.
const TFont kPrintedTableFont{"MS Sans Serif", -MulDiv(10, 96, 110), 0, FW_NORMAL};
const TColor kDialogColour{213, 213, 255};
const TColor kStaticText{85, 0, 0};

// The mode is both the offset of the radio's id from kCalculatorModeButton0 and the key that
// InputCellOfMode turns into the id of the edit. The filter is null for the "After" row, which
// gets a combo box instead of an edit.
struct InputRow {
  int mode;
  const char* label;
  const char* unit;
  const char* filter;
};
// Rows of the input group, in the window's order (the range and layer rows follow below).
constexpr InputRow kInputRows[] = {
    {kInputEnergy, "Energy", "MeV/u", kPlain},        {kInputBrho, "Brho", "Tm", kPlain},
    {kInputErho, "Erho", "MJ/C", kPlain},             {kInputMomentum, "P", "MeV/c", "0-9. eE+"},
    {kInputMomentumPerCharge, "p_trnspt", "GeV/c", kPlain}, {kInputAfterBlock, "After", "", nullptr},
    {kInputEnergyPerNucleon, "Energy", "AMeV", kPlain}, {kInputTotalEnergy, "TKE", "MeV", kPlain},
    {kInputVelocity, "Velocity", "cm/ns", kPlain},    {kInputBeta, "Beta", "", kPlain},
    {kInputGamma, "Gamma", "", kPlain},
};

const TControlRow kFrames[] = {
    {kInputGroup, K::kGroupBox, "Input", {0, 1, 0}},
    {kGroupEquilibrium, K::kGroupBox, "Equilibrium values", {0, 0, 1}},
    {kResultGroup, K::kGroupBox, "Range, energy loss and straggling", {0, 1, 1}},
    {kMethodGroup, K::kGroupBox, "Methods", {0, 2, 1}},
};

// These rows go on where kInputRows ends: its 11 entries fill grid rows 0 to 10, so this table
// starts at 11. An entry added there needs every row number here moved down by one.
const TControlRow kMaterialRows[] = {
    {kButtonRangeMaterial, K::kButton, "Range and Energy Loss to", {kInputGroup, 11, 0}},
    {kTextRangeMaterial, K::kStatic, "", {kInputGroup, 11, 1, 1, 3}},
    {kCalculatorModeButton0 + kInputRangeAreal, K::kRadioButton, "Range", {kInputGroup, 12, 0}},
    {kCellRangeAreal, K::kEdit, "", {kInputGroup, 12, 1}, kExponent, int(kCellLimit)},
    {kLabelRangeAreal, K::kStatic, "mg/cm2", {kInputGroup, 12, 2}},
    {kCalculatorModeButton0 + kInputRangeLength, K::kRadioButton, "Range", {kInputGroup, 13, 0}},
    {kCellRangeLength, K::kEdit, "", {kInputGroup, 13, 1}, kExponent, int(kCellLimit)},
    {kLabelRangeLength, K::kStatic, "micron", {kInputGroup, 13, 2}},
    {-1, K::kStatic, "dRange (sigma)", {kInputGroup, 11, 4}},
    {kCellRangeStragglingAreal, K::kStatic, "", {kInputGroup, 12, 4}},
    {kCellRangeStragglingLength, K::kStatic, "", {kInputGroup, 13, 4}},
    {kButtonLayerMaterial, K::kButton, "after/into", {kInputGroup, 14, 0}},
    {kTextLayerMaterial, K::kStatic, "", {kInputGroup, 14, 1, 1, 3}},
    {kCalculatorModeButton0 + kInputEnergyBeforeLayer, K::kRadioButton, "Energy after", {kInputGroup, 15, 0}},
    {kCellEnergyAfterLayer, K::kEdit, "", {kInputGroup, 15, 1}, kExponent, int(kCellLimit)},
    {-1, K::kStatic, "MeV/u", {kInputGroup, 15, 2}},
};

// Entries with id -1 are fixed captions; the others are reached by id. The remaining energy is the
// only edit among them and acts as a second input beside the input group, with its own change
// handler.
const TControlRow kResultRows[] = {
    {kCellMeanCharge, K::kStatic, "", {kGroupEquilibrium, 0, 1}},
    {-1, K::kStatic, "Charge State <Q>", {kGroupEquilibrium, 0, 0}},
    {-1, K::kStatic, "dQ (sigma)", {kGroupEquilibrium, 1, 0}},
    {kCellChargeWidth, K::kStatic, "", {kGroupEquilibrium, 1, 1}},
    {-1, K::kStatic, "Thickness", {kGroupEquilibrium, 2, 0}},
    {kCellEquilibriumThickness, K::kStatic, "", {kGroupEquilibrium, 2, 1}},
    {-1, K::kStatic, "mg/cm2", {kGroupEquilibrium, 2, 2}},
    {-1, K::kStatic, "Energy Loss", {kResultGroup, 0, 0}},
    {kCellEnergyLoss, K::kStatic, "", {kResultGroup, 0, 1}},
    {-1, K::kStatic, "MeV", {kResultGroup, 0, 2}},
    {-1, K::kStatic, "Energy Strag.(sigma)", {kResultGroup, 1, 0}},
    {kCellEnergyStraggling, K::kStatic, "", {kResultGroup, 1, 1}},
    {-1, K::kStatic, "MeV/u", {kResultGroup, 1, 2}},
    {-1, K::kStatic, "Angular Strag.(sigma)", {kResultGroup, 2, 0}},
    {kCellAngularStraggling, K::kStatic, "", {kResultGroup, 2, 1}},
    {-1, K::kStatic, "mrad", {kResultGroup, 2, 2}},
    {-1, K::kStatic, "Lateral spread (sigma)", {kResultGroup, 3, 0}},
    {kCellLateralSpread, K::kStatic, "", {kResultGroup, 3, 1}},
    {-1, K::kStatic, "microns", {kResultGroup, 3, 2}},
    {-1, K::kStatic, "Brho (for Q=Z)", {kResultGroup, 4, 0}},
    {kCellBrhoFullyStripped, K::kStatic, "", {kResultGroup, 4, 1}},
    {-1, K::kStatic, "Tm", {kResultGroup, 4, 2}},
    {-1, K::kStatic, "Energy Remain.", {kResultGroup, 5, 0}},
    {kCellResidualEnergy, K::kEdit, "", {kResultGroup, 5, 1}, kExponent, int(kCellLimit)},
    {-1, K::kStatic, "MeV/u", {kResultGroup, 5, 2}},
    {-1, K::kStatic, "Material thickness\nfor energy rest", {kResultGroup, 6, 0, 2, 1}},
    {kCellResidualThicknessAreal, K::kStatic, "", {kResultGroup, 6, 1}},
    {kLabelResidualAreal, K::kStatic, "mg/cm2", {kResultGroup, 6, 2}},
    {kCellResidualThicknessLength, K::kStatic, "", {kResultGroup, 7, 1}},
    {kLabelResidualLength, K::kStatic, "micron", {kResultGroup, 7, 2}},
    {-1, K::kStatic, "Ion mass =", {kResultGroup, 8, 0}},
    {kCellIonMass, K::kStatic, "", {kResultGroup, 8, 1}},
    {-1, K::kStatic, "amu", {kResultGroup, 8, 2}},
    {-1, K::kStatic, "Energy Losses", {kMethodGroup, 0, 0}},
    {kCellMethodEnergyLoss, K::kStatic, "", {kMethodGroup, 0, 1}},
    {-1, K::kStatic, "Charge States", {kMethodGroup, 0, 2}},
    {kCellMethodChargeStates, K::kStatic, "", {kMethodGroup, 0, 3}},
    {-1, K::kStatic, "Energy straggling", {kMethodGroup, 1, 0}},
    {kCellMethodEnergyStraggling, K::kStatic, "", {kMethodGroup, 1, 1}},
    {-1, K::kStatic, "Angular straggling", {kMethodGroup, 1, 2}},
    {kCellMethodAngularStraggling, K::kStatic, "", {kMethodGroup, 1, 3}},
    {kPrintCommand, K::kButton, "Print", {}},
    {kHelpCommand, K::kButton, "Help", {}},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
};

// The weight is a share of the list's width, not a number of pixels; SetupWindow does the
// conversion.
struct ListColumn {
  const char* title;
  int weight;
  TListWindColumn::TFormat format;
};
constexpr ListColumn kListColumns[] = {{"Block", 90, TListWindColumn::Left},
                                       {"Z \\ Thickness", 120, TListWindColumn::Left},
                                       {"MeV/u", 50, TListWindColumn::Center},
                                       {"MeV", 50, TListWindColumn::Center},
                                       {"MeV", 50, TListWindColumn::Center},
                                       {"<Q>", 45, TListWindColumn::Center}};
// Belongs to no column, so the columns together stay narrower than the list.
constexpr int kListExtraWeight = 18;
constexpr int kListWidth = 420;
constexpr int kListHeight = 130;

}  // namespace

TPhysCalculDlg::TPhysCalculDlg(TWindow* parent, int resource)
    : TCN1Dlg(parent, &SettingFragment, "Physical calculator", kNucleusKindWaitingPick, nullptr,
              /*deferCharge=*/false, resource),
      blockImages_(31, 20, 15, 5),
      lineWatch_([this](const BLOCK* leaving) {
        // A null block closes the window in any case. A particular block does so only if run_
        // holds it, since run_ hands out pointers to its blocks and must not keep one that is
        // leaving the line.
        if (leaving == nullptr || (run_ && run_->Holds(*leaving))) CloseForLineChange();
      }),
      setupWatch_([this] { FollowSetup(); }) {
  Celement& ion = WorkingNucleus();
  // The charge starts at Z less the electrons set for section 0: Z=36 with 2 electrons gives Q=34.
  ion.SetQFromDouble(ion.GetZ() - MechanismOptions.GetSectionElectrons(0));
  // The value kept from the last calculator window comes first, then the first section's, then 1
  // Tm. The negated test lets a NaN fall through to the next choice as well.
  if (!(LastCalculatorBrho > 0)) LastCalculatorBrho = GetFirstSectionBrho();
  if (!(LastCalculatorBrho > 0)) LastCalculatorBrho = 1.0;
  BuildControls();
}

TPhysCalculDlg::~TPhysCalculDlg() {
  // The list was given the address of blockImages_, a member that is destroyed before the base
  // class part of the window, so the list must let go of it first.
  if (blockList_) blockList_->SetImageList(nullptr, LVSIL_SMALL);
}

void TPhysCalculDlg::BuildControls() {
  CreateControls(this, kFrames);
  int row = 0;
  for (const InputRow& input : kInputRows) {
    // SetInputMode subtracts the same base id again to get back the mode.
    const int button = kCalculatorModeButton0 + input.mode;
    (new TRadioButton(this, button, input.label))->SetLayoutCell({kInputGroup, row, 0});
    SetCommandHandler(button, [this, button] { SetInputMode(button); });
    if (input.mode == kInputAfterBlock) {
      afterCombo_ = new TComboBox(this, kComboAfterBlock);
      afterCombo_->SetLayoutCell({kInputGroup, row, 1, 1, 4});
      SetCommandHandler(kComboAfterBlock, [this] { AfterBlockChanged(); });
    } else {
      CreateControl(this, {InputCellOfMode(input.mode), K::kEdit, "", {kInputGroup, row, 1}, input.filter,
                           int(kCellLimit)});
      (new TStatic(this, -1, input.unit))->SetLayoutCell({kInputGroup, row, 2});
    }
    ++row;
  }
  CreateControls(this, kMaterialRows);
  for (int mode : {kInputRangeAreal, kInputRangeLength, kInputEnergyBeforeLayer}) {
    const int button = kCalculatorModeButton0 + mode;
    SetCommandHandler(button, [this, button] { SetInputMode(button); });
  }
  // Each handler carries its own mode so that InputChanged can tell whether the changed cell is
  // the current input. "After" is left out because it has no edit; its combo has a handler of its
  // own.
  for (int mode = 0; mode < kCalculatorInputModes; ++mode)
    if (mode != kInputAfterBlock) SetChangeHandler(InputCellOfMode(mode), [this, mode] { InputChanged(mode); });
  CreateControls(this, kResultRows);
  SetChangeHandler(kCellResidualEnergy, [this] { ResidualEnergyChanged(); });
  SetCommandHandler(kButtonRangeMaterial, [this] { ChooseRangeMaterial(); });
  SetCommandHandler(kButtonLayerMaterial, [this] { ChooseLayerMaterial(); });
  SetCommandHandler(kHelpCommand, [] { OpenHelpPage(kHelpPage); });
  SetCommandHandler(kPrintCommand, [this] {
    // The block table is drawn by PaintPrintedBlockTable, in the coordinates of this window.
    PrintCalculatorWindow(*this, [this](QPainter& painter) { PaintPrintedBlockTable(painter); });
  });

  blockList_ = new TMListWindow(this, kCalculatorBlockList);
  blockList_->SetLayoutCell({0, 2, 0});
  blockList_->SetSize(kListWidth, kListHeight);
  blockList_->SetBkColor(kListBackground);
  blockList_->SetDispInfoHandler([this](int item, int column) { return BlockListText(item, column); });
  SetCommandHandler(kCommandSelectionChanged, [this] { ReadListSelection(); });
  SetCommandHandler(kCommandEditBlock, [this] { EditListedBlock(); });
}

void TPhysCalculDlg::SetupWindow() {
  TCN1Dlg::SetupWindow();
  TakeApplicationIcons(*this);
  if (TControl* ok = GetControl(win::IDOK)) ok->Show(false);
  // Keeps ResidualEnergyChanged from acting on the text written two lines below.
  ready_ = false;
  model_.SetResidualEnergy(0.0);
  ControlById<TEdit>(kCellResidualEnergy)->SetText(FormatText("%.3f", 0.0));
  FillAfterEntries();

  // Must exist before TakeLayerFromListedBlock, which takes the layer from the first block of this
  // run.
  run_ = std::make_unique<CalculatorBlockRun>();
  TakeLayerFromListedBlock();
  ControlById<TStatic>(kTextLayerMaterial)->SetText(model_.LayerMaterial().GetName(1));
  ControlById<TStatic>(kTextRangeMaterial)->SetText(model_.RangeMaterial().GetName(0));
  // The change handler may run here, but UpdateResults returns while setUp_ is false, so nothing
  // is calculated from a half-filled window.
  ControlById<TEdit>(kCellBrho)->SetText(ShownNumber("%.4f", LastCalculatorBrho));
  SetInputMode(kCalculatorModeButton0 + kInputBrho);

  blockList_->SetTextColor(kListText);
  blockList_->SetTextBkColor(kListBackground);
  blockList_->SetImageList(&blockImages_, LVSIL_SMALL);
  // The weights add up to 405, or 423 with the extra. In a client width of 420 the first column
  // gets 90 * 420 / 423 = 89 pixels and the second 119; integer division rounds each one down.
  int weights = kListExtraWeight;
  for (const ListColumn& column : kListColumns) weights += column.weight;
  const int width = blockList_->GetClientWidth();
  int index = 0;
  for (const ListColumn& column : kListColumns)
    blockList_->InsertColumn(index++, {column.title, column.weight * width / weights, column.format});
  selectedRow_ = 0;
  // Both flags must be set before CheckNucleus: NucleusAccepted and UpdateResults do nothing while
  // setUp_ is false, and the window would open without results.
  setUp_ = true;
  ready_ = true;
  CheckNucleus(0);
  // The keyboard starts in the cell of the input, where the user types first.
  ControlById<TEdit>(InputCellOfMode(inputMode_))->SetFocus();
}

// Refills the combo and keeps the selection by position, not by name. Position 5 in a list that
// now has 3 entries becomes 2, and no selection (-1) becomes 0. The inner max keeps the upper
// limit from falling below the lower one when the list is empty.
void TPhysCalculDlg::FillAfterEntries() {
  const int selected = afterCombo_->GetSelIndex();
  afterCombo_->ClearList();
  for (const std::string& name : CalculatorAfterBlockNames()) afterCombo_->AddString(name);
  afterCombo_->SetSelIndex(std::clamp(selected, 0, std::max(0, afterCombo_->GetCount() - 1)));
}

// Copies the material of the first listed block into the layer and notes whether there was one.
// Without a block or a material the layer stays as it was and layerFollowsBlock_ becomes false,
// after which FollowSetup no longer comes here.
void TPhysCalculDlg::TakeLayerFromListedBlock() {
  BLOCK* first = run_ ? run_->FirstBlock() : nullptr;
  const Compound* material = first ? MaterialOfBlock(first) : nullptr;
  layerFollowsBlock_ = material != nullptr;
  if (!material) return;
  model_.LayerMaterial().Assign(*material);
  // A block without a positive thickness still gives a usable layer, 100 microns thick.
  if (!(model_.LayerMaterial().GetThickness() > 0)) model_.LayerMaterial().SetThicknessInUnit(100.0, kMicron);
}

// The layer comes first because, with "Energy after" as the input, the typed number is turned into
// an energy through it. The combo is refilled before NucleusAccepted for the same reason:
// AfterBlockChanged uses its selected position.
void TPhysCalculDlg::FollowSetup() {
  if (!setUp_ || !run_) return;
  if (layerFollowsBlock_) {
    TakeLayerFromListedBlock();
    ControlById<TStatic>(kTextLayerMaterial)->SetText(model_.LayerMaterial().GetName(1));
  }
  FillAfterEntries();
  NucleusAccepted();  // the input read again: the energy behind an "After" block too
}

void TPhysCalculDlg::PaintPrintedBlockTable(QPainter& painter) const {
  QWidget* list = blockList_ ? blockList_->GetWidget() : nullptr;
  if (!list || !run_) return;
  // The list's rectangle in the coordinates of the whole window, so that the table lands where the
  // list stands on the page.
  const QRect area(list->mapTo(GetWidget(), QPoint(0, 0)), list->size());
  painter.save();
  // The number of rows is not limited below; those that run past the bottom of the list are cut
  // off here and do not cover what lies under it.
  painter.setClipRect(area);
  painter.fillRect(area, QColor(kListBackground.Red(), kListBackground.Green(), kListBackground.Blue()));
  {
    // The inner block ends the life of dc before painter.restore() is called.
    TDC dc(painter);
    dc.SetTextColor(kListText);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SelectObject(kPrintedTableFont);
    // "Ag" reaches both above and below the line, so its height fits ordinary text; one pixel is
    // added as spacing.
    const int lineHeight = dc.GetTextExtent("Ag").cy + 1;
    int top = area.top();
    // Each text in its column, with its raised and lowered runs (mg/cm$2$); a character that
    // would reach into the next column is left out.
    const auto writeLine = [&](const std::array<std::string, 6>& texts) {
      int left = area.left() + 2;
      for (int column = 0; column < 6; ++column) {
        const int width = blockList_->GetColumnWidth(column);
        // Taller than the line on purpose, one line above and one below, so that raised and
        // lowered characters are not clipped; only the right edge is meant to limit the text.
        const TRect cell(left - 1, top - lineHeight, left + width, top + 2 * lineHeight);
        DrawMarkedText(dc, left, top, texts[static_cast<std::size_t>(column)], kPrintedTableFont, kMarkedTextLeft,
                       kClipCharacters, &cell);
        left += width;
      }
      top += lineHeight;
    };
    std::array<std::string, 6> titles;
    for (int column = 0; column < 6; ++column)
      titles[static_cast<std::size_t>(column)] = blockList_->GetColumnText(column);
    writeLine(titles);
    for (const auto& row : run_->PrintedRows()) writeLine(row);
  }
  painter.restore();
}

// Makes one cell writable and the others read-only. Except for "After", nothing is recalculated:
// the newly chosen cell keeps the number it already shows, and the user goes on from there.
// "After" takes its energy from the selected block at once.
void TPhysCalculDlg::SetInputMode(int buttonId) {
  inputMode_ = buttonId - kCalculatorModeButton0;
  afterCombo_->Show(false);
  for (int mode = 0; mode < kCalculatorInputModes; ++mode) {
    // Both lookups are tested for null because not every mode has both controls: "After" has a
    // radio but no edit.
    if (auto* radio = ControlById<TRadioButton>(kCalculatorModeButton0 + mode)) radio->SetCheck(mode == inputMode_);
    if (auto* cell = ControlById<TEdit>(InputCellOfMode(mode))) cell->SetReadOnly(mode != inputMode_);
  }
  if (inputMode_ == kInputAfterBlock) {
    afterCombo_->Show(true);
    AfterBlockChanged();
  }
}

void TPhysCalculDlg::InputChanged(int mode) {
  // UpdateResults writes other input cells too, and their handlers end up here. Without this test
  // each number written would be read back as new input and start another update.
  if (mode != inputMode_) return;
  auto* cell = ControlById<TEdit>(InputCellOfMode(mode));
  model_.SetIon(GetTypedNucleus());
  const PhysicalCalculator::InputOutcome outcome =
      model_.ReadInput(mode, PhysicalCalculator::CellValue(cell->GetText()));
  if (!outcome.accepted) {
    cell->SetText(outcome.rewrite);  // converted again by this handler, like typed input
    return;
  }
  UpdateResults();
}

void TPhysCalculDlg::ResidualEnergyChanged() {
  // UpdateResults clears ready_ while it writes cells, so a text that it puts into this one is not
  // taken for typing. After an incomplete update the cell is ignored as well.
  if (!ready_) return;
  model_.SetResidualEnergy(PhysicalCalculator::CellValue(ControlById<TEdit>(kCellResidualEnergy)->GetText()));
  UpdateResults();
}

void TPhysCalculDlg::AfterBlockChanged() {
  if (inputMode_ != kInputAfterBlock) return;
  model_.SetIon(GetTypedNucleus());
  // The selected position is the only link to the block, so the combo must hold the entries in the
  // order of CalculatorAfterBlockNames.
  model_.SetEnergy(CalculatorAfterBlockEnergy(afterCombo_->GetSelIndex(), GetTypedNucleus()));
  UpdateResults();
}

// Reads the input again instead of keeping the energy, because the same number means something
// else for another nucleus: a Brho of 2 Tm gives a different energy per nucleon when A or Q
// changes.
void TPhysCalculDlg::NucleusAccepted() {
  if (!setUp_ || GetNucleusState() == kNucleusInvalid) return;
  if (inputMode_ == kInputAfterBlock)
    AfterBlockChanged();
  else
    InputChanged(inputMode_);
}

// Enter checks the nucleus again and leaves the window open.
void TPhysCalculDlg::CmOk() { CheckNucleus(0); }

// Passes the typed nucleus to the model, shows the cells it returns and refills the block list, in
// that order. After an incomplete update ready_ stays false, which turns off the remaining-energy
// cell, list selection and block editing. InputChanged does not test ready_, so typing a higher
// energy brings the window back to normal.
void TPhysCalculDlg::UpdateResults() {
  if (GetNucleusState() == kNucleusInvalid || !setUp_) return;
  ready_ = false;
  model_.SetIon(GetTypedNucleus());
  CellTexts cells;
  const bool complete = model_.UpdateResults(inputMode_, cells);
  ShowCells(cells);
  if (!complete) return;  // below the energy floor: ignored until the next complete update
  FillBlockList();
  ready_ = true;
}

// Picks the setter by the real type of the control, since the ids stand for edits, statics and
// group box titles alike. An id without a control gives null, which fails all three casts and is
// skipped.
void TPhysCalculDlg::ShowCells(const CellTexts& cells) {
  for (const CellText& cell : cells) {
    TControl* control = GetControl(cell.id);
    if (auto* edit = dynamic_cast<TEdit*>(control))
      edit->SetText(cell.text);
    else if (auto* text = dynamic_cast<TStatic*>(control))
      text->SetText(cell.text);
    else if (auto* box = dynamic_cast<TGroupBox*>(control))
      box->SetText(cell.text);
  }
}

void TPhysCalculDlg::FillBlockList() {
  if (!run_) return;
  run_->ComputeRows(model_.Ion(), model_.Energy());
  blockImages_.RemoveAll();
  if (blockList_->GetItemCount() > 0) blockList_->DeleteAllItems();
  blockList_->SetImageList(&blockImages_, LVSIL_SMALL);
  const std::vector<CalculatorListItem> items = run_->ListItems();
  // Goes backwards because each row is inserted at the top: for A, B, C the inserts are C, B, A
  // and the list reads A, B, C. The pictures are numbered the other way round (C is 0, A is 2), so
  // each row is given its own picture number.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const int picture = blockImages_.Add(PictureById(kPictureBlockTypes + it->type));
    blockList_->InsertItem({it->name, picture}, 0);
  }
  // One picture is added for each row, so the picture count stands for the row count. A selected
  // row 7 becomes 3 when only 4 rows are left, and 0 when there are none.
  if (selectedRow_ > blockImages_.GetImageCount() - 1) selectedRow_ = std::max(0, blockImages_.GetImageCount() - 1);
  if (blockImages_.GetImageCount() > 0) blockList_->SetSel(selectedRow_, true);
  const int selected = blockList_->GetNextItem(-1, LVNI_SELECTED);
  if (selected >= 0) selectedRow_ = selected;
}

void TPhysCalculDlg::ReadListSelection() {
  // While UpdateResults refills the list, rows are deleted and selected by the program; those
  // changes must not overwrite the row the user chose.
  if (!ready_) return;
  const int selected = blockList_->GetNextItem(-1, LVNI_SELECTED);
  if (selected >= 0) selectedRow_ = selected;
}

// Supplies the list with its texts on request. Once CloseForLineChange has dropped run_, every
// cell is empty.
std::string TPhysCalculDlg::BlockListText(int item, int column) const {
  return run_ ? run_->ItemText(item, column) : std::string();
}

void TPhysCalculDlg::EditListedBlock() {
  if (!ready_ || !run_ || selectedRow_ >= blockImages_.GetImageCount()) return;
  BLOCK* block = run_->BlockOfRow(selectedRow_);
  // The type test makes the cast to BLOCK_M valid. For other kinds of block no editor opens and
  // only the list is refreshed.
  if (block && block->GetType() == kBlockMaterial) {
    TMatDlg editor(this, *static_cast<BLOCK_M*>(block), 0);
    if (editor.Execute() == win::IDOK) {
      blockEdited_ = true;
      // The results of the line before the edit no longer hold: the main window clears them
      // and refreshes its views after this click, not when the calculator closes.
      PostMainWindowCommand(kCmRefreshAll);
      FollowSetup();
    }
  }
  blockList_->Invalidate();
  FillBlockList();
}

void TPhysCalculDlg::ChooseLayerMaterial() {
  // A layer of the user's own no longer follows the listed block.
  if (TThicknessDlg(this, model_.LayerMaterial(), "Choose material", 0).Execute() == win::IDOK)
    layerFollowsBlock_ = false;
  ControlById<TStatic>(kTextLayerMaterial)->SetText(model_.LayerMaterial().GetName(1));
  // With "Energy after" as the input, the layer decides which energy the typed number stands for,
  // so the cell is read again. In the other modes the energy stands and only the results change.
  // This also runs when the dialog was cancelled.
  if (inputMode_ == kInputEnergyBeforeLayer)
    InputChanged(inputMode_);
  else
    UpdateResults();
}

void TPhysCalculDlg::ChooseRangeMaterial() {
  if (TThicknessDlg(this, model_.RangeMaterial(), "Range to", 1).Execute() != win::IDOK) return;
  // The ion is set before RangeMaterialChanged so that the texts it returns belong to the nucleus
  // now typed.
  model_.SetIon(GetTypedNucleus());
  ShowCells(model_.RangeMaterialChanged());
  UpdateResults();
}

// Saves the model's Brho rather than the text of its cell, so it does not matter which input was
// in use. The constructor of the next window starts from this value.
void TPhysCalculDlg::KeepForNextWindow() const {
  LastCalculatorBrho = model_.Brho();
  CalculatorRangeMaterial().Assign(model_.RangeMaterial());
}

void TPhysCalculDlg::CmCancel() {
  // Done before the base class closes the window, while the model can still be read.
  KeepForNextWindow();
  TCN1Dlg::CmCancel();
}

// Closes the window because the line under it is changing. run_ goes first, so later calls that
// test it, such as FollowSetup, FillBlockList and BlockListText, no longer reach the old blocks.
// If the window was never created there is nothing to save or destroy.
void TPhysCalculDlg::CloseForLineChange() {
  ready_ = false;
  run_.reset();
  if (!IsCreated()) return;
  KeepForNextWindow();
  blockList_->DeleteAllItems();
  Destroy(win::IDCANCEL);
}

std::optional<TCtlColors> TPhysCalculDlg::EvCtlColor(TControl* control, TCtlColorKind kind) {
  if (kind == CTLCOLOR_DLG) return TCtlColors{std::nullopt, kDialogColour};
  // Static texts get only a text colour; controls of the kinds not named here keep their default
  // colours.
  if (kind == CTLCOLOR_STATIC) return TCtlColors{kStaticText, std::nullopt};
  return std::nullopt;
}
