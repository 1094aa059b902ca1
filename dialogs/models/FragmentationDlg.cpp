/*
 * Edits the fragmentation settings in MechanismOptions directly: handlers store cell values as
 * they change, and the readouts are computed from the settings. SetupWindow takes a snapshot
 * first, which is put back unless the dialog ends with OK. The velocity and momentum models are
 * tied, with convolution chosen for both or for neither, and their two update methods call each
 * other to keep this so. ready_ silences handlers while code fills or checks controls, and
 * noticesArmed_ holds back the coupling messages during setup. The cross-section page is read only
 * in CmOk.
 */
#include "dialogs/models/FragmentationDlg.h"

#include <filesystem>

#include "dialogs/models/ApfDlg.h"
#include "dialogs/models/ApfExDlg.h"
#include "dialogs/models/ConvolutionDlg.h"
#include "dialogs/models/FriedmanDlg.h"
#include "dialogs/models/SettingsOpener.h"
#include "dialogs/models/settings/FragmentationReadouts.h"
#include "models/MomentumWidthModels.h"
#include "models/ReactionModelNames.h"
#include "models/VelocityModels.h"
#include "physics/FileNameEntries.h"
#include "physics/Globals.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/NoteTab.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/owl/Validators.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/WriteFailure.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr const char* kHelpPage = "models/projectile_fragmentation.html";
// Where the written momentum file is shown (screen pixels).
const TRect kResultFileFrame(80, 80, 980, 480);
constexpr const char* kMomentumHelpPage = "models/momentum_distributions.html";
constexpr const char* kAttention = "\"ORSO++\" -  Attention!";
// Edits of the template: 11 characters with the terminating null.
constexpr std::size_t kCellCharacters = EditCharacters(11);
constexpr const char* kPositive = " 0-9.";

// The position in this list becomes velocityModel through the radio index, so the order must
// follow the kVelocity constants that UpdateVelocityModel switches on.
constexpr std::array<const char*, 6> kVelocityLabels{
    "Constant",
    "Calculation  - A  (Borrel et al., Z. Phys. A 314 (1983) 191)",
    "Calculation  - B  (Rami et al., Nucl. Phys. A 646 (1999) 367)",
    "Calculation  - C  (convolution model of this program)",
    "Calculation  - D  [from two-body reaction]",
    "Calculation  - E  (Morrissey, Phys. Rev. C 39 (1989) 460)"};
// The position becomes momentumModel in the same way and must follow the kMomentum constants. It
// is not the index into sigmaEdits, which has no entry for Friedman.
constexpr std::array<const char*, 4> kMomentumLabels{
    "[1] Goldhaber", "[2] Morrissey", "[3] Friedman", "[4]  Universal parameterization (Convolution)"};
constexpr std::array<const char*, 3> kPageTitles{"Fragment velocity", "Momentum distribution",
                                                 "Cross section, Excitation energy and etc"};
// The order norm, un, up0, up1, up2 is shared with kEpaxFormats, epaxEdits and the parameter lists
// in SetupWindow and CmOk; a change in one needs the same change in the others.
constexpr std::array<const char*, 5> kEpaxLabels{"U_norm [1.0]", "Un [1.65]", "U1 [1.79]",
                                                 "U2 [4.72e-3]", "U3 [-1.3e-5]"};
// The last two coefficients are small and need %.4g: with %.4f a value of -1.3e-5 would show as
// -0.0000, and CmOk would read that back as zero.
constexpr std::array<const char*, 5> kEpaxFormats{"%.4f", "%.4f", "%.4f", "%.4g", "%.4g"};

// The fields the dialog edits live, put back by Cancel ("SigmaConvol" is kept apart: the
// convolution dialog may accept a new one).
const std::vector<SettingsField> kLiveFields{
    {"Velocity", "V0"},          {"Momentum", "Sigma0"},       {"Momentum", "SigmaD"},
    {"Momentum", "SigmaM"},      {"Velocity", "K_Morr"},       {"Velocity", "K_Morr_Half"},
    {"Velocity", "BindingEnergyVV0"}, {"Velocity", "ShiftVV0"}, {"Momentum", "Method"},
    {"Velocity", "Method"},      {"Evaporation", "Gamma_Surface"}, {"Velocity", "RamiPrefragment"},
    {"Velocity", "VelocityExceed"}, {"Velocity", "Symmetry"},  {"Velocity", "Pfaff"},
    {"Velocity", "ChargeExchange_Pfaff"}, {"Momentum", "Asymmetry"}, {"Momentum", "sigma_corr0"},
    {"Momentum", "sigma_corr1"}};

// Takes the number that the text starts with. The filters restrict characters only, so half-typed
// texts such as a lone minus, or an empty cell, arrive here too.
double CellValue(const TEdit* edit) { return ReadLeadingNumber(edit->GetText(), kCellCharacters); }

}  // namespace

