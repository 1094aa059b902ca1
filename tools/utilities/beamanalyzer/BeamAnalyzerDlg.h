#pragma once
// TBeamAnalyzer (resource 18800, "Brho(Erho) Analyzer"): where a beam with a given rigidity and
// spread lands behind one magnetic or electrostatic dipole and an optional drift. Starts from
// the set-up (projectile behind target and stripper, the primary beam's dX and dP/P, the first
// magnetic dipole behind the stripper); changes nothing in it but the current nucleus when a
// new projectile is accepted. Opened modeless from the Optics menu (14757).

#include <memory>

#include "physics/Cproj.h"
#include "platform/owl/Dialog.h"
#include "tools/utilities/beamanalyzer/BeamAnalyzerGeometry.h"

class TGraph;

inline constexpr int kBeamAnalyzerResource = 18800;

enum BeamAnalyzerIds {
  IDC_BA_BRHO0 = 18801,  // radio buttons 18801..18804: Brho_0, B_0, Erho_0, E_0
  IDC_BA_SETTING = 18805,  // edits 18805..18808 of the same settings
  IDC_BA_PROJECTILE_BUTTON = 18810,
  IDC_BA_PROJECTILE = 18811,
  IDC_BA_ENERGY_BUTTON = 18812,
  IDC_BA_ENERGY = 18813,
  IDC_BA_DPP_BUTTON = 18814,
  IDC_BA_DPP = 18815,
  IDC_BA_DERHO = 18816,
  IDC_BA_DX_BUTTON = 18817,
  IDC_BA_DX = 18818,
  IDC_BA_PLOT = 18820,
  IDC_BA_CALCULATE = 18821,
  IDC_BA_RADIUS_INVALID = 18825,
  IDC_BA_SHIFT = 18831,  // cells 18831 + 3 row + column
  IDC_BA_BRHO_DISPERSION = 18840,
  IDC_BA_BEAM_BRHO = 18841,
  IDC_BA_BEAM_ERHO = 18842,
  IDC_BA_KIND = 18843,
  IDC_BA_ERHO_DISPERSION = 18844,
  IDC_BA_RADIUS = 18850,
  IDC_BA_DRADIUS = 18851,
  IDC_BA_ANGLE = 18852,
  IDC_BA_SHIFT_GROUP = 18860,
  IDC_BA_USE_DRIFT = 18861,
  IDC_BA_DRIFT_LENGTH = 18862,
  // Group boxes of the layout.
  IDC_BA_MAGNETIC_GROUP = 18880,
  IDC_BA_ELECTROSTATIC_GROUP = 18881,
  IDC_BA_DIPOLE_GROUP = 18882,
  IDC_BA_DRIFT_GROUP = 18883,
  IDC_BA_BEAM_GROUP = 18884,
};

class TBeamAnalyzer : public TDialog {
 public:
  explicit TBeamAnalyzer(TWindow* parent, int resourceId = kBeamAnalyzerResource);
  ~TBeamAnalyzer() override;

  void SetupWindow() override;
  void CmOk() override { Calculate(); }  // Enter calculates

  void UpdateBeamValues();
  void UpdateReferenceValues(int index);
  void ClearResults();
  void Calculate();
  // Opens a plot window of the dipole and the rays, a window of the analyzer's (it closes with
  // it) in its own size; null before a calculation.
  TGraph* Plot();
  void RunBeamDialog();

  const BeamAnalyzerGeometry& Geometry() const { return geometry_; }
  bool IsCalculated() const { return calculated_; }
  bool IsRadiusInvalid() const { return radiusInvalid_; }
  int Selection() const { return selection_; }

 private:
  void SelectionChanged();
  void RadiusChanged();
  void AngleChanged();
  void DriftFlagChanged();
  void DriftLengthChanged();
  void TakeSetupDipole();
  void SetText(int id, const std::string& text);
  std::string SettingText(int index) const;
  double ReadDouble(int id) const;

  bool ready_ = false;
  bool radiusInvalid_ = false;
  bool calculated_ = false;
  int selection_ = kSettingBrho;
  std::unique_ptr<Cproj> projectile_;
  BeamAnalyzerGeometry geometry_;
};
