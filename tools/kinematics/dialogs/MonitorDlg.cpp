/*
 * Lays out the calculator's controls and turns what the user does in them into calls on
 * KinematicsCalculator. A handler typically reads its controls, stores the values in the shared
 * KinematicsSettings or in the calculator, and hands Run a step that takes the calculator and a
 * view to fill. Apply writes a view back to the controls. The flag ready_ ties the two directions
 * together: it is down until the window is set up and again while a view is written, and the
 * handlers that read input return at once when it is down.
 */
#include "tools/kinematics/dialogs/MonitorDlg.h"

#include <QWidget>
#include <string>

#include "dialogs/blocks/material/ThicknessDlg.h"
#include "dialogs/blocks/optical/BeamDlg.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "dialogs/nuclides/DifCSFileDlg.h"
#include "physics/Cproj.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "platform/owl/Controls.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LinkOpening.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/Validators.h"
#include "plot/window/PlotWindow.h"
#include "settings/ExternalLinks.h"
#include "settings/MechanismOptions.h"
#include "tools/kinematics/KinematicsCalculatorIds.h"
#include "tools/kinematics/KinematicsPlots.h"
#include "tools/kinematics/dialogs/KinematicsPlotWindows.h"
#include "tools/kinematics/dialogs/KinematicsViewDisplay.h"
#include "tools/utilities/fragmentplot/FragmentPlotWindows.h"

namespace {

// Group boxes (ids apart from the controls').
enum : int {
  // The following groups count on from this id, and a control names the group it lies in by it in
  // its layout cell.
  kGroupBeam = 8801,
  kGroupReactions,
  kGroupParticipants,
  kGroupPlace,
  kGroupSetUp,
  kGroupSearch,
  kGroupCalculations,
  kGroupPlotEnergy,
  kGroupButtons,
};

// The same limit bounds what an edit accepts by default and how much of its text EditValue reads.
constexpr std::size_t kCellLimit = 20;
constexpr std::size_t kLongLimit = 50;
constexpr int kSpinLines = 20;
constexpr int kEditDigits = 10;
constexpr int kHelpCommand = 9;
constexpr int kThreeBodyCommand = 7390;
// There is no minus sign and no exponent here, so angles, distances and excitation energies are
// typed as plain non-negative decimals.
constexpr const char* kDigits = " 0-9.";
constexpr const char* kNumber = " 0-9.+-eE";
const TColor kDialogColour(195, 198, 198);
const TColor kStaticColour(50, 0, 50);

}  // namespace