// Creates the controls and binds the handlers, but puts no values in; that is left to SetupWindow.
// The change handlers bound here return at once until ready_ is set, so cells that are still empty
// cannot overwrite the settings.
TFragmentationDlg::TFragmentationDlg(TWindow* parent, SettingsNotifier notifier)
    : TDialog(parent, "Projectile fragmentation"), notifier_(std::move(notifier)) {
  if (!notifier_) notifier_ = NotifierToOpener(parent);
  auto* reaction = new TStatic(this, IDC_FRAGMENTATION_REACTION, "Reaction");
  reaction->SetLayoutCell({0, 0, 0});
  tabs = new TNoteTab(this, IDC_FRAGMENTATION_TABS);
  tabs->SetLayoutCell({0, 1, 0});
  for (int page = 0; page < 3; ++page) new TGroupBox(this, IDC_FRAGMENTATION_PAGE0 + page, "");
  // The three page boxes share one layout cell, as the tabs show one page at a time.
  for (int page = 0; page < 3; ++page) GetControl(IDC_FRAGMENTATION_PAGE0 + page)->SetLayoutCell({0, 2, 0});
  BuildVelocityPage();
  BuildMomentumPage();
  BuildCrossSectionPage();

  makeDefaultBox = new TCheckBox(this, IDC_FRAGMENTATION_MAKE_DEFAULT, "Make default");
  makeDefaultBox->SetLayoutCell({0, 3, 0});
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  new TButton(this, IDC_FRAGMENTATION_HELP, "Help");

  // The handler is not told which radio was clicked; the update methods look for the checked one
  // themselves. The ids of each group must therefore only be consecutive, in the order of the
  // radios.
  for (int i = 0; i < 6; ++i) SetCommandHandler(IDC_VELOCITY_MODEL0 + i, [this] { UpdateVelocityModel(); });
  for (int i = 0; i < 4; ++i) SetCommandHandler(IDC_MOMENTUM_MODEL0 + i, [this] { UpdateMomentumModel(); });
  for (int id : {IDC_VELOCITY_EXCEED, IDC_VELOCITY_SYMMETRY, IDC_VELOCITY_PICKUP,
                 IDC_VELOCITY_CHARGE_EXCHANGE, IDC_VELOCITY_RAMI_PREFRAGMENT})
    SetCommandHandler(id, [this] { EvOptionClicked(); });
  for (int id : {IDC_CORRECTION_COULOMB, IDC_CORRECTION_MASS})
    SetCommandHandler(id, [this] { EvWidthCorrectionClicked(); });
  for (int id : {IDC_VELOCITY_V0, IDC_VELOCITY_SHIFT}) SetChangeHandler(id, [this] { EvVelocityCellChanged(); });
  // Bn has a handler of its own, which rewrites the Borrel readout alone and leaves the other
  // readouts as they are.
  SetChangeHandler(IDC_VELOCITY_BN, [this] { RefreshBorrelReadout(); });
  for (int id : {IDC_VELOCITY_K_MORR, IDC_VELOCITY_K_MORR_HALF})
    SetChangeHandler(id, [this] { EvMorrisseyCellChanged(); });
  // The cell of the surface coefficient stands on the velocity page, yet it is stored together
  // with the widths by the same handler.
  for (int id : {IDC_MOMENTUM_SIGMA0, IDC_MOMENTUM_SIGMA_M, IDC_MOMENTUM_SIGMA_CONVOL,
                 IDC_MOMENTUM_SIGMA_D, IDC_VELOCITY_GAMMA})
    SetChangeHandler(id, [this] { EvWidthCellChanged(); });
  SetChangeHandler(IDC_MOMENTUM_ASYMMETRY, [this] { EvAsymmetryChanged(); });
  SetCommandHandler(IDC_CROSS_SECTION_MODEL, [this] { UpdateCrossSectionModel(); });
  SetCommandHandler(IDC_VELOCITY_CONVOLUTION_SETTINGS, [this] { CmConvolutionSettings(); });
  SetCommandHandler(IDC_CONVOLUTION_SETTINGS, [this] { CmConvolutionSettings(); });
  SetCommandHandler(IDC_FRIEDMAN_SETTINGS, [this] { CmFriedmanSettings(); });
  SetCommandHandler(IDC_EVAPORATION_OPTIONS, [this] { CmEvaporationOptions(); });
  SetCommandHandler(IDC_PREFRAGMENT_EXCITATION, [this] { CmPrefragmentExcitation(); });
  SetCommandHandler(IDC_WRITE_MOMENTUM_FILE, [this] { WriteMomentumCharacteristics(); });
  SetCommandHandler(IDC_FRAGMENTATION_HELP, [this] { CmHelp(); });
  SetCommandHandler(IDC_MOMENTUM_HELP, [this] { CmMomentumHelp(); });
}

TFragmentationDlg::~TFragmentationDlg() {
  // Any end but OK (a closed window too) puts the live edits back.
  if (!closedWithOk_) RestoreLiveFields();
}

// May be called more than once. The first call empties saved_, so the destructor does nothing
// after CmCancel has restored, and it also does nothing when the dialog is destroyed before
// SetupWindow took the snapshot.
void TFragmentationDlg::RestoreLiveFields() {
  if (!saved_) return;
  saved_->Restore();
  MechanismOptions.convolutionSigma = savedSigmaConvol_;
  saved_.reset();
}

// The length limit used here is also the one CellValue passes on when it reads the cell, so the
// two should stay the same constant.
TEdit* TFragmentationDlg::NumberEdit(int id, const char* filter, const TLayoutCell& cell) {
  auto* edit = new TEdit(this, id, kCellCharacters);
  edit->SetValidator(new TFilterValidator(filter));
  edit->SetLayoutCell(cell);
  return edit;
}

