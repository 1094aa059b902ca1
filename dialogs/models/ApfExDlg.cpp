/*
 * Lets the user pick one of four excitation-energy models for a prefragment, edit the coefficients
 * and see the mean and width each model gives for the typed nucleus. Edits to model A and to
 * thermalisation go straight into the global excitation settings and are put back from a snapshot
 * unless the dialog closes with OK. The method and the inputs of models B, C and D stay in choice_
 * until CmOk writes them. A change handler stores the fields and then calls the matching ShowModel
 * method, which fills its part of readouts_; ShowValueInCode derives the final value from the part
 * of the chosen method. The handlers of the number fields do nothing until SetupWindow has filled
 * the controls.
 */
#include "dialogs/models/ApfExDlg.h"

#include <cmath>

#include "dialogs/models/SettingsOpener.h"
#include "dialogs/models/settings/FragmentationReadouts.h"
#include "dialogs/models/settings/PrefragmentExcitationPlot.h"
#include "models/Fireball.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "platform/owl/LayoutCells.h"
#include "plot/recording/RecordedPlot.h"
#include "plot/window/RecordedPlotWindow.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "platform/owl/HelpPages.h"

namespace {

constexpr std::size_t kNumberCharacters = 15;

// The settings edited live (back on Cancel).
const std::vector<SettingsField> kLiveFields = {
    {"Evaporation", "Gamma_Surface"}, {"Excitation", "SigmaCoef_A"},   {"Excitation", "Friction"},
    {"Excitation", "FrictionCoef1"},  {"Excitation", "FrictionCoef2"}, {"Excitation", "FactorCoef1"},
    {"Excitation", "FactorCoef2"},    {"Evaporation", "GeomAA_Correction"}, {"Excitation", "Thermalization"},
    {"Excitation", "ThermaTimeCoef"},
};

// The position in this table is the method number: radio button k takes label k and sets
// choice_.method to k. The order therefore has to agree with the kExcitation... constants that
// index readouts_.
constexpr std::array<const char*, kExcitationModelCount> kModelLabels = {
    "A.    Geometrical abrasion model (Phys. Rev. C 16 (1977) 629)",
    "B.    Convolution of triangle distributions (Nucl. Phys. A531 (1991) 709)",
    "C.    Parametrized Gaussian distribution ",
    "D    Exponential excitation-energy distribution",
};

// Returns a reference to the global settings, so an assignment through it takes effect at once and
// needs the snapshot to be undone.
ExcitationSettings& Excitation() { return MechanismOptions.excitation; }

// The text takes one row and span columns; long formula lines use a span of 3 so that they do not
// widen the column of number fields.
TStatic* Label(TWindow* parent, const std::string& text, int group, int row, int column, int span = 1) {
  return PlaceLabel(parent, text, {group, row, column, 1, span});
}

TStatic* Readout(TWindow* parent, int id, int group, int row, int column) {
  return Place(new TStatic(parent, id, ""), group, row, column);
}

TEdit* NumberEdit(TWindow* parent, int id, const char* filter, int group, int row, int column) {
  return PlaceNumberEdit(parent, id, filter, kNumberCharacters, {group, row, column, 1, 1});
}

double Read(const TEdit* edit) { return ReadLeadingNumber(edit->GetText()); }
std::string TwoDecimals(double value) { return FormatText("%.2f", value); }

}  // namespace