// The controls are built before the handlers are attached by id. The calculator does not exist yet
// at this point; SetupWindow creates it.
TMonitorDlg::TMonitorDlg(TWindow* parent, int)
    : TDialog(parent, "Kinematics calculator (relativistic)") {
  SetEnterRoutedToOk(true);
  BuildControls();
  // Binds an id to a member function without arguments. The radio buttons of a set share one
  // handler, which finds out by itself which of them is checked.
  const auto on = [this](int id, void (TMonitorDlg::*handler)()) {
    SetCommandHandler(id, [this, handler] { (this->*handler)(); });
  };
  const auto changed = [this](int id, void (TMonitorDlg::*handler)()) {
    SetChangeHandler(id, [this, handler] { (this->*handler)(); });
  };
  for (int id : kIdKindRadio) on(id, &TMonitorDlg::CmReactionKind);
  for (int id : kIdBeamRadio) on(id, &TMonitorDlg::CmBeamParticle);
  for (int id : kIdAngleRadio) on(id, &TMonitorDlg::CmAngleInput);
  for (int id : kIdSearchRadio) on(id, &TMonitorDlg::CmSearchDirection);
  for (int id : kIdPlaceRadio) on(id, &TMonitorDlg::CmReactionPlace);
  for (int id : kIdPlotEnergyRadio) on(id, &TMonitorDlg::CmPlotEnergyOption);
  on(kIdMott, &TMonitorDlg::CmMott);
  // Energy and intensity of a heavy-ion beam are set in the beam dialog too, so the three buttons
  // lead to the same place.
  for (int id : {kIdBeamButton, kIdBeamEnergyButton, kIdIntensityButton}) on(id, &TMonitorDlg::CmBeam);
  // The target button and the thickness button both open the thickness dialog of the target.
  on(8911, &TMonitorDlg::CmTarget);
  on(7332, &TMonitorDlg::CmTarget);
  on(kIdFragmentButton, &TMonitorDlg::CmFragment);
  for (int id : {kIdAngle[kInputLabC], kIdMonitorDistance[0], kIdMonitorWidth[0], kIdMonitorHeight[0]})
    changed(id, &TMonitorDlg::EnFragmentMonitor);
  for (int id : {kIdAngle[kInputLabD], kIdMonitorDistance[1], kIdMonitorWidth[1], kIdMonitorHeight[1]})
    changed(id, &TMonitorDlg::EnResidualMonitor);
  changed(kIdAngle[kInputCmC], &TMonitorDlg::EnCmAngle);
  changed(kIdAngle[kInputCmD], &TMonitorDlg::EnCmAngle);
  // The handler needs to know its row, so i is captured by value: 0 to 3 stand for A, B, C and D,
  // the order of the calculator's excitation array.
  for (int i = 0; i < 4; ++i) SetChangeHandler(kIdExcitation[i], [this, i] { EnExcitation(i); });
  changed(kIdInputCrossSection, &TMonitorDlg::EnDiffCrossSection);
  changed(kIdLightBeamEnergy, &TMonitorDlg::EnBeamEnergyIntensity);
  changed(kIdLightBeamIntensity, &TMonitorDlg::EnBeamEnergyIntensity);
  on(kIdSpinInteger, &TMonitorDlg::CmSpinInteger);
  on(kIdSpinHalfInteger, &TMonitorDlg::CmSpinHalfInteger);
  on(kIdSplitExcitation, &TMonitorDlg::CmSplitExcitation);
  on(kIdKinematicsPlots, &TMonitorDlg::CmKinematicsPlots);
  on(kIdRutherfordPlot, &TMonitorDlg::PlotRutherfordScattering);
  on(kIdFragmentPlot, &TMonitorDlg::FragmentPlot2D);
  on(kThreeBodyCommand, &TMonitorDlg::CmThreeBody);
  SetCommandHandler(kHelpCommand, [] { OpenHelpPage("4_17/orso_4_17.html"); });
  SetCommandHandler(kIdMottHelp, [] { OpenHelpPage("paper/2006_june_utilities.pdf#page=12"); });
  SetCommandHandler(kIdQOptimumHelp, [] { OpenHelpPage("9_10/9_10_279_Qoptim.pdf"); });
}

TMonitorDlg::~TMonitorDlg() = default;

