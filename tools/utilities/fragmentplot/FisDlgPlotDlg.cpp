#include "tools/utilities/fragmentplot/FisDlgPlotDlg.h"

#include "dialogs/blocks/CellText.h"
#include "physics/FormatText.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "physics/reactions/ReactionProducts.h"
#include "platform/owl/ControlTable.h"
#include "tools/utilities/fragmentplot/FissionEstimates.h"
#include "tools/utilities/fragmentplot/FragmentPlotWindows.h"

namespace {

using K = TControlKind;
constexpr const char* kPositive = " 0-9.";
constexpr int kCell = 12;
constexpr int kReaction = 10660, kAcceptance = 10640, kEmittance = 10655, kEnergyWindow = 10651,
              kBroadening = 10665, kPicture = 10666, kStragglingGroup = 10667;

const TControlRow kRows[] = {
    // Left column: the reaction and its estimates.
    {kReaction, K::kGroupBox, "Reaction", {0, 0, 0, 3, 1}},
    {IDC_FP_CAPTION, K::kStatic, "", {kReaction, 0, 0, 1, 4}},
    {-1, K::kStatic, "Projectile", {kReaction, 1, 0}},
    {IDC_FP_PROJECTILE, K::kStatic, "", {kReaction, 1, 1, 1, 3}},
    {-1, K::kStatic, "Target", {kReaction, 2, 0}},
    {IDC_FP_TARGET, K::kStatic, "", {kReaction, 2, 1, 1, 3}},
    {-1, K::kStatic, "Fragment (C *)", {kReaction, 3, 1}},
    {-1, K::kStatic, "Residual (D *)", {kReaction, 3, 2}},
    {IDC_FP_FRAGMENT, K::kStatic, "", {kReaction, 4, 1}},
    {IDC_FP_RESIDUE, K::kStatic, "", {kReaction, 4, 2}},
    {-1, K::kStatic, "Ex.energy", {kReaction, 5, 0}},
    {IDC_FP_EXCITATION_C, K::kStatic, "", {kReaction, 5, 1}},
    {IDC_FP_EXCITATION_D, K::kStatic, "", {kReaction, 5, 2}},
    {-1, K::kStatic, "Q-value (MeV)", {kReaction, 6, 0}},
    {IDC_FP_Q_VALUE, K::kStatic, "", {kReaction, 6, 1}},
    {-1, K::kStatic, "C_final", {kReaction, 7, 1}},
    {-1, K::kStatic, "D_final", {kReaction, 7, 2}},
    {IDC_FP_FRAGMENT_FINAL, K::kStatic, "", {kReaction, 8, 1}},
    {IDC_FP_RESIDUE_FINAL, K::kStatic, "", {kReaction, 8, 2}},
    {-1, K::kStatic, "<dn>", {kReaction, 9, 0}},
    {IDC_FP_EVAPORATED_C, K::kStatic, "", {kReaction, 9, 1}},
    {IDC_FP_EVAPORATED_D, K::kStatic, "", {kReaction, 9, 2}},
    {-1, K::kStatic, "TKE(CM) from systematics", {kReaction, 10, 0, 1, 2}},
    {IDC_FP_TKE_SYSTEMATICS, K::kStatic, "", {kReaction, 10, 2}},
    {-1, K::kStatic, "TKE(CM) from calculations", {kReaction, 11, 0, 1, 2}},
    {IDC_FP_TKE_CALCULATED, K::kStatic, "", {kReaction, 11, 2}},
    {IDC_FP_EXCITATION_GROUP, K::kGroupBox, "Excitations", {0, 3, 0}},
    {IDC_FP_FROM_SYSTEMATICS, K::kRadioButton, "take from systematics", {IDC_FP_EXCITATION_GROUP, 0, 0}},
    {IDC_FP_SET_MANUALLY, K::kRadioButton, "set manually in Kinematics calculator", {IDC_FP_EXCITATION_GROUP, 1, 0}},
    {IDC_FP_TKE_PLOT, K::kButton, "TKE plot", {IDC_FP_EXCITATION_GROUP, 0, 1, 2, 1}},
    {IDC_FP_FRAGMENT_GROUP, K::kGroupBox, "Fragment to plot", {0, 4, 0}},
    {IDC_FP_PLOT_EXCITED, K::kRadioButton, "Excited (C *)", {IDC_FP_FRAGMENT_GROUP, 0, 0}},
    {IDC_FP_PLOT_FINAL, K::kRadioButton, "Expected final (C_final)", {IDC_FP_FRAGMENT_GROUP, 0, 1}},
    {kBroadening, K::kGroupBox, "Broadening due to particle emission", {0, 5, 0}},
    {-1, K::kStatic, "Angular \xC2\xB1", {kBroadening, 0, 0}},
    {IDC_FP_ANGULAR_BROADENING, K::kStatic, "", {kBroadening, 0, 1}},
    {-1, K::kStatic, "mrad", {kBroadening, 0, 2}},
    {-1, K::kStatic, "Energy  \xC2\xB1", {kBroadening, 1, 0}},
    {IDC_FP_ENERGY_BROADENING, K::kStatic, "", {kBroadening, 1, 1}},
    {-1, K::kStatic, "MeV/u", {kBroadening, 1, 2}},
    {kPicture, K::kGroupBox, "Angular Distribution (CM)", {0, 6, 0}},
    {IDC_FP_PICTURE_ISOTROPIC, K::kStatic, "Isotropic", {kPicture, 0, 0}, nullptr, 0, kPictureAngularIsotropic},
    {IDC_FP_PICTURE_CROSS_SECTION, K::kStatic, "From the differential cross section", {kPicture, 0, 0}, nullptr, 0,
     kPictureAngularCrossSection},

    // Right column: the plot and the Monte Carlo.
    {IDC_FP_PLOTS_GROUP, K::kGroupBox, "Plots", {0, 0, 1}},
    {IDC_FP_PLOT_CHOICE + 0, K::kRadioButton, "Vz && Vx (Lab)", {IDC_FP_PLOTS_GROUP, 0, 0}},
    {IDC_FP_PLOT_CHOICE + 1, K::kRadioButton, "Vz && Vxy", {IDC_FP_PLOTS_GROUP, 1, 0}},
    {IDC_FP_PLOT_CHOICE + 2, K::kRadioButton, "Ax && Ay", {IDC_FP_PLOTS_GROUP, 2, 0}},
    {IDC_FP_PLOT_CHOICE + 3, K::kRadioButton, "Vz && phi", {IDC_FP_PLOTS_GROUP, 3, 0}},
    {IDC_FP_PLOT_CHOICE + 4, K::kRadioButton, "Vz && Ax", {IDC_FP_PLOTS_GROUP, 0, 1}},
    {IDC_FP_PLOT_CHOICE + 5, K::kRadioButton, "Vz && Ay", {IDC_FP_PLOTS_GROUP, 1, 1}},
    {IDC_FP_PLOT_CHOICE + 6, K::kRadioButton, "E && A", {IDC_FP_PLOTS_GROUP, 2, 1}},
    {IDC_FP_PLOT_CHOICE + 7, K::kRadioButton, "E && Ax", {IDC_FP_PLOTS_GROUP, 3, 1}},
    {IDC_FP_PLOT_CHOICE + 8, K::kRadioButton, "E && Ay", {IDC_FP_PLOTS_GROUP, 0, 2}},
    {IDC_FP_PLOT_CHOICE + 9, K::kRadioButton, "Vz && Vx (CM)", {IDC_FP_PLOTS_GROUP, 1, 2}},
    {IDC_FP_PLOT_CHOICE + 10, K::kRadioButton, "A  && phi", {IDC_FP_PLOTS_GROUP, 2, 2}},
    {IDC_FP_PLOT_CHOICE + 11, K::kRadioButton, "Ax && Ay (CM)", {IDC_FP_PLOTS_GROUP, 3, 2}},
    {-1, K::kStatic,
     "A angle, V velocity, E energy, CM centre of mass, LAB laboratory, z the beam direction.\n"
     "No events with Vz<0 in the case of non-zero target thickness",
     {IDC_FP_PLOTS_GROUP, 4, 0, 1, 3}},
    {IDC_FP_SHAPE_GROUP, K::kGroupBox, "Angular acceptance shape", {0, 1, 1}},
    {IDC_FP_ELLIPSE, K::kRadioButton, "Ellipse", {IDC_FP_SHAPE_GROUP, 0, 0}},
    {IDC_FP_RECTANGLE, K::kRadioButton, "Rectangle", {IDC_FP_SHAPE_GROUP, 0, 1}},
    {kAcceptance, K::kGroupBox, "Angular acceptance", {0, 2, 1}},
    {-1, K::kStatic, "Value", {kAcceptance, 0, 1}},
    {-1, K::kStatic, "Variance", {kAcceptance, 0, 2}},
    {-1, K::kStatic, "Horizontal \xC2\xB1", {kAcceptance, 1, 0}},
    {IDC_FP_ACCEPTANCE_X, K::kEdit, "", {kAcceptance, 1, 1}, kPositive, kCell},
    {IDC_FP_ACCEPTANCE_SPREAD_X, K::kEdit, "", {kAcceptance, 1, 2}, kPositive, kCell},
    {-1, K::kStatic, "mrad", {kAcceptance, 1, 3}},
    {-1, K::kStatic, "Vertical \xC2\xB1", {kAcceptance, 2, 0}},
    {IDC_FP_ACCEPTANCE_Y, K::kEdit, "", {kAcceptance, 2, 1}, kPositive, kCell},
    {IDC_FP_ACCEPTANCE_SPREAD_Y, K::kEdit, "", {kAcceptance, 2, 2}, kPositive, kCell},
    {-1, K::kStatic, "mrad", {kAcceptance, 2, 3}},
    {kEnergyWindow, K::kGroupBox, "Energy Pseudo-acceptance", {0, 3, 1}},
    {-1, K::kStatic, "Setting energy", {kEnergyWindow, 0, 0}},
    {IDC_FP_SETTING_ENERGY, K::kEdit, "", {kEnergyWindow, 0, 1}, kPositive, kCell},
    {-1, K::kStatic, "MeV/u", {kEnergyWindow, 0, 2}},
    {-1, K::kStatic, "Acceptance \xC2\xB1", {kEnergyWindow, 1, 0}},
    {IDC_FP_ENERGY_ACCEPTANCE, K::kEdit, "", {kEnergyWindow, 1, 1}, kPositive, kCell},
    {-1, K::kStatic, "%", {kEnergyWindow, 1, 2}},
    {IDC_FP_THICKNESS_GROUP, K::kGroupBox, "Take into account a target thickness", {0, 4, 1}},
    {IDC_FP_THICKNESS_YES, K::kRadioButton, "Yes", {IDC_FP_THICKNESS_GROUP, 0, 0}},
    {IDC_FP_THICKNESS_NO, K::kRadioButton, "No (fast)", {IDC_FP_THICKNESS_GROUP, 0, 1}},
    {IDC_FP_THICKNESS_NOTE, K::kStatic, "Energy loss and energy\nstraggling inclusion", {IDC_FP_THICKNESS_GROUP, 0, 2}},
    {kEmittance, K::kGroupBox, "Initial emittance", {0, 5, 1}},
    {-1, K::kStatic, "Horizontal Angular \xC2\xB1", {kEmittance, 0, 0}},
    {IDC_FP_DIVERGENCE_X, K::kEdit, "", {kEmittance, 0, 1}, kPositive, kCell},
    {-1, K::kStatic, "mrad", {kEmittance, 0, 2}},
    {-1, K::kStatic, "Vertical Angular \xC2\xB1", {kEmittance, 1, 0}},
    {IDC_FP_DIVERGENCE_Y, K::kEdit, "", {kEmittance, 1, 1}, kPositive, kCell},
    {-1, K::kStatic, "mrad", {kEmittance, 1, 2}},
    {-1, K::kStatic, "Energy**   \xC2\xB1", {kEmittance, 2, 0}},
    {IDC_FP_BEAM_ENERGY_SPREAD, K::kEdit, "", {kEmittance, 2, 1}, kPositive, kCell},
    {-1, K::kStatic, "MeV/u", {kEmittance, 2, 2}},
    {kStragglingGroup, K::kGroupBox, "", {0, 6, 1}},
    {IDC_FP_STRAGGLING_TEXT, K::kStatic, "Energy variation after the reaction due to straggling", {kStragglingGroup, 0, 0}},
    {IDC_FP_STRAGGLING, K::kEdit, "", {kStragglingGroup, 0, 1}, kPositive, kCell},
    {IDC_FP_STRAGGLING_UNIT, K::kStatic, "MeV/u", {kStragglingGroup, 0, 2}},
    {IDC_FP_STRAGGLING_WARNING, K::kStatic,
     "**  Warning: it takes a lot of computing\ntime if this value is more than 0", {kStragglingGroup, 1, 0, 1, 3}},
    {win::IDOK, K::kButton, "Ok", {}},
    {win::IDCANCEL, K::kButton, "Cancel", {}},
};

// The ten edits in the order of the settings record.
struct EditField {
  int id;
  double MonteCarloFissionOptions::*field;
};
constexpr EditField kEdits[] = {
    {IDC_FP_ACCEPTANCE_X, &MonteCarloFissionOptions::acceptanceX},
    {IDC_FP_ACCEPTANCE_Y, &MonteCarloFissionOptions::acceptanceY},
    {IDC_FP_BEAM_ENERGY_SPREAD, &MonteCarloFissionOptions::beamEnergySpread},
    {IDC_FP_STRAGGLING, &MonteCarloFissionOptions::energySpread},
    {IDC_FP_ACCEPTANCE_SPREAD_X, &MonteCarloFissionOptions::acceptanceSpreadX},
    {IDC_FP_ACCEPTANCE_SPREAD_Y, &MonteCarloFissionOptions::acceptanceSpreadY},
    {IDC_FP_DIVERGENCE_X, &MonteCarloFissionOptions::beamDivergenceX},
    {IDC_FP_DIVERGENCE_Y, &MonteCarloFissionOptions::beamDivergenceY},
    {IDC_FP_SETTING_ENERGY, &MonteCarloFissionOptions::energyWindowCentre},
    {IDC_FP_ENERGY_ACCEPTANCE, &MonteCarloFissionOptions::energyWindow},
};

}  // namespace

