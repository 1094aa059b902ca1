#pragma once
// TMCFisInfDlg ("Fission (Two body) fragment information", resource 10601): how the chosen final
// fragment arises in a fission or two-body reaction: the fissile nucleus (or the projectile),
// the primary fragment and its partner with their excitation energies, the final fragment's
// angle and energy limits, the energy of the fissile nucleus and the cross section. It shows a
// copy of the values, so it may outlive the kinematics record they came from.

#include "montecarlo/McFissionInformation.h"
#include "platform/owl/Dialog.h"

inline constexpr int kFissionInformationResource = 10601;
// Below this cross section [mb] the window shows its warning picture.
inline constexpr double kNegligibleCrossSection = 1e-80;

enum MCFisInfDlgIds {
  IDC_FISINF_SOURCE_LABEL = 19651,
  IDC_FISINF_SOURCE = 10605,
  IDC_FISINF_SOURCE_EX = 19640,
  IDC_FISINF_PRIMARY = 10607,
  IDC_FISINF_PRIMARY_EX = 10691,
  IDC_FISINF_PARTNER = 10694,
  IDC_FISINF_PARTNER_EX = 10692,
  IDC_FISINF_FRAGMENT = 10608,
  IDC_FISINF_ANGLE = 19641,
  IDC_FISINF_ENERGY_MAX = 19642,
  IDC_FISINF_ENERGY_MIN = 19643,
  IDC_FISINF_SOURCE_ENERGY_LABEL = 19650,
  IDC_FISINF_SOURCE_ENERGY = 19644,
  IDC_FISINF_CROSS_SECTION = 19645,
  IDC_FISINF_PICTURE = 19648,
};

class TMCFisInfDlg : public TDialog {
 public:
  TMCFisInfDlg(TWindow* parent, const McFissionInformation& information,
               int resourceId = kFissionInformationResource);

  void SetupWindow() override;

  TStatic* sourceLabel;
  TStatic* sourceEnergyLabel;
  TStatic* crossSection;
  TStatic* picture;

 private:
  McFissionInformation info_;
};
