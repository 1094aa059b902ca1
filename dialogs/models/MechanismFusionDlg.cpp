/*
 * Lets the user set the fusion model and see its angular momentum limits, plots and details, with
 * one class serving the residue and the fission variant. Changes in the controls go straight into
 * the global settings, after which reaction_ recomputes the limits on display; Cancel puts back
 * the snapshot taken when the window was set up. Plots and details work on the same reaction_, and
 * those that need deexcitation channels get them through EnsureChannels, which keeps the last
 * result until a sub-dialog marks it outdated. The update handlers do nothing before SetupWindow
 * has filled the controls and set ready_. A production target must exist before the dialog is
 * created.
 */
#include "dialogs/models/MechanismFusionDlg.h"

#include <stdexcept>
#include <tuple>
#include <utility>

#include "dialogs/models/ApfDlg.h"
#include "dialogs/models/CSfileDlg.h"
#include "dialogs/models/FissionBarrierDlg.h"
#include "dialogs/models/FissionPropertiesDlg.h"
#include "dialogs/models/FusionPlotWindows.h"
#include "dialogs/models/ModelDialogPictures.h"
#include "dialogs/models/settings/FusionDetails.h"
#include "dialogs/models/settings/FusionPlots.h"
#include "models/Fireball.h"
#include "models/FissionBarrierModelList.h"
#include "models/ProductionTarget.h"
#include "models/fusion/FusionTable.h"
#include "physics/CalculationRun.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "platform/owl/ApplicationOnly.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/LinkOpening.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/RadioGroup.h"
#include "platform/owl/StyledLinesWindows.h"
#include "platform/win/Hook.h"
#include "plot/recording/RecordedPlot.h"
#include "plot/window/RecordedPlotWindow.h"
#include "settings/ExternalLinks.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr std::size_t kCellCharacters = EditCharacters(20);
constexpr const char* kNumberFilter = " 0-9.";
// This table and the three page and caption tables below are indexed with variant_, so the residue
// variant must be 0 and the fission variant 1.
constexpr const char* kCaptions[] = {"Fusion -> Residues", "Fusion -> Fission"};
constexpr const char* kHelpPages[] = {"5_15/orso_5_15.pdf", "paper/2006_june_reactions_orso.pdf#page=2"};
constexpr const char* kSecondPartnerCaptions[] = {"Evaporation", "Fission"};
constexpr const char* kSecondPartnerPages[] = {"evaporation_residue_theory/", "fission/"};
// These two values are compared with MechanismOptions.reaction, the main mechanism of the run, and
// not with variant_, which only says how this dialog was opened.
constexpr int kMainMechanismFusionResidual = 1;
constexpr int kMainMechanismFusionFission = 2;


}  // namespace

// Any variant other than kFusionFission becomes kFusionResidues, so variant_ is always a usable
// index into the tables above. The reaction is built here, before the window exists, because
// SetupWindow already reads its text and limits.
TMechanismFusionDlg::TMechanismFusionDlg(TWindow* parent, int variant, SettingsNotifier notifier)
    : TDialog(parent, kCaptions[variant == kFusionFission ? 1 : 0]),
      variant_(variant == kFusionFission ? kFusionFission : kFusionResidues),
      notifier_(std::move(notifier)) {
  // Without a notifier from the caller, each command goes to the main window.
  if (!notifier_) notifier_ = SettingsNotifier([](int command) { SendMainWindowCommand(command); });
  const Compound* material = ProductionTargetMaterial();
  // RunFusionSettings tests the same condition first and tells the user, so this exception is
  // reached only by code that creates the dialog directly.
  if (material == nullptr) throw std::logic_error("fusion settings without a target block");
  // Only the main ingredient of the target material enters the reaction, even if the target is a
  // compound of several elements.
  reaction_ = std::make_unique<ReactionNew>(material->GetMainIngredient());
  reaction_->SetEnergy(GlobalProjectile.GetEnergy());
  // The pictures are registered before BuildControls, which creates buttons that refer to them by
  // number.
  RegisterModelDialogPictures();
  BuildControls();
}

TMechanismFusionDlg::~TMechanismFusionDlg() = default;

