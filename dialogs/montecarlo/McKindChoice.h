#pragma once
// How the Monte Carlo dialogs offer the 32 quantity kinds: 20 radio buttons (kinds 0..17, then
// one for the velocities and one for the ion parameters) and two lists that choose among those.

#include <array>

#include "montecarlo/ParameterKinds.h"

inline constexpr int kMcKindRadios = 20;
inline constexpr int kMcVelocityRadio = 18;
inline constexpr int kMcIonRadio = 19;

inline constexpr std::array<const char*, 5> kMcVelocityNames = {
    "Velocity   [cm/ns]", "Velocity_Z [cm/ns]", "Velocity_X [cm/ns]", "Velocity_Y [cm/ns]", "Velocity_XY [cm/ns]"};
inline constexpr std::array<const char*, 9> kMcIonParameterNames = {
    "Mass (amu)", "A  (mass number)", "Z  (atomic number)", "N  (neutron number)", "q  (ion charge)",
    "Z-q", "A/q", "A-2q", "A-3q"};

// The radio button and the selections of the two lists that show a kind.
struct McKindChoice {
  int radio = 0;
  int velocity = 0;
  int ion = 0;
};

inline int McKindOfChoice(const McKindChoice& c) {
  if (c.radio == kMcVelocityRadio) return kKindVelocity + c.velocity;
  if (c.radio == kMcIonRadio) return kKindIonMass + c.ion;
  return c.radio;
}

// The lists keep their selection for a kind they do not show.
inline McKindChoice McChoiceOfKind(int kind, McKindChoice keep = {}) {
  if (kind >= kKindIonMass) return {kMcIonRadio, keep.velocity, kind - kKindIonMass};
  if (kind >= kKindVelocity) return {kMcVelocityRadio, kind - kKindVelocity, keep.ion};
  return {kind, keep.velocity, keep.ion};
}