// Controls are placed by group, row and column instead of by pixels; group 0 is the dialog itself.
// A text built without an id is a fixed label, while one with an id starts empty or with a default
// caption and can be changed later through a view.
void TMonitorDlg::BuildControls() {
  const auto place = [](TControl* control, int group, int row, int column, int span = 1) {
    control->SetLayoutCell({group, row, column, 1, span});
    return control;
  };
  // The groups of the two columns span rows of their own heights, so that neither column waits
  // for the rows of the other (the calculator then fits a laptop screen).
  const auto frame = [](TGroupBox* box, int row, int rows, int column) { box->SetLayoutCell({0, row, column, rows, 1}); };
  const auto text = [&](int group, int row, int column, const std::string& caption, int id = -1,
                        int span = 1) { return place(new TStatic(this, id, caption), group, row, column, span); };
  const auto edit = [&](int id, const char* filter, int group, int row, int column,
                        std::size_t limit = kCellLimit) {
    // A null filter leaves the edit without a validator, as for the beam energy and intensity,
    // whose text may hold a unit besides the number.
    auto* e = new TEdit(this, id, limit);
    if (filter) e->SetValidator(new TFilterValidator(filter));
    place(e, group, row, column);
    return e;
  };
  const auto radio = [&](int id, const std::string& caption, int group, int row, int column) {
    return place(new TRadioButton(this, id, caption), group, row, column);
  };
  const auto button = [&](int id, const std::string& caption, int group, int row, int column) {
    return place(new TButton(this, id, caption), group, row, column);
  };

  // Left column: beam, reactions, participants, reaction place.
  frame(new TGroupBox(this, kGroupBeam, "A. Beam"), 0, 1, 0);
  radio(kIdBeamRadio[0], "Heavy ion", kGroupBeam, 0, 0);
  radio(kIdBeamRadio[1], "Neutron", kGroupBeam, 0, 1);
  radio(kIdBeamRadio[2], "Gamma", kGroupBeam, 0, 2);

  // Both columns fill rows 0 to 5. On the left the beam takes row 0, the reactions 1 and 2, the
  // participants 3 and 4, the place 5; on the right the set-up takes 0 and 1, the calculations 2
  // and 3, the plot energies 4, the buttons 5. A changed span has to be made up for within its own
  // column.
  frame(new TGroupBox(this, kGroupReactions, "Reactions"), 1, 2, 0);
  radio(kIdKindRadio[kKindTwoBody], "TWO BODY reaction", kGroupReactions, 0, 0);
  text(kGroupReactions, 0, 1, "B ( A , C ) D");
  radio(kIdKindRadio[kKindScattering], "SCATTERING", kGroupReactions, 1, 0);
  text(kGroupReactions, 1, 1, "B ( A , C=A ) D=B");
  place(new TCheckBox(this, kIdMott, "Use Mott's scattering"), kGroupReactions, 1, 2);
  button(kIdMottHelp, "?", kGroupReactions, 1, 3);
  radio(kIdKindRadio[kKindBreakup], "BREAKUP (FISSION)\n(gamma-emission)", kGroupReactions, 2, 0);
  text(kGroupReactions, 2, 1, "x ( A , C D ) x");

  frame(new TGroupBox(this, kGroupParticipants, "Participants"), 3, 2, 0);
  text(kGroupParticipants, 0, 3, "ME  [MeV]");
  text(kGroupParticipants, 0, 4, "Excitation\nEnergy");
  const char* rows[4] = {"A", "B", "C *", "D *"};
  const char* buttons[4] = {"Beam", "Target", "Fragment", "Residual"};
  const int buttonIds[4] = {kIdBeamButton, 8911, kIdFragmentButton, kIdResidualButton};
  // Row 0 holds the headings, so participant i sits in row i + 1. The index is the same one that
  // kIdName, kIdMassExcess and kIdExcitation use.
  for (int i = 0; i < 4; ++i) {
    text(kGroupParticipants, i + 1, 0, rows[i]);
    button(buttonIds[i], buttons[i], kGroupParticipants, i + 1, 1);
    text(kGroupParticipants, i + 1, 2, "", kIdName[i]);
    text(kGroupParticipants, i + 1, 3, "", kIdMassExcess[i]);
    edit(kIdExcitation[i], kDigits, kGroupParticipants, i + 1, 4);
  }
  text(kGroupParticipants, 5, 1, "Spin", kIdSpinLabel);
  place(new TComboBox(this, kIdSpinInteger), kGroupParticipants, 5, 2);
  place(new TComboBox(this, kIdSpinHalfInteger), kGroupParticipants, 5, 3);
  button(kIdBeamEnergyButton, "Beam energy = ", kGroupParticipants, 6, 1);
  edit(kIdLightBeamEnergy, nullptr, kGroupParticipants, 6, 2, kLongLimit);
  button(kIdIntensityButton, "Intensity = ", kGroupParticipants, 7, 1);
  edit(kIdLightBeamIntensity, nullptr, kGroupParticipants, 7, 2, kLongLimit);
  button(7332, "Target thickness = ", kGroupParticipants, 8, 1);
  text(kGroupParticipants, 8, 2, "", kIdTargetThickness, 3);
  text(kGroupParticipants, 9, 1, "", kIdQValue, 2);
  text(kGroupParticipants, 10, 1, "", kIdQOptimum, 2);
  button(kIdQOptimumHelp, "?", kGroupParticipants, 10, 3);
  button(kIdSplitExcitation, "S", kGroupParticipants, 10, 4);

  frame(new TGroupBox(this, kGroupPlace, "Reaction takes place at the"), 5, 1, 0);
  radio(kIdPlaceRadio[0], "ENTRANCE of the target", kGroupPlace, 0, 0);
  radio(kIdPlaceRadio[1], "MIDDLE of the target", kGroupPlace, 1, 0);
  radio(kIdPlaceRadio[2], "EXIT of the target", kGroupPlace, 2, 0);

  // Right column: set-up, calculations, plot energies.
  frame(new TGroupBox(this, kGroupSetUp, "Set-up"), 0, 2, 1);
  text(kGroupSetUp, 0, 1, "fragment (C)");
  text(kGroupSetUp, 0, 2, "residual (D)");
  const char* geometry[3] = {"R = ", "w =", "h ="};
  // In each of these id arrays element 0 belongs to the fragment C and element 1 to the residual
  // D.
  const int* geometryIds[3] = {kIdMonitorDistance, kIdMonitorWidth, kIdMonitorHeight};
  for (int row = 0; row < 3; ++row) {
    text(kGroupSetUp, row + 1, 0, geometry[row]);
    edit(geometryIds[row][0], kDigits, kGroupSetUp, row + 1, 1);
    edit(geometryIds[row][1], kDigits, kGroupSetUp, row + 1, 2);
    text(kGroupSetUp, row + 1, 3, "cm");
  }
  // Beside the geometry rows rather than above them.
  (new TGroupBox(this, kGroupSearch, "Search an angle in CM"))->SetLayoutCell({kGroupSetUp, 0, 4, 4, 1});
  radio(kIdSearchRadio[0], "from 0 degrees and up", kGroupSearch, 0, 0);
  radio(kIdSearchRadio[1], "from 180 degrees and down", kGroupSearch, 1, 0);

  frame(new TGroupBox(this, kGroupCalculations, "Calculations"), 2, 2, 1);
  const char* heads[4] = {"LAB C", "LAB D", "CM C", "CM D"};
  for (int column = 0; column < 4; ++column) text(kGroupCalculations, 0, column + 1, heads[column]);
  // The angle row: radio buttons over the typed angle's edit.
  const int angleOrder[4] = {kInputLabC, kInputLabD, kInputCmC, kInputCmD};
  for (int column = 0; column < 4; ++column) {
    // The id arrays are indexed by the input constant, not by the column. Taking the constant from
    // angleOrder keeps each radio button and edit under its heading whatever the values of the
    // constants are.
    const int input = angleOrder[column];
    radio(kIdAngleRadio[input], "", kGroupCalculations, 1, column + 1);
    edit(kIdAngle[input], kDigits, kGroupCalculations, 2, column + 1);
  }
  text(kGroupCalculations, 2, 0, "Angle (deg) =");
  // The ids follow the order of the headings LAB C, LAB D, CM C, CM D. An id of 0 leaves the cell
  // empty, as for the counting rate, which is given in LAB only.
  struct ResultRow {
    const char* caption;
    const char* unit;
    int ids[4];
  };
  const ResultRow results[] = {
      {"Counting in monitor =", "pps", {kIdRate[0], kIdRate[1], 0, 0}},
      {"Differential Cross Section =", "mb/sr",
       {kIdLabCrossSection[0], kIdLabCrossSection[1], kIdCmCrossSection[0], kIdCmCrossSection[1]}},
      {"Energy after reaction  =", "MeV/u",
       {kIdLabEnergy[0], kIdLabEnergy[1], kIdCmEnergyOfProduct[0], kIdCmEnergyOfProduct[1]}},
      {"Energy at the entrance   \nof detectors =", "MeV/u\n( ** for gamma [MeV] )",
       {kIdEntranceEnergy[0], kIdEntranceEnergy[1], 0, 0}},
      {"Maximum Angle =", "deg", {kIdMaxAngle[0], kIdMaxAngle[1], 0, 0}},
      {"Solid Angle =", "msr",
       {kIdLabSolidAngle[0], kIdLabSolidAngle[1], kIdCmSolidAngle[0], kIdCmSolidAngle[1]}},
      {"delta Theta =", "deg",
       {kIdLabDeltaTheta[0], kIdLabDeltaTheta[1], kIdCmDeltaTheta[0], kIdCmDeltaTheta[1]}},
  };
  // Rows 0 to 2 hold the headings, the radio buttons and the angle edits. The seven results then
  // take rows 3 to 9 and leave row at 10 for the labels below.
  int row = 3;
  for (const ResultRow& r : results) {
    text(kGroupCalculations, row, 0, r.caption);
    for (int column = 0; column < 4; ++column)
      if (r.ids[column] != 0) text(kGroupCalculations, row, column + 1, "", r.ids[column]);
    text(kGroupCalculations, row, 5, r.unit);
    ++row;
  }
  // The input cross section shares the CM C cell of the cross-section row.
  edit(kIdInputCrossSection, kNumber, kGroupCalculations, 4, 3);
  text(kGroupCalculations, row, 2, "residual (D)", kIdResidualLabels[0]);
  text(kGroupCalculations, row, 4, "residual (D)", kIdResidualLabels[1]);
  // The increment comes first, so this text goes to row 11, below the residual labels in row 10.
  text(kGroupCalculations, ++row, 0, "", kIdCmEnergy, 2);
  const std::pair<int, const char*> messages[] = {
      {kIdMsgStopped, "No reaction! The projectile stopped. The target is too thick for this energy."},
      {kIdMsgMonitorInBeam, "The monitor is found in the beam direction!!!"},
      {kIdMsgBeyondMaximum, "The monitor angle exceeds a maximum angle in LAB!!"},
      {kIdMsgNegativeQ, "Q-value is less than 0!  Input an excitation energy of  the projectile!"},
      {kIdMsgGammaZero, "The gamma-ray energy is equal to 0!"},
      {kIdMsgLightBeamNegative, "E_CM  +  Q-value   < 0   !!!!"},
  };
  // Each message has a row of its own, 12 to 17, across all six columns, so several can be shown
  // together without covering one another.
  for (const auto& [id, message] : messages) text(kGroupCalculations, ++row, 0, message, id, 6);

  frame(new TGroupBox(this, kGroupPlotEnergy, "For Kinematics Plots use energy values"), 4, 1, 1);
  radio(kIdPlotEnergyRadio[0], "after reaction", kGroupPlotEnergy, 0, 0);
  radio(kIdPlotEnergyRadio[1], "at entrance of detectors", kGroupPlotEnergy, 0, 1);

  frame(new TGroupBox(this, kGroupButtons, ""), 5, 1, 1);
  button(kIdKinematicsPlots, "Kinematics plots", kGroupButtons, 0, 0);
  button(kIdRutherfordPlot, "Rutherford plot", kGroupButtons, 0, 1);
  button(kIdFragmentPlot, "2D fragment plot\n  (Monte Carlo)", kGroupButtons, 0, 2);
  button(kThreeBodyCommand, "3-body kinematics", kGroupButtons, 0, 3);
  place(new TGlyphButton(this, win::IDCANCEL, "Quit", kPictureCancel), kGroupButtons, 1, 2);
  button(kHelpCommand, "Help", kGroupButtons, 1, 3);
}