// choice_ is a copy taken here, so later edits to it leave the settings alone until CmOk.
TApfExDlg::TApfExDlg(TWindow* parent, Celement& nucleus, int kind, int* result, SettingsNotifier notifier)
    : TCNSDlg(parent, &nucleus, "Excitation Energy of prefragment", kind, result, false, kApfExResource),
      notifier_(std::move(notifier)),
      choice_(PrefragmentExcitationChoice::FromSettings(Excitation())) {
  // With no notifier given, the change message sent by CmOk goes to the opener of the dialog.
  if (!notifier_) notifier_ = NotifierToOpener(parent);
  // Row 0: the nucleus, the reaction and the value the calculation uses.
  Place(new TGroupBox(this, IDC_APFEX_NUCLEUS_GROUP, ""), 0, 0, 0, 2);
  // The nucleus cells already exist, made by the base constructor; here their group is only placed
  // inside this dialog's own top group.
  Place(GetControl(IDC_NUCLEUS_GROUP), IDC_APFEX_NUCLEUS_GROUP, 0, 0, 1);
  reactionText = Place(new TStatic(this, IDC_APFEX_REACTION, ""), IDC_APFEX_NUCLEUS_GROUP, 0, 1);
  Label(this, "Excitation Energy in the code =", IDC_APFEX_NUCLEUS_GROUP, 1, 0);
  valueInCodeText = Readout(this, IDC_APFEX_VALUE_IN_CODE, IDC_APFEX_NUCLEUS_GROUP, 1, 1);
  Label(this, "MeV", IDC_APFEX_NUCLEUS_GROUP, 1, 2);
  // This cell has no fixed label because ShowValueInCode writes the whole sentence and hides it
  // while thermalisation is off.
  factorText = Readout(this, IDC_APFEX_FACTOR, IDC_APFEX_NUCLEUS_GROUP, 2, 1);

  // Row 1: the model choice, the corrections and thermalisation.
  Place(new TGroupBox(this, IDC_APFEX_MODELS_GROUP, "Models"), 0, 1, 0, 2);
  // Control numbers run on from IDC_APFEX_MODEL0, so the identifiers for the models must stay
  // consecutive.
  for (int k = 0; k < kExcitationModelCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    modelRadios[i] = Place(new TRadioButton(this, IDC_APFEX_MODEL0 + k, kModelLabels[i]), IDC_APFEX_MODELS_GROUP, k,
                           0, 3);
    SetCommandHandler(IDC_APFEX_MODEL0 + k, [this] { EvMethodClick(); });
  }
  correctionsBox = Place(new TCheckBox(this, IDC_APFEX_CORRECTIONS, "Use ORSO++ corrections for Geometrical A-A model"),
                         IDC_APFEX_MODELS_GROUP, 4, 0, 3);
  // On two lines, the box fits a narrow (scaled) screen: a check box does not wrap its text.
  thermalizationBox = Place(new TCheckBox(this, IDC_APFEX_THERMALIZATION,
                                          "Apply thermalization for Excitat.energy according to\n"
                                          "Phys. Rev. C 59 (1999) 2147 (see Equation 3.4)"),
                            IDC_APFEX_MODELS_GROUP, 5, 0, 3);
  // The label and the unit are kept as members, unlike the other captions, because ShowValueInCode
  // shows and hides them together with the edit field.
  equilibrationLabel = Place(new TStatic(this, IDC_APFEX_EQUILIBRATION_LABEL, "Intrinsic equilibration time coefficient ="),
                             IDC_APFEX_MODELS_GROUP, 6, 0);
  equilibrationEdit = NumberEdit(this, IDC_APFEX_EQUILIBRATION, " 0-9.+eE-", IDC_APFEX_MODELS_GROUP, 6, 1);
  equilibrationUnit = Place(new TStatic(this, IDC_APFEX_EQUILIBRATION_UNIT, "MeV * s "), IDC_APFEX_MODELS_GROUP, 6, 2);
  // The corrections box sits among the model choices but belongs to model A, so it shares that
  // model's handler and is saved with its coefficients.
  SetCommandHandler(IDC_APFEX_CORRECTIONS, [this] { EvModelAChange(); });
  SetCommandHandler(IDC_APFEX_THERMALIZATION, [this] { EvThermalizationChange(); });
  SetChangeHandler(IDC_APFEX_EQUILIBRATION, [this] { EvThermalizationChange(); });

  // Model A takes layout row 2; the second call uses row 3 for B and C and row 4 for D, which is
  // why the "Make default" box below starts at row 5.
  BuildModelA(2);
  BuildModelsBCD(3);

  makeDefaultBox = Place(new TCheckBox(this, IDC_APFEX_MAKE_DEFAULT, "Make default"), 0, 5, 0);
  new TButton(this, win::IDOK, "OK", true);
  new TButton(this, win::IDCANCEL, "Cancel");
  new TButton(this, IDC_APFEX_PLOT, "Plot");
  new TButton(this, IDC_APFEX_HELP, "Help");
  SetCommandHandler(IDC_APFEX_PLOT, [this] { PlotExcitationEnergy(); });
  SetCommandHandler(IDC_APFEX_HELP, [] { OpenHelpPage("models.md#excitation-energy-of-prefragments"); });
}

