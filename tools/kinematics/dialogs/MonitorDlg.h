#pragma once
// TMonitorDlg ("Kinematics calculator (relativistic)", resource 8900): the relativistic
// kinematics calculator of a reaction B ( A , C ) D, modeless. The user chooses the beam
// particle, the reaction kind, the participants and their excitations, the reaction place in
// the target and two monitor detectors; the calculation (tools/kinematics) rebuilds the
// kinematics at every change and the dialog shows what it gives. Enter opens the kinematics
// plots and leaves the dialog open; Quit closes it.

#include <memory>

#include "platform/owl/Dialog.h"
#include "tools/kinematics/KinematicsCalculator.h"

inline constexpr int kMonitorDialogResource = 8900;

class TMonitorDlg : public TDialog {
 public:
  explicit TMonitorDlg(TWindow* parent, int resource = kMonitorDialogResource);
  ~TMonitorDlg() override;

  void SetupWindow() override;
  // Enter: the kinematics plots; the dialog stays open.
  void CmOk() override { CmKinematicsPlots(); }
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  KinematicsCalculator* GetCalculator() const { return calculator_.get(); }

  void CmReactionKind();
  void CmBeamParticle();
  void CmAngleInput();
  void CmSearchDirection();
  void CmReactionPlace();
  void CmPlotEnergyOption();
  void CmMott();
  void CmBeam();
  void CmTarget();
  void CmFragment();
  void EnFragmentMonitor() { EnMonitor(0); }
  void EnResidualMonitor() { EnMonitor(1); }
  void EnCmAngle();
  void EnExcitation(int participant);
  void EnDiffCrossSection();
  void EnBeamEnergyIntensity();
  void CmSpinInteger();
  void CmSpinHalfInteger();
  void CmSplitExcitation();
  void CmKinematicsPlots();
  void PlotRutherfordScattering();
  // "2D fragment plot": the option dialog, then the Monte Carlo of the fragment kinematics.
  void FragmentPlot2D();
  void CmThreeBody();

 private:
  void BuildControls();
  void EnMonitor(int side);
  // Shows what the calculation gave, with the edit handlers held off.
  void Apply(const KinematicsView& view);
  // Runs one step of the calculation and shows its result.
  template <class Step>
  void Run(Step step) {
    KinematicsView view;
    step(*calculator_, view);
    Apply(view);
  }
  double EditValue(int id) const;
  int CheckedOf(const int* ids, int count) const;

  std::unique_ptr<KinematicsCalculator> calculator_;
  bool ready_ = false;
};