// Creates the controls on a grid of three columns and connects the handlers. Container 0 is the
// dialog itself, other containers are group boxes or panels named by their id. Texts and marks
// that depend on the settings or the variant are left to SetupWindow.
void TMechanismFusionDlg::BuildControls() {
  reactionLabel = Place(new TStatic(this, IDC_FUS_REACTION, "Reaction"), 0, 0, 0, 3);

  // Left column: the settings.
  const int shape = IDC_FUS_SHAPE_GROUP;
  Place(new TGroupBox(this, shape, "Transmission probability for a one-dimensional potential barrier"),
        TLayoutCell{0, 1, 0, 1, 1});
  shapeRadios[0] = Place(new TRadioButton(this, IDC_FUS_CLASSICAL, "Classical"), shape, 0, 0);
  shapeRadios[1] = Place(new TRadioButton(this, IDC_FUS_QUANTUM, "Quantum-mechanical"), shape, 0, 1);
  Place(new TGlyphButton(this, IDC_FUS_SHAPE_HELP, "", kPictureModelHelp), shape, 0, 2);
  PlaceLabel(this,
             "h_omega - Curvature parameter\n\rof the parabolic potential describing\n\rthe barrier (default value 3 MeV)",
             {shape, 1, 0});
  hOmegaEdit = PlaceNumberEdit(this, IDC_FUS_H_OMEGA, kNumberFilter, kCellCharacters, {shape, 1, 1});
  PlaceLabel(this, "MeV", {shape, 1, 2});

  const int pcn = IDC_FUS_PCN_GROUP;
  Place(new TGroupBox(this, pcn, "Probability for compound nucleus formation P_{CN}"), TLayoutCell{0, 2, 0});
  compoundFormationBox = Place(new TCheckBox(this, IDC_FUS_PCN,
                                             "Take into account the Probability for compound\nnucleus formation "
                                             "P_{CN} according to\nthe fusion-hindrance systematics of heavy systems"),
                               pcn, 0, 0);

  const int vanish = IDC_FUS_VANISH_GROUP;
  Place(new TGroupBox(this, vanish, "Fission barrier vanishing"), TLayoutCell{0, 3, 0});
  vanishingBox = Place(new TCheckBox(this, IDC_FUS_VANISH, "Take into account the Fission barrier vanishing with"),
                       vanish, 0, 0, 2);
  // Both button texts are replaced in SetupWindow by the short names of the fission barrier
  // models. The position is what counts: button 0 stands for mode 0, button 1 for mode 1.
  vanishRadios[0] = Place(new TRadioButton(this, IDC_FUS_BARFIT, "0 - Sierk (recommended)"), vanish, 1, 0);
  vanishRadios[1] = Place(new TRadioButton(this, IDC_FUS_FISROT, "1"), vanish, 1, 1);

  const int potential = IDC_FUS_POTENTIAL_GROUP;
  Place(new TGroupBox(this, potential, "Nuclear  potential"), TLayoutCell{0, 4, 0});
  potentialRadios[0] = Place(new TRadioButton(this, IDC_FUS_BASS, "Bass formalism"), potential, 0, 0, 3);
  potentialRadios[1] = Place(new TRadioButton(this, IDC_FUS_WOODS_SAXON, "Wood-Saxon"), potential, 1, 0, 3);
  // The order depth, radius, diffuseness is also the order of woodsSaxonEdits, which SetupWindow
  // and ApplyFusionSettings address by index.
  const char* wsLabels[] = {"V0 =", "R0 =", "a ="};
  const char* wsUnits[] = {"MeV", "fm", "fm"};
  // The rows start at 2 because the two radio buttons take rows 0 and 1. The ids count up from
  // IDC_FUS_WS_V0, so i = 2 gives the field for a in row 4, and the ids for V0, R0 and a have to
  // stay consecutive for the change handlers below to reach them.
  for (int i = 0; i < 3; ++i) {
    PlaceLabel(this, wsLabels[i], {potential, 2 + i, 0});
    woodsSaxonEdits[static_cast<std::size_t>(i)] =
        PlaceNumberEdit(this, IDC_FUS_WS_V0 + i, kNumberFilter, kCellCharacters, {potential, 2 + i, 1});
    PlaceLabel(this, wsUnits[i], {potential, 2 + i, 2});
  }
  const int spread = IDC_FUS_DIFFUSENESS_GROUP;
  Place(new TGroupBox(this, spread, ""), TLayoutCell{0, 5, 0});
  PlaceLabel(this, "Fusion\nL-diffuseness", {spread, 0, 0});
  diffusenessEdit = PlaceNumberEdit(this, IDC_FUS_DIFFUSENESS, kNumberFilter, kCellCharacters, {spread, 0, 1});
  PlaceLabel(this, "hbar", {spread, 0, 2});

  // Middle column: sub-dialogs, the angular momenta and the details.
  Place(new TGlyphButton(this, IDC_FUS_EVAPORATION, "Evaporation settings", kPictureBlockSettings), 0, 1, 1);
  // The pointer is kept because SetupWindow hides this button in the residue variant.
  fissionPropertiesButton = Place(
      new TGlyphButton(this, IDC_FUS_FISSION_PROPERTIES, "Fission properties", kPictureBlockSettings), 0, 2, 1);
  Place(new TGlyphButton(this, IDC_FUS_FISSION_BARRIER, "Fission barrier", kPictureBlockSettings), 0, 3, 1);
  const int limits = IDC_FUS_LIMITS_GROUP;
  Place(new TGroupBox(this, limits, "Angular momenta (hbar)"), TLayoutCell{0, 4, 1});
  // The order of the lines is tied to the assignments after the loop, which hand texts[0] to
  // texts[4] to the members. Moving a line here without moving its assignment would show a value
  // beside the wrong label.
  const std::pair<const char*, int> readouts[] = {{"L (Bfis=0) =", IDC_FUS_L_BFIS0},
                                                  {"L critical =", IDC_FUS_L_CRITICAL},
                                                  {"L direct (@ CpCt) =", IDC_FUS_L_DIRECT},
                                                  {"L max (grazing)  =", IDC_FUS_L_GRAZING},
                                                  {"L max (@ Rint) =", IDC_FUS_L_RINT}};
  std::array<TStatic*, 5> texts{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    PlaceLabel(this, readouts[i].first, {limits, static_cast<int>(i), 0});
    texts[i] = Place(new TStatic(this, readouts[i].second, ""), limits, static_cast<int>(i), 1);
  }
  vanishingText = texts[0];
  criticalText = texts[1];
  directText = texts[2];
  grazingText = texts[3];
  interactionText = texts[4];
  Place(new TStatic(this, IDC_FUS_BLANK, ""), limits, 5, 0);
  Place(new TPanel(this, IDC_FUS_DETAILS_PANEL), 0, 5, 1);
  // In a button text a single ampersand marks the shortcut letter, so it is doubled to appear as
  // one.
  Place(new TButton(this, IDC_FUS_DETAILS, "Show Details && CS"), IDC_FUS_DETAILS_PANEL, 0, 0);
  Place(new TGlyphButton(this, IDC_FUS_DETAILS_HELP, "", kPictureModelHelp), IDC_FUS_DETAILS_PANEL, 0, 1);

  // Right column: plots, other windows, partner site and the warning.
  const int plots = IDC_FUS_PLOT_GROUP;
  // The cell reads container, row, column, rows spanned, columns spanned. The plots cover rows 1
  // to 3 of the third column, and the next button there starts in row 4.
  Place(new TGroupBox(this, plots, "Plots"), TLayoutCell{0, 1, 2, 3, 1});
  const std::tuple<int, const char*, int> plotButtons[] = {
      {IDC_FUS_PARTIAL_CS, "Partial Cross Sections ", kPictureModelPlot},
      {IDC_FUS_POTENTIALS_PLOT, "Potentials  Vi = f(R)", kPictureModelPlot},
      {IDC_FUS_PROBABILITIES_PLOT, "T,PCN,dEx-chan as f(L)", kPictureModelPlot},
      {IDC_FUS_BARRIER_PLOT, "Barrier properties as f(L)", kPictureModelPlot},
      {IDC_FUS_BASS_PLOT, "Bass Fusion CS && Barrier", kPictureModelPlot},
      {IDC_FUS_MAP_PLOT, "2D: Barrier V=f(R,L) && dVdR", kPictureModelMap}};
  int row = 0;
  for (const auto& [id, text, picture] : plotButtons) {
    Place(new TGlyphButton(this, id, text, picture), plots, row++, 0);
  }
  // The button wants only the plot, so the returned cross sections are dropped; ShowFusionDetails
  // calls the same method with false and uses the result.
  SetCommandHandler(IDC_FUS_PARTIAL_CS, [this] { ComputePartialCrossSections(true); });
  SetCommandHandler(IDC_FUS_BARRIER_PLOT, [this] { PlotBarrierVersusL(); });
  SetCommandHandler(IDC_FUS_PROBABILITIES_PLOT, [this] { PlotProbabilitiesVersusL(); });
  SetCommandHandler(IDC_FUS_POTENTIALS_PLOT, [this] { PlotPotentials(); });
  SetCommandHandler(IDC_FUS_BASS_PLOT, [this] { PlotBassFusion(); });
  SetCommandHandler(IDC_FUS_MAP_PLOT, [this] { PlotPotentialMap(); });
  Place(new TGlyphButton(this, IDC_FUS_CHARACTERISTICS, "General reaction characteristics", kPictureModelWindow),
        0, 4, 2);
  Place(new TGlyphButton(this, IDC_FUS_INFORMATION, "Fusion information window", kPictureModelWindow), 0, 5, 2);
  const int partner = IDC_FUS_PARTNER_GROUP;
  Place(new TGroupBox(this, partner, "Partner site"), TLayoutCell{0, 6, 2});
  Place(new TGlyphButton(this, IDC_FUS_PARTNER_FUSION, "Fusion", kPictureModelWeb), partner, 0, 0);
  partnerSecondButton = Place(new TGlyphButton(this, IDC_FUS_PARTNER_SECOND, "Fission", kPictureModelWeb), partner, 0, 1);
  warningPicture = Place(new TStatic(this, IDC_FUS_WARNING, ""), 0, 6, 1);
  warningPicture->SetPicture(kPictureModelWarning);

  makeDefaultBox = Place(new TCheckBox(this, IDC_FUS_MAKE_DEFAULT, "Make default"), 0, 7, 0);
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  new TGlyphButton(this, IDC_FUS_HELP, "Help", kPictureModelHelp);

  // The handlers differ in how much they do. A change of the barrier shape only stores the shape
  // and switches the h_omega field, while the other settings controls end in ApplyFusionSettings,
  // which also renews the limits on display.
  for (int id : {int{IDC_FUS_CLASSICAL}, int{IDC_FUS_QUANTUM}}) SetCommandHandler(id, [this] { UpdateBarrierShape(); });
  for (int id : {int{IDC_FUS_PCN}, int{IDC_FUS_VANISH}}) SetCommandHandler(id, [this] { UpdateVanishing(); });
  for (int id : {int{IDC_FUS_BASS}, int{IDC_FUS_WOODS_SAXON}}) SetCommandHandler(id, [this] { UpdatePotential(); });
  for (int id : {int{IDC_FUS_BARFIT}, int{IDC_FUS_FISROT}}) SetCommandHandler(id, [this] { ApplyFusionSettings(); });
  // These fire on every change of the text, so the limits follow the typing. They can also fire
  // when the program sets the text, which is what the ready_ test in ApplyFusionSettings is for.
  for (int id : {int{IDC_FUS_H_OMEGA}, int{IDC_FUS_WS_V0}, int{IDC_FUS_WS_R0}, int{IDC_FUS_WS_A},
                 int{IDC_FUS_DIFFUSENESS}})
    SetChangeHandler(id, [this] { ApplyFusionSettings(); });
  SetCommandHandler(IDC_FUS_EVAPORATION, [this] { CmEvaporationSettings(); });
  SetCommandHandler(IDC_FUS_FISSION_PROPERTIES, [this] { CmFissionProperties(); });
  SetCommandHandler(IDC_FUS_FISSION_BARRIER, [this] { CmFissionBarrier(); });
  SetCommandHandler(IDC_FUS_CHARACTERISTICS, [this] { CmReactionCharacteristics(); });
  SetCommandHandler(IDC_FUS_INFORMATION, [this] { CmFusionInformation(); });
  SetCommandHandler(IDC_FUS_PARTNER_FUSION, [this] { CmPartnerFusion(); });
  SetCommandHandler(IDC_FUS_PARTNER_SECOND, [this] { CmPartnerSecond(); });
  SetCommandHandler(IDC_FUS_HELP, [this] { OpenHelpPage(kHelpPages[variant_]); });
  SetCommandHandler(IDC_FUS_SHAPE_HELP, [] { OpenHelpPage("6_2/orso++_6_2.pdf#page=22"); });
  SetCommandHandler(IDC_FUS_DETAILS_HELP, [] { OpenHelpPage("9_10/9_10_Fusion.pdf"); });
  SetCommandHandler(IDC_FUS_DETAILS, [this] { ShowFusionDetails(); });
}