TFisDlgPlotDlg::TFisDlgPlotDlg(TWindow* parent, MonteCarloFissionOptions& settings,
                               ReactionCinematiqueDistribution& reaction, const std::string& captionText, int kind,
                               int pictureSwitch, int)
    : TDialog(parent, "2D fragment plot (Monte Carlo)"),
      settings_(settings),
      reaction_(reaction),
      captionText_(captionText),
      kind_(kind),
      pictureSwitch_(pictureSwitch),
      openingExcitationC_(static_cast<double>(reaction.GetFragment().GetExcitation())),
      openingExcitationD_(static_cast<double>(reaction.GetResidue().GetExcitation())) {
  settings_.dialogResult = 0;
  CreateControls(this, kRows);
  for (int id : {IDC_FP_THICKNESS_YES, IDC_FP_THICKNESS_NO}) SetCommandHandler(id, [this] { CmThickness(); });
  for (int id : {IDC_FP_FROM_SYSTEMATICS, IDC_FP_SET_MANUALLY}) SetCommandHandler(id, [this] { UpdateExcitations(); });
  for (int id : {IDC_FP_PLOT_EXCITED, IDC_FP_PLOT_FINAL}) SetCommandHandler(id, [this] { CmFragment(); });
  SetCommandHandler(IDC_FP_TKE_PLOT, [this] { CmTkePlot(); });
}