// Inputs are placed in columns 0 to 2 and results in columns 3 and 4 of the same group, so a
// result can stand on the row of the input it belongs to.
void TApfExDlg::BuildModelA(int row) {
  const int g = IDC_APFEX_A_GROUP;
  Place(new TGroupBox(this, g, "A.   E* = (gamma f dS)geom + E_friction"), 0, row, 0, 2);
  Label(this, "gamma =", g, 0, 0);
  gammaEdit = NumberEdit(this, IDC_APFEX_GAMMA, " 0-9.", g, 0, 1);
  Label(this, "MeV/fm^2", g, 0, 2);
  Label(this, "sigma =", g, 1, 0);
  sigmaAEdit = NumberEdit(this, IDC_APFEX_SIGMA_A, " 0-9.", g, 1, 1);
  Label(this, "* d_abr ^(0.5)  [MeV]", g, 1, 2);
  Label(this, "f- Correction factor of Surface distortion excitation", g, 2, 0, 3);
  Label(this, "f = 1 + coef1 * d_abr / Ap + coef2  * (d_abr / Ap)^2", g, 3, 0, 3);
  constexpr std::array<const char*, 2> kFactorLabels = {"c1 = ", "c2 = "};
  constexpr std::array<const char*, 2> kFrictionLabels = {"coef1 = ", "coef2 = "};
  for (int k = 0; k < 2; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // The c1 and c2 fields are the coef1 and coef2 of the f formula above them, while the fields
    // labelled coef1 and coef2 further down belong to E_friction. By that formula, c1 = 1.5 and c2
    // = 2.5 with 20 of 100 nucleons abraded give f = 1 + 0.3 + 0.1 = 1.4.
    Label(this, kFactorLabels[i], g, 4 + k, 0);
    factorEdits[i] = NumberEdit(this, IDC_APFEX_C1 + k, " 0-9.-", g, 4 + k, 1);
    SetChangeHandler(IDC_APFEX_C1 + k, [this] { EvModelAChange(); });
  }
  Label(this, "Excitation Energy Transfer (friction)", g, 6, 0, 2);
  frictionBox = Place(new TCheckBox(this, IDC_APFEX_FRICTION, "Use Friction"), g, 6, 2);
  Label(this, "E_friction =  coef1 * Cp + coef2  * Cp * Ct", g, 7, 0, 3);
  for (int k = 0; k < 2; ++k) {
    const auto i = static_cast<std::size_t>(k);
    Label(this, kFrictionLabels[i], g, 8 + k, 0);
    frictionEdits[i] = NumberEdit(this, IDC_APFEX_COEF1 + k, " 0-9.-", g, 8 + k, 1);
    SetChangeHandler(IDC_APFEX_COEF1 + k, [this] { EvModelAChange(); });
  }
  Label(this,
        "Cp is  the length of the longest chord in the projectile surface interface, Ct  is the chord of "
        "intersection",
        g, 10, 0, 3);
  // Read-outs in the columns on the right.
  Label(this, "Excitation Energy =", g, 0, 3);
  meanAText = Readout(this, IDC_APFEX_A_MEAN, g, 0, 4);
  Label(this, "Standard deviation  =", g, 1, 3);
  sigmaAText = Readout(this, IDC_APFEX_A_SIGMA, g, 1, 4);
  Label(this, "f = ", g, 4, 3);
  fText = Readout(this, IDC_APFEX_A_F, g, 4, 4);
  Label(this, "Cp =", g, 8, 3);
  cpText = Readout(this, IDC_APFEX_A_CP, g, 8, 4);
  Label(this, "Ct =", g, 9, 3);
  ctText = Readout(this, IDC_APFEX_A_CT, g, 9, 4);
  Label(this, "E_friction =", g, 7, 3);
  frictionEnergyText = Readout(this, IDC_APFEX_A_FRICTION_ENERGY, g, 7, 4);
  SetChangeHandler(IDC_APFEX_GAMMA, [this] { EvModelAChange(); });
  SetChangeHandler(IDC_APFEX_SIGMA_A, [this] { EvModelAChange(); });
  SetCommandHandler(IDC_APFEX_FRICTION, [this] { EvModelAChange(); });
}