// Fills the controls from the global settings and then runs the update handlers once, so that
// enabled fields and limits agree with what is shown. The order of the steps matters in several
// places below.
void TMechanismFusionDlg::SetupWindow() {
  TDialog::SetupWindow();
  MechanismOptionsRecord& m = MechanismOptions;
  // The limits are determined once for the compound nucleus and kept. Switching between the two
  // barrier models later only picks another of the stored values.
  vanishing_ = VanishingLimitsOf(FusionCompoundNucleus());
  // The snapshot has to be taken before the next line may change the mode; otherwise Cancel would
  // keep that change.
  saved_ = FusionSettingsSnapshot();
  // Where the first barrier model cannot be used for this nucleus, the mode is set to 1 in the
  // global settings themselves, so the radio buttons marked further down already show the model
  // that will be used.
  if (!BarfitUsable(vanishing_)) m.barrierVanishMode = 1;

  reactionText_ = FusionReactionText(*reaction_);
  reactionLabel->SetText(reactionText_);
  // This is the one limit written only here; ApplyFusionSettings renews the other four.
  grazingText->SetText(FormatText("%.1f", reaction_->lGrazing));

  const FusionEntry entry = FusionEntryOfSettings();
  hOmegaEdit->SetText(entry.hOmega);
  woodsSaxonEdits[0]->SetText(entry.woodsSaxonDepth);
  woodsSaxonEdits[1]->SetText(entry.woodsSaxonRadius);
  woodsSaxonEdits[2]->SetText(entry.woodsSaxonDiffuseness);
  diffusenessEdit->SetText(entry.diffuseness);
  CheckButtonOfValue(shapeRadios, m.barrierShape);
  compoundFormationBox->SetChecked(entry.compoundFormation);
  vanishingBox->SetChecked(m.fissionBarrierVanishing == 1);

  fissionPropertiesButton->Show(variant_ == kFusionFission);
  partnerSecondButton->SetText(kSecondPartnerCaptions[variant_]);
  // The list of barrier models needs at least as many entries as there are buttons, and in the
  // order of the mode numbers, since the index here is also the value stored in barrierVanishMode.
  for (std::size_t i = 0; i < vanishRadios.size(); ++i) vanishRadios[i]->SetText(kFissionBarrierModels[i].shortName);
  CheckButtonOfValue(vanishRadios, m.barrierVanishMode);
  CheckButtonOfValue(potentialRadios, m.nuclearPotential);

  // Without a fireball, directLAA_ keeps its initial value. It is used for the details window
  // only.
  if (Fireball* fireball = AbrasionFireball()) directLAA_ = DirectAngularMomentumAA(*reaction_, *fireball);

  ControlById<TStatic>(IDC_FUS_BLANK)->SetText(" ");
  // Set after the last field is filled: a change handler running earlier would read half-filled
  // fields and store them over the settings. It must also come before the update calls, which
  // return at once while the flag is not set.
  ready_.Set();
  UpdateBarrierShape();
  UpdateVanishing();
  // Like UpdateVanishing it ends in ApplyFusionSettings, so the limits are computed twice here.
  // The second time counts, with both the barrier and the potential choice stored.
  UpdatePotential();
  UpdateHeavyNucleusWarning();
}

