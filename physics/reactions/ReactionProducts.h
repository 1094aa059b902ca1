#pragma once
// Laboratory angles and energies of both products of a two-body reaction, tabulated over the
// fragment's centre-of-mass angle 0..180 degrees for one beam energy, so that later questions
// (laboratory angle of a centre-of-mass angle and back, energy at a laboratory angle, largest
// laboratory angle, solid-angle Jacobian) are answered by interpolation. Also carries the
// Rutherford cross section of the entrance channel and its integrals.
//
// Units: angles [deg] unless a name says Rad or the text says radians, energies per nucleon
// [MeV/u] (a massless residue: its kinetic energy [MeV]), cross sections [mb] and [mb/sr].
// Product index `which`: 0 fragment, 1 residue.

#include <memory>

#include "physics/reactions/ReactionKinematics.h"

class distribution;

// Folds an angle [deg] into 0..180: the sign is dropped (-1 returned for a negative angle,
// else +1), 360 is subtracted while the angle is 360 or more, and an angle above 180
// becomes 360 minus it.
int FoldAngle(double& angle);

class ReactionCinematiqueDistribution : public ReactionCinematique {
 public:
  // The tables (NP + 1 points of the global point count) are filled when energyPerNucleon >= 0.
  // The order of the arguments differs from the base: all nuclei first, then all excitations.
  ReactionCinematiqueDistribution(double energyPerNucleon, const Celement& beam,
                                  const Celement& target, const Celement& fragment,
                                  const Celement& residue, double beamExcitation,
                                  double targetExcitation, double fragmentExcitation,
                                  double residueExcitation, bool noTarget);
  // The same with the target nucleus from ingredient slot 0 of a material.
  ReactionCinematiqueDistribution(double energyPerNucleon, const Celement& beam,
                                  const Compound& material, const Celement& fragment,
                                  const Celement& residue, double beamExcitation,
                                  double targetExcitation, double fragmentExcitation,
                                  double residueExcitation, bool noTarget);
  ReactionCinematiqueDistribution(const ReactionCinematiqueDistribution& other);
  ReactionCinematiqueDistribution& operator=(const ReactionCinematiqueDistribution& other);
  ~ReactionCinematiqueDistribution() override;

  void Assign(const ReactionCinematiqueDistribution& other);

  // Solves the kinematics at the beam energy [MeV/u] for every tabulated centre-of-mass angle,
  // finds the largest laboratory angle of each product and the Rutherford scale.
  void Fill(double energyPerNucleon);

  // Extra factors of the integrated cross sections.
  void SetArealDensity(double atomsPerMillibarn);
  // Beam intensity [pps] of the counting rates (1 by default).
  void SetBeamIntensity(double pps) { beamIntensity_ = pps; }
  double GetBeamIntensity() const { return beamIntensity_; }
  void SetScale(double factor);
  void SetAngularResolution(double degrees);
  void SetAngularResolutionMrad(double milliradians);
  // 1 switches on the relativistic (McKinley-Feshbach) correction and the identical-particle
  // (Mott) term.
  void SetCorrections(bool on) { corrections_ = on; }

  // Interpolated lookups in the tables (angles folded into 0..180 first).
  double LabAngle(double cmAngle, int which) const;  // negative for a negative cmAngle
  double EnergyAtCmAngle(double cmAngle, int which) const;
  // The centre-of-mass angle of a laboratory angle; branch 0 searches the table from 0
  // degrees up, branch 1 from 180 down. 0 for an angle the product never reaches and for a
  // negative angle.
  double CmAngleFromLab(double labAngle, int which, int branch) const;
  double EnergyAtLabAngle(double labAngle, int which, int branch) const;
  // Fragment velocity over beam velocity at a laboratory angle (forward branch); -777 when
  // the energy there is negative.
  double VelocityRatioAtLabAngle(double labAngle) const;
  // dOmega_cm / dOmega_lab at a centre-of-mass angle: |sin(cm) / (sin(lab) dlab/dcm)|, with
  // the derivative of the spline of the angle table; 0 when the denominator vanishes.
  double JacobianCmToLab(double cmAngle, int which) const;

