#pragma once
// The reaction characteristics as rows of a table: for each quantity of a two-body reaction
// (ReactionNew) its label, its value printed for the dialog, its dimension, what it is, where
// the formula comes from and the formula as it is computed. Three tables: one participant
// (mass excess and radii), the entrance channel with the compound nucleus (energy-independent)
// and the quantities at the reaction's current beam energy.

#include <string>
#include <vector>

class Participant;
class ReactionNew;

struct CharacteristicRow {
  int id = -1;                 // the dialog cell of the value
  const char* label = "";      // "Rint"
  std::string value;           // printed with the quantity's format ("unknown" without masses)
  const char* dimension = "";  // "fm", "MeV", "mb", ...
  const char* definition = "";
  const char* reference = "";  // the published source of the formula
  const char* formula = "";    // the formula as computed
};

// Mass excess and the radii R, R1, C, C1, Rcharge and Ra of one nucleus.
std::vector<CharacteristicRow> ParticipantCharacteristics(const Participant& nucleus);
// Q value, interaction radii and Coulomb potentials of the entrance channel, fissility and
// fission kinetic energies of the compound nucleus.
std::vector<CharacteristicRow> EntranceChannelCharacteristics(const ReactionNew& reaction);
// Energies, Coulomb parameter, wave number, angles, angular momenta and cross sections at the
// reaction's beam energy.
std::vector<CharacteristicRow> EnergyCharacteristics(const ReactionNew& reaction);

// The lowest beam energy the characteristics are shown at [MeV/u].
inline constexpr double kLowestCharacteristicsEnergy = 0.001;
// The beam energy [MeV/u] typed as text (at most 20 characters): a number below the lowest
// energy, or text that is no number, gives the lowest energy.
double CharacteristicsEnergy(const std::string& text);