// Reads the mode from the global settings at each call, so the answer follows the radio buttons as
// soon as ApplyFusionSettings has stored them.
int TMechanismFusionDlg::ChosenVanishingL() const {
  return vanishing_.Chosen(MechanismOptions.barrierVanishMode);
}

// The common end of nearly all changes: it reads every field, stores the entry, lets the reaction
// compute its angular momenta anew and shows them. Reading everything each time means that no
// handler has to say what has changed.
void TMechanismFusionDlg::ApplyFusionSettings() {
  if (!ready_.IsReady()) return;
  FusionEntry entry;
  entry.hOmega = hOmegaEdit->GetText();
  entry.woodsSaxonDepth = woodsSaxonEdits[0]->GetText();
  entry.woodsSaxonRadius = woodsSaxonEdits[1]->GetText();
  entry.woodsSaxonDiffuseness = woodsSaxonEdits[2]->GetText();
  entry.diffuseness = diffusenessEdit->GetText();
  entry.compoundFormation = compoundFormationBox->IsChecked();
  // Only the first of the two buttons is passed on; not marked means the other model.
  entry.barfitChecked = vanishRadios[0]->IsChecked();
  // Storing comes before the calculation below, which receives no arguments, so that anything it
  // takes from the global settings is up to date.
  StoreFusionEntry(entry);
  vanishingText->SetText(VanishingReadout(vanishing_));

  reaction_->ComputeAngularMomenta();
  // A copy is kept apart from the reaction, whose own value may be changed by a later calculation.
  // AngularLimits passes on both.
  criticalL_ = reaction_->lCritical;
  criticalText->SetText(FormatText("%d", criticalL_));
  interactionText->SetText(FormatText("%.1f", reaction_->lMaxFusion));
  directText->SetText(FormatText("%d", reaction_->lContact));
}

