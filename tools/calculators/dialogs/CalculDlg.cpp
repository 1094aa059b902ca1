/*
 * Shows how a chosen nucleus behaves at a place in the beam line: its energy and straggling there,
 * range and energy loss in two selectable materials, losses in a block, and the time of flight
 * between two blocks. The constructor builds the controls from a table and connects the commands;
 * the window setup then fills the lists and opens the gate setUp_, before which no handler
 * calculates. From then on a new nucleus, block, material or line setup ends in NucleusAccepted,
 * which has the model compute the cells afresh or blanks them when the nucleus is not valid.
 */
#include "tools/calculators/dialogs/CalculDlg.h"

#include <algorithm>

#include "dialogs/blocks/line/LineList.h"
#include "dialogs/blocks/material/ThicknessDlg.h"
#include "models/EPAX.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "separator/Block.h"
#include "settings/IdentPlotSettings.h"
#include "tools/calculators/CalculatorGlobals.h"
#include "tools/calculators/dialogs/CalculatorPrint.h"

namespace {

using K = TControlKind;
constexpr int kLineGroup = 9601;  // group boxes: ids apart from the buttons' 1 and 2
constexpr int kMaterialGroup = 9602;
constexpr int kBlockGroup = 9603;
constexpr int kFlightGroup = 9604;
constexpr int kHelpCommand = 9;
constexpr int kPrintCommand = 713;
constexpr int kComboCharacters = 60;
constexpr const char* kHelpPage = "calculators/goodies.html";

const TColor kDialogColour{213, 213, 255};
const TColor kStaticText{85, 0, 0};

// The first number of a placement names the enclosing group box, 0 being the dialog itself; row
// and column follow. Id -1 marks fixed texts that no code looks up. The statics with an empty
// caption are filled later through their ids, so an id used here must match the one the model puts
// in its cell texts. The micro sign is spelled as its two UTF-8 bytes.
const TControlRow kRows[] = {
    {kLineGroup, K::kGroupBox, "Values of the nucleus in the line", {0, 2, 0}},
    {kGoodiesAfterCombo, K::kComboBox, "", {kLineGroup, 0, 0, 1, 3}},
    {-1, K::kStatic, "Energy", {kLineGroup, 1, 0}},
    {kGoodiesEnergy, K::kStatic, "", {kLineGroup, 1, 1}},
    {-1, K::kStatic, "MeV/u", {kLineGroup, 1, 2}},
    {-1, K::kStatic, "sig.(Energy)", {kLineGroup, 2, 0}},
    {kGoodiesEnergySpread, K::kStatic, "", {kLineGroup, 2, 1}},
    {-1, K::kStatic, "MeV/u", {kLineGroup, 2, 2}},
    {-1, K::kStatic, "Brho", {kLineGroup, 3, 0}},
    {kGoodiesBrho, K::kStatic, "", {kLineGroup, 3, 1}},
    {-1, K::kStatic, "Tm", {kLineGroup, 3, 2}},
    {-1, K::kStatic, "Energy Straggling", {kLineGroup, 4, 0}},
    {kGoodiesEnergyStraggling, K::kStatic, "", {kLineGroup, 4, 1}},
    {-1, K::kStatic, "MeV/u", {kLineGroup, 4, 2}},
    {-1, K::kStatic, "Angular Straggling", {kLineGroup, 5, 0}},
    {kGoodiesAngularStraggling, K::kStatic, "", {kLineGroup, 5, 1}},
    {-1, K::kStatic, "mrad", {kLineGroup, 5, 2}},
    {-1, K::kStatic, "Velocity", {kLineGroup, 6, 0}},
    {kGoodiesVelocity, K::kStatic, "", {kLineGroup, 6, 1}},
    {-1, K::kStatic, "cm/ns", {kLineGroup, 6, 2}},
    {-1, K::kStatic, "Beta", {kLineGroup, 7, 0}},
    {kGoodiesBeta, K::kStatic, "", {kLineGroup, 7, 1}},
    {-1, K::kStatic, "Rest after reactions", {kLineGroup, 8, 0}},
    {kGoodiesSurvival, K::kStatic, "", {kLineGroup, 8, 1}},
    {-1, K::kStatic, "%", {kLineGroup, 8, 2}},

    {kMaterialGroup, K::kGroupBox, "Range and energy loss", {0, 0, 1, 2, 1}},
    {kGoodiesRangeButton, K::kButton, "Range to", {kMaterialGroup, 0, 0}},
    {kGoodiesRangeMaterialName, K::kStatic, "", {kMaterialGroup, 0, 1, 1, 2}},
    {kGoodiesRangeMg, K::kStatic, "", {kMaterialGroup, 1, 1}},
    {-1, K::kStatic, "mg/cm2", {kMaterialGroup, 1, 2}},
    {kGoodiesRangeMicron, K::kStatic, "", {kMaterialGroup, 2, 1}},
    {-1, K::kStatic, "\xC2\xB5m", {kMaterialGroup, 2, 2}},
    {kGoodiesLossButton, K::kButton, "Energy Loss to ", {kMaterialGroup, 3, 0}},
    {kGoodiesLossMaterialName, K::kStatic, "", {kMaterialGroup, 3, 1, 1, 2}},
    {kGoodiesLoss, K::kStatic, "", {kMaterialGroup, 4, 1}},
    {-1, K::kStatic, "MeV", {kMaterialGroup, 4, 2}},

    {kBlockGroup, K::kGroupBox, "In the block", {0, 3, 0}},
    {kGoodiesIntoBlock, K::kStatic, "into material #1", {kBlockGroup, 0, 0, 1, 3}},
    {-1, K::kStatic, "Energy Loss", {kBlockGroup, 1, 0}},
    {kGoodiesBlockLoss, K::kStatic, "", {kBlockGroup, 1, 1}},
    {-1, K::kStatic, "MeV", {kBlockGroup, 1, 2}},
    {-1, K::kStatic, "sig.(Energy Loss)", {kBlockGroup, 2, 0}},
    {kGoodiesBlockLossSpread, K::kStatic, "", {kBlockGroup, 2, 1}},
    {-1, K::kStatic, "MeV", {kBlockGroup, 2, 2}},
    {-1, K::kStatic, "Energy Straggling", {kBlockGroup, 3, 0}},
    {kGoodiesBlockEnergyStraggling, K::kStatic, "", {kBlockGroup, 3, 1}},
    {-1, K::kStatic, "MeV/u", {kBlockGroup, 3, 2}},
    {-1, K::kStatic, "Angular Straggling", {kBlockGroup, 4, 0}},
    {kGoodiesBlockAngularStraggling, K::kStatic, "", {kBlockGroup, 4, 1}},
    {-1, K::kStatic, "mrad", {kBlockGroup, 4, 2}},
    {-1, K::kStatic, "Loss due to reactions\nin this material [%]", {kBlockGroup, 5, 0}},
    {kGoodiesBlockReactionLoss, K::kStatic, "", {kBlockGroup, 5, 1}},

    {kFlightGroup, K::kGroupBox, "Time of flight", {0, 2, 1}},
    {-1, K::kStatic, "Start of TOF", {kFlightGroup, 0, 0}},
    {kGoodiesStartCombo, K::kComboBox, "", {kFlightGroup, 0, 1, 1, 2}},
    {-1, K::kStatic, "Stop of TOF", {kFlightGroup, 1, 0}},
    {kGoodiesStopCombo, K::kComboBox, "", {kFlightGroup, 1, 1, 1, 2}},
    {-1, K::kStatic, "Time of Flight", {kFlightGroup, 2, 0}},
    {kGoodiesTimeOfFlight, K::kStatic, "", {kFlightGroup, 2, 1}},
    {-1, K::kStatic, "ns", {kFlightGroup, 2, 2}},
    {-1, K::kStatic, "sig.(TOF)", {kFlightGroup, 3, 0}},
    {kGoodiesTimeSpread, K::kStatic, "", {kFlightGroup, 3, 1}},
    {-1, K::kStatic, "ns", {kFlightGroup, 3, 2}},
    {-1, K::kStatic, "Length", {kFlightGroup, 4, 0}},
    {kGoodiesLength, K::kStatic, "", {kFlightGroup, 4, 1}},
    {-1, K::kStatic, "m", {kFlightGroup, 4, 2}},
    {kGoodiesFlightNote, K::kStatic, "", {kFlightGroup, 5, 0, 1, 3}},

    {-1, K::kStatic, "Values calculated by the \"Ellipse\" method, the time of flight by the \"Distribution\" method",
     {0, 4, 0, 1, 2}},
    {kPrintCommand, K::kButton, "Print", {}},
    {kHelpCommand, K::kButton, "Help", {}},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
};

// Raises the unit cross-section switch for its lifetime.
class UnitCrossSections {
 public:
  // The destructor lowers the flag instead of restoring an earlier state, so two of these must not
  // overlap: the inner one would end the effect of the outer.
  UnitCrossSections() { UnitCrossSectionFlag = true; }
  ~UnitCrossSections() { UnitCrossSectionFlag = false; }
  UnitCrossSections(const UnitCrossSections&) = delete;
  UnitCrossSections& operator=(const UnitCrossSections&) = delete;
};

// A cell whose id has no static control in the dialog is passed over, so the model may deliver
// more cells than are on show.
void ShowCellTexts(TDialog& dialog, const CellTexts& cells) {
  for (const CellText& cell : cells)
    if (auto* text = dialog.ControlById<TStatic>(cell.id)) text->SetText(cell.text);
}

}  // namespace

