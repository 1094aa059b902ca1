#pragma once
// A nucleus prepared for statistical decay: per decay channel (DecayChannels.h) its separation
// energy, Coulomb barrier, residue mass and width prefactor, and the widths, branching ratios
// and daughter excitations of the last width evaluation. Energies [MeV].

#include <array>

#include "physics/Celement.h"
#include "settings/EvaporationSettings.h"

using ChannelArray = std::array<double, kEvaporationChannelCount>;

// Width modes of SCelement::ChannelWidths.
enum ChannelWidthMode {
  kWidthsWithoutFission = 0,  // no gamma width, fission closed
  kWidthsWithGamma = 1,       // the gamma width always
  kWidthsAsSwitched = 2,      // the gamma width when the gamma channel is on
};

class SCelement : public Celement {
 public:
  SCelement(int Z, int N, int angularMomentum);
  SCelement(const Celement& nucleus, int angularMomentum);

  // Fills the channel data of (Z, N) at the angular momentum (the fission barrier's).
  // reset first restores the starting values of every field.
  void Init(int Z, int N, int angularMomentum, bool reset);

  // The decay widths at excitation E (capped where the temperature reaches 20 MeV): fills the
  // widths, branching ratios and daughter excitations and returns the total width, 0 when no
  // channel is open (the ratios then give everything to gamma emission).
  double ChannelWidths(double E, int mode);
  // The break-up branching ratio that ChannelWidths(E, mode) sets, to the last bit; the other
  // widths are evaluated only where the ratio depends on them (the widths and ratios of the
  // object are then those of ChannelWidths; elsewhere they are left as they were).
  double BreakupBranchingRatio(double E, int mode);

  // The lowest threshold (particle channels with barriers, and fission) when withFission,
  // else the lowest particle threshold.
  double Threshold(bool withFission) const {
    return withFission ? lowestThreshold : lowestParticleThreshold;
  }

  int angularMomentum = 0;
  // Sn, S2n, Sp, S2p, S-alpha (the negated alpha-decay Q value), Sd, St, S3He from the mass
  // tables (-777 unknown); slot 8 the fission barrier; slots 9 and 10 zero.
  ChannelArray separation{};
  // Residue mass number x 931.494061 MeV for particle channels, A x 931.494061 for fission,
  // break-up and gamma; 0 for a closed channel.
  ChannelArray particleMass{};
  double lowestThreshold = 1e50;          // lowest S + B of open particle channels and Bf
  double lowestSeparation = 1e50;         // lowest S of an open particle channel
  double lowestParticleThreshold = 1e50;  // lowest S + B of an open particle channel
  double keptSn = 0;
  double keptSp = 0;
  ChannelArray coulombBarrier{};          // per charged particle channel
  ChannelArray branchingRatio{};          // of the last width evaluation
  ChannelArray daughterMeanExcitation{};  // of the last width evaluation
  ChannelArray daughterMaxExcitation{};   // E - S - B of the last width evaluation
  ChannelArray widthPrefactor{};          // slot 8 the fission prefactor 1 / (2 pi) (x Kramers)
  ChannelArray inverseCrossSection{};     // neutron beta of the inverse cross section (0 and 1)
  std::array<long double, kEvaporationChannelCount> width{};  // 8 fission, 9 break-up, 10 gamma
  int key = 0;                                                // Z x 1000 + N

 private:
  // Step 3 of the width evaluation: the widths of channels 0 to 9 (break-up excluded) at E
  // with the parent level density rho; returns their sum.
  long double ParticleAndFissionWidths(double E, double rho, int mode);
  // E capped where the temperature reaches 20 MeV.
  double CappedExcitation(double E) const;
  // The share that does not break up at excitation E, a Fermi function of the temperature
  // against the limiting temperature; break-up is open below 0.999999.
  double BreakupSurvival(double E) const;
  static bool IsBreakupOpen(double survival) { return survival < 0.999999; }
  void SetInverseCrossSections();
};