// The second button stands for the value 1, and only then can the curvature h_omega be edited.
// ApplyFusionSettings is not called, so the displayed limits stay as they are.
void TMechanismFusionDlg::UpdateBarrierShape() {
  if (!ready_.IsReady()) return;
  MechanismOptions.barrierShape = shapeRadios[1]->IsChecked() ? 1 : 0;
  hOmegaEdit->EnableWindow(MechanismOptions.barrierShape == 1);
}

// Serves the box for P_CN as well as the one for the vanishing barrier. The state of the P_CN box
// is not handled here itself but stored by the closing call of ApplyFusionSettings.
void TMechanismFusionDlg::UpdateVanishing() {
  if (!ready_.IsReady()) return;
  MechanismOptions.fissionBarrierVanishing = vanishingBox->IsChecked() ? 1 : 0;
  const bool on = MechanismOptions.fissionBarrierVanishing == 1;
  // The first model needs both the box and a nucleus it can be used for. With the box marked and
  // the model unusable, only button 1 is open, in line with the mode that SetupWindow has set.
  vanishRadios[0]->EnableWindow(on && BarfitUsable(vanishing_));
  vanishRadios[1]->EnableWindow(on);
  ApplyFusionSettings();
}

// Bass is stored as 0, Woods-Saxon as 1, and the three parameter fields are open only for 1. The
// choice is stored before ApplyFusionSettings recomputes the limits.
void TMechanismFusionDlg::UpdatePotential() {
  if (!ready_.IsReady()) return;
  MechanismOptions.nuclearPotential = potentialRadios[0]->IsChecked() ? 0 : 1;
  for (TEdit* edit : woodsSaxonEdits) edit->EnableWindow(MechanismOptions.nuclearPotential == 1);
  ApplyFusionSettings();
}