// Lays out B and C side by side on the given row and D across both columns on the next one, so the
// caller must leave two rows free.
void TApfExDlg::BuildModelsBCD(int row) {
  const int b = IDC_APFEX_B_GROUP;
  Place(new TGroupBox(this, b, "B."), 0, row, 0);
  Label(this, "Hole depth\n(MeV)", b, 0, 0);
  holeDepthEdit = NumberEdit(this, IDC_APFEX_HOLE_DEPTH, " 0-9.", b, 0, 1);
  Label(this, "<E*> =", b, 1, 0);
  // The mean and sigma per abraded nucleon are results, not inputs: ShowModelB recomputes them
  // whenever the hole depth changes.
  holeMeanText = Readout(this, IDC_APFEX_B_HOLE_MEAN, b, 1, 1);
  Label(this, "* d_abr   [MeV]", b, 1, 2);
  Label(this, "sigma =", b, 2, 0);
  holeSigmaText = Readout(this, IDC_APFEX_B_HOLE_SIGMA, b, 2, 1);
  Label(this, "* d_abr ^(0.5)  [MeV]", b, 2, 2);
  Label(this, "Mean Excitation Energy =", b, 3, 0);
  meanBText = Readout(this, IDC_APFEX_B_MEAN, b, 3, 1);
  Label(this, "Standard deviation  =", b, 4, 0);
  sigmaBText = Readout(this, IDC_APFEX_B_SIGMA, b, 4, 1);
  SetChangeHandler(IDC_APFEX_HOLE_DEPTH, [this] { EvHoleDepthChange(); });

  const int c = IDC_APFEX_C_GROUP;
  Place(new TGroupBox(this, c, "C.   Ap is the projectile mass, d_abr is the number of abraded nucleons"), 0, row, 1);
  Label(this, "< E* >", c, 0, 0, 2);
  Label(this, "sigma", c, 0, 2, 2);
  constexpr std::array<const char*, 3> kMeanUnits = {"* d_abr^2   +", "* d_abr    +", "[MeV]"};
  constexpr std::array<const char*, 3> kSigmaUnits = {"* d_abr   +", "* d_abr ^(1/2)  +", "[MeV]"};
  for (int k = 0; k < 3; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // Index 0 is the highest power and index 2 the constant. The mean is a polynomial in d_abr and
    // sigma one in its square root: with only the middle coefficients set, both to 10, four
    // abraded nucleons give a mean of 40 MeV and a sigma of 20 MeV.
    cMeanEdits[i] = NumberEdit(this, IDC_APFEX_C_MEAN0 + k, " 0-9.+-", c, 1 + k, 0);
    Label(this, kMeanUnits[i], c, 1 + k, 1);
    cSigmaEdits[i] = NumberEdit(this, IDC_APFEX_C_SIGMA0 + k, " 0-9.+-", c, 1 + k, 2);
    Label(this, kSigmaUnits[i], c, 1 + k, 3);
    SetChangeHandler(IDC_APFEX_C_MEAN0 + k, [this] { EvCModelChange(); });
    SetChangeHandler(IDC_APFEX_C_SIGMA0 + k, [this] { EvCModelChange(); });
  }
  Label(this, "Mean Excitation Energy =", c, 4, 0, 2);
  meanCText = Readout(this, IDC_APFEX_C_MEAN, c, 4, 2);
  Label(this, "Standard deviation  =", c, 5, 0, 2);
  sigmaCText = Readout(this, IDC_APFEX_C_SIGMA, c, 5, 2);

  const int d = IDC_APFEX_D_GROUP;
  Place(new TGroupBox(this, d, "D."), 0, row + 1, 0, 2);
  Label(this, "Mean Temperature (MeV)", d, 0, 0);
  temperatureEdit = NumberEdit(this, IDC_APFEX_TEMPERATURE, " 0-9.+", d, 0, 1);
  Label(this, "Mean Excitation Energy =", d, 0, 2);
  meanDText = Readout(this, IDC_APFEX_D_MEAN, d, 0, 3);
  Label(this, "Standard deviation  =", d, 1, 2);
  sigmaDText = Readout(this, IDC_APFEX_D_SIGMA, d, 1, 3);
  Label(this, "<E*> =", d, 0, 4);
  meanPerNucleonText = Readout(this, IDC_APFEX_D_MEAN_PER_NUCLEON, d, 0, 5);
  Label(this, "sigma =", d, 1, 4);
  sigmaPerNucleonText = Readout(this, IDC_APFEX_D_SIGMA_PER_NUCLEON, d, 1, 5);
  SetChangeHandler(IDC_APFEX_TEMPERATURE, [this] { EvTemperatureChange(); });
}