bool TFisDlgPlotDlg::IsOn(int id) const { return ControlById<TCheckBox>(id)->IsChecked(); }
void TFisDlgPlotDlg::SetOn(int id, bool on) { ControlById<TCheckBox>(id)->SetChecked(on); }
void TFisDlgPlotDlg::SetText(int id, const std::string& text) { ControlById<TStatic>(id)->SetText(text); }
bool TFisDlgPlotDlg::HasTargetMaterial() const { return reaction_.GetMaterial() != nullptr; }

void TFisDlgPlotDlg::SetupWindow() {
  TDialog::SetupWindow();
  const RelativElement& beam = reaction_.GetBeam();
  const bool nucleus = beam.GetZ() > 0;
  SetText(IDC_FP_PROJECTILE, FormatText("%s (%.1f MeV%s)", beam.GetName(0).c_str(),
                                        static_cast<double>(beam.GetEnergyPerNucleon()), nucleus ? "/u" : " "));
  SetText(IDC_FP_FRAGMENT, reaction_.GetFragment().GetName(0));
  SetText(IDC_FP_RESIDUE, reaction_.GetResidue().GetName(0));

  const int choice = settings_.plotMode >= 0 && settings_.plotMode < MonteCarloFissionPlot::kModeCount ? settings_.plotMode : 7;
  SetOn(IDC_FP_PLOT_CHOICE + choice, true);
  SetOn(settings_.rectangularAcceptance == 1 ? IDC_FP_RECTANGLE : IDC_FP_ELLIPSE, true);
  thickness_ = HasTargetMaterial() ? settings_.reactionInTarget : 0;
  SetOn(settings_.reactionInTarget ? IDC_FP_THICKNESS_YES : IDC_FP_THICKNESS_NO, true);

  // The TKE systematics applies to a breakup whose compound is known and excited.
  tkeAvailable_ = kind_ == kFragmentPlotBreakup;
  if (!reaction_.IsWithoutTarget() && !(reaction_.CompoundExcitation() > 0)) {
    settings_.excitationMode = 1;
    tkeAvailable_ = false;
  }
  if (tkeAvailable_) {
    SetText(IDC_FP_TKE_SYSTEMATICS, FormatText("%.2f", ScissionCoulombEnergy(reaction_.GetFragment(), reaction_.GetResidue())));
  } else {
    SetText(IDC_FP_TKE_SYSTEMATICS, " ");
    settings_.excitationMode = 1;
  }
  GetControl(IDC_FP_TKE_PLOT)->EnableWindow(tkeAvailable_);
  excitationMode_ = settings_.excitationMode;
  SetOn(IDC_FP_FROM_SYSTEMATICS, excitationMode_ == 0);
  SetOn(IDC_FP_SET_MANUALLY, excitationMode_ != 0);
  for (int id : {IDC_FP_FROM_SYSTEMATICS, IDC_FP_SET_MANUALLY}) GetControl(id)->EnableWindow(tkeAvailable_);

  SetText(IDC_FP_CAPTION, captionText_);
  for (const EditField& e : kEdits) ControlById<TEdit>(e.id)->SetText(CellNumber("%.3f", settings_.*e.field));
  fragment_ = settings_.detectionEffects ? 1 : 0;
  SetOn(IDC_FP_PLOT_FINAL, fragment_ == 1);
  SetOn(IDC_FP_PLOT_EXCITED, fragment_ == 0);

  energyBroadening_ = angularBroadening_ = 0;
  GetControl(IDC_FP_PICTURE_CROSS_SECTION)->Show(pictureSwitch_ != 0);
  GetControl(IDC_FP_PICTURE_ISOTROPIC)->Show(pictureSwitch_ == 0);
  for (int id : {IDC_FP_DIVERGENCE_X, IDC_FP_DIVERGENCE_Y}) GetControl(id)->EnableWindow(false);
  ready_ = true;
  UpdateExcitations();
  CmFragment();
}

