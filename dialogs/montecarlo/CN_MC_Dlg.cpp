/*
 * Runs Monte Carlo transmissions from a modeless dialog, where the user picks the ions, a quantity
 * and block for each plot axis, and the gates. The constructor builds the controls; SetupWindow
 * fills them and sets setUp_, before which several update methods return at once.
 * UpdateSpecialModes and UpdateParameterLabels turn radios and lists into the two axis components,
 * CheckMcSettings turns list positions into block pointers, and Run hands the request to the
 * global runner. MCDialogChoices keeps choices between openings and the flag that admits one
 * dialog at a time. Closing during preparation is put off until the runner returns.
 */
#include "dialogs/montecarlo/CN_MC_Dlg.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "dialogs/models/settings/SettingsNotifications.h"
#include "dialogs/montecarlo/CN_MC_file_Dlg.h"
#include "dialogs/montecarlo/GateDlg.h"
#include "dialogs/montecarlo/MCFisInfDlg.h"
#include "dialogs/montecarlo/MC_ListFileDlg.h"
#include "dialogs/montecarlo/MC_OutsideFileDlg.h"
#include "dialogs/montecarlo/MCoptionDlg.h"
#include "dialogs/montecarlo/MonteCarloRun.h"
#include "documents/startup/FileNameTable.h"
#include "montecarlo/McFissionInformation.h"
#include "montecarlo/McRunPlan.h"
#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/OutsideRays.h"
#include "montecarlo/ParameterKinds.h"
#include "numerics/ScopedValue.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/MechanismNames.h"
#include "physics/Paths.h"
#include "platform/owl/Controls.h"
#include "platform/owl/LayoutCells.h"
#include "platform/win/Hook.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/MessageBox.h"
#include "plot/window/PlotWindow.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "settings/MechanismOptions.h"
#include "transport/MatrixKinem.h"
#include "transport/records/CalcList.h"