void TFragmentationDlg::BuildVelocityPage() {
  const int page = IDC_FRAGMENTATION_PAGE0;
  const int g = IDC_VELOCITY_GROUP;
  (new TGroupBox(this, g, "Mean Fragment velocity"))->SetLayoutCell({page, 0, 0, 1, 2});
  auto label = [this](const char* text, const TLayoutCell& cell) {
    (new TStatic(this, -1, text))->SetLayoutCell(cell);
  };
  // The text "mom" only fills the place until SetupWindow or RefreshReadouts writes the computed
  // value under the same id.
  auto readout = [this](int id, const TLayoutCell& cell) {
    (new TStatic(this, id, "mom"))->SetLayoutCell(cell);
  };
  // Radio i takes row 2i and spans columns 0 to 3, which leaves column 4 for its readout. The odd
  // row below holds the inputs of that model: Borrel is i = 1, so its radio is in row 2 and its Bn
  // and shift cells are in row 3. Row 9 stays empty because the two-body model has no inputs.
  for (int i = 0; i < 6; ++i) {
    velocityRadios[static_cast<std::size_t>(i)] =
        new TRadioButton(this, IDC_VELOCITY_MODEL0 + i, kVelocityLabels[static_cast<std::size_t>(i)]);
    velocityRadios[static_cast<std::size_t>(i)]->SetLayoutCell({g, 2 * i, 0, 1, 4});
  }
  label("V fragment / V beam =", {g, 1, 1});
  v0Edit = NumberEdit(IDC_VELOCITY_V0, kPositive, {g, 1, 2});
  readout(IDC_READOUT_BORREL, {g, 2, 4});
  label("Energy necessary to ablate one nucleon (Bn)", {g, 3, 1});
  bnEdit = NumberEdit(IDC_VELOCITY_BN, kPositive, {g, 3, 2});
  label("Shift of  Vf/Vb relation velocity (s)", {g, 3, 3});
  // The only velocity cell whose filter admits a minus sign, since the shift may go either way.
  shiftEdit = NumberEdit(IDC_VELOCITY_SHIFT, " 0-9.-", {g, 3, 4});
  readout(IDC_READOUT_RAMI, {g, 4, 4});
  ramiPrefragmentBox = new TCheckBox(this, IDC_VELOCITY_RAMI_PREFRAGMENT, "use prefragment option");
  ramiPrefragmentBox->SetLayoutCell({g, 5, 1});
  label("g (MeV/fm2)", {g, 5, 2});
  gammaEdit = NumberEdit(IDC_VELOCITY_GAMMA, kPositive, {g, 5, 3});
  label("Prefragment Mass", {g, 5, 4});
  readout(IDC_READOUT_PREFRAGMENT, {g, 5, 5});
  label("S(MeV)", {g, 5, 6});
  readout(IDC_READOUT_EXCITATION, {g, 5, 7});
  label("Vf / Vb (peak)", {g, 6, 4});
  readout(IDC_READOUT_CONVOLUTION_PEAK, {g, 6, 5});
  (new TButton(this, IDC_VELOCITY_CONVOLUTION_SETTINGS, "settings"))->SetLayoutCell({g, 7, 1});
  readout(IDC_READOUT_MORRISSEY, {g, 10, 4});
  label("------------->      dE/dA =", {g, 11, 1});
  kMorrEdit = NumberEdit(IDC_VELOCITY_K_MORR, kPositive, {g, 11, 2});
  label("at Afrag = Aproj", {g, 11, 3});
  kMorrHalfEdit = NumberEdit(IDC_VELOCITY_K_MORR_HALF, kPositive, {g, 11, 4});
  label("at Afrag = Aproj / 2", {g, 11, 5});
  label("mean =", {g, 12, 1});
  readout(IDC_READOUT_MEAN, {g, 12, 2});
  label("peak =", {g, 12, 3});
  readout(IDC_READOUT_PEAK, {g, 12, 4});

  const int info = IDC_TWO_BODY_GROUP;
  (new TGroupBox(this, info, "Information (only for simple target)"))->SetLayoutCell({page, 1, 0});
  label("Vfrag /Vbeam  from two-body reaction", {info, 0, 0});
  readout(IDC_READOUT_TWO_BODY, {info, 0, 1});
  label("Angle (deg)", {info, 1, 0});
  readout(IDC_READOUT_ANGLE, {info, 1, 1});
  label("V of C.M. / Vbeam ", {info, 2, 0});
  readout(IDC_READOUT_CENTRE_OF_MASS, {info, 2, 1});
  (new TButton(this, IDC_WRITE_MOMENTUM_FILE, " Write distribution\n parameters to file"))
      ->SetLayoutCell({info, 3, 0});

  const int options = IDC_OPTIONS_GROUP;
  (new TGroupBox(this, options, "Options"))->SetLayoutCell({page, 1, 1});
  exceedBox = new TCheckBox(this, IDC_VELOCITY_EXCEED,
                            "Velocity after reaction can not exceed fragment velocity from two-body "
                            "reaction kinematics (at 0 degree). It is important for pick-up reactions!");
  symmetryBox = new TCheckBox(this, IDC_VELOCITY_SYMMETRY,
                              "Assume symmetric velocity distribution around Aproj / 2. Important for "
                              "light fragment production.");
  pickupBox = new TCheckBox(this, IDC_VELOCITY_PICKUP,
                            "Use velocity shift for pick-up reactions (Pfaff et al., Phys. Rev. C 53 "
                            "(1996) 1753)");
  chargeExchangeBox = new TCheckBox(this, IDC_VELOCITY_CHARGE_EXCHANGE,
                                    "Exclude this shift for (p,n) and (n,p) reactions ");
  int row = 0;
  for (TCheckBox* box : {exceedBox, symmetryBox, pickupBox, chargeExchangeBox})
    box->SetLayoutCell({options, row++, 0});
}

