/*
 * Runs the dialog that works out what is left of implanted nuclei after an irradiation and a decay
 * time. A changed input is stored, Invalidate drops the old results, and Refresh then redraws the
 * read-outs and enables or greys the buttons. CmCalculate hands the chosen source of nuclei to
 * calculation_; the read-outs, plots and table then draw on calculation_ together with
 * RadiationModelChain, so both must be present. The mode, detector index, rate and times are kept
 * outside the class. ready_ holds the input handlers and Refresh back until SetupWindow has filled
 * the controls, and again while a calculation runs.
 */
#include "tools/calculators/dialogs/RadiationCalculatorDlg.h"

#include <QWidget>
#include <algorithm>
#include <initializer_list>
#include <string>

#include "dialogs/blocks/wedge/WedgePictures.h"
#include "dialogs/models/ModelDialogPictures.h"
#include "models/NuclideCodeTables.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/Paths.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "separator/Block.h"
#include "platform/owl/HelpPages.h"
#include "settings/CalculatorSettings.h"
#include "settings/MakeDefaultMask.h"
#include "tools/calculators/ImplantedList.h"
#include "tools/calculators/Radiation.h"
#include "tools/calculators/dialogs/RadCalcFileDlg.h"
#include "tools/calculators/dialogs/RadiationPlotWindows.h"
#include "tools/calculators/dialogs/RadiationSettingsDlg.h"

namespace {

// Serves both as the window title and as the heading handed to RadiationResultLines.
constexpr const char* kCaption = "Radiation residue calculator";
constexpr const char* kHelpPage = "9_10/RadiationResidue.pdf";
// Limits which characters can be typed, not their order: "1e" passes while "1e5" is being typed,
// so the fields are read with ReadLeadingNumber rather than trusted to hold a whole number.
constexpr const char* kNumberFilter = "0-9.eE+ -";
// The limit EvInputChanged gives to ReadLeadingNumber; the edit controls are created with one
// more, 16.
constexpr std::size_t kInputCharacters = 15;
constexpr std::size_t kDetectorNameLimit = 199;  // the combo box's text limit less one
constexpr int kCalculationGroup = 4864;
constexpr int kButtonGroup = 4865;
constexpr int kTotalRateUnit = 3043;

// The stiffness labels stand out: dark green text on an opaque white ground, framed by the dark
// green brush.
const TColor kStiffnessText(0, 85, 0);
const TColor kStiffnessBrush(0, 100, 0);
const TColor kStiffnessTextGround(255, 255, 255);

// Writes a colour in style sheet notation: kStiffnessText becomes "rgb(0, 85, 0)".
std::string Rgb(const TColor& c) {
  return "rgb(" + std::to_string(c.Red()) + ", " + std::to_string(c.Green()) + ", " + std::to_string(c.Blue()) + ")";
}

// The controls of the one-nucleus mode besides the nucleus group.
constexpr int kOneNucleusControls[] = {IDC_RADCALC_HALF_LIFE, IDC_RADCALC_RATE, IDC_RADCALC_YIELD_IT,
                                       IDC_RADCALC_YIELD_FT, 3051, 3052, 3053, 3054, 3055};

}  // namespace