// After Cancel saved_ is already empty, so the settings are not restored a second time.
TApfExDlg::~TApfExDlg() {
  // Any end but OK (a closed window too) puts the live edits back.
  if (saved_ && !closedWithOk_) saved_->Restore();
}

// Filling a field can fire its change handler, which would read neighbouring fields that are still
// empty and store them; the pause keeps the handlers idle meanwhile. ready_ is set only after the
// pause has ended, and NucleusAccepted comes last because it returns early until then.
void TApfExDlg::SetupWindow() {
  TCNSDlg::SetupWindow();
  {
    ReadyFlag::Pause filling(ready_);
    reactionText->SetText(BeamOnTargetText());
    // The snapshot must come before any live edit. It has to list each setting that EvModelAChange
    // and EvThermalizationChange write, so a new live field also needs an entry in kLiveFields, or
    // Cancel would leave it changed.
    saved_ = SettingsSnapshot::OfFields(kLiveFields);
    FillControls();
    makeDefaultBox->SetChecked(false);
  }
  ready_.Set();
  // This first shows a value from readouts_ before the models have run; the NucleusAccepted call
  // that follows computes them and refreshes it.
  ApplyMethodRule();
  NucleusAccepted();
}

// Model A and thermalisation are read from the global settings, the method and models B, C and D
// from choice_, matching where the handlers store them.
void TApfExDlg::FillControls() {
  const ExcitationSettings& x = Excitation();
  for (int k = 0; k < kExcitationModelCount; ++k)
    modelRadios[static_cast<std::size_t>(k)]->SetChecked(k == choice_.method);
  correctionsBox->SetChecked(x.geomAACorrection != 0);
  thermalizationBox->SetChecked(x.thermalization != 0);
  equilibrationEdit->SetText(FormattedNumber("%.2e", x.thermaTimeCoef));
  gammaEdit->SetText(FormattedNumber("%.3f", x.gammaSurface));
  sigmaAEdit->SetText(FormattedNumber("%.3f", x.sigmaCoefA));
  factorEdits[0]->SetText(FormattedNumber("%.3f", x.factorCoef1));
  factorEdits[1]->SetText(FormattedNumber("%.3f", x.factorCoef2));
  frictionEdits[0]->SetText(FormattedNumber("%.3f", x.frictionCoef1));
  frictionEdits[1]->SetText(FormattedNumber("%.3f", x.frictionCoef2));
  frictionBox->SetChecked(x.friction != 0);
  holeDepthEdit->SetText(FormattedNumber("%.3f", choice_.holeDepth));
  const ExcitationEnergySettings& c = choice_.cModel;
  // Highest power first, to follow the rows on screen; EvCModelChange reverses this order when it
  // reads the fields back.
  const std::array<double, 3> means{c.abrasionMean.c2, c.abrasionMean.c1, c.abrasionMean.c0};
  const std::array<double, 3> sigmas{c.abrasionSigma.c2, c.abrasionSigma.c1, c.abrasionSigma.c0};
  for (std::size_t k = 0; k < 3; ++k) {
    cMeanEdits[k]->SetText(FormattedNumber("%.7f", means[k]));
    cSigmaEdits[k]->SetText(FormattedNumber("%.7f", sigmas[k]));
  }
  temperatureEdit->SetText(FormattedNumber("%.3f", choice_.meanTemperature));
}