// The order matters here: the calculator and the spin lists must exist before the first view is
// filled, that view is written while ready_ is still down, and the first calculation is started
// only after ready_ is up.
void TMonitorDlg::SetupWindow() {
  TDialog::SetupWindow();
  // The edits hold numbers of a few digits (and "140.0 MeV/u"): ten digits' room each keeps
  // the calculator's columns narrow enough for a laptop screen.
  for (TWindow* child : Children())
    if (auto* edit = dynamic_cast<TEdit*>(child)) {
      QWidget* widget = edit->GetWidget();
      widget->setMaximumWidth(widget->fontMetrics().horizontalAdvance(QString(kEditDigits, QChar('0'))) + 12);
    }
  if (TControl* ok = GetControl(win::IDOK)) ok->Show(false);  // Enter opens the plots
  calculator_ = std::make_unique<KinematicsCalculator>(MechanismOptions.reaction);
  auto* integers = ControlById<TComboBox>(kIdSpinInteger);
  auto* halves = ControlById<TComboBox>(kIdSpinHalfInteger);
  for (int i = 0; i < kSpinLines; ++i) {
    integers->AddString(FormatText("%d", i));
    halves->AddString(FormatText("%d/2", 2 * i + 1));
  }
  integers->SetSelIndex(0);
  halves->SetSelIndex(0);
  KinematicsView view;
  calculator_->FillInitialView(view);
  Apply(view);
  ready_ = true;
  // The calculator starts with the reaction kind held in KinematicsSettings.
  Run([](KinematicsCalculator& k, KinematicsView& v) {
    k.SetReactionKind(KinematicsSettings.reactionKind, v);
  });
}