// Creates the controls and connects their handlers; the values follow in SetupWindow. remembered_
// starts as the nucleus passed in, so accepting that same nuclide later does not count as a
// change.
TRadiationCalculatorDlg::TRadiationCalculatorDlg(TWindow* parent, Celement& nucleus)
    : TCNSDlg(parent, &nucleus, kCaption, kNucleusKindWaitingPick, nullptr, true, kRadiationCalculatorResource),
      remembered_(nucleus) {
  const auto text = [this](int id, const char* label, const TLayoutCell& cell) {
    auto* control = new TStatic(this, id, label);
    control->SetLayoutCell(cell);
    return control;
  };
  // The rate and both times share one change handler, which reads the three fields together, so a
  // new field made here must also be read in EvInputChanged.
  const auto edit = [this](int id, const TLayoutCell& cell) {
    auto* control = new TEdit(this, id, kInputCharacters + 1);
    control->SetValidator(new TFilterValidator(kNumberFilter));
    control->SetLayoutCell(cell);
    SetChangeHandler(id, [this] { EvInputChanged(); });
  };
  const auto button = [this](int id, const char* label, const TLayoutCell& cell) {
    (new TButton(this, id, label))->SetLayoutCell(cell);
  };
  // A glyph button: its picture, greyed while disabled (0: the picture greyed), and what it does
  // as its tooltip; without a cell it stands in the button row.
  const auto glyph = [this](int id, const char* label, int picture, int disabledPicture, const char* hint) {
    // The last argument is true for the OK button alone, the one SetupWindow hides.
    auto* control = new TGlyphButton(this, id, label, picture, disabledPicture, id == win::IDOK);
    control->SetHint(hint);
    return control;
  };
  // Registered ahead of the glyph buttons and picture labels below, which refer to their pictures
  // by number.
  RegisterWedgePictures();
  RegisterModelDialogPictures();

  (new TGroupBox(this, IDC_RADCALC_MODE_GROUP, "Mode to implant"))->SetLayoutCell({0, 0, 0, 1, 2});
  // The order is the mode number: button k has the id IDC_RADCALC_MODE0 + k and stands for
  // ImplantMode k. Reordering the labels alone would attach them to the wrong modes.
  const char* const modes[] = {"1. One nucleus to implant. Choose manually here",
                               "2. List of isotopes to implant from file",
                               "3. Select detector to obtain the list of isotopes stopped  in"};
  for (int k = 0; k < 3; ++k) {
    (new TRadioButton(this, IDC_RADCALC_MODE0 + k, modes[k]))->SetLayoutCell({IDC_RADCALC_MODE_GROUP, k, 0});
    SetCommandHandler(IDC_RADCALC_MODE0 + k, [this] { EvModeChanged(); });
  }
  glyph(IDC_RADCALC_LIST_FILE, "no file", kPictureOpenFile, kPictureOpenFileDisabled,
        "Choose the file of the isotopes to implant")
      ->SetLayoutCell({IDC_RADCALC_MODE_GROUP, 1, 1});
  // The three pictures share one cell, column 4 over three rows, and ShowModeControls shows the
  // one of the current mode. Each control id is also its picture number.
  for (int id : {IDC_RADCALC_PICTURE_ONE_NUCLEUS, IDC_RADCALC_PICTURE_LIST, IDC_RADCALC_PICTURE_DETECTOR})
    text(id, "", {IDC_RADCALC_MODE_GROUP, 0, 4, 3, 1})->SetPicture(id);
  text(IDC_RADCALC_PICTURE_TIMES, "", {IDC_RADCALC_MODE_GROUP, 0, 5, 3, 1})->SetPicture(IDC_RADCALC_PICTURE_TIMES);
  text(IDC_RADCALC_LIST_COUNT, "", {IDC_RADCALC_MODE_GROUP, 1, 2, 1, 2});
  (new TComboBox(this, IDC_RADCALC_DETECTORS))->SetLayoutCell({IDC_RADCALC_MODE_GROUP, 2, 1});
  button(IDC_RADCALC_REFRESH, "Refresh", {IDC_RADCALC_MODE_GROUP, 2, 2});
  text(IDC_RADCALC_DETECTOR_COUNT, "", {IDC_RADCALC_MODE_GROUP, 2, 3});

  // The nucleus cells of the base dialog are the group of mode 0.
  if (auto* nucleusGroup = ControlById<TGroupBox>(IDC_NUCLEUS_GROUP)) nucleusGroup->SetLayoutCell({0, 1, 0});

  (new TGroupBox(this, IDC_RADCALC_TIMES_GROUP, "Implantation"))->SetLayoutCell({0, 1, 1});
  // Labels that come and go with the mode have an id of their own, so that ShowModeControls can
  // find them; those created with -1 stay visible in every mode.
  text(3051, "Half-life [sec] =", {IDC_RADCALC_TIMES_GROUP, 0, 0});
  text(IDC_RADCALC_HALF_LIFE, "", {IDC_RADCALC_TIMES_GROUP, 0, 1});
  text(3052, "Implantation Rate = ", {IDC_RADCALC_TIMES_GROUP, 1, 0});
  edit(IDC_RADCALC_RATE, {IDC_RADCALC_TIMES_GROUP, 1, 1});
  text(3053, "pps", {IDC_RADCALC_TIMES_GROUP, 1, 2});
  text(-1, "IT : Irradiation Time  [sec] =", {IDC_RADCALC_TIMES_GROUP, 2, 0});
  edit(IDC_RADCALC_IT, {IDC_RADCALC_TIMES_GROUP, 2, 1});
  text(-1, "DT : Decay Time   \nafter irradiation (sec) =", {IDC_RADCALC_TIMES_GROUP, 3, 0});
  edit(IDC_RADCALC_DT, {IDC_RADCALC_TIMES_GROUP, 3, 1});

  (new TGroupBox(this, IDC_RADCALC_RESULTS_GROUP, "Results"))->SetLayoutCell({0, 2, 0});
  text(3054, "Yield of this nucleus @  Irradiation time (IT) =", {IDC_RADCALC_RESULTS_GROUP, 0, 0});
  text(IDC_RADCALC_YIELD_IT, "", {IDC_RADCALC_RESULTS_GROUP, 0, 1});
  text(3055, "Yield of this nucleus @ Final time (FT) =", {IDC_RADCALC_RESULTS_GROUP, 1, 0});
  text(IDC_RADCALC_YIELD_FT, "", {IDC_RADCALC_RESULTS_GROUP, 1, 1});
  text(-1, "N of DI  @ time (IT) =", {IDC_RADCALC_RESULTS_GROUP, 2, 0});
  text(IDC_RADCALC_COUNT_IT, "", {IDC_RADCALC_RESULTS_GROUP, 2, 1});
  text(-1, "N of DI  @ time (FT) =", {IDC_RADCALC_RESULTS_GROUP, 3, 0});
  text(IDC_RADCALC_COUNT_FT, "", {IDC_RADCALC_RESULTS_GROUP, 3, 1});
  text(-1, "Total Yield  @ time (FT) =", {IDC_RADCALC_RESULTS_GROUP, 4, 0});
  text(IDC_RADCALC_TOTAL_FT, "", {IDC_RADCALC_RESULTS_GROUP, 4, 1});

  (new TGroupBox(this, kCalculationGroup, "Calculation"))->SetLayoutCell({0, 2, 1});
  text(IDC_RADCALC_ESCAPE_NOTE, "Press \"Escape\" to\ninterrupt calculations", {kCalculationGroup, 0, 0});
  text(IDC_RADCALC_STIFF_IRRADIATION, "", {kCalculationGroup, 1, 0});
  text(IDC_RADCALC_STIFF_DECAY, "", {kCalculationGroup, 2, 0});
  text(IDC_RADCALC_ELAPSED, "", {kCalculationGroup, 3, 0});

  (new TGroupBox(this, IDC_RADCALC_RATE_GROUP, "Total Irradiation Rate"))->SetLayoutCell({0, 3, 0, 1, 2});
  text(3041, "Rate =", {IDC_RADCALC_RATE_GROUP, 0, 0});
  text(IDC_RADCALC_TOTAL_RATE, "", {IDC_RADCALC_RATE_GROUP, 0, 1});
  text(kTotalRateUnit, "pps", {IDC_RADCALC_RATE_GROUP, 0, 2});

  text(-1,
       "Yield = Number of atoms;     N of DI = Number of Different Isotopes;\n"
       "Final Time (FT) = Irradiation Time (IT) +  Decay Time (DT)",
       {0, 4, 0, 1, 2});

  (new TGroupBox(this, kButtonGroup, ""))->SetLayoutCell({0, 5, 0, 1, 2});
  // One row for each button of the calculation and its output; a button added here also needs a
  // command handler below and, if it depends on results, a place in the list that Refresh enables.
  const struct {
    int id;
    const char* label;
    int picture, disabledPicture;
    const char* hint;
    TLayoutCell cell;
  } glyphs[] = {
      {IDC_RADCALC_CALCULATE, "Calculate", kPictureRun, kPictureRunDisabled,
       "Calculate the nuclei made by the implantation and their decay (Escape interrupts)", {kButtonGroup, 0, 0}},
      {IDC_RADCALC_OPTIONS, "Options", kPictureBlockSettings, 0, "The settings of the calculation",
       {kButtonGroup, 0, 1}},
      {IDC_RADCALC_VIEW_RESULTS, "View Results (Text)", kPictureShowText, kPictureShowTextDisabled,
       "The table of the residues at the final time", {kButtonGroup, 0, 2}},
      {IDC_RADCALC_PLOT_RESIDUES, "1D : Residues as function of time", kPicturePlotCurve, kPicturePlotCurveDisabled,
       "Plot the number of atoms of each residue against time", {kButtonGroup, 1, 0}},
      {IDC_RADCALC_PLOT_ACTIVITY, "1D : Activity as function of time", kPicturePlotCurve, kPicturePlotCurveDisabled,
       "Plot the activity against time", {kButtonGroup, 1, 1}},
      {IDC_RADCALC_PLOT_CHART, "2D : Final Residues (@ TF)", kPictureModelMap, 0,
       "The residues at the final time on the chart of nuclides", {kButtonGroup, 1, 2}},
  };
  for (const auto& g : glyphs) glyph(g.id, g.label, g.picture, g.disabledPicture, g.hint)->SetLayoutCell(g.cell);
  glyph(IDC_RADCALC_HELP, "Link", kPictureHelp, 0, "The manual page of the radiation residue calculator");
  glyph(win::IDCANCEL, "Quit", kPictureCancel, 0, "Close the calculator; the rate and times become the defaults");
  glyph(win::IDOK, "OK", kPictureOk, 0, "Refresh the read-outs");  // hidden: Enter refreshes

  // These handlers are ordinary members, and the plotting ones check for results themselves
  // instead of relying on their button being greyed.
  SetCommandHandler(IDC_RADCALC_LIST_FILE, [this] { CmListFile(); });
  SetCommandHandler(IDC_RADCALC_DETECTORS, [this] { EvDetectorChanged(); });
  SetCommandHandler(IDC_RADCALC_REFRESH, [this] { CmRefreshDetectors(); });
  SetCommandHandler(IDC_RADCALC_CALCULATE, [this] { CmCalculate(); });
  SetCommandHandler(IDC_RADCALC_OPTIONS, [this] { CmOptions(); });
  SetCommandHandler(IDC_RADCALC_PLOT_RESIDUES, [this] { CmPlotResidues(); });
  SetCommandHandler(IDC_RADCALC_PLOT_ACTIVITY, [this] { CmPlotActivity(); });
  SetCommandHandler(IDC_RADCALC_PLOT_CHART, [this] { CmPlotFinalChart(); });
  SetCommandHandler(IDC_RADCALC_VIEW_RESULTS, [this] { CmViewResults(); });
  SetCommandHandler(IDC_RADCALC_HELP, [this] { CmHelp(); });
  // Enter ends in CmOk, which refreshes and leaves the window open, so finishing a number with
  // Enter does not close the calculator.
  SetEnterRoutedToOk(true);
}