void TFragmentationDlg::BuildMomentumPage() {
  const int page = IDC_FRAGMENTATION_PAGE0 + 1;
  const int g = IDC_PARALLEL_GROUP;
  (new TGroupBox(this, g, "Parallel momentum distribution"))->SetLayoutCell({page, 0, 0, 1, 2});
  auto label = [this](const char* text, const TLayoutCell& cell) {
    (new TStatic(this, -1, text))->SetLayoutCell(cell);
  };
  // Each model gets its radio in column 0 and its own width readout in column 3, so the four
  // widths can be compared whichever model is chosen.
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    momentumRadios[k] = new TRadioButton(this, IDC_MOMENTUM_MODEL0 + i, kMomentumLabels[k]);
    momentumRadios[k]->SetLayoutCell({g, i, 0});
    (new TStatic(this, kWidthReadoutIds[k], "mom"))->SetLayoutCell({g, i, 3});
  }
  // Three cells serve four models: index 0 is Goldhaber, 1 is Morrissey and 2 is the convolution,
  // although the convolution is radio 3. Friedman, in row 2, has a settings button in place of a
  // cell.
  sigmaEdits[0] = NumberEdit(IDC_MOMENTUM_SIGMA0, kPositive, {g, 0, 1});
  sigmaEdits[1] = NumberEdit(IDC_MOMENTUM_SIGMA_M, kPositive, {g, 1, 1});
  (new TButton(this, IDC_FRIEDMAN_SETTINGS, "settings"))->SetLayoutCell({g, 2, 1});
  sigmaEdits[2] = NumberEdit(IDC_MOMENTUM_SIGMA_CONVOL, kPositive, {g, 3, 1});
  (new TButton(this, IDC_CONVOLUTION_SETTINGS, "settings"))->SetLayoutCell({g, 3, 2});
  label("Parallel momentum distribution been used in the program (MeV/c) =", {g, 4, 0, 1, 3});
  (new TStatic(this, IDC_READOUT_WIDTH_IN_FORCE, "mom"))->SetLayoutCell({g, 4, 3});
  label("with Gamma-factor = ", {g, 5, 0, 1, 3});
  (new TStatic(this, IDC_READOUT_WIDTH_GAMMA, "mom"))->SetLayoutCell({g, 5, 3});
  label("Sigma0(M) corrected, [MeV/c]", {g, 6, 0, 1, 3});
  (new TStatic(this, IDC_READOUT_CORRECTED, "mom"))->SetLayoutCell({g, 6, 3});

  const int asym = IDC_ASYMMETRY_GROUP;
  (new TGroupBox(this, asym, "Asymmetry coefficient for\nGaussian-like distributions [1-3]"))
      ->SetLayoutCell({page, 1, 0});
  label("alpha (%) =", {asym, 0, 0});
  // Signs are admitted because alpha may run from -100 to 100; the range itself is checked in
  // EvAsymmetryChanged.
  asymmetryEdit = NumberEdit(IDC_MOMENTUM_ASYMMETRY, " 0-9.+- ", {asym, 0, 1});
  (new TButton(this, IDC_MOMENTUM_HELP, "Help"))->SetLayoutCell({asym, 0, 2});

  const int corr = IDC_CORRECTIONS_GROUP;
  (new TGroupBox(this, corr, "Corrections of the momentum distribution width"))->SetLayoutCell({page, 1, 1});
  correctionBoxes[0] = new TCheckBox(this, IDC_CORRECTION_COULOMB,
                                     "[a] Coulomb energy correction (Nucl. Phys. A 734 (2004) 536)");
  correctionBoxes[1] = new TCheckBox(this, IDC_CORRECTION_MASS,
                                     "[b] Particle mass correction (Nucl. Phys. A 734 (2004) 536)");
  correctionBoxes[0]->SetLayoutCell({corr, 0, 0});
  correctionBoxes[1]->SetLayoutCell({corr, 1, 0});

  const int perp = IDC_PERPENDICULAR_GROUP;
  (new TGroupBox(this, perp, "Perpendicular momentum distribution"))->SetLayoutCell({page, 2, 0, 1, 2});
  label("SigmaD (MeV/c)", {perp, 0, 0});
  sigmaDEdit = NumberEdit(IDC_MOMENTUM_SIGMA_D, kPositive, {perp, 0, 1});
  label("perpendicular width (MeV/c)", {perp, 0, 2});
  (new TStatic(this, IDC_READOUT_PERPENDICULAR, "mom"))->SetLayoutCell({perp, 0, 3});
}

// Apart from the two buttons at the top, which open dialogs of their own, nothing on this page
// takes effect while it is edited. Choosing a model only locks or unlocks the coefficient cells.
void TFragmentationDlg::BuildCrossSectionPage() {
  const int page = IDC_FRAGMENTATION_PAGE0 + 2;
  (new TButton(this, IDC_EVAPORATION_OPTIONS, "Prefragment and Evaporation options"))
      ->SetLayoutCell({page, 0, 0});
  (new TButton(this, IDC_PREFRAGMENT_EXCITATION, "Excitation energy for Abrasion-Ablation model"))
      ->SetLayoutCell({page, 0, 1});
  const int cs = IDC_CROSS_SECTION_GROUP;
  (new TGroupBox(this, cs, "Cross Sections"))->SetLayoutCell({page, 1, 0, 1, 2});
  crossSectionList = new TComboBox(this, IDC_CROSS_SECTION_MODEL);
  crossSectionList->SetLayoutCell({cs, 0, 0, 1, 2});
  fastBox = new TCheckBox(this, IDC_FAST_MODE, "\"FAST\" mode for\nAbrasion-Ablation calculations*");
  fastBox->SetLayoutCell({cs, 1, 0});
  (new TStatic(this, -1,
               "* use this mode only for heavy projectiles as Uranium.\nEvaporation distribution "
               "dimension is equal to 8."))
      ->SetLayoutCell({cs, 1, 1});
  const int epax = IDC_EPAX_GROUP;
  (new TGroupBox(this, epax, "Coefficients for modified EPAX 2.15"))->SetLayoutCell({page, 2, 0, 1, 2});
  for (int i = 0; i < 5; ++i) {
    const auto k = static_cast<std::size_t>(i);
    (new TStatic(this, -1, kEpaxLabels[k]))->SetLayoutCell({epax, i, 0});
    // The letter e is admitted because small coefficients are shown with an exponent: -1.3e-5
    // appears as -1.3e-05.
    epaxEdits[k] = NumberEdit(IDC_EPAX_NORM + i, " 0-9.eE+-", {epax, i, 1});
  }
  epaxLightBox = new TCheckBox(this, IDC_EPAX_LIGHT, "Use corrections for H,He,Li production cross sections");
  epaxLightBox->SetLayoutCell({epax, 5, 0, 1, 2});
}