// Writing to an edit sets off its change handler. With ready_ down that handler returns at once;
// otherwise it would read half-updated controls back as input and start another calculation. The
// earlier value is restored instead of true because SetupWindow calls this before the window is
// ready.
void TMonitorDlg::Apply(const KinematicsView& view) {
  const bool wasReady = ready_;
  ready_ = false;
  ShowKinematicsView(*this, view);
  ready_ = wasReady;
}

// The id must be that of an edit of this dialog, since the control found is used without a check.
// Only the first 20 characters are looked at.
double TMonitorDlg::EditValue(int id) const {
  const std::string text = ControlById<TEdit>(id)->GetText().substr(0, kCellLimit);
  return ReadLeadingNumber(text);
}

// Returns the position of the first checked button, or 0 when none is checked. The position itself
// is the value handed on, so the order of an id array must match the numbering of the setting it
// stands for.
int TMonitorDlg::CheckedOf(const int* ids, int count) const {
  for (int i = 0; i < count; ++i)
    if (ControlById<TCheckBox>(ids[i])->IsChecked()) return i;
  return 0;
}

// The kind is handed to the calculator and not stored here, unlike the search direction and the
// reaction place, which their handlers write to KinematicsSettings themselves.
void TMonitorDlg::CmReactionKind() {
  if (!ready_) return;
  const int kind = CheckedOf(kIdKindRadio, 3);
  Run([kind](KinematicsCalculator& k, KinematicsView& v) { k.SetReactionKind(kind, v); });
}