// Fills the controls while ready_ is still false, then opens the gate and makes the first full
// refresh. The order matters: the model is built before the detector rates are collected from it,
// and the texts are set before the change handlers may act on them.
void TRadiationCalculatorDlg::SetupWindow() {
  TCNSDlg::SetupWindow();
  ControlById<TGroupBox>(IDC_NUCLEUS_GROUP)->SetText("1.  Chose fragment to implant");
  // The text's opaque ground inside the brush: a frame of the brush around it.
  const std::string stiffnessStyle = "QLabel { color: " + Rgb(kStiffnessText) + "; background-color: " +
                                     Rgb(kStiffnessTextGround) + "; border: 3px solid " + Rgb(kStiffnessBrush) +
                                     "; padding: 1px 4px; }";
  for (int id : {IDC_RADCALC_STIFF_IRRADIATION, IDC_RADCALC_STIFF_DECAY})
    GetControl(id)->GetWidget()->setStyleSheet(QString::fromStdString(stiffnessStyle));
  // Whether a list is named is kept apart from its row count, so that a row count left in
  // ImplantedListRows is not shown when no list is named.
  listNamed_ = !ImplantedListEntry().empty();
  // Needed before CmRefreshDetectors and the first Refresh, both of which dereference
  // RadiationModelAll.
  BuildRadiationModelAll();
  listRows_ = listNamed_ ? ImplantedListRows : 0;
  GetControl(win::IDOK)->Show(false);
  const RadiationSettingsRecord& s = RadiationSettings;
  // With ready_ still false, a change event raised by filling one field cannot store the others,
  // still empty, into RadiationSettings.
  ControlById<TEdit>(IDC_RADCALC_RATE)->SetText(FormattedNumber("%.3g", s.irradiationRate));
  ControlById<TEdit>(IDC_RADCALC_IT)->SetText(FormattedNumber("%.3g", s.irradiationTime));
  ControlById<TEdit>(IDC_RADCALC_DT)->SetText(FormattedNumber("%.3g", s.decayTime));
  // A stored mode outside 0 to 2 would leave the three buttons unchecked and match no source: 5
  // becomes 2 and -1 becomes 0.
  ImplantMode = std::clamp(ImplantMode, 0, 2);
  for (int k = 0; k < 3; ++k)
    ControlById<TRadioButton>(IDC_RADCALC_MODE0 + k)->SetChecked(k == ImplantMode);
  // The Refresh at the end of this call returns at once, because ready_ is not yet set; here it
  // only fills the combo box and detector_.
  CmRefreshDetectors();
  // From here on the handlers and Refresh take effect, which is why the flag is set after the last
  // control is filled and before CheckNucleus.
  ready_ = true;
  cellsActive = true;
  checksActive = true;
  CheckNucleus(0);
}