TCalculDlg::TCalculDlg(TWindow* parent, int resource)
    : TCN2Dlg(parent, &SettingFragment, "Goodies", kNucleusKindWaitingPick, nullptr, resource),
      setupWatch_([this] { FollowSetup(); }) {
  // The controls must exist before the lookups below, whose pointers the other methods use without
  // a null check.
  CreateControls(this, kRows);
  afterCombo_ = ControlById<TComboBox>(kGoodiesAfterCombo);
  startCombo_ = ControlById<TComboBox>(kGoodiesStartCombo);
  stopCombo_ = ControlById<TComboBox>(kGoodiesStopCombo);
  // The block list goes through AfterBlockChanged because the caption of the block group depends
  // on it too; the two flight lists only need a new calculation.
  SetCommandHandler(kGoodiesAfterCombo, [this] { AfterBlockChanged(); });
  SetCommandHandler(kGoodiesStartCombo, [this] { NucleusAccepted(); });
  SetCommandHandler(kGoodiesStopCombo, [this] { NucleusAccepted(); });
  SetCommandHandler(kGoodiesRangeButton, [this] { ChooseRangeMaterial(); });
  SetCommandHandler(kGoodiesLossButton, [this] { ChooseLossMaterial(); });
  SetCommandHandler(kHelpCommand, [] { OpenHelpPage(kHelpPage); });
  SetCommandHandler(kPrintCommand, [this] { PrintCalculatorWindow(*this); });
  SetCommandHandler(kGoodiesCloseCommand, [this] { Destroy(kExitPickOnChart); });
}

