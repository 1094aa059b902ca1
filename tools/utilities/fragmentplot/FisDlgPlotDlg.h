#pragma once
// TFisDlgPlotDlg (resource 10600, "2D fragment plot (Monte Carlo)"): the options of the
// fragment-kinematics plot of a reaction's two products. It shows the products with their
// excitation, evaporation and TKE estimates, and edits the plot choice, the acceptances and
// emittances and whether the excited or the expected final fragment is plotted
// (FissionKinematicsOptions, stored on OK).

#include <string>

#include "models/MonteCarloFissionPlot.h"
#include "platform/owl/Dialog.h"

class ReactionCinematiqueDistribution;

inline constexpr int kFisDlgPlotResource = 10600;

enum FisDlgPlotIds {
  IDC_FP_PROJECTILE = 10605,
  IDC_FP_TARGET = 10606,
  IDC_FP_FRAGMENT = 10607,
  IDC_FP_FRAGMENT_FINAL = 10608,
  IDC_FP_PLOTS_GROUP = 10609,
  IDC_FP_PLOT_CHOICE = 10610,  // ..10621, one per plot choice
  IDC_FP_SHAPE_GROUP = 10630,
  IDC_FP_ELLIPSE = 10631,
  IDC_FP_RECTANGLE = 10632,
  IDC_FP_ACCEPTANCE_X = 10641,
  IDC_FP_ACCEPTANCE_Y = 10642,
  IDC_FP_ACCEPTANCE_SPREAD_X = 10643,
  IDC_FP_ACCEPTANCE_SPREAD_Y = 10644,
  IDC_FP_BEAM_ENERGY_SPREAD = 10645,
  IDC_FP_STRAGGLING = 10646,
  IDC_FP_DIVERGENCE_X = 10647,
  IDC_FP_DIVERGENCE_Y = 10648,
  IDC_FP_SETTING_ENERGY = 10649,
  IDC_FP_ENERGY_ACCEPTANCE = 10650,
  IDC_FP_CAPTION = 10661,
  IDC_FP_TKE_CALCULATED = 10663,
  IDC_FP_RESIDUE_FINAL = 10664,
  IDC_FP_THICKNESS_GROUP = 10670,
  IDC_FP_THICKNESS_NO = 10671,
  IDC_FP_THICKNESS_YES = 10672,
  IDC_FP_THICKNESS_NOTE = 10673,
  IDC_FP_STRAGGLING_TEXT = 10674,
  IDC_FP_STRAGGLING_UNIT = 10675,
  IDC_FP_STRAGGLING_WARNING = 10676,
  IDC_FP_Q_VALUE = 10677,
  IDC_FP_EXCITATION_GROUP = 10680,
  IDC_FP_FROM_SYSTEMATICS = 10681,
  IDC_FP_SET_MANUALLY = 10682,
  IDC_FP_TKE_SYSTEMATICS = 10690,
  IDC_FP_EXCITATION_C = 10691,
  IDC_FP_EXCITATION_D = 10692,
  IDC_FP_TKE_PLOT = 10693,
  IDC_FP_RESIDUE = 10694,
  IDC_FP_PLOT_FINAL = 10695,
  IDC_FP_PLOT_EXCITED = 10696,
  IDC_FP_FRAGMENT_GROUP = 10697,
  IDC_FP_ENERGY_BROADENING = 10698,
  IDC_FP_ANGULAR_BROADENING = 10699,
  IDC_FP_PICTURE_ISOTROPIC = 7394,
  IDC_FP_PICTURE_CROSS_SECTION = 7395,
  // Their pictures: an isotropic distribution and one read from a differential cross section.
  kPictureAngularIsotropic = 7392,
  kPictureAngularCrossSection = 7393,
  IDC_FP_EVAPORATED_C = 19631,
  IDC_FP_EVAPORATED_D = 19632,
};

// The breakup of the projectile, the only kind where the TKE systematics applies.
inline constexpr int kFragmentPlotBreakup = 2;

class TFisDlgPlotDlg : public TDialog {
 public:
  // settings: the record OK writes; reaction: the products (not owned; its excitations change
  // with the estimates); kind: the reaction kind; pictureSwitch: non-zero shows the centre-of-mass
  // angular distribution of a cross-section file instead of the isotropic one.
  TFisDlgPlotDlg(TWindow* parent, MonteCarloFissionOptions& settings, ReactionCinematiqueDistribution& reaction,
                 const std::string& captionText, int kind, int pictureSwitch, int resourceId = kFisDlgPlotResource);

  void SetupWindow() override;
  // OK: the choices into the settings.
  void CmOk() override { StoreSettings(); }
  void StoreSettings();

  // Estimates of the excitations, final nuclei, evaporated nucleons and TKE, then the broadening.
  void UpdateExcitations();
  // The straggling controls, the target text and the evaporation broadening.
  void UpdateBroadening();
  void CmThickness();
  void CmFragment();
  // "TKE plot": the TKE and nucleon-emission scan of the fissioning nucleus.
  void CmTkePlot();

  bool IsTkeAvailable() const { return tkeAvailable_; }

 private:
  bool IsOn(int id) const;
  void SetOn(int id, bool on);
  void SetText(int id, const std::string& text);
  bool FinalFragmentPlotted() const { return fragment_ == 1; }
  bool HasTargetMaterial() const;

  MonteCarloFissionOptions& settings_;
  ReactionCinematiqueDistribution& reaction_;
  std::string captionText_;
  int kind_;
  int pictureSwitch_;
  bool ready_ = false;
  double openingExcitationC_;  // [MeV], as the kinematics calculator set them
  double openingExcitationD_;
  double excitationC_ = 0;
  int thickness_ = 0;
  int excitationMode_ = 0;
  int fragment_ = 0;
  bool tkeAvailable_ = true;
  double energyBroadening_ = 0;  // [MeV/u]
  double angularBroadening_ = 0;  // [mrad]
};