// The base check goes first, so that a nucleus it accepts is already in remembered_ when Refresh
// looks up the half-life.
void TRadiationCalculatorDlg::CheckNucleus(int forceReject) {
  TCNSDlg::CheckNucleus(forceReject);
  Refresh();
}

// Accepting the nuclide already remembered returns early and so keeps the results. For a new one
// remembered_ is updated before EvInputChanged, whose Refresh reads Z and N from it.
void TRadiationCalculatorDlg::NucleusAccepted() {
  if (!ready_ || GetTypedNucleus().IsSameNuclide(remembered_)) return;
  remembered_ = GetTypedNucleus();
  EvInputChanged();
}

// Brings the whole window in line with the current state and can be called at any time; before
// setup ends and during a calculation it does nothing. It writes to labels and buttons but not to
// the rate and time fields, so it does not disturb a number being typed.
void TRadiationCalculatorDlg::Refresh() {
  if (!ready_) return;
  ShowModeControls();
  const bool valid = calculation_.valid;
  // Calculate is greyed once valid results match the settings. It comes back when an input
  // invalidates them, or when Options was confirmed and the results, though still shown, belong to
  // the former settings.
  GetControl(IDC_RADCALC_CALCULATE)->EnableWindow(!valid || settingsChanged_);
  for (int id : std::initializer_list<int>{IDC_RADCALC_PLOT_RESIDUES, IDC_RADCALC_PLOT_ACTIVITY, IDC_RADCALC_PLOT_CHART, IDC_RADCALC_VIEW_RESULTS})
    GetControl(id)->EnableWindow(valid);
  GetControl(IDC_RADCALC_LIST_FILE)->EnableWindow(ImplantMode == kImplantListFile);
  GetControl(IDC_RADCALC_DETECTORS)->EnableWindow(ImplantMode == kImplantDetector);
  GetControl(IDC_RADCALC_REFRESH)->EnableWindow(ImplantMode == kImplantDetector);
  ControlById<TStatic>(IDC_RADCALC_LIST_COUNT)->SetText(FormatText("N of isotopes = %d", listRows_));
  ControlById<TStatic>(IDC_RADCALC_DETECTOR_COUNT)->SetText(FormatText("N of isotopes = %d", detector_.count));
  // In the one-nucleus mode this also writes the detector sum, but ShowModeControls has hidden the
  // label by then.
  ControlById<TStatic>(IDC_RADCALC_TOTAL_RATE)
      ->SetText(FormatText("%.3e", ImplantMode == kImplantListFile ? ImplantedListTotalRate : detector_.sum));
  ShowResults();
  if (ImplantMode == kImplantOneNucleus) {
    const Radiation& model = *RadiationModelAll;
    int code = model.GetData().ChartCode(remembered_.GetZ(), remembered_.GetN());
    // Code 15 is handled like code 0: HalfLife is not asked, and a half-life of 0.0 goes to
    // RadiationHalfLifeText.
    if (code == 15) code = 0;
    const double halfLife = code == 0 ? 0.0 : model.GetData().HalfLife(remembered_.GetZ(), remembered_.GetN(), code);
    ControlById<TStatic>(IDC_RADCALC_HALF_LIFE)->SetText(RadiationHalfLifeText(halfLife));
  }
  const std::string list = ImplantedListEntry();
  ControlById<TButton>(IDC_RADCALC_LIST_FILE)->SetText(listNamed_ ? "\"" + FileTitle(list, true) + "\"" : "no file");
}