void TCalculDlg::SetupWindow() {
  // Lives to the end of this method and so covers both the base class's setup and the first
  // calculation at the bottom. Later calculations run after it has lowered the flag.
  const UnitCrossSections unitCrossSections;
  TCN2Dlg::SetupWindow();
  TakeApplicationIcons(*this);
  if (TControl* ok = GetControl(win::IDOK)) ok->Show(false);
  // Must precede FillBlockLists, which limits the remembered index to the blocks the line has now.
  afterIndex_ = GoodiesAfterBlockIndex;
  FillBlockLists();
  const std::vector<BLOCK*> flight = GoodiesFlightBlocks();
  // The flight lists open on the start and stop blocks of the identification plot's settings,
  // replacing the selection FillBlockLists has just made.
  startCombo_->SetSelIndex(GoodiesFlightSelection(flight, IdentPlotSettings.tofStart));
  stopCombo_->SetSelIndex(GoodiesFlightSelection(flight, IdentPlotSettings.tofStop));
  ControlById<TStatic>(kGoodiesRangeMaterialName)->SetText(model_.RangeMaterial().GetName(0));
  ControlById<TStatic>(kGoodiesLossMaterialName)->SetText(model_.LossMaterial().GetName(1));
  // The gate opens only once lists and names are in place, and before the call below, which would
  // otherwise return at once and leave the cells empty.
  setUp_ = true;
  AfterBlockChanged();
}

