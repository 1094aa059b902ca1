#pragma once
// The electrostatic dipole (type 10): two electrodes with a voltage between them bend the ions
// on a circle whose radius follows their electric rigidity Erho = p v / Q, so the block selects
// by energy per charge. It is a dipole whose rigidity moves together with an electric field, a
// voltage and an electric rigidity; it computes its own first- and second-order matrix
// (separator/DeflectorMatrix.h) and keeps a second first-order matrix with the dispersion
// per deviation of the electric rigidity.
//
// q_sf below is the setting fragment's charge Z - ZmQ; an ion passed in has its charge state
// of the block's section. An ion without charge is not deflected by an electric field: the
// rigidity operations then report (or give kNeutralIon) instead of dividing by its charge.
//
// Units: E_F kV/m, Voltage kV, gap, Radius and TorRad m, electric rigidity V.

#include "physics/Creglage.h"
#include "separator/BlockDipole.h"
#include "separator/IdealElement.h"

class BLOCK_ED : public BLOCK_D {
 public:
  // The failure code of the momentum of an ion of charge 0.
  static constexpr double kNeutralIon = -781.0;

  // Cylindrical electrodes 0.1 m apart, deflection in x, no field yet; the matrix is kept
  // (CalculateAuto 0), first order only.
  BLOCK_ED(const char* name, BLOCK* after);

  // --- Slots ---
  // The momentum of the electric rigidity in the block's own plane.
  double ReferenceMomentum(const Creglage& nuclide, double E, bool searchForward) override;
  double ReferenceMomentum2(const Creglage& nuclide, double E, bool searchForward) override;
  // The deflector matrix (unless onlyIfComputed is set and the block's matrix is not computed
  // from its parameters); false also when the setting fragment has no charge at the block.
  bool ComputeMatrix(bool onlyIfComputed) override;
  // Rigidity, then the electric rigidity, field and voltage for it; then the matrix follows
  // (recomputed with CalculateAuto 1 when the electric rigidity moved by 1e-5 or more, else
  // only the electric-rigidity matrix). With q_sf 0 it reports and changes nothing.
  void SetBrho(double brho) override;
  // The magnetic rigidity equivalent to the present field [T m] (stored); unchanged with q_sf
  // 0.
  double GetBrho() override;
  // The velocity of the ion of the present electric rigidity; 0 for an ion without charge.
  double SelectedBeta(const Creglage& ion) override;

  // Electric rigidity = E_F x Radius x 1000 [V] (stored).
  double UpdateField();
  // Voltage = gap x E_F; E_F = Voltage / gap (a gap below 0.1 mm counts as 0.1 mm).
  double UpdateVoltage();
  double SetFieldFromVoltage();
  // The momentum [MeV/c] of the present electric rigidity for the ion in the deflection plane
  // (kNeutralIon without charge); in the other plane the reference momentum of the block
  // before it.
  double ReferenceMomentumInPlane(const Creglage& ion, double E, int plane, bool searchForward);
  // The electric-rigidity matrix from the own matrix: the dispersion terms of the deflection
  // plane divided by w = 2 - beta^2 (w^2 for the path length), beta of the setting fragment.
  void UpdateRigidityMatrix();
  // The base, then the electric-rigidity matrix follows the restored matrix.
  void RestoreOwnOptics(const OwnOptics& optics) override;
  // The own matrix, the electric-rigidity matrix and (with Calculate2Order) the second order
  // of the deflector, in unit code 1.
  void ComputeDeflectorMatrix();
  // The deflector as an ideal element: radius, angle brought into (-180, 180], velocity of the
  // setting fragment, electrodes (an unknown shape as cylindrical), plane and second order.
  IdealElement DeflectorElement();

  const OPTICAL_MATRIX& RigidityMatrix() const { return rigidityMatrix_; }
  double GetElectricRigidity() const { return erho_; }
  double GetCorrespondErho() const { return correspondErho_; }
  void SetCorrespondErho(double erho) { correspondErho_ = erho; }

  // --- Settings ---
  double E_F = 0.0;      // field on the reference trajectory [kV/m]
  double Voltage = 0.0;  // between the electrodes [kV]
  double gap = 0.1;      // between the electrodes [m]
  int BendType = 0;      // 0 cylindrical, 1 spherical, 2 toroidal electrodes
  double TorRad = 10.0;  // second radius of toroidal electrodes [m]
  int Direction = 0;     // deflection plane: 0 X, 1 Y

 protected:
  void SetExtraMatrixUnits(int unit) override;

 private:
  int SettingCharge() const;
  // w = 2 - beta^2 of the setting fragment.
  double RigidityFactor();

  OPTICAL_MATRIX rigidityMatrix_;
  double erho_ = 0.0;            // [V]
  double correspondErho_ = 0.0;  // of the last matrix computation [V]
};