// The warning depends on the Z of the compound nucleus. It is settled at setup and again after the
// fission barrier dialog was closed with OK.
void TMechanismFusionDlg::UpdateHeavyNucleusWarning() {
  warningPicture->Show(HeavyNucleusWarningShown(reaction_->compound->GetZ()));
}

// The fields are stored a last time while the dialog is still open. The notification comes at the
// end, so whoever receives it finds the final settings.
void TMechanismFusionDlg::CmOk() {
  ApplyFusionSettings();
  TDialog::CmOk();
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultFusion);
  NotifyFusionChanged();
}

// Since the controls write into the global settings as they are used, closing alone would keep the
// changes; the snapshot has to be restored first.
void TMechanismFusionDlg::CmCancel() {
  saved_.Restore();
  TDialog::CmCancel();
}

void TMechanismFusionDlg::NotifyFusionChanged() { notifier_.Notify({kCmClearModelCalculations, kCmMechanismChanged}); }

// Called after a sub-dialog was closed with OK. The channels are only marked as outdated and
// computed again when a plot or the details next ask for them, but the notification goes out at
// once, before this dialog's own OK.
void TMechanismFusionDlg::ChannelSettingsChanged() {
  channelsDirty_ = true;
  NotifyFusionChanged();
}

void TMechanismFusionDlg::CmEvaporationSettings() {
  // CurrentNucleus is a global, so it has to hold the setting fragment before the sub-dialog
  // opens. CmFissionBarrier loads the same global with another nucleus, which is why each handler
  // sets it anew.
  CurrentNucleus.Assign(SettingFragment);
  if (RunPrefragmentEvaporationSettings(this, true) == win::IDOK) ChannelSettingsChanged();
}

