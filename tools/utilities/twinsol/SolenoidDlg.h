#pragma once
// The solenoid of the twin-solenoid utility: TSolenoidDlg (resource 14800, "Solenoid") edits a
// working copy of one solenoid (field or current, geometry, electrode) and gives it back on
// "Ok" after a geometry check; TElectrodeDlg (resource 28800, "Solenoid electrode") edits the
// electrode inside it. Both run modally.

#include <memory>

#include "platform/owl/Dialog.h"
#include "separator/Solenoid.h"

class Cproj;

inline constexpr int kSolenoidDlgResource = 14800;
inline constexpr int kElectrodeDlgResource = 28800;

enum SolenoidDlgIds {
  IDC_SOLD_FRAGMENT = 14852,
  IDC_SOLD_USE_ELECTRODE = 14853,
  IDC_SOLD_GAS = 14854,
  IDC_SOLD_ELECTRODE = 14855,
  IDC_SOLD_GAS_SETTINGS = 14856,
  IDC_SOLD_BLOCK_LENGTH = 14857,
  IDC_SOLD_MATRIX = 14860,
  IDC_SOLD_FIELD = 14861,
  IDC_SOLD_CURRENT = 14862,
  IDC_SOLD_FIELD_MODE = 14863,
  IDC_SOLD_CURRENT_MODE = 14864,
  IDC_SOLD_COIL = 14865,
  IDC_SOLD_RADIUS = 14866,
  IDC_SOLD_FIRST_PART = 14867,
  IDC_SOLD_SECOND_PART = 14868,
  IDC_SOLD_LENGTH_DRAW = 14869,
  IDC_SOLD_BORE = 14870,
  IDC_SOLD_MACONST = 14875,
  IDC_SOLD_MA = 14876,
  IDC_SOLD_SCHEME = 14877,
  IDC_SOLD_FIELD_GROUP = 14878,
  IDC_SOLD_GEOMETRY_GROUP = 14879,
};

enum ElectrodeDlgIds {
  IDC_ELD_LENGTH = 28801,
  IDC_ELD_INNER_RADIUS = 28802,
  IDC_ELD_OUTER_RADIUS = 28803,
  IDC_ELD_CENTRE = 28804,
  IDC_ELD_INNER_POTENTIAL = 28805,
  IDC_ELD_OUTER_POTENTIAL = 28806,
};

class TSolenoidDlg : public TDialog {
 public:
  TSolenoidDlg(TWindow* parent, o_solenoid& solenoid, const Cproj& projectile, bool softEdges,
               int resourceId = kSolenoidDlgResource);

  void SetupWindow() override;
  // Refuses a coil longer than twice either part, with a message; else the solenoid takes the copy.
  void CmOk() override;

  void ModeChanged();
  void GeometryChanged();
  // which 0: B(0) was typed (I follows); 1: I was typed (B(0) follows).
  void UpdateFieldAndCurrent(int which);
  void ElectrodeChanged();
  void GasChanged();
  void CmElectrode();
  void CmMatrix();
  void PlotScheme();

  const o_solenoid& Copy() const { return copy_; }

 private:
  void ShowDerived();
  void SetReadOnlyByMode();
  void SetText(int id, const std::string& text);
  double Value(int id) const;

  o_solenoid& solenoid_;
  o_solenoid copy_;
  const Cproj& projectile_;
  bool softEdges_;
  double field_ = 0, current_ = 0;  // B(0) [T] and I [A] as typed
  bool ready_ = false;
};

class TElectrodeDlg : public TDialog {
 public:
  TElectrodeDlg(TWindow* parent, SolenoidElectrode& electrode, int resourceId = kElectrodeDlgResource);

  void SetupWindow() override;
  // Refuses a non-positive inner radius or an outer radius not above it, with a message.
  void CmOk() override;

 private:
  SolenoidElectrode& electrode_;
};