namespace {

constexpr const char* kNoFile = "-- no file --";
const TColor kBackground(180, 200, 200);

constexpr const char* kKindNames[kMcKindRadios] = {
    "X", "X'", "Y", "Y'", "dP/P", "Radial", "Angle", "Energy", "TKE", "Momentum", "Brho", "Erho",
    "Energy Loss", "Range", "Envelope", "Energy Deposition", "Time of flight", "Length", "Velocity",
    "Ion parameters (M,Z,q...)"};
constexpr const char* kModeNames[] = {
    "One fragment of interest. Choose manually here",
    "Group of Isotopes already calculated by the Distribution method",
    "List of isotopes from file to produce inside target", "Input ions rays from file emitted from target"};

template <typename... Values>
std::string Format(const char* format, Values... values) {
  char text[300];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string Bound(double v) { return FormattedNumber("%.4g", v); }

int IndexOf(const std::vector<BLOCK*>& list, const BLOCK* block) {
  const auto it = std::find(list.begin(), list.end(), block);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

BLOCK* At(const std::vector<BLOCK*>& list, int index) {
  // An index without a block, such as the -1 of an empty selection, gives null, so callers can
  // pass list selections unchecked.
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

std::string BlockName(const BLOCK* block) { return block ? block->GetName() : std::string(); }

// The k-th block from the stripper over the available blocks that are no fit blocks.
BLOCK* BlockFromStripper(int k) {
  BLOCK* b = LineStripper();
  // A k of 0 or less gives the stripper itself, and a k beyond the end stops at the last block
  // instead of giving null. Without a line the result is null.
  for (BLOCK* next = b ? NextActiveNonFitBlock(b) : nullptr; k > 0 && next; next = NextActiveNonFitBlock(next)) {
    b = next;
    --k;
  }
  return b;
}

// Without the application the button stays disabled.
Hook<McDistributionRunner> distributionRunHook("distributions of a Monte Carlo nucleus");

// The dialog's controls wait while its run prepares the isotopes (the preparation lets the
// clicks through): none changes a choice or a list the run reads. Quit stays, and stops it.
class ControlsWaitForRun {
 public:
  explicit ControlsWaitForRun(const TWindow& dialog) {
    for (TWindow* child : dialog.Children()) {
      auto* control = dynamic_cast<TControl*>(child);
      // Controls that are already disabled are not collected; otherwise the destructor would
      // enable controls that the current mode keeps disabled.
      if (!control || control->GetId() == win::IDCANCEL || !control->IsWindowEnabled()) continue;
      control->EnableWindow(false);
      waiting_.push_back(control);
    }
  }
  ~ControlsWaitForRun() {
    for (TControl* control : waiting_) control->EnableWindow(true);
  }
  ControlsWaitForRun(const ControlsWaitForRun&) = delete;
  ControlsWaitForRun& operator=(const ControlsWaitForRun&) = delete;

 private:
  std::vector<TControl*> waiting_;
};

}  // namespace

McDistributionRunner SetMcDistributionRunner(McDistributionRunner runner) {
  return distributionRunHook.Install(std::move(runner));
}

// The block is given as a count of steps from the stripper, not as a pointer. The line watch is
// set up with the dialog, so that LetGoOfLine hears of blocks that leave the line while their
// pointers are held here.
TCN_MC_Dlg::TCN_MC_Dlg(TWindow* parent, Creglage* nucleus, const std::string& caption, int block)
    : TCN2reactDlg(parent, nucleus, caption.empty() ? kMonteCarloDialogCaption : caption, kNucleusKindNoChart,
                   nullptr, kMonteCarloDialogResource),
      lineWatch_([this](const BLOCK* leaving) { LetGoOfLine(leaving); }) {
  chosenBlock_ = BlockFromStripper(block);
  MCDialogChoices.open = 1;
  // Clamped because the stored mode indexes modeRadios in SetupWindow.
  mode_ = std::clamp(MCDialogChoices.mode, 0, kLastMcRunMode);

  // Beside the nucleus, its charge states and reaction.
  Place(new TGroupBox(this, IDC_MC_MODE_GROUP, "What isotope transmission to calculate?"), TLayoutCell{0, 0, 1, 3, 1});
  // The radio ids are consecutive, and the loop index is both the label's index and the mode
  // number that CmModeRadio stores.
  for (int i = 0; i < 4; ++i) {
    modeRadios[static_cast<std::size_t>(i)] =
        Place(new TRadioButton(this, IDC_MC_MODE0 + i, kModeNames[i]), IDC_MC_MODE_GROUP, i, 0);
    SetCommandHandler(IDC_MC_MODE0 + i, [this] { CmModeRadio(); });
  }
  listFileButton = Place(new TButton(this, IDC_MC_LIST_FILE, kNoFile), IDC_MC_MODE_GROUP, 2, 1);
  outsideFileButton = Place(new TButton(this, IDC_MC_OUTSIDE_FILE, kNoFile), IDC_MC_MODE_GROUP, 3, 1);
  ncalcText = Place(new TStatic(this, IDC_MC_NCALC, "(Ncalc = 0)"), IDC_MC_MODE_GROUP, 1, 1);
  // The main window refreshed its chart after a calculation or a clear.
  SetCommandHandler(kCmIsoTableChanged, [this] { RefreshNcalc(); });
  SetCommandHandler(IDC_MC_LIST_FILE, [this] { CmListFile(); });
  SetCommandHandler(IDC_MC_OUTSIDE_FILE, [this] { CmOutsideFile(); });

  for (int axis : {0, 1}) BuildAxis(axis);

  Place(new TGroupBox(this, IDC_MC_GATE_GROUP, "Gates"), TLayoutCell{0, 5, 0, 1, 2});
  for (int gate = 0; gate < kMCGateCount; ++gate) BuildGate(gate);

  envelopeNote = Place(new TStatic(this, IDC_MC_ENVELOPE_NOTE,
                                   "Envelope: the plotted quantity of every ion along the line"),
                       TLayoutCell{0, 6, 0, 1, 2});
  depositionNote = Place(new TStatic(this, IDC_MC_DEPOSITION_NOTE,
                                     "Energy deposition: the deposit over the depth in the block"),
                         TLayoutCell{0, 7, 0, 1, 2});
  opticsOrderButton = Place(new TButton(this, IDC_MC_OPTICS_ORDER, "Order 1"), 0, 8, 0);
  optionsButton = Place(new TButton(this, IDC_MC_OPTIONS, "MC transmission options"), 0, 8, 1);
  prefragmentsButton = Place(new TButton(this, IDC_MC_PREFRAGMENTS, "Show Prefragments"), 0, 9, 0);
  distributionButton = Place(new TButton(this, IDC_MC_DISTRIBUTION, "\"Distribution\" calculation"), 0, 9, 1);
  addToPrevious = Place(new TCheckBox(this, IDC_MC_ADD_TO_PREVIOUS, "Add in the previous MC plot window"), 0, 10, 1);
  // The runs start from the button row, in view however far the controls are scrolled.
  toFileButton = new TButton(this, IDC_MC_TO_FILE, "MC calculation to file");
  plotButton = new TButton(this, IDC_MC_PLOT, "Monte Carlo 2D-plot");
  new TButton(this, win::IDOK, "OK", true);
  new TButton(this, win::IDCANCEL, "Quit");
  SetCommandHandler(IDC_MC_OPTICS_ORDER, [this] { CmOpticsOrder(); });
  SetCommandHandler(IDC_MC_PLOT, [this] { RunMonteCarloTransmission(); });
  SetMessageHandler(kPlotClosingMessage, [this](std::uintptr_t, std::intptr_t) {
    EvPlotClosed();
    return 0;
  });
  // Decided once, when the dialog is built; CmDistribution tests the hook again before it uses it.
  distributionButton->EnableWindow(distributionRunHook.IsInstalled());
  SetCommandHandler(IDC_MC_DISTRIBUTION, [this] { CmDistribution(); });
  SetCommandHandler(IDC_MC_PREFRAGMENTS, [this] { CmFissionInfo(); });
  SetCommandHandler(IDC_MC_TO_FILE, [this] { CmRaysToFile(); });
  SetCommandHandler(IDC_MC_OPTIONS, [this] { CmOptions(); });

  // Both axes start on the same block with the quantities chosen last time; the radios and lists
  // that show these quantities are set later, in SetupWindow.
  InitTransPlotComponent(x_, McKindOfChoice({MCDialogChoices.xKind, MCDialogChoices.velocityX, MCDialogChoices.ionX}),
                         chosenBlock_, chosenBlock_, chosenBlock_);
  InitTransPlotComponent(y_, McKindOfChoice({MCDialogChoices.yKind, MCDialogChoices.velocityY, MCDialogChoices.ionY}),
                         chosenBlock_, chosenBlock_, chosenBlock_);
}

// Clears the flag also when the dialog ends without CmCancel, for example when its window could
// not be created; otherwise OpenMonteCarloDialog would refuse from then on.
TCN_MC_Dlg::~TCN_MC_Dlg() { MCDialogChoices.open = 0; }

// Builds the same set of controls for X (axis 0) and Y (axis 1). Most ids of Y lie kMcAxisIdStep
// above those of X, but the "as" button and the RF check box have neighbouring ids and add just
// the axis number.
void TCN_MC_Dlg::BuildAxis(int axis) {
  AxisControls& c = axes[static_cast<std::size_t>(axis)];
  const int d = axis * kMcAxisIdStep;
  const int group = IDC_MC_X_GROUP + d;
  c.group = Place(new TGroupBox(this, group, axis == 0 ? "X-coordinate" : "Y-coordinate"), TLayoutCell{0, 4, axis});
  c.label = Place(new TStatic(this, IDC_MC_X_LABEL + d, "After BLOCK"), group, 0, 0);
  c.block = Place(new TComboBox(this, IDC_MC_X_BLOCK + d), group, 0, 1);
  c.as = Place(new TButton(this, IDC_MC_X_AS_Y + axis, axis == 0 ? "as\nY" : "as\nX"), group, 0, 2);
  // The radios fill two columns of ten below the block row: index 3 goes to row 4 of column 0, and
  // index 13 to row 4 of column 1.
  for (int i = 0; i < kMcKindRadios; ++i) {
    c.kinds[static_cast<std::size_t>(i)] =
        Place(new TRadioButton(this, IDC_MC_X_KIND0 + d + i, kKindNames[i]), group, 1 + i % 10, i / 10);
    SetCommandHandler(IDC_MC_X_KIND0 + d + i, [this, axis, i] { CmKindRadio(axis, i); });
  }
  c.velocity = Place(new TComboBox(this, IDC_MC_X_VELOCITY + d), group, 11, 0, 2);
  c.ion = Place(new TComboBox(this, IDC_MC_X_ION + d), group, 12, 0, 2);
  c.start = Place(new TComboBox(this, IDC_MC_X_START + d), group, 13, 0);
  c.stopText = Place(new TStatic(this, IDC_MC_X_STOP_TEXT + d, axis == 0 ? "<--  Stop  -->" : "<--  Start  -->"),
                     group, 13, 1);
  c.stop = Place(new TComboBox(this, IDC_MC_X_STOP + d), group, 13, 2);
  c.rf = Place(new TCheckBox(this, IDC_MC_X_RF + axis, "Cyclotron RF-signal"), group, 14, 0, 2);
  SetCommandHandler(IDC_MC_X_AS_Y + axis, [this, axis] { CmBlockAs(axis); });
  SetCommandHandler(IDC_MC_X_RF + axis, [this, axis] { CmRf(axis); });
  SetCommandHandler(IDC_MC_X_BLOCK + d, [this] { UpdateSpecialModes(); });
  // The four lists share one handler. It captures c by reference, which refers to an element of
  // the member array axes and so lasts as long as the dialog. The velocity and ion choices are
  // stored at once, so they survive however the dialog is closed.
  for (TComboBox* list : {c.velocity, c.ion, c.start, c.stop})
    SetCommandHandler(list->GetId(), [this, axis, list, &c] {
      if (list == c.velocity) (axis == 0 ? MCDialogChoices.velocityX : MCDialogChoices.velocityY) = list->GetSelIndex();
      if (list == c.ion) (axis == 0 ? MCDialogChoices.ionX : MCDialogChoices.ionY) = list->GetSelIndex();
      UpdateParameterLabels();
    });
}

void TCN_MC_Dlg::BuildGate(int gate) {
  GateControls& g = gateControls[static_cast<std::size_t>(gate)];
  // Each gate takes ids in a block of ten: gate index 2 uses the base id plus 20 for the check box
  // and plus 21 to 23 for its button and two texts.
  const int id = IDC_MC_GATE_CHECK + 10 * gate;
  g.set = Place(new TCheckBox(this, id, Format("Gate %d", gate + 1)), IDC_MC_GATE_GROUP, gate, 0);
  g.settings = Place(new TButton(this, id + 1, "Settings"), IDC_MC_GATE_GROUP, gate, 1);
  g.interval = Place(new TStatic(this, id + 2, "no gate"), IDC_MC_GATE_GROUP, gate, 2);
  g.quantity = Place(new TStatic(this, id + 3, " "), IDC_MC_GATE_GROUP, gate, 3);
  SetCommandHandler(id, [this, gate] { CmGateCheck(gate); });
  SetCommandHandler(id + 1, [this, gate] { CmGateSettings(gate); });
}

// Fills blocks_ and matterBlocks_ in line order together with the lists on screen. Position i of a
// list stands for element i of its vector, and CheckMcSettings relies on that to get from a
// selection back to a block, so both must be filled in step.
void TCN_MC_Dlg::FillBlockLists() {
  blocks_.clear();
  matterBlocks_.clear();
  for (BLOCK* b = LineStripper(); b; b = NextActiveNonFitBlock(b)) {
    blocks_.push_back(b);
    if (b->IsMatter()) matterBlocks_.push_back(b);
    // The Faraday cup itself is still listed, but nothing behind it.
    if (b->IsFaradayCup()) break;
  }
  for (AxisControls& c : axes) {
    c.block->ClearList();
    for (BLOCK* b : blocks_) c.block->AddString(b->GetName());
    // A chosen block that is not in the list, such as one behind the Faraday cup, gives index -1
    // and falls back to the first entry.
    c.block->SetSelIndex(std::max(0, IndexOf(blocks_, chosenBlock_)));
    for (TComboBox* list : {c.start, c.stop}) {
      list->ClearList();
      for (BLOCK* b : matterBlocks_) list->AddString(b->GetName());
    }
  }
  // The start and stop lists: the chosen block when it is a matter block, else the first one after it.
  int matter = 0;
  for (BLOCK* b : blocks_) {
    // For a line of matter block, drift and matter block with the drift chosen, the third block is
    // the first match and gives position 1 in the matter list. With no match the first matter
    // block stays selected.
    if (b->IsMatter() && IndexOf(blocks_, b) >= IndexOf(blocks_, chosenBlock_)) {
      matter = IndexOf(matterBlocks_, b);
      break;
    }
  }
  for (AxisControls& c : axes)
    for (TComboBox* list : {c.start, c.stop}) list->SetSelIndex(matterBlocks_.empty() ? -1 : matter);
}

void TCN_MC_Dlg::SetupWindow() {
  TCN2reactDlg::SetupWindow();
  ControlById<TButton>(win::IDOK)->Show(false);
  FillBlockLists();
  axes[0].rf->SetChecked(x_.rfFlag);
  axes[1].rf->SetChecked(y_.rfFlag);
  // Brings a stored order into the range from 1 to the highest available, so that the button text
  // and the cycling in CmOpticsOrder start from a valid value.
  MonteCarloOptions.highOrder = std::clamp(MonteCarloOptions.highOrder, 1, HighestMcOpticsOrder());
  ShowOpticsOrder();
  const std::array<int, 2> radios = {MCDialogChoices.xKind, MCDialogChoices.yKind};
  const std::array<int, 2> velocities = {MCDialogChoices.velocityX, MCDialogChoices.velocityY};
  const std::array<int, 2> ions = {MCDialogChoices.ionX, MCDialogChoices.ionY};
  for (int axis : {0, 1}) {
    AxisControls& c = axes[static_cast<std::size_t>(axis)];
    // Clamped because the stored choice indexes the array of radios.
    c.kinds[static_cast<std::size_t>(std::clamp(radios[static_cast<std::size_t>(axis)], 0, kMcKindRadios - 1))]->Check();
    for (const char* name : kMcVelocityNames) c.velocity->AddString(name);
    for (const char* name : kMcIonParameterNames) c.ion->AddString(name);
    c.velocity->SetSelIndex(std::clamp(velocities[static_cast<std::size_t>(axis)], 0, kLastMcVelocityChoice));
    c.ion->SetSelIndex(std::clamp(ions[static_cast<std::size_t>(axis)], 0, kLastMcIonChoice));
  }
  modeRadios[static_cast<std::size_t>(mode_)]->Check();
  // A group from the distribution method runs with that method's charge-state option and with
  // reaction losses on; CmModeRadio does the same when the user switches to this mode.
  if (mode_ == kMcIsotopeGroup) {
    MonteCarloOptions.chargeStates = MechanismOptions.chargeStateOption;
    MonteCarloOptions.reactionLosses = 1;
  }
  // Last() is the index of the last entry, so one is added to get the count that the button shows.
  const int listed = SecondCalcList.Last() + 1;
  const std::string listFile = FileNameText(kSlotIsotopeListFile);
  listFileButton->SetText(listFile.empty() ? kNoFile : FileTitle(listFile, true) + Format(": %d", listed));
  const std::string raysFile = FileNameText(kSlotOutsideRaysFile);
  outsideFileButton->SetText(raysFile.empty() ? kNoFile : FileTitle(raysFile, true) + Format(": %d", OutsideRayCount));
  addToPrevious->EnableWindow(false);
  // Must come before the two calls below, which return without effect while the flag is false.
  setUp_ = true;
  UpdateSpecialModes();
  CheckNucleus(0);
  for (int gate = 0; gate < kMCGateCount; ++gate) {
    // The check box has to show the stored state before CmGateCheck runs, because that method
    // copies the box back into the gate and would otherwise switch a stored gate off.
    gateControls[static_cast<std::size_t>(gate)].set->SetCheck(MCGates[static_cast<std::size_t>(gate)].set ? BF_CHECKED
                                                                                                          : BF_UNCHECKED);
    CmGateCheck(gate);
  }
}

void TCN_MC_Dlg::ShowOpticsOrder() { opticsOrderButton->SetText(Format("Order %d", MonteCarloOptions.highOrder)); }

// Steps through the orders in a circle: with a highest order of 3, clicks give 1, 2, 3 and then 1
// again.
void TCN_MC_Dlg::CmOpticsOrder() {
  ++MonteCarloOptions.highOrder;
  if (MonteCarloOptions.highOrder > HighestMcOpticsOrder()) MonteCarloOptions.highOrder = 1;
  ShowOpticsOrder();
}

// Gives the first checked radio, or 0 when none is checked, so the result is a valid index at any
// time.
int TCN_MC_Dlg::KindRadioOf(int axis) const {
  const AxisControls& c = axes[static_cast<std::size_t>(axis)];
  for (int i = 0; i < kMcKindRadios; ++i)
    if (c.kinds[static_cast<std::size_t>(i)]->IsChecked()) return i;
  return 0;
}

void TCN_MC_Dlg::CmOptions() {
  TMCoptionDlg dialog(this, MonteCarloReaction >= 2 && MonteCarloReaction <= 7, mode_);
  dialog.Execute();
  // Refreshed whatever the dialog's result, so the button shows the order now in the options.
  ShowOpticsOrder();
}

// Stores the choice, then lets UpdateSpecialModes derive the component's kind from the radios. The
// order matters for the last step, which reads the new kinds of both axes to decide whether the
// rays can go to a file.
void TCN_MC_Dlg::CmKindRadio(int axis, int index) {
  (axis == 0 ? MCDialogChoices.xKind : MCDialogChoices.yKind) = index;
  UpdateSpecialModes();
  // Reads the RF check box anew, since with the RF signal the stop list must go to its first entry
  // and be locked.
  if (index == kKindTimeOfFlight) CmRf(axis);
  toFileButton->Show(!McSpecialModesOf(x_.kind, y_.kind).Any());
}

void TCN_MC_Dlg::UpdateSpecialModes() {
  if (!setUp_) return;
  // Both kinds are renewed before the modes are worked out, because a special mode on one axis
  // also governs the block of the other. A list without a selection counts as its first entry.
  for (int axis : {0, 1}) {
    AxisControls& c = axes[static_cast<std::size_t>(axis)];
    Axis(axis).kind =
        McKindOfChoice({KindRadioOf(axis), std::max(0, c.velocity->GetSelIndex()), std::max(0, c.ion->GetSelIndex())});
  }
  const McSpecialModes m = McSpecialModesOf(x_.kind, y_.kind);
  const bool onX = m.depositionX || m.envelopeX;
  const bool onY = m.depositionY || m.envelopeY;
  // Deposition and envelope need one block for both axes, so the axis with the special quantity
  // passes its block to the other. If both axes are special, X prevails, since the second copy
  // then finds equal selections.
  if (onX) axes[1].block->SetSelIndex(axes[0].block->GetSelIndex());
  if (onY) axes[0].block->SetSelIndex(axes[1].block->GetSelIndex());
  depositionNote->Show(m.Deposition());
  envelopeNote->Show(m.Envelope());
  UpdateParameterLabels();
}

// Derives the kinds again and brings labels, visibility and enabled states of both axes into line
// with them. The blocks are not touched here, so handlers that change the special modes go through
// UpdateSpecialModes instead.
void TCN_MC_Dlg::UpdateParameterLabels() {
  if (!setUp_) return;
  const McSpecialModes m = McSpecialModesOf(x_.kind, y_.kind);
  const std::array<bool, 2> special = {m.depositionX || m.envelopeX, m.depositionY || m.envelopeY};
  const bool depositionAnywhere = x_.kind == kKindDepth || y_.kind == kKindDepth;
  for (int axis : {0, 1}) {
    AxisControls& c = axes[static_cast<std::size_t>(axis)];
    TransPlot_component& component = Axis(axis);
    const int radio = KindRadioOf(axis);
    component.kind = McKindOfChoice({radio, std::max(0, c.velocity->GetSelIndex()), std::max(0, c.ion->GetSelIndex())});
    const bool between = IsBetweenBlocksKind(component.kind);
    c.label->SetText(component.kind == kKindEnergyLoss || component.kind == kKindRange || depositionAnywhere
                         ? "Into block"
                         : "After BLOCK");
    c.label->Show(!between);
    // An axis loses its own block choice for a quantity between two blocks, or when the other axis
    // has a special mode. With the envelope on X, the block list of Y is locked while that of X
    // stays free.
    const bool blockFree = !between && !special[static_cast<std::size_t>(1 - axis)];
    c.block->EnableWindow(blockFree);
    c.as->EnableWindow(blockFree);
    c.start->EnableWindow(between);
    // With the RF signal the time of flight has one selectable block, so the second list is locked
    // at the entry that CmRf selected.
    c.stop->EnableWindow(between && !(component.kind == kKindTimeOfFlight && component.rfFlag));
    c.rf->Show(component.kind == kKindTimeOfFlight);
    c.velocity->EnableWindow(radio == kMcVelocityRadio);
    c.ion->EnableWindow(radio == kMcIonRadio);
  }
  RefreshNcalc();
}

void TCN_MC_Dlg::CmRf(int axis) {
  AxisControls& c = axes[static_cast<std::size_t>(axis)];
  TransPlot_component& component = Axis(axis);
  component.rfFlag = c.rf->IsChecked() ? 1 : 0;
  if (component.rfFlag) c.stop->SetSelIndex(0);
  UpdateParameterLabels();
}

// Copies the other axis's block selection by position, which works because both lists are filled
// from blocks_. The special modes are applied afterwards, as they may tie the two blocks together.
void TCN_MC_Dlg::CmBlockAs(int axis) {
  axes[static_cast<std::size_t>(axis)].block->SetSelIndex(axes[static_cast<std::size_t>(1 - axis)].block->GetSelIndex());
  UpdateSpecialModes();
}

void TCN_MC_Dlg::CmGateCheck(int gate) {
  GateControls& g = gateControls[static_cast<std::size_t>(gate)];
  // The gate is changed in the global MCGates directly, so ticking a box takes effect at once and
  // Quit does not undo it.
  MCGates[static_cast<std::size_t>(gate)].set = g.set->IsChecked() ? 1 : 0;
  g.settings->Show(MCGates[static_cast<std::size_t>(gate)].set != 0);
  DescribeGate(gate);
}

void TCN_MC_Dlg::CmGateSettings(int gate) {
  TGateDlg dialog(this, MCGates[static_cast<std::size_t>(gate)]);
  if (dialog.Execute() == win::IDOK) DescribeGate(gate);
}

// Shows a gate as text by the mode that ValidateMCGate returns. Limits of 1 and 2.5 with the mode
// AND give "AND" and [1, 2.5]; a gate that is off shows "no gate" and hides its quantity.
void TCN_MC_Dlg::DescribeGate(int gate) {
  o_gate& o = MCGates[static_cast<std::size_t>(gate)];
  GateControls& g = gateControls[static_cast<std::size_t>(gate)];
  const int mode = ValidateMCGate(o, true);
  g.interval->EnableWindow(IsMCGateActive(o));
  g.quantity->EnableWindow(o.set != 0);
  g.quantity->Show(mode != kGateOff);
  if (mode == kGateOff) {
    g.interval->SetText("no gate");
    return;
  }
  g.interval->SetText(Format("\"%s\"      [%s, %s]", mode == kGateNot ? "NOT" : "AND", Bound(o.min).c_str(),
                             Bound(o.max).c_str()));
  const TransPlot_component& p = o.parameter;
  const bool between = IsBetweenBlocksKind(p.kind);
  std::string text = Format("< %s >  %s  ", MCParameterKindOf(p.kind).shortName,
                            IsIntoBlockKind(p.kind) ? "into" : between ? "between" : "after");
  // A quantity between blocks names its start and stop block, any other its single block;
  // BlockName gives an empty text for a block that is not set.
  text += between ? BlockName(p.startBlock) + " and " + BlockName(p.stopBlock) : BlockName(p.block);
  g.quantity->SetText(text);
}

void TCN_MC_Dlg::CmModeRadio() {
  // Looks through the radios because the four share this handler, which is not told which one was
  // clicked.
  for (int i = 0; i < 4; ++i)
    if (modeRadios[static_cast<std::size_t>(i)]->IsChecked()) mode_ = i;
  if (mode_ == kMcIsotopeGroup) {
    MonteCarloOptions.chargeStates = MechanismOptions.chargeStateOption;
    MonteCarloOptions.reactionLosses = 1;
  }
  CheckNucleus(0);
}

// Runs the base class's check first and then sets the enabled states by mode. The nucleus, charge
// and reaction controls are open just for one fragment, and each file button just for its own
// mode. Calls before SetupWindow has finished are dropped.
void TCN_MC_Dlg::CheckNucleus(int forceReject) {
  if (!setUp_) return;
  TCN2reactDlg::CheckNucleus(forceReject);
  const bool oneFragment = mode_ == kMcOneFragment;
  for (int id : {IDC_NUCLEUS_A, IDC_NUCLEUS_ELEMENT, IDC_NUCLEUS_Z, IDC_NUCLEUS_STATE, IDC_NUCLEUS_Z_DOWN,
                 IDC_NUCLEUS_Z_UP, IDC_NUCLEUS_N_DOWN, IDC_NUCLEUS_N_UP, IDC_CHARGE_STATES_SET,
                 IDC_CHARGE_STATES_LIST, IDC_REACTION_LIST})
    if (TControl* control = GetControl(id)) control->EnableWindow(oneFragment);
  listFileButton->EnableWindow(mode_ == kMcIsotopeList);
  outsideFileButton->EnableWindow(mode_ == kMcOutsideRays);
  RefreshNcalc();
}

void TCN_MC_Dlg::StoreReactionChoice() {
  TCN2reactDlg::StoreReactionChoice();
  // The pointer is tested so that the reaction can be stored before the button exists. The same
  // reaction range, 2 to 7, is passed to the options dialog in CmOptions.
  if (prefragmentsButton) prefragmentsButton->Show(MonteCarloReaction >= 2 && MonteCarloReaction <= 7);
}

void TCN_MC_Dlg::EvActivate(bool active) {
  TCN2reactDlg::EvActivate(active);
  // Calculations in other windows can change the list while this dialog is inactive, so the count
  // is read again on return.
  if (active) RefreshNcalc();
}

void TCN_MC_Dlg::RefreshNcalc() { ncalcText->SetText(Format("(Ncalc = %d)", CalcList.Last() + 1)); }

// Turns the selections into block pointers and has the pair of components checked. The pointers
// are renewed before each run, because the list handlers change selections and kinds but not these
// pointers. Returns false after showing the reason, and the caller must not run then.
bool TCN_MC_Dlg::CheckMcSettings() {
  for (int axis : {0, 1}) {
    AxisControls& c = axes[static_cast<std::size_t>(axis)];
    TransPlot_component& component = Axis(axis);
    component.block = At(blocks_, c.block->GetSelIndex());
    component.startBlock = At(matterBlocks_, c.start->GetSelIndex());
    component.stopBlock = At(matterBlocks_, c.stop->GetSelIndex());
  }
  if (const McRefusal r = CheckMcComponents(x_, y_)) {
    MessageBox(r.text, r.caption, win::MB_OK | win::MB_ICONERROR);
    return false;
  }
  return true;
}

void TCN_MC_Dlg::RunMonteCarloTransmission() {
  RefreshNcalc();
  if (!setUp_) return;
  // Renews both kinds from the radios and lists, so the check below sees what is on the screen.
  UpdateParameterLabels();
  if (!CheckMcSettings()) return;
  // The request holds just a pointer to this local copy, which is enough for the call of Run; what
  // outlives that call needs a copy of its own.
  const Ccalc nucleus(GetCharges());
  McRunRequest request;
  request.mode = mode_;
  request.nucleus = &nucleus;
  // A negative reaction, which stands for no valid index, runs as mechanism 0.
  request.mechanism = std::max(0, MonteCarloReaction);
  request.x = x_;
  request.y = y_;
  // Taking the flag clears it, so a later plot run does not write the rays again.
  request.writeRays = std::exchange(writeRays_, false);
  request.previous = previous_;
  request.addToPrevious = addToPrevious->IsChecked();
  Run(request);
}

// Carries out a request and keeps the resulting window as the target for adding. Returns null when
// there is no graph or when the dialog was closed during the preparation. Both the plot button and
// a plot window's own restart come through here.
TGraph* TCN_MC_Dlg::Run(const McRunRequest& request) {
  TGraph* graph = nullptr;
  {
    // The inner scope ends the preparing state, forgets the target window and enables the controls
    // again before anything below runs.
    const ScopedValue<bool> preparing(preparing_, true);
    // Set just when an existing window is the target, so that EvPlotClosed can tell whether the
    // window being closed is the one this run goes into.
    const ScopedValue<TGraph*> into(runWindow_, request.addToPrevious ? request.previous : nullptr);
    const ControlsWaitForRun controls(*this);
    // The leading colons choose the free function; without them the name would mean the dialog's
    // own method.
    graph = ::RunMonteCarloTransmission(this, request);
  }
  // The close that CmCancel put off is done now. It has to wait for the scope above, since
  // CmCancel would postpone it again while preparing_ is true. The method returns at once
  // afterwards, because closing may delete the dialog and its members must not be used any more.
  if (closeAfterRun_) {
    CmCancel();
    return nullptr;
  }
  // The previous window may have closed meanwhile.
  addToPrevious->EnableWindow(previous_ != nullptr);
  if (!graph) return nullptr;
  // The window is the dialog's (it goes with the dialog): its start holds the dialog.
  McRunRequest again = request;
  again.writeRays = false;
  // The nucleus is captured by value, as the pointer in the request refers to a local of the
  // caller that is gone by the time the window restarts. The pointer is set on a fresh copy of the
  // request at each start, and the restarted run adds to its own window.
  graph->SetRunAnew([this, again, nucleus = Ccalc(*request.nucleus)](TGraph& window) {
    McRunRequest into = again;
    into.nucleus = &nucleus;
    into.previous = &window;
    into.addToPrevious = true;
    Run(into);
  });
  previous_ = graph;
  addToPrevious->EnableWindow(true);
  // Adding is a choice for one run: the box is cleared, so the next run opens a new window unless
  // it is ticked again.
  addToPrevious->SetCheck(BF_UNCHECKED);
  return graph;
}

void TCN_MC_Dlg::CmDistribution() {
  if (!distributionRunHook.IsInstalled()) return;
  // Nucleus and mechanism are read before the dialog is hidden, and the runner works on these
  // copies.
  const Creglage nucleus = GetCharges();
  const int mechanism = std::max(0, MonteCarloReaction);
  RunHidden([&] {
    SendMainWindowCommand(kCmIsoTableChanged);
    distributionRunHook(this, nucleus, mechanism);
  });
  // Sent after the runner has returned, so the main window's views pick up the new results; the
  // count shown here is then read from the same list.
  SendMainWindowCommand(kCmMechanismRefresh);
  RefreshNcalc();
}

void TCN_MC_Dlg::CmFissionInfo() {
  // Made at the first use and kept for later calls, so a dialog that never shows the fission
  // information does not build it.
  if (!kinematics_) kinematics_ = std::make_unique<MatrixKinem>();
  double crossSection = 0;
  if (CheckConjugateFissionFragment(*kinematics_, Ccalc(GetCharges()), MonteCarloReaction, crossSection) == 0) {
    MessageBox("There is not a conjugate fission fragment for this case!", "Error!", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  auto* window = new TMCFisInfDlg(this, FissionInformationOf(*kinematics_, crossSection));
  // The modeless window deletes itself when it closes. If it cannot be created there is no such
  // close, and it is deleted here.
  window->SetDeleteOnClose(true);
  if (!window->CreateModeless()) delete window;
}

void TCN_MC_Dlg::CmRaysToFile() {
  // The generator lists the blocks after the stripper, this dialog from the stripper on.
  int location = std::max(0, axes[0].block->GetSelIndex() - 1);
  CurrentNucleus = GetCharges();
  const std::string fragment =
      GetCharges().GetName(0) + "\n" + MechanismName(std::max(0, MonteCarloReaction));
  TCN_MC_file_Dlg generator(this, RayFileData, &location, mode_, fragment);
  // Up to here the axes are unchanged, so leaving the generator without OK keeps the dialog's
  // choices.
  if (generator.Execute() != win::IDOK) return;
  writeRays_ = true;
  for (AxisControls& c : axes) {
    c.block->SetSelIndex(location + 1);
    // All radios are cleared first because KindRadioOf returns the first checked one, and an old
    // choice with a lower index would win over the new one.
    for (TRadioButton* r : c.kinds) r->Uncheck();
    c.start->SetSelIndex(0);
  }
  const std::array<int, 2> kinds = {RayFileData.xAxis, RayFileData.yAxis};
  for (int axis : {0, 1}) {
    const int kind = std::clamp(kinds[static_cast<std::size_t>(axis)], 0, kMcKindRadios - 1);
    axes[static_cast<std::size_t>(axis)].kinds[static_cast<std::size_t>(kind)]->Check();
    CmKindRadio(axis, kind);
  }
  // Location numbers are shifted by one like the location above. Slots from locationCount on are
  // set to null, so no pointer from an earlier run stays in them.
  for (int i = 0; i < kRayLocationCount; ++i) {
    BLOCK* block = nullptr;
    if (i < RayFileData.locationCount)
      block = At(blocks_, RayFileData.locationNumbers[static_cast<std::size_t>(i)] + 1);
    RayFileData.locationBlocks[static_cast<std::size_t>(i)] = block;
  }
  RunMonteCarloTransmission();
}

void TCN_MC_Dlg::CmListFile() {
  TMC_ListFileDlg dialog(this);
  dialog.Execute();
  const std::string file = FileNameText(kSlotIsotopeListFile);
  listFileButton->SetText(file.empty() ? kNoFile
                                       : FileTitle(file, true) + Format(": %d", SecondCalcList.Last() + 1));
}

void TCN_MC_Dlg::CmOutsideFile() {
  TMC_OutsideFileDlg dialog(this);
  dialog.Execute();
  const std::string file = FileNameText(kSlotOutsideRaysFile);
  outsideFileButton->SetText(file.empty() ? kNoFile : FileTitle(file, true) + Format(": %d", OutsideRayCount));
}

void TCN_MC_Dlg::EvPlotClosed() {
  // The window the run under preparation goes into: the preparation stops.
  if (preparing_ && runWindow_ && runWindow_->closing) StopRequested = true;
  // The message does not say which plot window is closing, so the window's own flag is asked. The
  // pointer must be dropped now, before the window is gone and a later run could add to it.
  if (!previous_ || !previous_->closing) return;
  previous_ = nullptr;
  addToPrevious->SetCheck(BF_UNCHECKED);
  addToPrevious->EnableWindow(false);
}

// Called when a block leaves the line. If neither the lists nor the axes nor the initial choice
// hold it, the dialog stays open; otherwise it forgets every block pointer and closes. A null
// block skips this test and lets go of everything.
void TCN_MC_Dlg::LetGoOfLine(const BLOCK* leaving) {
  const auto holds = [leaving](const std::vector<BLOCK*>& blocks) {
    return std::find(blocks.begin(), blocks.end(), leaving) != blocks.end();
  };
  const auto chooses = [leaving](const TransPlot_component& c) {
    return c.block == leaving || c.startBlock == leaving || c.stopBlock == leaving;
  };
  if (leaving && leaving != chosenBlock_ && !holds(blocks_) && !chooses(x_) && !chooses(y_)) return;
  chosenBlock_ = nullptr;
  blocks_.clear();
  matterBlocks_.clear();
  for (TransPlot_component* c : {&x_, &y_}) c->block = c->startBlock = c->stopBlock = nullptr;
  // While a run is being prepared this close is postponed like one by the user, and the
  // preparation is told to stop.
  if (IsCreated()) CmCancel();
}

void TCN_MC_Dlg::CmOk() { RunMonteCarloTransmission(); }

void TCN_MC_Dlg::CmCancel() {
  // Closed while its run's isotopes are prepared (the preparation lets the clicks through): the
  // dialog goes from the screen now, and for good once the preparation has stopped.
  if (preparing_) {
    // Run reads this flag after the runner has returned. Destroying the dialog here would pull its
    // controls and members from under that run, so it is merely hidden and the stop requested.
    closeAfterRun_ = true;
    StopRequested = true;
    Show(false);
    return;
  }
  // The mode is kept for the next opening here, whereas the quantity choices are stored as soon as
  // they change.
  MCDialogChoices.mode = mode_;
  MCDialogChoices.open = 0;
  Destroy(win::IDCANCEL);
}

std::optional<TCtlColors> TCN_MC_Dlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  switch (kind) {
    case CTLCOLOR_DLG: return TCtlColors{std::nullopt, kBackground};
    case CTLCOLOR_STATIC: return TCtlColors{TColor(0, 0, 50), kBackground};
    default: return std::nullopt;
  }
}

void OpenMonteCarloDialog(TWindow* parent, const BLOCK* block) {
  // A second call does nothing while a dialog is open; the constructor sets the flag, and closing
  // or destroying the dialog clears it.
  if (MCDialogChoices.open) return;
  int k = 0;
  // Counts the steps that BlockFromStripper repeats: the third block gives k = 2. A null block or
  // one not on the line counts to the end, and the dialog then starts on the last block.
  for (const BLOCK* b = LineStripper(); b && b != block; b = NextActiveNonFitBlock(b)) ++k;
  // The dialog starts on the fragment the separator is tuned on.
  CurrentNucleus.Assign(SettingFragment);
  auto* dialog = new TCN_MC_Dlg(parent, &CurrentNucleus, kMonteCarloDialogCaption, k);
  dialog->SetDeleteOnClose(true);
  // The dialog deletes itself on closing; after a failed creation it is deleted here, and its
  // destructor frees the flag for the next try.
  if (!dialog->CreateModeless()) delete dialog;
}