// Swaps the controls that belong to one mode. The one-nucleus mode has an editable rate and the
// yields of its nuclide; the other two show a total rate that cannot be edited. The irradiation
// and decay times are left alone, since they apply to the three modes alike.
void TRadiationCalculatorDlg::ShowModeControls() {
  const bool one = ImplantMode == kImplantOneNucleus;
  ShowGroup(one);
  for (int id : kOneNucleusControls)
    if (TControl* control = GetControl(id)) control->Show(one);
  for (int id : std::initializer_list<int>{IDC_RADCALC_RATE_GROUP, 3041, IDC_RADCALC_TOTAL_RATE, kTotalRateUnit, IDC_RADCALC_ESCAPE_NOTE})
    GetControl(id)->Show(!one);
  GetControl(IDC_RADCALC_PICTURE_ONE_NUCLEUS)->Show(one);
  GetControl(IDC_RADCALC_PICTURE_TIMES)->Show(!one);
  GetControl(IDC_RADCALC_PICTURE_LIST)->Show(ImplantMode == kImplantListFile);
  GetControl(IDC_RADCALC_PICTURE_DETECTOR)->Show(ImplantMode == kImplantDetector);
  // The title is written again after ShowGroup, so the group carries this dialog's wording
  // whenever it is shown.
  if (one) ControlById<TGroupBox>(IDC_NUCLEUS_GROUP)->SetText("1.  Chose fragment to implant");
}