void TMechanismFusionDlg::CmFissionProperties() {
  if (TFissionPropertiesDlg(this).Execute() == win::IDOK) ChannelSettingsChanged();
}

void TMechanismFusionDlg::CmFissionBarrier() {
  const int main = MechanismOptions.reaction;
  // The nucleus follows the main mechanism and not the variant of this dialog: for 1 and 2 it is
  // the compound nucleus, for any other mechanism the projectile.
  if (main == kMainMechanismFusionResidual || main == kMainMechanismFusionFission)
    CurrentNucleus.AssignFullyStripped(FusionCompoundNucleus());
  else
    CurrentNucleus.AssignFullyStripped(GlobalProjectile);
  // Any other way out than OK leaves the channels valid and sends no notification.
  if (TFissionBarrierDlg(this, CurrentNucleus).Execute() != win::IDOK) return;
  ChannelSettingsChanged();
  UpdateHeavyNucleusWarning();
}

namespace {
// Holds the function that opens the characteristics dialog. Until another one is installed, the
// button tells the user that this window opens only in the application.
Hook<ReactionCharacteristicsRunner> characteristicsRunHook("reaction characteristics dialog", [](TWindow* parent) {
  TellOpensOnlyInApplication(parent, "Reaction characteristics");
});
}  // namespace

// Replaces the default above; it has to be called before the button is used to have an effect on
// it.
void SetReactionCharacteristicsRunner(ReactionCharacteristicsRunner runner) {
  characteristicsRunHook.Install(std::move(runner));
}

void TMechanismFusionDlg::CmReactionCharacteristics() { characteristicsRunHook(this); }

void TMechanismFusionDlg::CmFusionInformation() { notifier_.Notify({kCmFusionInformation}); }

void TMechanismFusionDlg::OpenPartnerPage(const char* page) {
  OpenUserLink(this, FusionPartnerPage(page), LinkNotSetUpText("Partner site", "FusionTheorySite"));
}

void TMechanismFusionDlg::CmPartnerFusion() { OpenPartnerPage("fusion/"); }

void TMechanismFusionDlg::CmPartnerSecond() { OpenPartnerPage(kSecondPartnerPages[variant_]); }

// Collects the limits anew at each call, so plots opened after a change of the settings use the
// current values. The vanishing limit is the one of the chosen model, and the critical value
// appears twice: as last displayed and as the reaction holds it now.
FusionAngularLimits TMechanismFusionDlg::AngularLimits() const {
  FusionAngularLimits limits;
  limits.lMax = reaction_->GetMaxAngularMomentum();
  limits.lCritical = criticalL_;
  limits.lVanishing = ChosenVanishingL();
  limits.lDirect = reaction_->lContact;
  limits.lCriticalReaction = reaction_->lCritical;
  return limits;
}

// Computes the channels and reports whether they can be used. The run object lives to the end of
// the method and so covers both calculations; if it is refused, nothing is computed and channels_
// stays as it was.
bool TMechanismFusionDlg::CalcDeexcitationChannels() {
  const CalculationRun run(GetHandle());
  if (run.Refused()) return false;
  // Comes before the limits are collected and the channels computed, so both see the state it
  // leaves behind.
  ComputeFusionThroughTarget();
  // The leading colons select the free function of the same name; without them the compiler would
  // find this method, which takes no arguments.
  const bool done = ::CalcDeexcitationChannels(AngularLimits(), firstStep_, channels_);
  // The mark is cleared only on success, so after a failed calculation the next request tries
  // again.
  if (done) channelsDirty_ = false;
  return done;
}

