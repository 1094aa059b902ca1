#pragma once
// TMechanismFusionDlg ("Fusion -> Residues" / "Fusion -> Fission", resource 11581): the
// settings of the two fusion mechanisms (the "Fusion" section: barrier shape and curvature,
// compound-formation probability, fission-barrier vanishing, nuclear potential, L-diffuseness),
// the angular-momentum limits of the current fusion reaction that follow from them, and the
// launcher of the evaporation, fission-property and fission-barrier settings. Every change is
// written at once, so that read-outs and sub-dialogs see it; Cancel puts the section back.

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "dialogs/models/settings/FusionPartialCrossSections.h"
#include "dialogs/models/settings/FusionSettings.h"
#include "dialogs/models/settings/SettingsNotifications.h"
#include "dialogs/models/settings/SettingsText.h"
#include "platform/owl/Dialog.h"

class ReactionNew;

inline constexpr int kMechanismFusionResource = 11581;
inline constexpr int kCmFusionInformation = 18751;

enum MechanismFusionDlgIds {
  IDC_FUS_EVAPORATION = 16784,
  IDC_FUS_REACTION = 3890,
  IDC_FUS_FISSION_PROPERTIES = 3385,
  IDC_FUS_FISSION_BARRIER = 3870,
  IDC_FUS_SHAPE_GROUP = 18324,
  IDC_FUS_CLASSICAL = 18321,
  IDC_FUS_QUANTUM = 18322,
  IDC_FUS_SHAPE_HELP = 3865,
  IDC_FUS_H_OMEGA = 18323,
  IDC_FUS_PCN_GROUP = 3473,
  IDC_FUS_PCN = 3474,
  IDC_FUS_VANISH_GROUP = 3873,
  IDC_FUS_VANISH = 3874,
  IDC_FUS_BARFIT = 3875,
  IDC_FUS_FISROT = 3876,
  IDC_FUS_POTENTIAL_GROUP = 3880,
  IDC_FUS_BASS = 3881,
  IDC_FUS_WOODS_SAXON = 3882,
  IDC_FUS_WS_V0 = 3883,
  IDC_FUS_WS_R0 = 3884,
  IDC_FUS_WS_A = 3885,
  IDC_FUS_DIFFUSENESS = 3886,
  IDC_FUS_DIFFUSENESS_GROUP = 3877,
  IDC_FUS_LIMITS_GROUP = 3879,
  IDC_FUS_L_BFIS0 = 3895,
  IDC_FUS_L_CRITICAL = 3897,
  IDC_FUS_BLANK = 3894,
  IDC_FUS_L_DIRECT = 3855,
  IDC_FUS_L_GRAZING = 3896,
  IDC_FUS_L_RINT = 3898,
  IDC_FUS_DETAILS = 3893,
  IDC_FUS_DETAILS_HELP = 3856,
  IDC_FUS_DETAILS_PANEL = 3858,  // the details button beside its help
  IDC_FUS_PLOT_GROUP = 3878,
  IDC_FUS_PARTIAL_CS = 3892,
  IDC_FUS_POTENTIALS_PLOT = 3888,
  IDC_FUS_PROBABILITIES_PLOT = 3887,
  IDC_FUS_BARRIER_PLOT = 3899,
  IDC_FUS_BASS_PLOT = 3891,
  IDC_FUS_MAP_PLOT = 3889,
  IDC_FUS_MAKE_DEFAULT = 10519,
  IDC_FUS_HELP = 9,
  IDC_FUS_CHARACTERISTICS = 3871,
  IDC_FUS_INFORMATION = 3872,
  IDC_FUS_PARTNER_GROUP = 3861,
  IDC_FUS_PARTNER_FUSION = 3862,
  IDC_FUS_PARTNER_SECOND = 3863,
  IDC_FUS_WARNING = 12683,
};

enum MechanismFusionVariant { kFusionResidues = 0, kFusionFission = 1 };