// Shows numbers only when calculation_ is valid and RadiationModelChain exists; otherwise it
// invalidates the calculation and blanks the read-outs, so no figure outlives the input it came
// from.
void TRadiationCalculatorDlg::ShowResults() {
  const std::vector<int> blanks = {IDC_RADCALC_TOTAL_FT, IDC_RADCALC_YIELD_FT, IDC_RADCALC_YIELD_IT,
                                   IDC_RADCALC_COUNT_IT, IDC_RADCALC_COUNT_FT, IDC_RADCALC_ELAPSED};
  if (calculation_.valid && RadiationModelChain) {
    Radiation& chain = *RadiationModelChain;
    const double total = chain.TotalAmount();
    if (ImplantMode == kImplantOneNucleus) {
      // A nuclide that is not in the chain gives a negative index and is shown with a yield of 0,
      // which also keeps the index out of the amounts array.
      const int index = chain.IndexOf(remembered_.GetZ(), remembered_.GetN());
      const double final = index < 0 ? 0.0 : chain.amounts[static_cast<std::size_t>(index)];
      ControlById<TStatic>(IDC_RADCALC_YIELD_FT)->SetText(FormattedNumber("%.3g", final));
      // The chain holds the amounts at the final time, so the yield at the end of irradiation
      // comes from the value that the calculation set aside.
      ControlById<TStatic>(IDC_RADCALC_YIELD_IT)->SetText(FormattedNumber("%.3g", calculation_.yieldAtIrradiationEnd));
    }
    ControlById<TStatic>(IDC_RADCALC_TOTAL_FT)->SetText(FormattedNumber("%.3g", total));
    ControlById<TStatic>(IDC_RADCALC_COUNT_IT)->SetText(std::to_string(calculation_.populatedCount));
    ControlById<TStatic>(IDC_RADCALC_COUNT_FT)->SetText(std::to_string(chain.population.count));
    ControlById<TStatic>(IDC_RADCALC_ELAPSED)->SetText(ElapsedTimeText(calculation_.elapsed));
  } else {
    calculation_.Invalidate();
    for (int id : blanks) ControlById<TStatic>(id)->SetText(" ");
  }
  // Comes after both branches, so that the labels reflect calculation_ even when it has just been
  // invalidated.
  ShowStiffness();
}

// Called by ShowResults and also straight from the running calculation, at a time when Refresh
// would return without drawing.
void TRadiationCalculatorDlg::ShowStiffness() {
  const auto stiffness = [this](int id, int point) {
    // A negative point means no stiffness was met and hides the label; 0 is a real step, shown as
    // "Stiffness starts @ 0 step".
    auto* label = ControlById<TStatic>(id);
    if (point >= 0) label->SetText(FormatText("Stiffness starts @ %d step", point));
    label->Show(point >= 0);
  };
  stiffness(IDC_RADCALC_STIFF_IRRADIATION, calculation_.irradiationStiffPoint);
  stiffness(IDC_RADCALC_STIFF_DECAY, calculation_.decayStiffPoint);
}

// Drops the results without redrawing, so callers follow it with Refresh. settingsChanged_ can be
// cleared because invalid results are enough to enable Calculate.
void TRadiationCalculatorDlg::Invalidate() {
  calculation_.Invalidate();
  settingsChanged_ = false;
}

// Stores the three numbers in RadiationSettings as soon as one field changes. Nothing is held back
// for a confirmation, and Quit does not restore the earlier values.
void TRadiationCalculatorDlg::EvInputChanged() {
  if (!ready_) return;
  const auto read = [this](int id) {
    return ReadLeadingNumber(ControlById<TEdit>(id)->GetText(), kInputCharacters);
  };
  RadiationSettings.irradiationTime = read(IDC_RADCALC_IT);
  RadiationSettings.irradiationRate = read(IDC_RADCALC_RATE);
  RadiationSettings.decayTime = read(IDC_RADCALC_DT);
  Invalidate();
  Refresh();
}