// The order of steps matters: first the snapshot, then the cells and buttons, then ready_, then
// the update methods that need it, and the coupling notices last.
void TFragmentationDlg::SetupWindow() {
  TDialog::SetupWindow();
  ControlById<TStatic>(IDC_FRAGMENTATION_REACTION)->SetText(FragmentationReactionText());
  // Taken before anything below can write to the settings. The update methods called later in this
  // function already store values read from the controls.
  saved_ = SettingsSnapshot::OfFields(kLiveFields);
  savedSigmaConvol_ = MechanismOptions.convolutionSigma;
  FillCells();
  const MechanismOptionsRecord& o = MechanismOptions;
  CheckOnly(velocityRadios.size(), velocityRadios.data(), o.velocityModel);
  CheckOnly(momentumRadios.size(), momentumRadios.data(), o.momentumModel);
  correctionBoxes[0]->SetChecked(o.momentumCorrections[0] != 0);
  correctionBoxes[1]->SetChecked(o.momentumCorrections[1] != 0);
  exceedBox->SetChecked(o.velocityExceed == 1);
  symmetryBox->SetChecked(o.velocitySymmetry == 1);
  pickupBox->SetChecked(o.pickupVelocityShift == 1);
  chargeExchangeBox->SetChecked(o.chargeExchangeNoShift == 1);
  ramiPrefragmentBox->SetChecked(o.ramiPrefragment == 1);
  fastBox->SetChecked(o.fastAbrasionMode == 1);
  epaxLightBox->SetChecked(o.epaxLightFragments > 0);
  // Names are added in table order, so the list index is the model number itself; CmOk stores the
  // index back unchanged.
  crossSectionList->ClearList();
  for (std::string_view name : FragmentationCrossSectionModelNames) crossSectionList->AddString(std::string(name));
  crossSectionList->SetSelIndex(o.crossSectionModel);

  // These three readouts are filled here only; RefreshReadouts does not touch them.
  const TwoBodyReadouts twoBody = ComputeTwoBodyReadouts();
  Readout(IDC_READOUT_TWO_BODY)->SetText(twoBody.ratio);
  Readout(IDC_READOUT_ANGLE)->SetText(twoBody.angle);
  Readout(IDC_READOUT_CENTRE_OF_MASS)->SetText(twoBody.centreOfMass);
  const EpaxUserParameters& u = o.epaxUser;
  const double epax[] = {u.norm, u.un, u.up0, u.up1, u.up2};
  for (std::size_t i = 0; i < 5; ++i) epaxEdits[i]->SetText(FormattedNumber(kEpaxFormats[i], epax[i]));

  // Set before the calls below, as the velocity, momentum and Borrel updates return at once while
  // the flag is clear. Notices are not armed yet, so a stored pair with convolution on one side
  // only opens without a message and is settled in CmOk.
  ready_.Set();
  UpdateVelocityModel();
  UpdateMomentumModel();
  // The cell only displays the surface coefficient here; no handler of this dialog enables it
  // again.
  gammaEdit->EnableWindow(false);
  RefreshBorrelReadout();
  UpdateCrossSectionModel();

  for (int page = 0; page < 3; ++page) {
    tabs->Add(kPageTitles[static_cast<std::size_t>(page)]);
    tabs->AssignControls(page, {IDC_FRAGMENTATION_PAGE0 + page});
  }
  tabs->SetSel(0);  // shows the first page's controls
  // From now on, choosing convolution for one quantity, or leaving it, changes the other one too
  // and tells the user.
  noticesArmed_ = true;
}

// Shows the settings without storing them back. The handlers read whole groups of cells, so
// without the pause a change of v0Edit could store the text of shiftEdit, not filled yet, as the
// Borrel shift.
void TFragmentationDlg::FillCells() {
  const ReadyFlag::Pause filling(ready_);
  const MechanismOptionsRecord& o = MechanismOptions;
  v0Edit->SetText(FormattedNumber("%.4f", o.velocityRatioV0));
  bnEdit->SetText(FormattedNumber("%.2f", o.borrelBindingEnergy));
  shiftEdit->SetText(FormattedNumber("%.4f", o.borrelShift));
  gammaEdit->SetText(FormattedNumber("%.3f", o.excitation.gammaSurface));
  kMorrEdit->SetText(FormattedNumber("%.4f", o.morrisseyEnergy));
  kMorrHalfEdit->SetText(FormattedNumber("%.4f", o.morrisseyEnergyHalf));
  sigmaEdits[0]->SetText(FormattedNumber("%.1f", o.goldhaberSigma0));
  sigmaEdits[1]->SetText(FormattedNumber("%.1f", o.morrisseySigmaM));
  sigmaEdits[2]->SetText(FormattedNumber("%.1f", o.convolutionSigma));
  sigmaDEdit->SetText(FormattedNumber("%.1f", o.orbitalSigmaD));
  asymmetryEdit->SetText(FormattedNumber("%.4f", o.momentumAsymmetry));
}

// Checks the button at the given index and clears the rest; an index outside the group clears them
// all. The pause keeps the click handlers from acting, so a caller who wants the model stored must
// call the matching update method afterwards.
void TFragmentationDlg::CheckOnly(std::size_t count, TRadioButton* const* radios, int checked) {
  const ReadyFlag::Pause moving(ready_);
  for (std::size_t i = 0; i < count; ++i)
    radios[i]->SetChecked(static_cast<int>(i) == checked);
}

