#pragma once
// The result grid of the full prefragment and evaporation options dialog: for one nucleus the
// EPAX 2.15 cross section and the prefragment search by both methods ("A" towards the beam's
// N/Z, "B" through the strongest parent), each with its prefragments, final mass, excitation
// and probabilities. The search method of the settings is the same before and after.

#include <array>
#include <string>

class Celement;
class Fireball;

struct PrefragmentSearchColumn {
  std::string lastPrefragment;
  std::string previousPrefragment;
  double prefragmentMass = 0;
  double excitation = 0;  // [MeV] of the final mass truncated to an integer
  double probability = 0;
  double correctedProbability = 0;  // method B only
};

struct PrefragmentSearchGrid {
  double crossSection = 0;  // [mb], EPAX 2.15
  std::array<PrefragmentSearchColumn, 2> columns;
  // The mass number for the dR of automatic mode: the nucleus's A, at most the final mass of
  // the search method in force.
  double autoMassNumber = 0;
  double ownExcitation = 0;  // [MeV] at the nucleus's own mass number
};

PrefragmentSearchGrid SearchPrefragmentsByBothMethods(Fireball& fireball, const Celement& nucleus);

// The cells as the dialog shows them ("%.1f", "%.2e"; the corrected probability of column A
// stays empty): rows last and previous prefragment, mass, excitation, probability, corrected.
inline constexpr int kPrefragmentGridRows = 6;
std::array<std::string, kPrefragmentGridRows> PrefragmentGridCells(const PrefragmentSearchColumn& column, int method);
