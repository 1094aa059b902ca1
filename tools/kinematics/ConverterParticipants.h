#pragma once
// The participants A + B -> C + D of the LAB <-> CM converter of differential cross sections,
// without its window: the beam, the target nucleus and the fragment chosen by the user, the
// residual composed from them, the excitations of C and D, the mass excesses and the Q value;
// on acceptance they are loaded into the converter's reaction object.
//
// Units: energies [MeV], beam energy [MeV/u]. Participant index: 0 A, 1 B, 2 C, 3 D.

#include <array>

#include "physics/Cproj.h"
#include "tools/kinematics/KinematicsView.h"

class ReactionCinematiqueDistribution;

class ConverterParticipants {
 public:
  // A the global projectile, B the first nucleus of the target block, C the setting fragment.
  ConverterParticipants();

  // D = A + B - C. A composition outside 0 <= Z <= 200, 0 <= N <= 500 makes the reaction
  // elastic (C the beam nucleus, D the target); Z = N = 0 is a gamma. Then the texts.
  void UpdateResidual(KinematicsView& view);
  // Names, mass excesses, beam energy and Q value into the view; Q is kept.
  void ShowValues(KinematicsView& view);

  void SetBeam(const Cproj& nucleus, KinematicsView& view);
  void SetTarget(const Celement& nucleus, KinematicsView& view);
  void SetFragment(const Celement& nucleus, KinematicsView& view);
  void SetExcitation(int participant, double energy, KinematicsView& view);

  // The participants, their excitations and the beam energy into the reaction object, its
  // tables filled.
  void Load(ReactionCinematiqueDistribution& reaction) const;

  Cproj beam;
  Celement target;
  Celement fragment;
  Celement residual;
  std::array<double, 4> excitation{};
  std::array<double, 4> massExcess{};
  double qValue = 0;

 private:
  void RefreshMassExcess(int participant);
};

// Control ids of the converter's participants dialog.
inline constexpr int kIdConverterBeamEnergy = 7340;