// Stores the checked radio as the velocity model, opens the inputs that model uses and then brings
// the momentum model into line. The inputs are all closed first, so each case of the switch only
// has to open its own. If no radio is checked, the stored model stays in force.
void TFragmentationDlg::UpdateVelocityModel() {
  if (!ready_.IsReady()) return;
  MechanismOptionsRecord& o = MechanismOptions;
  for (TEdit* edit : {v0Edit, bnEdit, shiftEdit, kMorrEdit, kMorrHalfEdit}) edit->EnableWindow(false);
  ramiPrefragmentBox->EnableWindow(false);
  exceedBox->EnableWindow(true);
  for (std::size_t i = 0; i < velocityRadios.size(); ++i)
    if (velocityRadios[i]->IsChecked()) {
      o.velocityModel = static_cast<int>(i);
      break;
    }
  switch (o.velocityModel) {
    case kVelocityConstant: v0Edit->EnableWindow(true); break;
    case kVelocityBorrel:
      bnEdit->EnableWindow(true);
      shiftEdit->EnableWindow(true);
      break;
    case kVelocityRami: ramiPrefragmentBox->EnableWindow(true); break;
    // The option box caps the velocity at the two-body value, so it has nothing to limit when that
    // value is itself the model. It is open for the other models.
    case kVelocityTwoBody: exceedBox->EnableWindow(false); break;
    case kVelocityMorrissey:
      kMorrEdit->EnableWindow(true);
      kMorrHalfEdit->EnableWindow(true);
      break;
    default: break;
  }
  if (noticesArmed_) {
    const bool convolutionVelocity = o.velocityModel == kVelocityConvolution;
    const bool convolutionWidth = o.momentumModel == kMomentumConvolution;
    // Example: with Goldhaber widths, a click on calculation C stores the convolution velocity,
    // shows the message and moves the momentum radio to [4]. UpdateMomentumModel then finds both
    // sides on convolution and shows no second message.
    if (convolutionVelocity && !convolutionWidth) {
      MessageBox("Momentum width calculation has been changed to the [4]-\"Convolution\" method!", kAttention,
                 win::MB_OK | win::MB_ICONINFORMATION);
      CheckOnly(momentumRadios.size(), momentumRadios.data(), kMomentumConvolution);
      // Called by hand because CheckOnly runs no handler. It stores the new width model and ends
      // in RefreshReadouts, so this method can return without refreshing.
      UpdateMomentumModel();
      return;
    }
    // The opposite case: the velocity has left convolution, so the width may not stay there and
    // falls back to Goldhaber. The width model used before convolution is not remembered.
    if (!convolutionVelocity && convolutionWidth) {
      MessageBox("Momentum width calculation has been changed to the [1]-\"Goldhaber\" method!", kAttention,
                 win::MB_OK | win::MB_ICONINFORMATION);
      CheckOnly(momentumRadios.size(), momentumRadios.data(), kMomentumGoldhaber);
      UpdateMomentumModel();
      return;
    }
  }
  RefreshReadouts();
}

// The counterpart of UpdateVelocityModel for the width: it stores the checked radio, opens the
// cell of that model and then adjusts the velocity model. Here too everything is first put in a
// base state, but the asymmetry cell and the correction boxes start open and are closed by the
// models that do not use them.
void TFragmentationDlg::UpdateMomentumModel() {
  if (!ready_.IsReady()) return;
  MechanismOptionsRecord& o = MechanismOptions;
  for (TEdit* edit : sigmaEdits) edit->EnableWindow(false);
  asymmetryEdit->EnableWindow(true);
  for (TCheckBox* box : correctionBoxes) box->EnableWindow(true);
  for (std::size_t i = 0; i < momentumRadios.size(); ++i)
    if (momentumRadios[i]->IsChecked()) {
      o.momentumModel = static_cast<int>(i);
      break;
    }
  switch (o.momentumModel) {
    case kMomentumGoldhaber: sigmaEdits[0]->EnableWindow(true); break;
    case kMomentumMorrissey: sigmaEdits[1]->EnableWindow(true); break;
    // Opens no width cell, since the parameters of this model are edited in the dialog behind its
    // settings button.
    case kMomentumFriedman:
      for (TCheckBox* box : correctionBoxes) box->EnableWindow(false);
      break;
    case kMomentumConvolution:
      sigmaEdits[2]->EnableWindow(true);
      // The asymmetry is meant for the Gaussian-like distributions [1] to [3] only.
      asymmetryEdit->EnableWindow(false);
      break;
    default: break;
  }
  if (noticesArmed_) {
    const bool convolutionVelocity = o.velocityModel == kVelocityConvolution;
    const bool convolutionWidth = o.momentumModel == kMomentumConvolution;
    if (!convolutionVelocity && convolutionWidth) {
      MessageBox("Fragment Velocity calculation has been changed to the [C]-\"Convolution\" method!",
                 kAttention, win::MB_OK | win::MB_ICONINFORMATION);
      CheckOnly(velocityRadios.size(), velocityRadios.data(), kVelocityConvolution);
      UpdateVelocityModel();
      return;
    }
    // Leaving the convolution width sends the velocity to the Morrissey model, whereas leaving the
    // convolution velocity sends the width to Goldhaber. The call back into UpdateVelocityModel
    // finds neither side on convolution, so the exchange ends after one step.
    if (convolutionVelocity && !convolutionWidth) {
      MessageBox("Mean Fragment Velocity calculation has been changed to the [E]-\"DJM\" method!", kAttention,
                 win::MB_OK | win::MB_ICONINFORMATION);
      CheckOnly(velocityRadios.size(), velocityRadios.data(), kVelocityMorrissey);
      UpdateVelocityModel();
      return;
    }
  }
  RefreshReadouts();
}

