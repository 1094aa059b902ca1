#pragma once
// Mass-based properties of any nuclide (separation energies, decay energies, binding energies,
// the differential D and pairing P quantities, the lowest emission threshold), the reaction
// and fragmentation Q values, pairing gaps and the decay-mode classification.
//
// Energies [MeV]; -777 is the only failure value and propagates through every derived code.
// Mass-model code c (MassModel.h): method x 10000 + table x 100 + formula; 0 the active table.

#include <string>

class Celement;

// Property codes of GetNuclideProperty (the entries of the chart's property plots).
enum NuclidePropertyKind {
  kSn = 0,
  kS2n = 1,
  kSp = 2,
  kS2p = 3,
  kQAlpha = 4,
  kQBetaMinus = 5,
  kQBetaPlus = 6,  // electron capture, Q(EC): whether the decay is open (see ShownNuclideProperty)
  kHalfLife = 7,   // [s], from the database
  kMassExcessProperty = 8,
  kBindingEnergy = 9,
  kBindingPerNucleon = 10,
  kSd = 11,
  kSHelion = 12,
  kSt = 13,
  kLowestThreshold = 14,  // the stability plot
  kDn = 15,
  kDnOddN = 16,
  kDnEvenN = 17,
  kDnA = 18,
  kDnB = 19,
  kDp = 20,
  kDpOddZ = 21,
  kDpEvenZ = 22,
  kDpA = 23,
  kDpB = 24,
  kDnpDpb = 25,
  kPn = 26,
  kPp = 27,
  kPd = 28,
  kPairingFromMasses = 29,
};

// The property of a code with its error (-777 when unknown). useDatabase takes codes up to
// 10 from the nuclide database when c selects it (c = 0 or table 1); with the user table
// (table 2) only nuclides marked in it have a value. A nuclide with A < 1 gives 0 (error 0).
double GetNuclideProperty(const Celement& nuclide, int code, double& error, int massModel,
                          bool useDatabase);

// The value the windows show under a property's name: the property itself, except for the
// beta+ decay energy, shown as the positron-emission Q value Q(EC) - 2 m_e c^2 (kQBetaPlus
// is Q(EC), which decides whether the decay is open; 11C: 1.982 - 1.022 = 0.960 MeV).
double ShownNuclideProperty(const Celement& nuclide, int code, double& error, int massModel,
                            bool useDatabase);
// Q(EC) -> Q(beta+) [MeV]; -777 stays -777.
double PositronEmissionQValue(double electronCaptureQValue);

// Q of projectile (plus the target nucleus of the line's target block when withTarget) ->
// fragment + residue, less the fragment's neutron and proton pairing gaps when asked.
double ReactionQValue(const Celement& fragment, double& error, bool withTarget, bool withNeutronGap,
                      bool withProtonGap);
// Q of the fragment relative to the global projectile, as the result tables show it.
double FragmentQValue(const Celement& fragment);
// ME(projectile) - ME(fragment) less the fragment's pairing gaps when asked.
double ProjectileFragmentQValue(const Celement& fragment, double& error, bool withNeutronGap,
                                bool withProtonGap);
// How much less bound the nucleus is than the most bound isotope of its element (mode 1 adds
// its Sn, -777 on the neutron-poor side of that isotope).
double BindingDeficit(const Celement& nuclide, double& error, int mode);

// Half the positive part of the odd-even staggering of Sn (of Sp): -777 without the masses.
double NeutronPairingGap(const Celement& nuclide);
double ProtonPairingGap(const Celement& nuclide);

// Decay-mode codes of GetDecayModeText.
enum DecayModeCode {
  kDecayStable = 0,
  kUnbound1n = 1,
  kUnbound2n = 2,
  kUnbound1pOverBarrier = 3,
  kUnbound2pOverBarrier = 4,
  kProtonEmitter = 5,     // Sp < 0 inside the Coulomb barrier
  kTwoProtonEmitter = 6,  // S2p < 0 inside the Coulomb barrier
  kUnboundAlphaOverBarrier = 7,
  kDecayAlpha = 8,
  kDecayBetaMinus = 9,
  kDecayBetaPlus = 10,
  // Several decays: the codes in order alpha, beta-, beta+, each earlier one times 100
  // (alpha and beta+: 810).
};

// The decay mode of the nuclide under the current mass formula: "stable", "%s  unbound" for
// codes 1..7, or "Decays: " with "Alpha", "Beta-", "Beta+" joined by ", ". values (10) get
// Sp, S2p, Sp + barrier, S2p + barrier, Q-alpha, Q-alpha - barrier (Sn for Z <= 2 or
// N <= 2), S2n, Q-beta-, Q-beta+ and one unused entry (-777 where not evaluated).
int GetDecayModeText(const Celement& nuclide, std::string* text, double* values);
// True for the codes 1, 2, 3, 4 and 7; code receives the decay-mode code when given.
bool IsParticleUnbound(const Celement& nuclide, int* code);
