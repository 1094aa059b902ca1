#pragma once
// The drift block (type 7): a field-free stretch of the line, which also carries magnetic
// quadrupole and sextupole fields and electric quadrupoles of an effective length.
//
// Modes: 0 beam line (the matrix is the one its settings give), 1 standard drift,
// 2 magnetic sextupole-quadrupole, 3 electric quadrupole. A multipole whose field reaches
// beyond its block (effective length above the block length) takes half of the excess from
// each neighbouring standard drift.

#include "separator/BlockOptic.h"

// Modes of a drift.
enum DriftMode {
  kDriftBeamLine = 0,
  kDriftStandard = 1,
  kDriftMagneticMultipole = 2,
  kDriftElectricQuadrupole = 3,
  kDriftLastMode = kDriftElectricQuadrupole,
};

// What the line view shows for a drift ("ShowLength"): 0 length, 1 Brho, 2 B, 3 I.
inline constexpr int kDriftLastShownQuantity = 3;

// How the effective length of a multipole is set ("Leff_mode").
enum EffectiveLengthMode {
  kEffectiveLengthKeep = 0,  // the block length
  kEffectiveLengthManual = 1,
  kEffectiveLengthCalc = 2,  // block length + Leff_coef x fringe radius
  kEffectiveLengthFile = 3,
};

class BLOCK_Drift : public BLOCK_Optic {
 public:
  // A standard E-block drift with remote recomputation permitted; both slits and the angular
  // acceptances not in use and not shown.
  BLOCK_Drift(const char* name, BLOCK* after);

  // --- Slots ---
  // Recomputes the matrix of the mode (see the .cpp); false while an outside matrix file is
  // named.
  bool ComputeMatrix(bool request) override;
  void SetSEMethod(int method) override;                // does nothing
  void SetReferenceMomentum(double momentum) override;  // recomputes the matrix (slot 9)
  // The setting fragment's rigidity at the drift with the charge state of its section.
  double GetBrho() override;
  // Beam-line or standard drifts only.
  bool HasOwnMatrixSettings() const override;

  int GetMode() const { return mode_; }
  // Mode, SE method (0 for beam line, else 1; a standard drift also permits remote
  // recomputation), then slot 9.
  void SetMode(int mode);
  int GetShowLength() const { return showLength_; }
  // 0 length, 1 Brho, 2 B, 3 I in the line view; clamped to 0..3.
  void SetShowLength(int show);

  // -1 unless a magnetic multipole; else 0 none, 1 quadrupole, 2 sextupole, 3 both.
  int MultipoleKind() const;
  // Aperture radius [cm] of the multipole for the fringe extension; 0 for modes 0 and 1.
  double FringeRadius() const;
  // Sets the effective length of the mode; true when a multipole's length changed.
  bool UpdateEffectiveLength();
  // Half of the length a calc-mode multipole takes from each neighbour [m]; 0 otherwise.
  double EdgeShare();
  // The setting fragment's electric rigidity at the drift [V] (updates ZmQ like GetBrho).
  double ElectricRigidity();
  // The own matrix of the magnetic quadrupole-sextupole / the electric quadrupole, in unit
  // code 1; each returns the rigidity it used.
  double QuadSextMatrix();
  double EQuadMatrix();

  // --- Settings ---
  double GetEffectiveLength() const { return lengthEffective_; }
  void SetEffectiveLength(double metres) { lengthEffective_ = metres; }
  double GetEffectiveLengthCoefficient() const { return leffCoef_; }
  void SetEffectiveLengthCoefficient(double c) { leffCoef_ = c; }
  int GetEffectiveLengthMode() const { return leffMode_; }
  void SetEffectiveLengthMode(int mode) { leffMode_ = mode; }
  // 0 none; 1 computed (calc mode) or shortened at the exit; 2 at the entrance; 3 both.
  int GetEffectiveLengthState() const { return leffState_; }
  double GetRadius() const { return radius_; }  // [cm]
  void SetRadius(double cm) { radius_ = cm; }
  double GetMagneticField() const { return magneticField_; }  // [kG]
  void SetMagneticField(double kG) { magneticField_ = kG; }
  double GetSextupoleRadius() const { return sextRad_; }  // [cm]
  void SetSextupoleRadius(double cm) { sextRad_ = cm; }
  double GetSextupoleField() const { return sextMagnField_; }  // [kG]
  void SetSextupoleField(double kG) { sextMagnField_ = kG; }
  double GetVoltage() const { return voltage_; }  // [kV]
  void SetVoltage(double kV) { voltage_ = kV; }
  double GetCorrespondBrho() const { return correspondBrho_; }  // [T m]
  void SetCorrespondBrho(double brho) { correspondBrho_ = brho; }
  double GetCorrespondErho() const { return correspondErho_; }  // [V]
  void SetCorrespondErho(double erho) { correspondErho_ = erho; }
  bool GetIncludeSecondOrder() const { return includeSecondOrder_; }
  void SetIncludeSecondOrder(bool on) { includeSecondOrder_ = on; }

 private:
  // Takes the Z - Q of the section start before the drift (or of section 0 of the setting
  // fragment) and returns the setting fragment's charge Z - ZmQ.
  int UpdateSectionCharge();
  // The drift's matrix as a drift of its effective length in unit code 1.
  void SetDriftOfEffectiveLength();

  double lengthEffective_ = 0.0;  // [m]
  double leffCoef_ = 0.7;
  int leffMode_ = kEffectiveLengthKeep;
  int leffState_ = 0;
  double radius_ = 5.0;         // quadrupole half-aperture [cm]
  double magneticField_ = 0.0;  // quadrupole pole-tip field [kG]; positive focuses in x
  double sextRad_ = 5.0;        // [cm]
  double sextMagnField_ = 0.0;  // [kG]
  double voltage_ = 0.0;        // electric quadrupole electrode voltage [kV]
  double correspondBrho_ = 0.001;
  double correspondErho_ = 0.01;
  bool includeSecondOrder_ = false;
  int mode_ = kDriftStandard;
  int showLength_ = 0;
};