// The first request finds no channels and computes them, the second returns true straight away,
// and after an accepted sub-dialog channelsDirty_ forces a new calculation. False means that the
// caller must not use channels_.
bool TMechanismFusionDlg::EnsureChannels() {
  return (!channels_.Empty() && !channelsDirty_) || CalcDeexcitationChannels();
}

// Returns nothing if the channels could not be obtained, and then no plot opens either. Otherwise
// the result is returned whether or not a plot was asked for.
std::optional<PartialCrossSections> TMechanismFusionDlg::ComputePartialCrossSections(bool plot) {
  if (!EnsureChannels()) return std::nullopt;
  // Taken after EnsureChannels, because a calculation started there may change the reaction. The
  // same limits then serve the cross sections and the plot, so the two agree.
  const FusionAngularLimits limits = AngularLimits();
  PartialCrossSections partial = ::ComputePartialCrossSections(PartialInputsOf(*reaction_, limits), channels_);
  if (plot)
    OpenRecordedPlot(
        [&](RecordedPlot& recorded) { BuildPartialCrossSectionPlot(recorded, *reaction_, limits, partial); },
        {.owner = this});
  return partial;
}

// Needs only the reaction and the limits, as do the potential, Bass and map plots, so none of
// these starts a channel calculation.
void TMechanismFusionDlg::PlotBarrierVersusL() {
  OpenRecordedPlot([this](RecordedPlot& plot) { BuildBarrierVersusLPlot(plot, *reaction_, AngularLimits()); },
                   {.owner = this});
}

void TMechanismFusionDlg::PlotProbabilitiesVersusL() {
  // If the calculation is refused or fails, no empty plot window is opened.
  if (!EnsureChannels()) return;
  OpenRecordedPlot(
      [this](RecordedPlot& plot) { BuildProbabilitiesVersusLPlot(plot, *reaction_, AngularLimits(), channels_); },
      {.owner = this});
}

void TMechanismFusionDlg::PlotPotentials() {
  OpenRecordedPlot([this](RecordedPlot& plot) { BuildPotentialsPlot(plot, *reaction_, AngularLimits()); },
                   {.owner = this});
}

void TMechanismFusionDlg::PlotBassFusion() {
  OpenRecordedPlot([this](RecordedPlot& plot) { BuildBassFusionPlot(plot, *reaction_); }, {.owner = this});
}

void TMechanismFusionDlg::PlotPotentialMap() { OpenFusionPotentialMapWindow(this, *reaction_, AngularLimits()); }

// Gets the cross sections without opening their plot and stops silently if there are none. The
// inputs come from the reaction and the limits, and the lines below add what only the dialog
// knows: the texts, the variant and the direct angular momentum from setup.
void TMechanismFusionDlg::ShowFusionDetails() {
  const std::optional<PartialCrossSections> partial = ComputePartialCrossSections(false);
  if (!partial) return;
  FusionDetailsInputs inputs = DetailsInputsOf(*reaction_, AngularLimits());
  inputs.reactionText = reactionText_;
  inputs.caption = kCaptions[variant_];
  inputs.variant = variant_;
  inputs.directLAA = directLAA_;
  OpenStyledLinesWindow(this, "Fusion Details", FusionDetailsLines(inputs, *partial));
}

// Opens the dialog modally, with its notifications going to the main window since no notifier is
// passed. Without a target block it shows a message and returns IDCANCEL, so the caller sees the
// same result as when the user gives up.
int RunFusionSettings(TWindow* parent, int variant) {
  if (ProductionTargetMaterial() == nullptr) {
    parent->MessageBox("The fusion settings need a production target: the line has no target block.", "Attention!",
                       win::MB_OK | win::MB_ICONINFORMATION);
    return win::IDCANCEL;
  }
  return TMechanismFusionDlg(parent, variant).Execute();
}