void TFisDlgPlotDlg::UpdateExcitations() {
  if (!ready_) return;
  excitationMode_ = IsOn(IDC_FP_FROM_SYSTEMATICS) ? 0 : 1;
  const FragmentEstimates e =
      EstimateFragmentExcitations(reaction_, excitationMode_ == 0, openingExcitationC_, openingExcitationD_);
  reaction_.Fill(static_cast<double>(reaction_.GetBeam().GetEnergyPerNucleon()));
  excitationC_ = e.excitationC;
  SetText(IDC_FP_Q_VALUE, FormatText("%.2f MeV", e.qValue));
  SetText(IDC_FP_EXCITATION_C, CellNumber("%.2f", e.excitationC));
  SetText(IDC_FP_EXCITATION_D, CellNumber("%.2f", e.excitationD));
  SetText(IDC_FP_FRAGMENT_FINAL, FinalNucleusText(reaction_, 0));
  SetText(IDC_FP_EVAPORATED_C, CellNumber("%.2f", e.evaporatedC));
  SetText(IDC_FP_RESIDUE_FINAL, FinalNucleusText(reaction_, 1));
  SetText(IDC_FP_EVAPORATED_D, CellNumber("%.2f", e.evaporatedD));
  SetText(IDC_FP_TKE_CALCULATED, tkeAvailable_ ? FormatText("%.2f", e.tke) : " ");
  UpdateBroadening();
}

