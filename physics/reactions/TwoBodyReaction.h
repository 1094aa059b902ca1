#pragma once
// One nuclear collision of a projectile with one target nucleus at one bombarding energy: the
// entrance channel (compound nucleus, Q value, radii, Coulomb barriers), the centre-of-mass
// quantities (Sommerfeld parameter, wave number, grazing angle and angular momentum) and three
// estimates of the total reaction cross section (partial-wave sums and the Kox formula).
// Unless reactionOnly, also the fusion side: Bass barrier and fusion cross sections, critical,
// maximum and contact angular momenta (the potential and partial-wave functions, defined in
// PartialWaves.cpp).
//
// A value record: built, its fields read, thrown away. Every energy change recomputes the
// energy-dependent fields.
//
// Units: projectile energy [MeV/u], centre-of-mass and potential energies [MeV], radii [fm],
// masses [u], angles [deg], cross sections [mb] (fm^2 x 10), angular momenta [hbar].
// e^2 = 1.438 MeV fm in every Coulomb term but halfApproach (1.4399650676710507).

#include <memory>

#include "physics/reactions/Participant.h"

class Celement;
class Compound;

class ReactionNew {
 public:
  // A projectile on a target nucleus at E [MeV/u].
  ReactionNew(const Celement& projectile, const Celement& target, double E, bool reactionOnly);
  // A projectile on the nucleus of ingredient slot 0 of a material.
  ReactionNew(const Celement& projectile, const Compound& material, double E, bool reactionOnly);
  // The global projectile at its energy on ingredient `index` of the line's target block (slot
  // 0 for an index outside the used slots), with the fusion part. Throws std::logic_error when
  // no target block is installed (LineTarget.h).
  explicit ReactionNew(int index);
  ReactionNew(const ReactionNew&) = delete;
  ReactionNew& operator=(const ReactionNew&) = delete;

  // Projectile energy [MeV/u] (at or below 0.0001 taken as 0.0001), then Compute.
  void SetEnergy(double E);
  // Centre-of-mass energy [MeV] (at or below 0.0001 taken as 0.0001), then Compute.
  void SetCmEnergy(double Ecm);
  // Every energy-dependent field from energyPerNucleon, labEnergy and cmEnergy.
  void Compute();

  // Coulomb energy [MeV] at scission of the compound nucleus split into two halves; 0 when a
  // half has no charge (a compound of Z 1).
  double SymmetricFissionTke() const;
  // max(lMaxFusion, lGrazing).
  double GetMaxAngularMomentum() const;

  // --- Interaction potential [MeV] at distance r [fm]; model -1 takes "Potential" ---
  double CoulombPotential(double r) const;
  double NuclearPotential(double r, int model) const;  // 0 Bass, 1 Woods-Saxon
  double CentrifugalPotential(double r, double l) const;
  double TotalPotential(double r, double l, int model) const;

  // --- Barriers and partial waves ---
  // Barrier of partial wave l into barrierAtL and barrierRadiusAtL: search 0 reads the potential
  // at RB, search 1 walks inward from 1.3 RB to the top. Returns the radius.
  double BarrierForL(double l, int search, int model);
  double EnergyAboveBarrierL(double l, int search);
  // Ecm minus the Bass barrier and the centrifugal term at RB.
  double EnergyAboveBarrier(double l) const;
  // 1 above the barrier of the wave, the Hill-Wheeler form below it (curvature "H_omega").
  double TransmissionCoefficient(double l, int search);
  // The first partial wave without a barrier between RB + 2 and the contact distance.
  int CriticalAngularMomentum(int model);
  // The (interpolated) partial wave whose barrier at RB equals Ecm.
  double MaxFusionAngularMomentum();
  // Outer turning point [fm] of partial wave l at energy E [MeV]; below sumCs when the wave
  // reaches contact.
  double TurningPoint(double E, double l, int model) const;
  // The first partial wave that turns before contact at energy E [MeV].
  int ContactAngularMomentum(double E) const;
  void ComputeAngularMomenta();
  // Compound-nucleus formation probability of partial wave l.
  double CompoundFormationProbability(double l) const;