// Leaves only the chosen model's inputs editable, while the results of the other models stay
// visible for comparison. It ends with ShowValueInCode because the final value depends on the
// method.
void TApfExDlg::ApplyMethodRule() {
  const int method = choice_.method;
  const bool a = method == kExcitationGeometric;
  for (TEdit* edit : {gammaEdit, sigmaAEdit, factorEdits[0], factorEdits[1], frictionEdits[0], frictionEdits[1]})
    edit->SetReadOnly(!a);
  // A check box has no read-only state, so it is disabled instead.
  frictionBox->EnableWindow(a);
  holeDepthEdit->SetReadOnly(method != kExcitationHoles);
  // Of the "C" coefficients only the linear mean and the square-root width are offered.
  for (std::size_t k = 0; k < 3; ++k) {
    // The other coefficients stay read-only under every method, yet they still count: their stored
    // values are passed to the model along with the editable ones.
    cMeanEdits[k]->SetReadOnly(!(method == kExcitationGaussian && k == 1));
    cSigmaEdits[k]->SetReadOnly(!(method == kExcitationGaussian && k == 1));
  }
  temperatureEdit->SetReadOnly(method != kExcitationTemperature);
  ShowValueInCode();
}

// Recomputes all four models for the nucleus in the cells, not just the chosen one, so that
// switching the method later needs no new calculation.
void TApfExDlg::NucleusAccepted() {
  if (!ready_.IsReady()) return;
  ShowModelA();
  ShowModelB();
  ShowModelC();
  ShowModelD();
}

// Each ShowModel method ends here, so the value in the code is refreshed just once per full pass,
// by the model in use. Editing the hole depth while D is chosen, for instance, updates group B
// only.
void TApfExDlg::ShowAfter(int model) {
  if (model == choice_.method) ShowValueInCode();
}

// Plots with the current, possibly not yet accepted, choices. The builder holds the local fireball
// pointer by reference, so it must not be run after this method has returned.
void TApfExDlg::PlotExcitationEnergy() {
  Fireball* fireball = AbrasionFireball();
  if (fireball == nullptr) return;
  OpenRecordedPlot(
      [&](RecordedPlot& plot) { BuildPrefragmentExcitationPlot(plot, *fireball, GetTypedNucleus(), choice_); },
      {.owner = this, .maximised = true});
}