void TMonitorDlg::CmBeamParticle() {
  if (!ready_) return;
  const int particle = CheckedOf(kIdBeamRadio, 3);
  Run([particle](KinematicsCalculator& k, KinematicsView& v) { k.SetBeamParticle(particle, v); });
}

void TMonitorDlg::CmAngleInput() {
  if (!ready_) return;
  const int input = CheckedOf(kIdAngleRadio, 4);
  Run([input](KinematicsCalculator& k, KinematicsView& v) { k.SetAngleInput(input, v); });
}

// The direction must be stored before Run, because the step passes no value along. It only affects
// the search for the angle, so solving again is enough.
void TMonitorDlg::CmSearchDirection() {
  if (!ready_) return;
  KinematicsSettings.searchDirection = CheckedOf(kIdSearchRadio, 2);
  Run([](KinematicsCalculator& k, KinematicsView& v) { k.SolveKinematics(v); });
}

// Unlike an angle or a monitor size, the place changes the beam energy at which the reaction
// happens, so the kinematics are rebuilt and not just solved again.
void TMonitorDlg::CmReactionPlace() {
  if (!ready_) return;
  KinematicsSettings.reactionPlace = CheckedOf(kIdPlaceRadio, 3);
  Run([](KinematicsCalculator& k, KinematicsView& v) { k.RebuildKinematics(v); });
}

// Nothing is recalculated: the option concerns only the plots. The button order gives 0 for
// energies after the reaction and 1 for those at the entrance of the detectors, the numbering of
// the plot request.
void TMonitorDlg::CmPlotEnergyOption() {
  if (!ready_) return;
  KinematicsSettings.plotEnergyOption = CheckedOf(kIdPlotEnergyRadio, 2);
}

// The check mark is kept in the calculator and not in KinematicsSettings, and it takes a rebuild
// to come into effect.
void TMonitorDlg::CmMott() {
  if (!ready_) return;
  calculator_->mott = ControlById<TCheckBox>(kIdMott)->IsChecked();
  Run([](KinematicsCalculator& k, KinematicsView& v) { k.RebuildKinematics(v); });
}