  // --- Fields, in order ---
  std::unique_ptr<Participant> projectile;
  std::unique_ptr<Participant> target;
  std::unique_ptr<Participant> compound;  // Zp + Zt, Np + Nt
  bool targetIsElement = true;            // target given directly, or its material is not a mixture
  bool reactionOnly = false;              // skips the fusion part of Compute
  double Q = 0;                           // mass excess(p) + mass excess(t) - mass excess(cn) [MeV]
  double sumA13 = 0;                      // Ap^(1/3) + At^(1/3)
  double sumRs = 0;                       // sharp radii summed [fm]
  double sumCs = 0;                       // central radii summed [fm]
  double barrierRadius = 0;               // RB = sumCs + 4.49 - sumCs / 6.35 [fm]
  double radius168 = 0;                   // 1.68 sumA13 [fm]
  double radiusC32 = 0;                   // sumCs + 3.2 [fm]
  double radiusRB2 = 0;                   // RB - 0.3117 (Zp Zt)^0.2122 [fm]
  double coulombRadius = 0;               // Rc = 1.36 sumA13 + 0.5 [fm]
  double r0Barrier = 0;                   // RB / sumA13
  double reducedCs = 0;                   // Cs(p) Cs(t) / sumCs [fm]
  double reducedRs = 0;                   // Rs(p) Rs(t) / sumRs [fm]
  double mu = 0;                          // Mp Mt / Mcn [u]
  double coulombAtRB = 0;                 // [MeV]
  double coulombBarrier = 0;              // Vc at Rc [MeV]
  double coulombAtRB2 = 0;                // [MeV]
  double fissilityCn = 0;                 // (Z^2 / A) / 50.13 (1 - 7.826 I^2) of the compound
  double tkeViola66 = 0;                  // [MeV]
  double tkeViola85 = 0;                  // [MeV]
  double bassRadius = 0;                  // Rb(p) + Rb(t) + 3.2 [fm]
  double bassBarrier = 0;                 // Bass 1974 interaction barrier [MeV]
  double hindrance = 0;                   // 1 / (1 + exp((Zp Zt - 1760) / 45))
  double compoundProbability = 1.0;
  double energyPerNucleon = 0;   // [MeV/u]
  double labEnergy = 0;          // [MeV]
  double cmEnergy = 0;           // Ecm [MeV]
  double excitation = 0;         // Ecm + Q, -777 without Q [MeV]
  double halfApproach = 0;       // a, half the distance of closest approach [fm]
  double grazingAngleGeo = 0;    // [deg]
  double eta = 0;                // Sommerfeld parameter
  double k = 0;                  // wave number [1/fm]
  double etaOverK = 0;           // [fm]
  double grazingAngle = 0;       // [deg]
  double grazingAngleCheck = 0;  // [deg]
  double lTouch = 0;             // angular momentum at contact of the sharp surfaces
  int lCritical = 0;
  double lastBarrierTop = 0;  // [MeV]
  double lGrazing = 0;
  double lMaxFusion = 0;  // lGrazing until the partial waves are computed
  int lContact = 0;
  double barrierL0 = 0;         // [MeV]
  double barrierAtL = 0;        // [MeV], last evaluated
  double barrierRadiusL0 = 0;   // [fm]
  double barrierRadiusAtL = 0;  // [fm], last evaluated
  double sigmaGrazing = 0;
  double sigmaTouch = 0;
  double sigmaKox = 0;
  double sigmaGeometric = 0;
  double closestApproach = 0;         // [fm]
  double lambdaBar = 0;               // [fm]
  double diffractionAngle = 0;        // [deg]
  double bassBarrierHeight = 0;       // [MeV], Bass 1977 (BassFusion)
  double bassCriticalRadius = 0;      // [fm]
  double sigmaFusion[3] = {0, 0, 0};  // selected model, sharp cut-off, Wong [mb]
  double sigmaBassSimple = 0;
  double bassBarrierRadius = 0;  // [fm]

 private:
  // Builds the three nuclei, the constants and the energy-dependent fields.
  void Init(const Celement& projectileNucleus, const Celement& targetNucleus, double E,
            bool onlyReaction);
  // Fields Q to compoundProbability, once.
  void ComputeConstants();
  // The ltop of the angular-momentum scans: max(lGrazing + 30, 300), at most 1e5.
  double HighestScannedL() const;
};