void TFisDlgPlotDlg::UpdateBroadening() {
  if (!ready_) return;
  const bool withThickness = thickness_ != 0;
  const bool final = FinalFragmentPlotted();
  GetControl(IDC_FP_THICKNESS_NOTE)->Show(withThickness && final);
  for (int id : {IDC_FP_STRAGGLING, IDC_FP_STRAGGLING_TEXT, IDC_FP_STRAGGLING_UNIT, IDC_FP_STRAGGLING_WARNING})
    GetControl(id)->Show(!withThickness && final);
  std::string target = reaction_.GetTarget().GetName(0);
  if (withThickness && final && HasTargetMaterial()) target += " (" + reaction_.GetMaterial()->FormatThickness(0, -1) + ")";
  SetText(IDC_FP_TARGET, target);
  const EvaporationBroadening b = FissionEvaporationBroadening(reaction_, excitationC_, withThickness);
  energyBroadening_ = b.energy;
  angularBroadening_ = b.angle;
  SetText(IDC_FP_ENERGY_BROADENING, CellNumber("%.2f", b.energy));
  SetText(IDC_FP_ANGULAR_BROADENING, CellNumber("%.2f", b.angle));
}

void TFisDlgPlotDlg::CmThickness() {
  if (!ready_) return;
  thickness_ = IsOn(IDC_FP_THICKNESS_YES) ? 1 : 0;
  UpdateBroadening();
}