// The dialog serves heavy ions only; the energy and intensity of a neutron or gamma beam are typed
// in the edits. It works on a copy, so cancelling leaves the calculator's beam as it was.
void TMonitorDlg::CmBeam() {
  if (!ready_ || !calculator_->IsHeavyIonBeam()) return;
  Cproj copy(calculator_->beam);
  if (!RunBeamDialogWithChartPick(*this, copy, nullptr, kBeamDlgFull)) return;
  Run([&copy](KinematicsCalculator& k, KinematicsView& v) { k.SetBeam(copy, v); });
}

void TMonitorDlg::CmTarget() {
  if (!ready_) return;
  // A copy again: the calculator gets the layer only after OK.
  Compound layer(calculator_->material);
  TThicknessDlg dialog(this, layer, "Target", 0);
  if (dialog.Execute() != win::IDOK) return;
  Run([&layer](KinematicsCalculator& k, KinematicsView& v) { k.SetTargetMaterial(layer, v); });
}

void TMonitorDlg::CmFragment() {
  if (!ready_) return;
  Celement nucleus(calculator_->fragment);
  int result = 0;
  TCNSDlg dialog(this, &nucleus, "Fragment", kNucleusKindNoChart, &result, false, kChooseNucleusResource);
  if (dialog.Execute() != win::IDOK) return;
  // The chosen nuclide is taken from the global CurrentNucleus, not from the local nucleus given
  // to the dialog.
  Run([](KinematicsCalculator& k, KinematicsView& v) { k.SetFragment(CurrentNucleus, v); });
}

// Side 0 is the fragment C and side 1 the residual D. A change in one edit rereads the three sizes
// of that side, so one handler can serve them all.
void TMonitorDlg::EnMonitor(int side) {
  if (!ready_) return;
  KinematicsCalculatorSettings& s = KinematicsSettings;
  // The angle is stored only while this side's LAB angle is the chosen input; otherwise the value
  // typed earlier is kept.
  if (s.angleInput == (side == 0 ? kInputLabC : kInputLabD))
    s.labAngle[side] = EditValue(kIdAngle[side == 0 ? kInputLabC : kInputLabD]);
  s.monitorHeight[side] = EditValue(kIdMonitorHeight[side]);
  s.monitorWidth[side] = EditValue(kIdMonitorWidth[side]);
  s.monitorDistance[side] = EditValue(kIdMonitorDistance[side]);
  Run([](KinematicsCalculator& k, KinematicsView& v) { k.SolveKinematics(v); });
}

// Serves both CM edits. At most one of the two conditions holds, and with a LAB angle as the input
// neither stored CM angle changes.
void TMonitorDlg::EnCmAngle() {
  if (!ready_) return;
  KinematicsCalculatorSettings& s = KinematicsSettings;
  if (s.angleInput == kInputCmC) s.cmAngle[0] = EditValue(kIdAngle[kInputCmC]);
  if (s.angleInput == kInputCmD) s.cmAngle[1] = EditValue(kIdAngle[kInputCmD]);
  Run([](KinematicsCalculator& k, KinematicsView& v) { k.SolveKinematics(v); });
}

// An excitation energy enters the energy balance of the reaction, so the kinematics are rebuilt.
void TMonitorDlg::EnExcitation(int participant) {
  if (!ready_) return;
  calculator_->excitation[participant] = EditValue(kIdExcitation[participant]);
  Run([](KinematicsCalculator& k, KinematicsView& v) { k.RebuildKinematics(v); });
}

void TMonitorDlg::EnDiffCrossSection() {
  if (!ready_) return;
  calculator_->inputCrossSection = EditValue(kIdInputCrossSection);
  Run([](KinematicsCalculator& k, KinematicsView& v) { k.SolveKinematics(v); });
}

// For a heavy ion these edits are not input, since its energy and intensity belong to the beam
// object. For a light beam both values are reread whichever of the two edits changed.
void TMonitorDlg::EnBeamEnergyIntensity() {
  if (!ready_ || calculator_->IsHeavyIonBeam()) return;
  KinematicsSettings.lightBeamEnergy = EditValue(kIdLightBeamEnergy);
  KinematicsSettings.lightBeamIntensity = EditValue(kIdLightBeamIntensity);
  Run([](KinematicsCalculator& k, KinematicsView& v) { k.RebuildKinematics(v); });
}