// Unlike the other three, this calculation is passed no coefficients, so they have to be in the
// global settings before the call. Without a fireball the method returns and the earlier texts
// stay.
void TApfExDlg::ShowModelA() {
  Fireball* fireball = AbrasionFireball();
  if (fireball == nullptr) return;
  ComputeGeometricModel(*fireball, GetTypedNucleus(), readouts_);
  meanAText->SetText(TwoDecimals(readouts_.mean[kExcitationGeometric]));
  sigmaAText->SetText(TwoDecimals(readouts_.sigma[kExcitationGeometric]));
  fText->SetText(TwoDecimals(readouts_.surfaceFactor));
  cpText->SetText(TwoDecimals(readouts_.chordProjectile));
  ctText->SetText(TwoDecimals(readouts_.chordTarget));
  // With friction off the cell is blanked rather than left with a number that could be taken for a
  // contribution.
  frictionEnergyText->SetText(Excitation().friction != 0 ? TwoDecimals(readouts_.frictionEnergy) : " ");
  ShowAfter(kExcitationGeometric);
}

// Takes the hole depth from choice_, so the results follow an edit that has not yet been accepted.
void TApfExDlg::ShowModelB() {
  Fireball* fireball = AbrasionFireball();
  if (fireball == nullptr) return;
  ComputeHolesModel(*fireball, GetTypedNucleus(), choice_.holeDepth, readouts_);
  holeMeanText->SetText(TwoDecimals(readouts_.holeMean));
  holeSigmaText->SetText(TwoDecimals(readouts_.holeSigma));
  meanBText->SetText(TwoDecimals(readouts_.mean[kExcitationHoles]));
  sigmaBText->SetText(TwoDecimals(readouts_.sigma[kExcitationHoles]));
  ShowAfter(kExcitationHoles);
}

// Hands over the whole coefficient set from choice_, including the four that cannot be edited
// here.
void TApfExDlg::ShowModelC() {
  Fireball* fireball = AbrasionFireball();
  if (fireball == nullptr) return;
  ComputeGaussianModel(*fireball, GetTypedNucleus(), choice_.cModel, readouts_);
  meanCText->SetText(TwoDecimals(readouts_.mean[kExcitationGaussian]));
  sigmaCText->SetText(TwoDecimals(readouts_.sigma[kExcitationGaussian]));
  ShowAfter(kExcitationGaussian);
}

// Fills the totals for the prefragment and also the values per nucleon, both from the same mean
// temperature.
void TApfExDlg::ShowModelD() {
  Fireball* fireball = AbrasionFireball();
  if (fireball == nullptr) return;
  ComputeTemperatureModel(*fireball, GetTypedNucleus(), choice_.meanTemperature, readouts_);
  meanDText->SetText(TwoDecimals(readouts_.mean[kExcitationTemperature]));
  sigmaDText->SetText(TwoDecimals(readouts_.sigma[kExcitationTemperature]));
  meanPerNucleonText->SetText(TwoDecimals(readouts_.temperatureMeanPerNucleon));
  sigmaPerNucleonText->SetText(TwoDecimals(readouts_.temperatureSigmaPerNucleon));
  ShowAfter(kExcitationTemperature);
}

// Works from the results already in readouts_, so the chosen model must have been computed first.
// The thermalisation rows are shown or hidden before the fireball is checked, so they follow the
// check box even when no value can be calculated.
void TApfExDlg::ShowValueInCode() {
  const bool thermalization = Excitation().thermalization != 0;
  for (TWindow* row : std::initializer_list<TWindow*>{factorText, equilibrationLabel, equilibrationEdit,
                                                       equilibrationUnit})
    row->Show(thermalization);
  Fireball* fireball = AbrasionFireball();
  if (fireball == nullptr) return;
  // Gives both the value and the thermalisation factor; the factor's text is updated even while
  // its row is hidden.
  valueInCode_ = ValueInCode(*fireball, GetTypedNucleus(), readouts_, choice_.method);
  valueInCodeText->SetText(TwoDecimals(valueInCode_.value));
  factorText->SetText(FormatText("Thermalization factor = %.2f", valueInCode_.factor));
}