  // Rutherford cross section of the entrance channel in the centre of mass (theta [rad]).
  double McKinleyFeshbachFactor(double theta) const;
  bool IsIdenticalPair() const;
  double IdenticalParticleTerm(double theta) const;
  double RutherfordCmCrossSection(double theta) const;  // [mb/sr]
  double RutherfordCmCrossSectionDeg(double thetaDeg) const;
  // 1 / sin^2(tmin / 2) - 1 / sin^2(tmax / 2) of the two angles [rad] (limited to pi); 0 when
  // they have opposite signs or one is 0.
  static double RutherfordAngularFactor(double theta1, double theta2);
  // Cross section [mb] between two centre-of-mass angles over an azimuth range dphi (all
  // [rad]) times scale and areal density: Rutherford when flat is 0 (-777 when an angle is 0),
  // else a constant flat [mb/sr].
  double RutherfordIntegral(double theta1, double theta2, double dphi, double flat) const;
  double RutherfordIntegralDeg(double theta1, double theta2, double dphi, double flat) const;
  // The same between two laboratory angles of the fragment [deg] (dphi [deg]); 0 when either
  // has no centre-of-mass angle on the branch.
  // Counts per second of a monitor seeing the fragment between two centre-of-mass angles over
  // a total azimuthal opening (all [deg]): intensity x areal density x opening [rad] x sigma
  // [mb/sr] x |cos a1 - cos a2|; with sigma 0 the Rutherford cross section (with the
  // identical-particle term when it applies) integrated over the window; -777 when sigma and
  // a1 x a2 are both 0.
  double MonitorCountRate(double cm1, double cm2, double opening, double sigma) const;
  double RutherfordLabIntegral(double lab1, double lab2, double dphi, int branch,
                               double flat) const;
  double RutherfordLabIntegralRad(double lab1, double lab2, double dphi, int branch,
                                  double flat) const;

  const distribution& GetAngleTable(int which) const;
  const distribution& GetEnergyTable(int which) const;
  double GetMaxLabAngle(int which) const { return which == 0 ? maxLabAngleFrag_ : maxLabAngleRes_; }
  double GetCmAngleAtMaxLab(int which) const {
    return which == 0 ? cmAngleAtMaxFrag_ : cmAngleAtMaxRes_;
  }
  double GetProductCmEnergy(int which) const { return which == 0 ? fragCmEnergy_ : resCmEnergy_; }
  bool GetCorrections() const { return corrections_; }
  bool IsDerivedValid() const { return derivedValid_; }
  double GetRutherfordScale() const { return rutherfordScale_; }
  double GetScale() const { return scale_; }
  double GetArealDensity() const { return arealDensity_; }
  double GetAngularResolution() const { return angularResolution_; }

 private:
  void CreateTables();
  // Largest value of an angle table among point 0, its peak and its last point.
  static void FindLargestAngle(const distribution& table, double& maxAngle, double& cmAngle);

  std::unique_ptr<distribution> fragAngle_;
  std::unique_ptr<distribution> resAngle_;
  std::unique_ptr<distribution> fragEnergy_;
  std::unique_ptr<distribution> resEnergy_;
  double maxLabAngleFrag_ = 0;
  double maxLabAngleRes_ = 0;
  double cmAngleAtMaxFrag_ = 0;
  double cmAngleAtMaxRes_ = 0;
  double fragCmEnergy_ = 0;
  double resCmEnergy_ = 0;
  bool corrections_ = false;
  bool derivedValid_ = false;
  double rutherfordScale_ = 0;  // 10 (a / 2)^2 [mb]
  double scale_ = 1.0;
  double arealDensity_ = 1e-27;     // target atoms per mb
  double angularResolution_ = 0.5;  // [deg]
  double beamIntensity_ = 1.0;      // [pps]
};

// Fragment velocity over beam velocity for a fragment emitted at a laboratory angle [deg]
// (the forward branch), with zero excitations; 1.0 when the beam does not move.
double ReactionVelocityRatio(double energyPerNucleon, const Celement& beam, const Celement& target,
                             const Celement& fragment, const Celement& residue, double labAngle);