void TMonitorDlg::CmSpinInteger() {
  const int index = ControlById<TComboBox>(kIdSpinInteger)->GetSelIndex();
  Run([index](KinematicsCalculator& k, KinematicsView& v) { k.SetBeamSpin(index, v); });
}

void TMonitorDlg::CmSpinHalfInteger() {
  const int index = ControlById<TComboBox>(kIdSpinHalfInteger)->GetSelIndex();
  Run([index](KinematicsCalculator& k, KinematicsView& v) { k.SetBeamSpin(index + 0.5, v); });
}

// The two edit texts; their change handlers store ExC and ExD and rebuild.
void TMonitorDlg::CmSplitExcitation() {
  KinematicsView view;
  calculator_->SplitExcitation(view);
  // The texts are set directly and not through Apply, which would hold the change handlers off.
  // Each SetText thus stores its own value and rebuilds, so the first rebuild still sees the old
  // value of the second edit and the last one sees both new values.
  for (const CellText& cell : view.texts) ControlById<TEdit>(cell.id)->SetText(cell.text);
}

void TMonitorDlg::CmKinematicsPlots() {
  // The calculator is null until SetupWindow has created it, and it decides itself whether the
  // present state can be plotted.
  if (!calculator_ || !calculator_->kinematicsPlotsAllowed) return;
  OpenReactionKinematicsWindow(this, KinematicsPlotRequest(*calculator_));
}

// One button with two tasks: for a two-body reaction it opens the cross-section converter, for
// scattering and breakup the Rutherford plot.
void TMonitorDlg::PlotRutherfordScattering() {
  const KinematicsCalculator& k = *calculator_;
  if (KinematicsSettings.reactionKind == kKindTwoBody) {
    // "Diff.CS converter": the differential cross-section file beside the calculator.
    if (!k.kinematics) return;
    // The converter stays open beside the calculator, so it lives on the heap and deletes itself
    // when closed. If its window cannot be created, no closing will ever come, and it is deleted
    // here.
    auto* converter = new T_DifCSFileDlg(this, nullptr, k.kinematics.get(), kDifferentialViewMode);
    converter->SetDeleteOnClose(true);
    if (!converter->CreateModeless()) delete converter;
    return;
  }
  // A projectile stopped in the target has no energy left at the reaction place to compute the
  // curves with.
  if (k.projectileStopped || !k.kinematics) return;
  // Capturing k by reference is enough, because the plot is built before OpenKinematicsPlotWindow
  // returns.
  OpenKinematicsPlotWindow(this, kPlotDialogScales, kRutherfordPlotTitle, [&k] {
    return BuildRutherfordPlot(*k.kinematics, k.reactionEnergy, k.beam, k.target, k.fragment, k.residual);
  });
}

void TMonitorDlg::FragmentPlot2D() {
  if (!ready_ || !calculator_ || !calculator_->fragmentPlotAllowed || !calculator_->kinematics) return;
  const bool heavyIon = calculator_->IsHeavyIonBeam();
  // This is the energy of the beam itself, not the one at the reaction place that the Rutherford
  // plot uses.
  const double E = heavyIon ? calculator_->beam.GetEnergy() : KinematicsSettings.lightBeamEnergy;
  const int kind = KinematicsSettings.reactionKind;
  // The caption is the text of the radio button of the present reaction kind, so kind must be a
  // valid position in kIdKindRadio.
  const std::string caption = ControlById<TRadioButton>(kIdKindRadio[kind])->GetText();
  OpenFragmentKinematicsPlot(this, *calculator_->kinematics, E, heavyIon, kind, caption);
}

void TMonitorDlg::CmThreeBody() {
  OpenUserLink(this, ExternalLinks.threeBodyKinematics,
               LinkNotSetUpText("Three-body kinematics", "ThreeBodyKinematics"));
}

// Static texts get the dialog's own background, so that they do not stand out as boxes on it.
std::optional<TCtlColors> TMonitorDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  switch (kind) {
    case CTLCOLOR_DLG: return TCtlColors{std::nullopt, kDialogColour};
    case CTLCOLOR_STATIC: return TCtlColors{kStaticColour, kDialogColour};
    case CTLCOLOR_BTN: return TCtlColors{};
    default: return std::nullopt;
  }
}