void TFisDlgPlotDlg::CmFragment() {
  if (!ready_) return;
  fragment_ = IsOn(IDC_FP_PLOT_EXCITED) ? 0 : 1;
  const bool final = FinalFragmentPlotted();
  for (int id : {IDC_FP_THICKNESS_YES, IDC_FP_THICKNESS_NO}) GetControl(id)->EnableWindow(final && HasTargetMaterial());
  for (int id : {IDC_FP_ELLIPSE, IDC_FP_RECTANGLE, IDC_FP_ACCEPTANCE_X, IDC_FP_ACCEPTANCE_Y, IDC_FP_ACCEPTANCE_SPREAD_X,
                 IDC_FP_ACCEPTANCE_SPREAD_Y, IDC_FP_SETTING_ENERGY, IDC_FP_ENERGY_ACCEPTANCE})
    GetControl(id)->EnableWindow(final);
  UpdateBroadening();
}

void TFisDlgPlotDlg::CmTkePlot() { PlotFissionTkeScan(this, reaction_); }

void TFisDlgPlotDlg::StoreSettings() {
  settings_.dialogResult = 1;
  for (int k = 0; k < MonteCarloFissionPlot::kModeCount; ++k)
    if (IsOn(IDC_FP_PLOT_CHOICE + k)) {
      settings_.plotMode = k;
      break;
    }
  settings_.rectangularAcceptance = IsOn(IDC_FP_ELLIPSE) ? 0 : 1;
  settings_.reactionInTarget = FinalFragmentPlotted() ? thickness_ : 0;
  settings_.excitationMode = excitationMode_;
  settings_.detectionEffects = fragment_;
  for (const EditField& e : kEdits)
    settings_.*e.field = CellDouble(ControlById<TEdit>(e.id)->GetText(), kCell);
  settings_.energyResolution = energyBroadening_;
  settings_.angularResolution = angularBroadening_;
  CloseWindow(win::IDOK);
}
