#pragma once
// TRadiationSettingsDlg ("Radiation residue calculator settings", resource 1035): the integrator,
// point counts, tolerances, yield threshold, half-life bounds and conservation option of the
// radiation-residue calculation, and which nuclides its plots show. OK stores the values, each
// put into its range; Cancel stores nothing.

#include <array>

#include "platform/owl/Dialog.h"

inline constexpr int kRadiationSettingsResource = 1035;

enum RadiationSettingsDlgIds {
  IDC_RADSET_IMPLANT_POINTS = 3010,
  IDC_RADSET_FINAL_POINTS = 3011,
  IDC_RADSET_ABS_ERROR = 3012,
  IDC_RADSET_REL_ERROR = 3013,
  IDC_RADSET_THRESHOLD = 3014,
  IDC_RADSET_PLOT_CURVES = 3015,
  IDC_RADSET_MODEL0 = 3021,    // .. 3025: integrators 0 to 4
  IDC_RADSET_ISOTOPES0 = 3031, // .. 3033: all, radioactive, stable
  IDC_RADSET_T12MIN = 23010,
  IDC_RADSET_T12MAX = 23011,
  IDC_RADSET_AXIS0 = 23013,    // .. 23015: Z against N, N-Z, N-2Z
  IDC_RADSET_CONSERVATION = 23016,
  IDC_RADSET_MAKE_DEFAULT = 10519,
  IDC_RADSET_MODEL_GROUP = 3020,
  IDC_RADSET_ISOTOPES_GROUP = 3030,
  IDC_RADSET_AXIS_GROUP = 23012,
  IDC_RADSET_OPTIONS_GROUP = 3016,
  IDC_RADSET_HALF_LIFE_GROUP = 23017,
};

class TRadiationSettingsDlg : public TDialog {
 public:
  explicit TRadiationSettingsDlg(TWindow* parent);

  void SetupWindow() override;
  void CmOk() override;

 private:
  std::array<TRadioButton*, 5> models_{};
  std::array<TRadioButton*, 3> isotopes_{};
  std::array<TRadioButton*, 3> axes_{};
  TCheckBox* conservation_;
  TCheckBox* makeDefault_;
};