// Rebuilds the three lists and keeps each choice by position, not by block. Index 5 in a list
// shrunk to 4 entries becomes 3. For an empty list the inner maximum turns the upper limit -1 into
// 0, since std::clamp requires limits in order.
void TCalculDlg::FillBlockLists() {
  afterCombo_->ClearList();
  for (const std::string& name : GoodiesAfterBlockNames()) afterCombo_->AddString(name);
  afterIndex_ = std::clamp(afterIndex_, 0, std::max(0, afterCombo_->GetCount() - 1));
  afterCombo_->SetSelIndex(afterIndex_);
  const std::vector<BLOCK*> flight = GoodiesFlightBlocks();
  for (TComboBox* combo : {startCombo_, stopCombo_}) {
    // Read before the list is cleared, which would lose the selection.
    const int chosen = combo->GetSelIndex();
    combo->ClearList();
    for (const BLOCK* block : flight) combo->AddString(block->GetName());
    combo->SetSelIndex(std::clamp(chosen, 0, std::max(0, combo->GetCount() - 1)));
  }
}

// Runs when the setup watch reports a change, which may come before the window is set up. The
// lists are refilled first, so that the calculation uses indices that fit the new line.
void TCalculDlg::FollowSetup() {
  if (!setUp_) return;
  FillBlockLists();
  AfterBlockChanged();
}

void TCalculDlg::AfterBlockChanged() {
  if (!setUp_) return;
  // A list without a selection reports a negative index; it counts as the first entry.
  afterIndex_ = std::max(0, afterCombo_->GetSelIndex());
  ControlById<TStatic>(kGoodiesIntoBlock)->SetText(GoodiesIntoText(GoodiesAfterBlock(afterIndex_)));
  NucleusAccepted();
}

void TCalculDlg::NucleusAccepted() {
  // Controls being filled or checks switched off must not start a calculation on half-set input.
  if (!setUp_ || !checksActive) return;
  if (GetNucleusState() <= 0) {
    NucleusRejected();
    return;
  }
  ShowCellTexts(*this, model_.Compute(GetCharges(), afterIndex_, std::max(0, startCombo_->GetSelIndex()),
                                  std::max(0, stopCombo_->GetSelIndex())));
}

// A negative state is an error and is named as such; state 0 only blanks the cells. Old results
// are cleared in both cases, so they cannot be taken for those of the new nucleus.
void TCalculDlg::NucleusRejected() {
  if (GetNucleusState() < 0) stateText->SetText("Error!");
  ShowCellTexts(*this, GoodiesCalculator::Blank());
}

// The thickness dialog works on the model's own material. How it was closed is not examined: the
// name is read again and the cells are recalculated either way.
void TCalculDlg::ChooseRangeMaterial() {
  TThicknessDlg(this, model_.RangeMaterial(), "Range to", 1).Execute();
  ControlById<TStatic>(kGoodiesRangeMaterialName)->SetText(model_.RangeMaterial().GetName(0));
  NucleusAccepted();
}

void TCalculDlg::ChooseLossMaterial() {
  TThicknessDlg(this, model_.LossMaterial(), "Energy Loss to", 0).Execute();
  ControlById<TStatic>(kGoodiesLossMaterialName)->SetText(model_.LossMaterial().GetName(1));
  NucleusAccepted();
}

// The materials are handed over for keeping first, while the dialog and its model are certain to
// exist; the base class then closes the window.
void TCalculDlg::CmCancel() {
  model_.KeepMaterials();
  TCN2Dlg::CmCancel();
}

// The pair holds text colour, then background. An empty half sets no colour of its own, so the
// dialog sets just its background and the statics just their text; other controls get no override.
std::optional<TCtlColors> TCalculDlg::EvCtlColor(TControl* control, TCtlColorKind kind) {
  if (kind == CTLCOLOR_DLG) return TCtlColors{std::nullopt, kDialogColour};
  if (kind == CTLCOLOR_STATIC) return TCtlColors{kStaticText, std::nullopt};
  return std::nullopt;
}
