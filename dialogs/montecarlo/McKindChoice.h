#pragma once
// How the Monte Carlo dialogs offer the 32 quantity kinds: 20 radio buttons (kinds 0..17, then
// one for the velocities and one for the ion parameters) and two lists that choose among those.

#include <algorithm>
#include <array>

#include "montecarlo/MonteCarloRecords.h"

inline constexpr int kMcKindRadios = kLastMcKindRadio + 1;
inline constexpr int kMcVelocityRadio = kLastMcKindRadio - 1;
inline constexpr int kMcIonRadio = kLastMcKindRadio;

inline constexpr std::array<const char*, kLastMcVelocityChoice + 1> kMcVelocityNames = {
    "Velocity   [cm/ns]", "Velocity_Z [cm/ns]", "Velocity_X [cm/ns]", "Velocity_Y [cm/ns]", "Velocity_XY [cm/ns]"};
inline constexpr std::array<const char*, kLastMcIonChoice + 1> kMcIonParameterNames = {
    "Mass (amu)", "A  (mass number)", "Z  (atomic number)", "N  (neutron number)", "q  (ion charge)",
    "Z-q", "A/q", "A-2q", "A-3q"};

// The radio button and the selections of the two lists that show a kind.
struct McKindChoice {
  int radio = 0;
  int velocity = 0;
  int ion = 0;
};

// The kind of a choice; selections beyond the radios and lists are taken as the nearest ones.
inline int McKindOfChoice(const McKindChoice& c) {
  const int radio = std::clamp(c.radio, 0, kLastMcKindRadio);
  if (radio == kMcVelocityRadio) return kKindVelocity + std::clamp(c.velocity, 0, kLastMcVelocityChoice);
  if (radio == kMcIonRadio) return kKindIonMass + std::clamp(c.ion, 0, kLastMcIonChoice);
  return radio;
}

// The lists keep their selection for a kind they do not show.
inline McKindChoice McChoiceOfKind(int kind, McKindChoice keep = {}) {
  if (kind >= kKindIonMass) return {kMcIonRadio, keep.velocity, kind - kKindIonMass};
  if (kind >= kKindVelocity) return {kMcVelocityRadio, kind - kKindVelocity, keep.ion};
  return {kind, keep.velocity, keep.ion};
}
