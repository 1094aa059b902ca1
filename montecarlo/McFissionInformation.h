#pragma once
// The fission (or two-body) partner of a fragment for the Monte Carlo dialog: whether the
// kinematics of the reaction give a conjugate fragment, and what the fission information window
// shows of the kinematics record.

#include <string>

class Ccalc;
class MatrixKinem;

// What the fission information window shows (names, excitation energies [MeV], angle [mrad],
// energies [MeV/u], cross section [mb]).
struct McFissionInformation {
  bool hasFissileNucleus = false;  // else the projectile stands in the first row
  std::string source, primary, partner, fragment;
  double sourceExcitation = 0, primaryExcitation = 0, partnerExcitation = 0;
  double maxLabAngle = 0;
  double energyMax = 0, energyMin = 0;
  double sourceEnergy = 0;
  double crossSection = 0;
};

// Fills the record's Monte Carlo slot for the nucleus made by the mechanism (2..6 fission, 7
// two-body) with the partner search: 1.0 when the kinematics give a partner fragment, 0
// otherwise (also for other mechanisms, or before the fission model has run). The fissioning
// nucleus comes from the transport's installed source, as for the target step. crossSection
// receives the nucleus's target cross section [mb] of the mechanism.
double CheckConjugateFissionFragment(MatrixKinem& record, const Ccalc& nucleus, int mechanism,
                                     double& crossSection);

// The window's values from a record filled by CheckConjugateFissionFragment.
McFissionInformation FissionInformationOf(const MatrixKinem& record, double crossSection);