void TRadiationCalculatorDlg::EvModeChanged() {
  if (!ready_) return;
  // Starts from the current mode, so if no button reads as checked, nothing changes. An event that
  // leaves the mode as it was returns below without discarding the results.
  int mode = ImplantMode;
  for (int k = 0; k < 3; ++k)
    if (ControlById<TRadioButton>(IDC_RADCALC_MODE0 + k)->IsChecked()) mode = k;
  if (mode == ImplantMode) return;
  ImplantMode = mode;
  Invalidate();
  Refresh();
}

// Rebuilds the list of detectors and collects the rates anew, as the line may have changed. A
// position in the combo box is also the index given to RadiationDetectorBlock, so the entries must
// stay in the order of RadiationDetectorNames.
void TRadiationCalculatorDlg::CmRefreshDetectors() {
  auto* combo = ControlById<TComboBox>(IDC_RADCALC_DETECTORS);
  combo->ClearList();
  int count = 0;
  for (std::string name : RadiationDetectorNames()) {
    if (name.size() > kDetectorNameLimit) name.resize(kDetectorNameLimit);
    combo->AddString(name);
    ++count;
  }
  // Keeps the selection inside the new list: index 4 with three detectors becomes 2, and with none
  // it becomes -1. A -1 stays -1 when detectors reappear, until the user picks one.
  DetectorIndex = std::min(DetectorIndex, count - 1);
  combo->SetSelIndex(DetectorIndex);
  CollectDetectorRates();
}

void TRadiationCalculatorDlg::EvDetectorChanged() {
  if (!ready_) return;
  DetectorIndex = ControlById<TComboBox>(IDC_RADCALC_DETECTORS)->GetSelIndex();
  CollectDetectorRates();
}

// The single place where detector_ is replaced. Results go first, since they may rest on the
// former rates, and Refresh comes last to show the new count and sum.
void TRadiationCalculatorDlg::CollectDetectorRates() {
  Invalidate();
  detector_ = CollectRadiationDetectorRates(*RadiationModelAll, RadiationDetectorBlock(DetectorIndex));
  Refresh();
}

void TRadiationCalculatorDlg::CmListFile() {
  // The detector rates are offered to the file dialog only when their sum is above zero; otherwise
  // it receives a null pointer.
  TRadCalcFileDlg dialog(this, *RadiationModelAll, detector_.sum > 0 ? &detector_.rates : nullptr);
  // Leaving the file dialog without OK keeps both the list shown and the results.
  if (dialog.Execute() != win::IDOK) return;
  Invalidate();
  listNamed_ = !ImplantedListEntry().empty();
  listRows_ = listNamed_ ? ImplantedListRows : 0;
  Refresh();
}

void TRadiationCalculatorDlg::CmOptions() {
  if (TRadiationSettingsDlg(this).Execute() != win::IDOK) return;
  settingsChanged_ = true;  // the results stay for plotting
  // A direct enable is enough, because the results did not change; later calls of Refresh keep the
  // button enabled through settingsChanged_.
  GetControl(IDC_RADCALC_CALCULATE)->EnableWindow(true);
}

// Gathers the data of the three modes whatever the current one is, and mode tells the calculation
// which part to use. detectorRates points into detector_, so the source must not be used after
// this dialog is gone.
RadiationImplantSource TRadiationCalculatorDlg::Source() const {
  RadiationImplantSource source;
  source.mode = ImplantMode;
  source.Z = remembered_.GetZ();
  source.N = remembered_.GetN();
  source.listPath = ImplantedListEntry();
  source.listRows = listNamed_ ? listRows_ : 0;
  source.detectorRates = &detector_.rates;
  source.detectorCount = detector_.count;
  source.detectorSum = detector_.sum;
  return source;
}

// Replaces calculation_ with a fresh one and runs it on the current inputs. The run object is
// created first, and if it refuses, the existing results stay untouched.
void TRadiationCalculatorDlg::CmCalculate() {
  const CalculationRun run(GetHandle());
  if (run.Refused()) return;
  {
    // The inner block ends before Refresh on purpose: both flags must be restored by then, because
    // Refresh returns at once while ready_ is false.
    const ScopedValue<bool> busy(calculating_, true);
    const ScopedValue<bool> inputsWait(ready_, false);
    calculation_ = RadiationResidueCalculation(GetHandle());
    // Set after the assignment above, which replaces the whole object and would discard a callback
    // set earlier.
    calculation_.onStiffnessFound = [this] { ShowStiffness(); };
    settingsChanged_ = false;
    calculation_.Calculate(Source());
  }
  Refresh();
}

