#pragma once
// The plot-choice dialogs of the fusion mechanisms. TFusionPlotDlg ("Fusion cross-section
// plot") asks either for an excitation function (the cross section of a residue against an
// energy of the reaction, optionally written to a ".lexf" file) or for a fixed-energy plot over
// the chart; TFusFissionPlotDlg ("Fusion-Fission cross section plot") adds the fusion-fission
// quantities of the compound nucleus and whether the final or the initial fragments are meant.
// The request words they write are named in plot/chains/PlotChoice.h; the remembered answers
// are in plot/chains/FusionPlotChoice.h.

#include <array>
#include <functional>
#include <memory>

#include "distributions/distribution2.h"
#include "physics/Celement.h"
#include "plot/dialogs/FragmentItemControls.h"
#include "plot/dialogs/PlotCSDlg.h"

// Energy record of the fusion and fission dialogs: 0 lower, 1 upper energy of the excitation
// function (in the chosen variable's unit); fusion-fission: 2 cross section [mb], 3 mean
// excitation energy [MeV], 4 fission barrier [MeV].
using PlotEnergyRecord = std::array<double, 5>;

enum FusionPlotDlgIds {
  IDC_FUSION_ONE_BARN = 7189,
  IDC_FUSION_ENERGY_DEPENDENCE = 7196,
  IDC_FUSION_FIXED_ENERGY = 7197,
  IDC_FUSION_ENERGY_MIN = 7198,
  IDC_FUSION_ENERGY_MAX = 7199,
  IDC_FUSION_RESIDUE = 7280,
  IDC_FUSION_RESIDUAL_YES = 7282,
  IDC_FUSION_RESIDUAL_NO = 7283,
  IDC_FUSION_POINTS = 7284,
  IDC_FUSION_SHOW_FISSION = 17194,
  IDC_FUSION_VARIABLE0 = 18210,  // .. 18214
  IDC_FUSION_CREATE_FILE = 18220,
  IDC_FUSION_FILE = 18221,
  IDC_FUSION_VARIABLE_NAME = 18224,
  IDC_FUSION_CALCULATOR = 18225,
  IDC_FUSFISSION_CROSS_SECTION = 7352,
  IDC_FUSFISSION_EXCITATION = 7353,
  IDC_FUSFISSION_BARRIER = 7354,
  IDC_FUSFISSION_FUSION_CS = 7357,
  // Frames of the layout.
  IDC_FUSION_KIND_GROUP = 17196,
  IDC_FUSION_RESIDUAL_GROUP = 17282,
  IDC_FUSION_VARIABLE_GROUP = 17210,
  IDC_FUSION_ENERGY_GROUP = 17198,
  IDC_FUSION_OPTIONS_GROUP = 17220,
  IDC_FUSFISSION_GROUP = 17352,
};

// The fusion-fission quantities of the compound nucleus: the fission share of its first
// de-excitation step over the three points of the fusion table, the fusion cross section
// averaged over the target, and the fission barrier of the projectile. Shown under a progress
// window "Fusion-Fission".
struct FusionFissionQuantities {
  double fusionFissionCrossSection = 0;  // [mb]
  double meanExcitation = 0;             // [MeV]
  double fissionBarrier = 0;             // [MeV]
  double fusionCrossSection = 0;         // [mb]
};
FusionFissionQuantities ComputeFusionFissionQuantities(TWindow* owner, distribution2& fusionFission);
using FusionFissionComputation = std::function<FusionFissionQuantities(TWindow* owner, distribution2& fusionFission)>;

// The statics of the fusion-fission quantities: cross section ("%.1f" mb), mean excitation
// energy, barrier and fusion cross section ("%.2f").
struct FusionFissionTexts {
  void Declare(TDialog& dialog, int row, int column);
  void Show(const FusionFissionQuantities& q);

  std::array<TStatic*, 4> texts{};
};

class TFusionPlotDlg : public TPlotCSnewDlg {
 public:
  TFusionPlotDlg(TWindow* parent, Celement& residue, CSPlotChoice& choice, CSPlotRequest& request,
                 PlotEnergyRecord& energies, int resourceId = kFusionPlotResource);

  void SetupWindow() override;
  void UpdateLabels() override;
  void ConfirmChoice() override;

  bool IsFusionFission() const { return ResourceId() == kFusFissionPlotResource; }
  // The file name of the excitation function (file-name table slot, relative to the
  // "CrossSections" folder when inside it).
  std::string FileName() const;

  TRadioButton* energyDependenceButton;
  TRadioButton* fixedEnergyButton;
  TRadioButton* residualYesButton;
  TRadioButton* residualNoButton;
  TButton* residueButton;
  std::vector<TRadioButton*> variableButtons;
  TStatic* variableName;
  TEdit* energyMinEdit;
  TEdit* energyMaxEdit;
  TComboBox* pointsList;
  TCheckBox* oneBarnBox;
  TCheckBox* showFissionBox;
  TCheckBox* createFileBox;
  TButton* fileButton;
  TButton* calculatorButton;
  CrossSectionStateControls state;  // fusion-fission only

 protected:
  // The controls of each side follow the choice of energy dependence or fixed energy.
  void ApplyPlotKindRule();
  void ApplyResidualRule();
  void ApplyFileRule();
  void VariableChanged();
  void ChooseResidue();
  void ChooseFile();
  void RebuildFileName();

  Celement& residue_;
  PlotEnergyRecord& energies_;
};

class TFusFissionPlotDlg : public TFusionPlotDlg {
 public:
  TFusFissionPlotDlg(TWindow* parent, Celement& residue, CSPlotChoice& choice, CSPlotRequest& request,
                     PlotEnergyRecord& energies, int resourceId = kFusFissionPlotResource,
                     FusionFissionComputation compute = ComputeFusionFissionQuantities);

  void SetupWindow() override;
  void ConfirmChoice() override;

  FusionFissionTexts quantities;

 private:
  FusionFissionComputation compute_;
  distribution2 fusionFission_{0.0, 100.0, 100};  // over excitation energy [mb over MeV]
};