// Only list position 3 uses the coefficients typed here; for the others they stay readable but
// locked. The choice itself is not stored before CmOk, which is why this method does not need
// ready_.
void TFragmentationDlg::UpdateCrossSectionModel() {
  const bool user = crossSectionList->GetSelIndex() == 3;
  for (TEdit* edit : epaxEdits) edit->SetReadOnly(!user);
  epaxLightBox->EnableWindow(user);
}

// The computation takes no arguments from the cells, so a handler has to store its values in
// MechanismOptions before it calls this method; otherwise the texts would show the previous state.
void TFragmentationDlg::RefreshReadouts() {
  if (!ready_.IsReady()) return;
  const FragmentationReadouts r = ComputeFragmentationReadouts();
  // The pointers refer to members of r, which lives to the end of the function, so no text is
  // copied into the table.
  const std::pair<int, const std::string*> cells[] = {
      {IDC_READOUT_BORREL, &r.borrel},
      {IDC_READOUT_RAMI, &r.rami},
      {IDC_READOUT_MORRISSEY, &r.morrissey},
      {IDC_READOUT_PREFRAGMENT, &r.prefragmentMass},
      {IDC_READOUT_EXCITATION, &r.excitation},
      {IDC_READOUT_CONVOLUTION_PEAK, &r.convolutionPeak},
      {IDC_READOUT_MEAN, &r.mean},
      {IDC_READOUT_PEAK, &r.peak},
      {IDC_READOUT_WIDTH_IN_FORCE, &r.widthInForce},
      {IDC_READOUT_WIDTH_GAMMA, &r.widthWithGamma},
      {IDC_READOUT_CORRECTED, &r.correctedParameter},
      {IDC_READOUT_PERPENDICULAR, &r.perpendicular},
  };
  for (const auto& [id, text] : cells) Readout(id)->SetText(*text);
  for (std::size_t k = 0; k < kWidthReadoutIds.size(); ++k) Readout(kWidthReadoutIds[k])->SetText(r.widths[k]);
}

// Stores Bn before computing the text. SetupWindow calls it as well, and by then FillCells must
// have run, or an empty cell would be stored.
void TFragmentationDlg::RefreshBorrelReadout() {
  if (!ready_.IsReady()) return;
  MechanismOptions.borrelBindingEnergy = CellValue(bnEdit);
  Readout(IDC_READOUT_BORREL)->SetText(BorrelReadout());
}

// One handler serves the five option boxes and stores them all, whichever was clicked. SetupWindow
// compares these settings with 1 when it checks the boxes again.
void TFragmentationDlg::EvOptionClicked() {
  if (!ready_.IsReady()) return;
  MechanismOptionsRecord& o = MechanismOptions;
  o.velocityExceed = exceedBox->IsChecked();
  o.velocitySymmetry = symmetryBox->IsChecked();
  o.pickupVelocityShift = pickupBox->IsChecked();
  o.chargeExchangeNoShift = chargeExchangeBox->IsChecked();
  o.ramiPrefragment = ramiPrefragmentBox->IsChecked();
  RefreshReadouts();
}

void TFragmentationDlg::EvWidthCorrectionClicked() {
  if (!ready_.IsReady()) return;
  MechanismOptions.momentumCorrections[0] = correctionBoxes[0]->IsChecked();
  MechanismOptions.momentumCorrections[1] = correctionBoxes[1]->IsChecked();
  // Goes through the model update, not straight to the readouts, so the open and closed controls
  // are settled again; the refresh comes at its end.
  UpdateMomentumModel();
}

void TFragmentationDlg::EvVelocityCellChanged() {
  if (!ready_.IsReady()) return;
  MechanismOptions.velocityRatioV0 = CellValue(v0Edit);
  MechanismOptions.borrelShift = CellValue(shiftEdit);
}

// Both energies are stored at each change, because the handler does not know which of the two
// cells was edited.
void TFragmentationDlg::EvMorrisseyCellChanged() {
  if (!ready_.IsReady()) return;
  MechanismOptions.morrisseyEnergy = CellValue(kMorrEdit);
  MechanismOptions.morrisseyEnergyHalf = CellValue(kMorrHalfEdit);
  RefreshReadouts();
}

// Stores all five cells at each change, so every one of them must already hold its value when the
// handler may act; ready_ guarantees that during setup.
void TFragmentationDlg::EvWidthCellChanged() {
  if (!ready_.IsReady()) return;
  MechanismOptionsRecord& o = MechanismOptions;
  o.goldhaberSigma0 = CellValue(sigmaEdits[0]);
  o.morrisseySigmaM = CellValue(sigmaEdits[1]);
  o.convolutionSigma = CellValue(sigmaEdits[2]);
  o.orbitalSigmaD = CellValue(sigmaDEdit);
  o.excitation.gammaSurface = CellValue(gammaEdit);
  RefreshReadouts();
}

// Runs at each change of the text, not when the cell is left. Typing 150 stores 1, then 15, and
// the third digit brings the message and sets the asymmetry to 0, while the text stays as typed.
// Both limits, -100 and 100, are accepted.
void TFragmentationDlg::EvAsymmetryChanged() {
  if (!ready_.IsReady()) return;
  const double alpha = CellValue(asymmetryEdit);
  // "Not at least -100" also catches a text that is no number.
  if (!(alpha >= -100) || alpha > 100) {
    MechanismOptions.momentumAsymmetry = 0;
    MessageBox("Asymmetry coefficient range is -100% ... +100%", "Wrong value!", win::MB_OK | win::MB_ICONSTOP);
  } else {
    MechanismOptions.momentumAsymmetry = alpha;
  }
  RefreshReadouts();
}

