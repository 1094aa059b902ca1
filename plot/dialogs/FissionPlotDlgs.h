#pragma once
// The plot-choice dialogs of the fission mechanisms, each in a cross-section variant and a
// fragment-property variant chosen by the resource:
//   T_AF_PlotDlg           abrasion-fission: the excitation-energy region (low, middle, high or
//                          all three); 18828 cross sections, 18829 fragment properties;
//   TFissionPlotDlg        Coulomb fission: the electromagnetic-fission quantities of the
//                          projectile, or an excitation energy and a differential cross section
//                          entered by hand; 18826 cross sections, 18827 fragment properties;
//   TFusFissionTKEPlotDlg  fusion-fission: the fusion-fission quantities of the compound
//                          nucleus; 18831 and 18829 fragment properties, 18830 cross sections.
// Their method lists are hidden.

#include <functional>
#include <vector>

#include "distributions/distribution.h"
#include "plot/dialogs/FragmentItemControls.h"
#include "plot/dialogs/FusionPlotDlg.h"

enum FissionPlotDlgIds {
  IDC_COULOMB_CALCULATION = 7350,
  IDC_COULOMB_MANUAL = 7351,
  IDC_COULOMB_EXCITATION = 7355,    // edit: excitation energy [MeV]
  IDC_COULOMB_DIFFERENTIAL = 7356,  // edit: differential cross section [mb/MeV]
  IDC_COULOMB_VALUE_AT_EXCITATION = 7357,
  IDC_REGION0 = 7380,               // .. 7382 low, middle, high; 7383 all three
  IDC_REGION_ALL = 7383,
  IDC_REGION_TEXT0 = 7385,          // .. 7387
  // Frames of the layout.
  IDC_REGION_GROUP = 17380,
  IDC_COULOMB_GROUP = 17350,
};

// Abrasion-fission regions: all three.
inline constexpr int kAllRegions = 3;

class T_AF_PlotDlg : public TPlotCSnewDlg {
 public:
  T_AF_PlotDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request,
               int resourceId = kAbrasionFissionPlotResource);

  void SetupWindow() override;
  void ConfirmChoice() override;
  bool IsFragmentVariant() const { return ResourceId() != kAbrasionFissionPlotResource; }

  // The region remembered for the process (3: all three).
  static int RememberedRegion;

  std::array<TRadioButton*, 4> regionButtons{};
  std::array<TStatic*, 3> regionTexts{};
  CrossSectionStateControls state;  // cross-section variant
  FragmentItemControls fragments;   // fragment-property variant
};

// Quantities of electromagnetic fission of the projectile in the middle of the production
// target: its fission excitation function, integral and mean, and the fission barrier.
struct CoulombFissionQuantities {
  double crossSection = 0;    // [mb]
  double meanExcitation = 0;  // [MeV]
  double fissionBarrier = 0;  // [MeV]
};
using CoulombFissionComputation = std::function<CoulombFissionQuantities(TWindow* owner, distribution& excitation)>;
CoulombFissionQuantities ComputeCoulombFissionQuantities(TWindow* owner, distribution& excitation);

class TFissionPlotDlg : public TPlotCSnewDlg {
 public:
  // energies: 0 excitation energy entered by hand [MeV], 1 differential cross section entered
  // by hand [mb/MeV], 2 electromagnetic-fission cross section [mb], 3 its mean excitation
  // energy [MeV], 4 fission barrier [MeV].
  TFissionPlotDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request, PlotEnergyRecord& energies,
                  int resourceId = kFissionPlotResource,
                  CoulombFissionComputation compute = ComputeCoulombFissionQuantities);

  void SetupWindow() override;
  void ConfirmChoice() override;
  bool IsFragmentVariant() const { return ResourceId() != kFissionPlotResource; }

  TRadioButton* calculationButton;
  TRadioButton* manualButton;
  TEdit* excitationEdit;
  TEdit* differentialEdit = nullptr;  // cross-section variant
  TStatic* crossSectionText = nullptr;
  TStatic* valueAtExcitationText = nullptr;
  TStatic* meanExcitationText;
  TStatic* barrierText;
  CrossSectionStateControls state;
  FragmentItemControls fragments;

 private:
  void ExcitationChanged();
  void ModeChanged();

  PlotEnergyRecord& energies_;
  CoulombFissionComputation compute_;
  distribution excitation_{0.0, 100.0, 100};  // [mb/MeV over MeV]
};

class TFusFissionTKEPlotDlg : public TPlotCSnewDlg {
 public:
  TFusFissionTKEPlotDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request, PlotEnergyRecord& energies,
                        int resourceId = kFusFissionFragmentPlotResource,
                        FusionFissionComputation compute = ComputeFusionFissionQuantities);

  void SetupWindow() override;
  void UpdateLabels() override;
  void ConfirmChoice() override;
  bool IsFragmentLayout() const { return ResourceId() != kFusFissionPlotResource; }
  void RelabelTkeSums();

  FragmentItemControls fragments;  // fragment layouts
  FusionFissionTexts quantities;   // 18830
  CrossSectionStateControls state;

 private:
  PlotEnergyRecord& energies_;
  FusionFissionComputation compute_;
  distribution2 fusionFission_{0.0, 100.0, 100};
};