void TRadiationCalculatorDlg::EvCommand(int id) {
  // Commands that arrive during a calculation are dropped, not queued, so none can change
  // detector_ or calculation_ while they are in use.
  if (!calculating_) TCNSDlg::EvCommand(id);
}

// Dereferences RadiationModelChain, so callers must have checked that it exists. With no detector
// block selected, the detector name keeps its initial value.
RadiationHeaders TRadiationCalculatorDlg::Headers() const {
  RadiationImplantDescription implant;
  implant.mode = ImplantMode;
  implant.nucleusName = remembered_.GetName(10);
  implant.listPath = ImplantedListEntry();
  implant.listRows = listRows_;
  if (const BLOCK* detector = RadiationDetectorBlock(DetectorIndex)) implant.detectorName = detector->GetName();
  implant.detectorCount = detector_.count;
  return RadiationPlotHeaders(calculation_, *RadiationModelChain, implant);
}

void TRadiationCalculatorDlg::CmPlotResidues() {
  if (!calculation_.valid || !RadiationModelChain) return;
  const ResiduePlot plot = BuildResiduePlot(calculation_, *RadiationModelChain, Headers());
  // A valid calculation can still leave no curve when the choice of isotopes excludes them all; a
  // message then replaces an empty plot window.
  if (plot.drawn == 0) {
    win::MessageBox(GetHandle(), "No isotope of the calculation passes\nthe \"Isotopes to plot\" choice of Options.",
                    "Attention!", win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  OpenResiduePlotWindow(plot);
}

void TRadiationCalculatorDlg::CmPlotActivity() {
  if (!calculation_.valid || !RadiationModelChain) return;
  OpenActivityPlotWindow(BuildActivityPlot(calculation_, *RadiationModelChain, Headers()));
}

void TRadiationCalculatorDlg::CmPlotFinalChart() {
  // Beyond valid results, the chart needs at least one populated nuclide; with none, no window
  // opens.
  if (!calculation_.valid || !RadiationModelChain || RadiationModelChain->population.count < 1) return;
  OpenFinalChartWindow(BuildFinalChartPlot(*RadiationModelChain, Headers()));
}

void TRadiationCalculatorDlg::CmViewResults() {
  if (!calculation_.valid || !RadiationModelChain) return;
  OpenTextLinesWindow(this, "Radiation Residue calculations results",
                      RadiationResultLines(kCaption, *RadiationModelChain, Headers()));
}

void TRadiationCalculatorDlg::CmHelp() { OpenHelpPage(kHelpPage); }

// Does not call the base method, so the dialog stays open.
void TRadiationCalculatorDlg::CmOk() { Refresh(); }

void TRadiationCalculatorDlg::CmCancel() {
  if (calculating_) return;  // Esc is the calculation's
  // The rate and times are already in RadiationSettings, so marking them for the defaults is all
  // that remains before closing.
  SetMakeDefaultBit2(kMakeDefaultRadiationRun);
  TCNSDlg::CmCancel();
}

// A TCtlColors with neither colour set is still an answer, whereas std::nullopt gives none for
// that kind of control.
std::optional<TCtlColors> TRadiationCalculatorDlg::EvCtlColor(TControl* control, TCtlColorKind kind) {
  if (kind == CTLCOLOR_DLG) return TCtlColors{std::nullopt, TColor(215, 230, 235)};
  if (kind == CTLCOLOR_BTN) return TCtlColors{};  // on the dialog's ground
  if (kind != CTLCOLOR_STATIC) return std::nullopt;
  const int id = control != nullptr ? control->GetId() : 0;
  if (id == IDC_RADCALC_STIFF_IRRADIATION || id == IDC_RADCALC_STIFF_DECAY)
    return TCtlColors{kStiffnessText, kStiffnessBrush};
  return TCtlColors{TColor(85, 0, 0), std::nullopt};
}

// The dialog works on a copy, so a nucleus chosen here does not replace SettingFragment. The copy
// is a local that lives until Execute returns, as the dialog receives it by reference.
void RunRadiationCalculator(TWindow* parent) {
  Celement nucleus = SettingFragment;
  TRadiationCalculatorDlg(parent, nucleus).Execute();
}