void TFragmentationDlg::EvCommand(int id) {
  // This one command is turned into a notification of this dialog's own and goes no further; other
  // ids take the normal way through TDialog.
  if (id == ForwardNotifyCommand) {
    NotifyParent();
    return;
  }
  TDialog::EvCommand(id);
}

void TFragmentationDlg::NotifyParent() { notifier_.Notify({kCmMechanismChanged, kCmSetupChanged}); }

void TFragmentationDlg::CmConvolutionSettings() {
  if (TConvolutionDlg(this).Execute() != win::IDOK) return;
  // A width accepted in the convolution dialog counts as settled there, so it becomes the value
  // that a later Cancel of this dialog returns to.
  savedSigmaConvol_ = MechanismOptions.convolutionSigma;
  // Without the pause, EvWidthCellChanged would read the rounded text back: a width of 91.56 is
  // shown as 91.6, and the setting must stay 91.56.
  const ReadyFlag::Pause writing(ready_);
  sigmaEdits[2]->SetText(FormattedNumber("%.1f", MechanismOptions.convolutionSigma));
}

void TFragmentationDlg::CmFriedmanSettings() {
  // There is no cell here to update for this model, so recomputing the readouts is enough.
  if (TFriedmanDlg(this).Execute() == win::IDOK) RefreshReadouts();
}

void TFragmentationDlg::CmEvaporationOptions() {
  if (RunPrefragmentEvaporationSettings(this, false) == win::IDOK) NotifyParent();
}

void TFragmentationDlg::CmPrefragmentExcitation() {
  // The global CurrentNucleus is set first, because the dialog in the next line is built on it. It
  // keeps this nucleus afterwards.
  CurrentNucleus.Assign(SettingFragment);
  TApfExDlg(this, CurrentNucleus, kNucleusKindNoChart).Execute();
  // Sent however the dialog ended, unlike in CmEvaporationOptions, which waits for an OK.
  NotifyParent();
}

// Asks for a file name, writes the text and opens the result in a window. Cancelling the file
// dialog ends it with nothing written, and after a failed write no window opens.
void TFragmentationDlg::WriteMomentumCharacteristics() {
  namespace fs = std::filesystem;
  win::FileDialogData data;
  data.filter = "Momentum characteristic files (*.velocity)|*.velocity|";
  data.defaultExtension = "velocity";
  data.initialFolder = LastFolderUsed();
  // The file dialog itself asks before an existing file is chosen and refuses a folder that does
  // not exist.
  data.flags = win::OFN_OVERWRITEPROMPT | win::OFN_HIDEREADONLY | win::OFN_PATHMUSTEXIST;
  // The suggestion is the fragment's name with the extension .velocity in the results folder under
  // the user's work folder; the user may change both.
  data.fileName = (fs::path(UserWorkFolder()) / "results" / (SettingFragment.GetName(0) + ".velocity")).string();
  if (TFileSaveDialog(this, data).Execute() != win::IDOK) return;
  // Through a temporary file and a rename: a failure leaves a file of the same name as it was.
  if (!win::WriteFileAtomically(data.fileName, MomentumCharacteristicsText())) {
    MessageBox(win::WriteFailureText("The file could not be written:", data.fileName),
               fs::path(data.fileName).filename().string(),
               win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  OpenTextFileWindow(this, data.fileName, kResultFileFrame);
}

void TFragmentationDlg::CmHelp() { OpenHelpPage(kHelpPage); }

void TFragmentationDlg::CmMomentumHelp() { OpenHelpPage(kMomentumHelpPage); }

// Stores what is not kept live, which is the cross-section page, and closes. Velocity and width
// are in the settings already and are only checked for agreement.
void TFragmentationDlg::CmOk() {
  MechanismOptionsRecord& o = MechanismOptions;
  // The pair can still disagree here when it was stored that way and neither model was touched,
  // since SetupWindow shows no notice. Cancelling the message returns to the open dialog before
  // the cross-section page is stored.
  if ((o.velocityModel == kVelocityConvolution) != (o.momentumModel == kMomentumConvolution)) {
    if (MessageBox("Velocity and Momentum width are calculated both from the convolution mechanism!", kAttention,
                   win::MB_OKCANCEL | win::MB_ICONINFORMATION) != win::IDOK)
      return;
    // Written straight into the settings without moving the radios, as the dialog closes right
    // after.
    o.velocityModel = kVelocityConvolution;
    o.momentumModel = kMomentumConvolution;
  }
  o.crossSectionModel = crossSectionList->GetSelIndex();
  o.fastAbrasionMode = fastBox->IsChecked();
  o.epaxLightFragments = epaxLightBox->IsChecked();
  EpaxUserParameters& u = o.epaxUser;
  // Pointers in the order of epaxEdits, so the loop can write each coefficient in its place. The
  // cells are read for every model, including those for which they are locked.
  double* epax[] = {&u.norm, &u.un, &u.up0, &u.up1, &u.up2};
  for (std::size_t i = 0; i < 5; ++i) *epax[i] = CellValue(epaxEdits[i]);
  // Set before the window goes, so the destructor sees an accepted dialog and leaves the live
  // edits in place.
  closedWithOk_ = true;
  Destroy(win::IDOK);
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultFragmentation);
  // Comes last, when the settings and the default bit are final, so a receiver that reads them
  // sees the accepted state.
  NotifyParent();
}

// Restores here and does not leave it to the destructor, so the old settings are back before
// Execute returns. No notification is sent.
void TFragmentationDlg::CmCancel() {
  Destroy(win::IDCANCEL);
  RestoreLiveFields();
}

// The dialog is a temporary that is destroyed at the end of this statement, so the caller gets the
// result with the live edits either accepted or put back.
int RunFragmentationSettings(TWindow* parent) { return TFragmentationDlg(parent).Execute(); }
