#pragma once
// TClusterRADlg (resource 1062): cluster radioactivity of the parent in the nucleus cells. It
// forms the residue (parent less cluster), the decay energy Q with the excitation energy typed
// by the user, Q less the Coulomb barrier between cluster and residue, and log10 of the L = 0
// barrier-penetration half-life by the chosen code. It edits the "ClusterEmission" settings:
// code and radius live, the cluster ("Choose") on OK; "Quit" puts all of them back. Below, the
// measured cluster decays of heavy nuclei with the radius that makes the chosen code reproduce
// each (ClusterDecayReferences.h), to choose R from.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/nuclides/decay/DecayCalculatorDlg.h"
#include "models/DecayCalculators.h"

enum ClusterRadioactivityIds : int {
  IDC_CLUSTER_NAME = 7950,
  IDC_CLUSTER_RESIDUE = 7951,
  IDC_CLUSTER_CHOOSE = 7952,
  IDC_CLUSTER_EXCITATION = 7962,
  IDC_CLUSTER_Q = 7270,
  IDC_CLUSTER_Q_OVER_BARRIER = 7271,
  IDC_CLUSTER_RADIUS = 7280,
  IDC_CLUSTER_CODE_TUNNEL = 17361,
  IDC_CLUSTER_CODE_PROTON = 17362,
  IDC_CLUSTER_LOG_HALFLIFE = 7310,
  IDC_CLUSTER_MEASURED_DECAYS = 7961,
};

class TListWindow;

class TClusterRADlg : public TDecayCalculatorDlg {
 public:
  explicit TClusterRADlg(TWindow* parent, int resource = kClusterRadioactivityResource);

  void CmOk() override;
  // Lets the user pick the cluster (a choose-a-nucleus dialog without the chart).
  void CmChooseCluster();

  const Celement& GetCluster() const { return cluster_; }
  const ClusterEmissionEstimate& GetEstimate() const { return estimate_; }
  TListWindow* GetMeasuredDecays() const { return measuredDecays_; }
  double GetExcitation() const { return excitation_; }

 protected:
  void ShowSettings() override;
  void ShowResults() override;

 private:
  // The rows of the measured decays, again when the code changed since they were made.
  void ShowMeasuredDecays();

  Celement cluster_;
  TListWindow* measuredDecays_ = nullptr;
  std::vector<std::array<std::string, 4>> measuredRows_;  // parent, cluster, log10 T1/2, R
  int measuredRowsCode_ = -1;                             // the code they were made with
  ClusterEmissionEstimate estimate_;
  double excitation_ = 0.0;  // [MeV]
};
