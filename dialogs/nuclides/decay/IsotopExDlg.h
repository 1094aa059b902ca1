#pragma once
// TIsotopExDlg (resource 1064, modeless): the isotope dialog with the decay analysis of the
// nuclide. It shows the experimental half-life and those of beta decay, alpha decay, proton
// emission and spontaneous fission, the Q values and separation energies of the mass model with
// an indicator per channel (closed or bound, open, unbound), the decay mode they predict and a
// conflict mark when the isotope table disagrees; it walks to the previous or next conflict,
// runs the alpha, proton and fission calculators, and opens four nuclear-data web pages.

#include "dialogs/nuclides/decay/IsotopDlg.h"
#include "models/DecayAnalysis.h"

enum IsotopExIds : int {
  IDC_EX_FIRST_HALFLIFE = 18120,  // 18120..18124: experimental, beta, alpha, proton, fission
  IDC_EX_QBETA_MINUS = 16686,
  IDC_EX_QBETA_PLUS = 16687,
  IDC_EX_S2N = 16688,
  IDC_EX_S2P = 16689,
  IDC_EX_QALPHA = 16690,
  IDC_EX_S1N = 16691,
  IDC_EX_S1P = 16692,
  IDC_EX_RESULT = 9181,
  IDC_EX_CONFLICT = 9129,
  IDC_EX_STABLE_THRESHOLD = 9130,
  IDC_EX_BRANCH_RATIO = 9131,
  IDC_EX_NEXT = 9126,
  IDC_EX_PREVIOUS = 9127,
  IDC_EX_ALPHA = 9120,
  IDC_EX_PROTON = 9121,
  IDC_EX_FISSION = 9119,
  IDC_EX_WEB_INFO = 9122,
  IDC_EX_WEB_CENTRE = 9123,
  IDC_EX_WEB_ELEMENT = 9124,
  IDC_EX_WEB_TABLE = 9125,
  IDC_EX_ABOUT = 9195,
  IDC_EX_HELP = 9,
};
// The indicator of each row of the mass table (DecayMassRow order).
inline constexpr int kIndicatorIds[kDecayMassRows] = {9140, 9144, 9148, 9152, 9165, 9158, 9162, 9170};

class TIsotopExDlg : public TIsotopDlg {
 public:
  explicit TIsotopExDlg(TWindow* parent, int resource = kIsotopesExtendedResource);

  void SetupWindow() override;
  void CheckNucleus(int forceReject) override;

  void EvStableThreshold();
  void EvBranchRatio();
  // Walks to the previous or next nuclide whose analysis conflicts with the table.
  void FindConflict(bool forwards);

  const DecayAnalysisResult& GetAnalysis() const { return analysis_; }

 private:
  void ShowAnalysis();
  template <class Dialog>
  void RunCalculator();

  bool exReady = false;
  DecayAnalysisResult analysis_;
};
