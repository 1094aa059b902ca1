#pragma once
// One superconducting solenoid coil as a current sheet of finite length: its field on and near
// the axis, an optional coaxial electrode inside it, and the first-order transfer matrix of the
// solenoid (drift, entrance edge, rotating body, exit edge, drift).
//
// Units: lengths in m, fields in T, currents in A, voltages in V, energies in MeV/u.

#include "physics/Celement.h"
#include "physics/Cproj.h"
#include "separator/OpticalMatrix.h"

class MATRIX;

// Which value drives the coil ("Sstate"): the field at its centre or the current.
inline constexpr int kSolenoidFieldDrives = 0;
inline constexpr int kSolenoidCurrentDrives = 1;

// A coaxial electrode inside the coil: a radial electric field between two radii over a
// stretch of the axis.
struct SolenoidElectrode {
  // Failure values of RadialField.
  static constexpr double kOutsideRadii = -777.0;
  static constexpr double kOutsideLength = -778.0;

  bool inUse = false;
  double innerRadius = 0.026;      // [m]
  double outerRadius = 0.098;      // [m]
  double innerVoltage = -30000.0;  // [V]
  double outerVoltage = 0.0;       // [V]
  double length = 0.288;           // [m]
  double centreOffset = 0.0;       // from the coil centre [m]
  double startZ = 0.0;             // absolute, derived [m]
  double endZ = 0.0;

  // Radial field [V/m] at radius r and position z; kOutsideLength outside [startZ, endZ],
  // kOutsideRadii unless r lies strictly between the radii.
  double RadialField(double r, double z) const;
};

class o_solenoid {
 public:
  // The defaults (2 T at the centre of a coil of 0.5944 m on an effective radius of 0.21 m),
  // geometry updated.
  o_solenoid();

  // Every field and the matrix, then the geometry.
  void Assign(const o_solenoid& other);

  // FirstHalf + SecondHalf.
  double GetLength() const { return FirstHalf + SecondHalf; }
  double GetPosition(bool absolute) const { return absolute ? position : 0.0; }
  // Start and end of the coil from the solenoid's entrance (or absolute).
  double GetCoilStart(bool absolute) const;
  double GetCoilEnd(bool absolute) const;
  // The reference points of the displays [m]: the start; 1 mm before and after the coil
  // entrance (never before the start); the coil centre; 1 mm before and after the coil exit;
  // the end.
  double GetStart(bool absolute) const { return GetPosition(absolute); }
  double GetCoilEntranceBefore(bool absolute) const;
  double GetCoilEntranceAfter(bool absolute) const;
  double GetCoilCentre(bool absolute) const { return GetPosition(absolute) + FirstHalf; }
  double GetCoilExitBefore(bool absolute) const { return GetCoilEnd(absolute) - 0.001; }
  double GetCoilExitAfter(bool absolute) const { return GetCoilEnd(absolute) + 0.001; }
  double GetEnd(bool absolute) const { return GetPosition(absolute) + GetLength(); }
  // The coil start, the electrode's stretch, and the sheet field B0 with the field at the
  // centre (Sstate 1: from the current; otherwise the current follows the field).
  void UpdateGeometry();
  // Adds the coil's field at (z, r) times sign to Bz and Br [T] (third order in r).
  void AddField(double z, double r, double& Bz, double& Br, double sign) const;
  double ElectrodeField(double r, double z) const { return electrode.RadialField(r, z); }

  // The first-order matrix of the solenoid for the ion (its mass and charge at its charge Q)
  // at energy E, up to `length` (the whole solenoid when negative or beyond it), after the
  // initial matrix (or the unit matrix); sign turns the field, soft adds the thin lenses of
  // soft edges. Kept as the model's matrix; returns the length used.
  double TransferMatrix(const Celement& ion, double E, int sign, bool soft, const MATRIX* initial,
                        double length, bool update);
  // The same at the projectile's own energy.
  double TransferMatrix(const Cproj& ion, int sign, bool soft, const MATRIX* initial, double length,
                        bool update) {
    return TransferMatrix(ion, ion.GetEnergy(), sign, soft, initial, length, update);
  }
  const OPTICAL_MATRIX& GetMatrix() const { return matrix_; }
  double GetSheetField() const { return sheetField_; }  // B0 [T]

  // --- Settings ---
  bool inUse = true;  // the coil takes part (twin system)
  int fieldSign = 1;  // +1 or -1 (twin system)
  SolenoidElectrode electrode;
  double Current = 59.0;        // [A]
  double BfieldMax = 2.0;       // at the coil centre [T]
  int Sstate = kSolenoidFieldDrives;  // or kSolenoidCurrentDrives
  double Bore = 0.2;            // [m]
  double CoilLength = 0.5944;   // [m], at least 0.001
  double EffRadius = 0.21;      // of the current sheet [m]
  double FirstHalf = 0.2972;    // entrance to coil centre [m]
  double SecondHalf = 0.2972;   // coil centre to exit [m]
  double position = 0.0;        // of the entrance (twin system) [m]
  double LengthDraw = 0.6;      // [m]
  double MAconstant = 0.03618;  // field per ampere [T/A], at least 1e-10
  bool gasFilled = false;       // kept with the settings; no effect on the optics

 private:
  double sheetField_ = 0.0;  // B0 [T]
  double coilStart_ = 0.0;   // absolute [m]
  OPTICAL_MATRIX matrix_;
};
