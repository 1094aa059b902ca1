#pragma once
// The magnetic dipole (type 5): the block that gives a section of the line its magnetic
// rigidity. It holds the bending radius and angle, the rigidity and field, the pole faces
// and fringe-field integrals, and computes its first- and second-order matrix from them.
// It is also the base of the gas-filled and electrostatic dipoles and of the compensating
// dipole.
//
// The charge of an ion at the dipole is its charge state of the dipole's section when the
// settings' charge-state option is on, else Z (fully stripped).

#include "physics/Creglage.h"
#include "separator/BlockOptic.h"
#include "separator/PoleFace.h"

class BLOCK_D : public BLOCK_Optic {
 public:
  // Type 5 (or the subclass's type): radius 3 m, 45 degrees, 2 T m and 1 T, first and second
  // order, edges on with flat faces at 0 degrees, fringe integrals 0.7 and 4.4; two
  // quadrupoles drawn on each side, S-block, length 12 m.
  BLOCK_D(int type, const char* name, BLOCK* after);

  // --- Slots ---
  // MomentumFromBrho of the rigidity and the ion's charge at the dipole [MeV/c].
  double ReferenceMomentum(const Creglage& nuclide, double E, bool searchForward) override;
  double ReferenceMomentum2(const Creglage& nuclide, double E, bool searchForward) override;
  // ComputeDipoleMatrix, unless onlyIfComputed is set and the matrix comes from outside.
  bool ComputeMatrix(bool onlyIfComputed) override;
  // The base, then for an E-block the length follows the arc.
  void SetSEMethod(int method) override;
  // The rigidity of momentum p [MeV/c] with the setting fragment's charge of the section.
  void SetReferenceMomentum(double momentum) override;
  // Stores the rigidity and updates the field.
  void SetBrho(double brho) override;
  double GetBrho() override { return brho_; }
  // Slot 16: the velocity (over c) of the ion on the reference orbit.
  virtual double SelectedBeta(const Creglage& ion);
  double SelectedGamma(const Creglage& ion);

  // Field = Brho / Radius [T]; a radius not above 0 becomes 2 m first.
  double UpdateField();
  // |angle (rad) x radius| [m]; an E-block also takes it as its length.
  double ArcLength();
  // The first-order (order 0) or first- and second-order matrix of entrance edge, body and
  // exit edge, in the line's unit code 1.
  void ComputeDipoleMatrix(int order);
  // Momentum acceptance [%] of the slit of the first / second component over the cumulative
  // dispersion; 100 when there is no dispersion, at most 100.
  double SlitMomentumAcceptanceX() const;
  double SlitMomentumAcceptanceY() const;

  // --- Settings ---
  double GetRadius() const { return radius_; }  // [m]
  void SetRadius(double metres) { radius_ = metres; }
  double GetAngle() const { return angle_; }  // [deg]; the sign gives the bending direction
  void SetAngle(double degrees) { angle_ = degrees; }
  // A dipole that bends nothing (the "tuning" dipole a reversal or an import puts at the head of
  // the line): its angle and its matrix's R12, R34, R16, R36, R26 and R46 all below 0.001.
  bool BendsNothing() const;
  PoleFace& Entrance() { return entrance_; }
  PoleFace& Exit() { return exit_; }
  int GetCalculate2Order() const { return calculate2Order_; }
  void SetCalculate2Order(int order) { calculate2Order_ = order; }
  double GetFieldIndex() const { return code4N_; }  // n
  void SetFieldIndex(double n) { code4N_ = n; }
  double GetSecondFieldIndex() const { return code4B_; }  // beta
  void SetSecondFieldIndex(double beta) { code4B_ = beta; }
  double GetGapVert() const { return gapVert_; }  // half gap [cm]
  void SetGapVert(double cm) { gapVert_ = cm; }
  double GetK1() const { return k1_; }
  double GetK2() const { return k2_; }
  void SetFringeIntegrals(double k1, double k2) {
    k1_ = k1;
    k2_ = k2;
  }
  bool GetUseFringeField() const { return useFringeField_; }
  bool GetUseExitFringeField() const { return useExitFringeField_; }
  void SetEdgesUsed(bool entrance, bool exit) {
    useFringeField_ = entrance;
    useExitFringeField_ = exit;
  }
  double GetField() const { return field_; }  // [T]

 protected:
  // The charge of the ion at this dipole (section charge, or Z with the option off).
  int IonCharge(const Creglage& ion) const;

 private:
  double radius_ = 3.0;
  double angle_ = 45.0;
  PoleFace entrance_;
  PoleFace exit_;
  int calculate2Order_ = 1;
  double code4N_ = 0.0;
  double code4B_ = 0.0;
  double gapVert_ = 0.0;
  double k1_ = 0.7;
  double k2_ = 4.4;
  bool useFringeField_ = true;
  bool useExitFringeField_ = true;
  double field_ = 1.0;  // [T]
  double brho_ = 2.0;   // [T m]
};