// Finds the method by scanning the buttons, since all of them share this handler. Nothing is
// recomputed, because readouts_ already holds the results of each model.
void TApfExDlg::EvMethodClick() {
  for (int k = 0; k < kExcitationModelCount; ++k)
    if (modelRadios[static_cast<std::size_t>(k)]->IsChecked()) choice_.method = k;
  ApplyMethodRule();
}

// Any change in group A rewrites all of its settings from the controls. A field nobody touched
// thus takes the precision it is displayed with: a gamma of 0.9517, shown as 0.952, is stored as
// 0.952 once another field is edited.
void TApfExDlg::EvModelAChange() {
  if (!ready_.IsReady()) return;
  ExcitationSettings& x = Excitation();
  x.gammaSurface = Read(gammaEdit);
  x.sigmaCoefA = Read(sigmaAEdit);
  x.factorCoef1 = Read(factorEdits[0]);
  x.factorCoef2 = Read(factorEdits[1]);
  x.frictionCoef1 = Read(frictionEdits[0]);
  x.frictionCoef2 = Read(frictionEdits[1]);
  x.friction = frictionBox->IsChecked() ? 1 : 0;
  x.geomAACorrection = correctionsBox->IsChecked() ? 1 : 0;
  ShowModelA();
}

void TApfExDlg::EvHoleDepthChange() {
  if (!ready_.IsReady()) return;
  choice_.holeDepth = Read(holeDepthEdit);
  ShowModelB();
}

// Reads all six fields again, the read-only ones too.
void TApfExDlg::EvCModelChange() {
  if (!ready_.IsReady()) return;
  ExcitationEnergySettings& c = choice_.cModel;
  // The initialiser runs from the constant to the quadratic term, the reverse of the rows. Rows
  // holding 0, 10 and 5 become c0 = 5, c1 = 10 and c2 = 0.
  c.abrasionMean = {Read(cMeanEdits[2]), Read(cMeanEdits[1]), Read(cMeanEdits[0])};
  c.abrasionSigma = {Read(cSigmaEdits[2]), Read(cSigmaEdits[1]), Read(cSigmaEdits[0])};
  ShowModelC();
}

void TApfExDlg::EvTemperatureChange() {
  if (!ready_.IsReady()) return;
  choice_.meanTemperature = Read(temperatureEdit);
  ShowModelD();
}

// Serves both the check box and the time coefficient, and stores both before anything is
// recomputed.
void TApfExDlg::EvThermalizationChange() {
  if (!ready_.IsReady()) return;
  ExcitationSettings& x = Excitation();
  x.thermalization = thermalizationBox->IsChecked() ? 1 : 0;
  x.thermaTimeCoef = Read(equilibrationEdit);
  NucleusAccepted();
  // Needed even though NucleusAccepted normally refreshes the value: without a fireball the
  // ShowModel methods return before ShowAfter, and the thermalisation rows would not be shown or
  // hidden.
  ShowValueInCode();
}

// The base class checks the nucleus and closes the dialog if it is accepted. The steps after the
// visibility test therefore belong to a real close only.
void TApfExDlg::CmOk() {
  TCNSDlg::CmOk();
  // The choices are written even when the nucleus was refused and the dialog stays open.
  choice_.WriteTo(Excitation());
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultExcitation);
  // Still visible means the nucleus was refused: closedWithOk_ stays false so that a later Cancel
  // or closed window still restores the live settings, and the opener is not notified.
  if (IsWindowVisible()) return;
  // Tells the destructor to keep the live edits.
  closedWithOk_ = true;
  notifier_.Notify({kCmSetupChanged});
}

// Only the live settings need restoring, as the pending edits in choice_ vanish with the dialog.
// Emptying saved_ keeps the destructor from restoring again, which could overwrite changes made in
// between.
void TApfExDlg::CmCancel() {
  TCNSDlg::CmCancel();
  if (saved_) saved_->Restore();
  saved_.reset();
}