class TMechanismFusionDlg : public TDialog {
 public:
  // variant: kFusionResidues or kFusionFission. notifier: where the change notifications go
  // (by default the main window). Throws std::logic_error without a target block.
  TMechanismFusionDlg(TWindow* parent, int variant, SettingsNotifier notifier = {});
  ~TMechanismFusionDlg() override;

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  void ApplyFusionSettings();
  void UpdateBarrierShape();
  void UpdateVanishing();
  void UpdatePotential();
  void UpdateHeavyNucleusWarning();
  void NotifyFusionChanged();

  void CmEvaporationSettings();
  void CmFissionProperties();
  void CmFissionBarrier();
  void CmReactionCharacteristics();
  void CmFusionInformation();
  void CmPartnerFusion();
  void CmPartnerSecond();

  // The cut-off angular momenta of the dialog's reaction and settings.
  FusionAngularLimits AngularLimits() const;
  // The first-step channels over L, again (the fusion table first); false after Esc, which
  // leaves no channels and the channels-dirty flag set.
  bool CalcDeexcitationChannels();
  // The partial cross sections, with the channels recomputed first when missing or stale;
  // with plot the "Partial cross sections" window too. Nothing after Esc.
  std::optional<PartialCrossSections> ComputePartialCrossSections(bool plot);
  void ShowFusionDetails();
  void PlotBarrierVersusL();
  void PlotProbabilitiesVersusL();
  void PlotPotentials();
  void PlotBassFusion();
  void PlotPotentialMap();
  const DeexcitationChannels& Channels() const { return channels_; }
  // The first step per L (tests put a stand-in here).
  void SetFirstStep(FirstStepAtL firstStep) { firstStep_ = std::move(firstStep); }

  int Variant() const { return variant_; }
  ReactionNew& Reaction() { return *reaction_; }
  const FusionVanishingLimits& VanishingLimits() const { return vanishing_; }
  int ChosenVanishingL() const;
  int CriticalL() const { return criticalL_; }
  double DirectLAA() const { return directLAA_; }
  bool ChannelsDirty() const { return channelsDirty_; }
  const std::string& ReactionLine() const { return reactionText_; }

  TStatic* reactionLabel;
  TGlyphButton* fissionPropertiesButton;
  std::array<TRadioButton*, 2> shapeRadios{};
  TEdit* hOmegaEdit;
  TCheckBox* compoundFormationBox;
  TCheckBox* vanishingBox;
  std::array<TRadioButton*, 2> vanishRadios{};
  std::array<TRadioButton*, 2> potentialRadios{};
  std::array<TEdit*, 3> woodsSaxonEdits{};
  TEdit* diffusenessEdit;
  TStatic* vanishingText;
  TStatic* criticalText;
  TStatic* directText;
  TStatic* grazingText;
  TStatic* interactionText;
  TCheckBox* makeDefaultBox;
  TGlyphButton* partnerSecondButton;
  TStatic* warningPicture;

 private:
  void BuildControls();
  void ChannelSettingsChanged();
  // The channels as they stand, or again when missing or stale; false after Esc.
  bool EnsureChannels();
  void OpenPartnerPage(const char* page);

  int variant_;
  SettingsNotifier notifier_;
  std::unique_ptr<ReactionNew> reaction_;
  SettingsSnapshot saved_;
  FusionVanishingLimits vanishing_;
  int criticalL_ = 0;
  double directLAA_ = 0;
  bool channelsDirty_ = false;
  DeexcitationChannels channels_;
  FirstStepAtL firstStep_ = FirstStepAtTargetEntrance;
  std::string reactionText_;
  ReadyFlag ready_;
};

// The dialog of a variant, modally on parent; IDOK or IDCANCEL. Without a target block the user
// is told that fusion needs one and nothing opens (IDCANCEL).
int RunFusionSettings(TWindow* parent, int variant);

// The reaction characteristics dialogs live with the calculators: the application installs how
// the fusion settings open them (without the application: the user is told so).
using ReactionCharacteristicsRunner = std::function<void(TWindow* parent)>;
void SetReactionCharacteristicsRunner(ReactionCharacteristicsRunner runner);
