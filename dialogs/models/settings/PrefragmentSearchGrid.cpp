/*
 * Runs the prefragment search for one nucleus once per method and gathers both results in a grid,
 * whose columns a second function turns into cell texts. Each search leaves its result in the
 * global LastPrefragmentSearch, so a column is filled completely before the next search starts.
 * The method setting itself selects the search, which is why it is changed for the loop and put
 * back afterwards.
 */
#include "dialogs/models/settings/PrefragmentSearchGrid.h"

#include <algorithm>
#include <cmath>

#include "models/EPAX.h"
#include "models/Fireball.h"
#include "models/PrefragmentExcitation.h"
#include "models/PrefragmentSearch.h"
#include "numerics/ScopedValue.h"
#include "physics/Celement.h"
#include "physics/FormatText.h"
#include "settings/EvaporationSettings.h"

namespace {

constexpr int kMethodB = 1;

// The plain mean of method 0 at the mass: no forced value, no distribution, reaction checked,
// no thermalisation.
double PlainExcitation(Fireball& fireball, double A) {
  return PrefragmentExcitationEnergy(fireball, A, false, false, true, false);
}

}  // namespace

PrefragmentSearchGrid SearchPrefragmentsByBothMethods(Fireball& fireball, const Celement& nucleus) {
  PrefragmentSearchGrid grid;
  grid.crossSection = EPAX().CrossSectionOf(nucleus, kModelEpax215, false);
  // Read before the loop, which overwrites the setting with 0 and then 1.
  const int methodInForce = EvaporationSettings.methodSearchApf;
  grid.autoMassNumber = nucleus.GetAReal();
  {
    ScopedValue<int> method(EvaporationSettings.methodSearchApf);
    for (int m = 0; m < 2; ++m) {
      EvaporationSettings.methodSearchApf = m;
      PrefragmentSearch(fireball, nucleus, nullptr);
      const PrefragmentSearchRecord& found = LastPrefragmentSearch;
      PrefragmentSearchColumn& column = grid.columns[static_cast<std::size_t>(m)];
      column.lastPrefragment = found.lastPrefragment;
      column.previousPrefragment = found.previousPrefragment;
      column.prefragmentMass = found.prefragmentMass;
      column.probability = found.probability;
      column.correctedProbability = found.correctedProbability;
      column.excitation = PlainExcitation(fireball, std::trunc(found.prefragmentMass));
      // For a nucleus of A = 30, a final mass of 28.6 gives 28.6 and one of 32.4 gives 30. A
      // method in force other than 0 or 1 matches no pass, and the nucleus's own A stays.
      if (m == methodInForce) grid.autoMassNumber = std::min(nucleus.GetAReal(), found.prefragmentMass);
    }
  }
  grid.ownExcitation = PlainExcitation(fireball, nucleus.GetAReal());
  return grid;
}

std::array<std::string, kPrefragmentGridRows> PrefragmentGridCells(const PrefragmentSearchColumn& column, int method) {
  return {column.lastPrefragment,
          column.previousPrefragment,
          FormatText("%.1f", column.prefragmentMass),
          FormatText("%.1f", column.excitation),
          FormatText("%.2e", column.probability),
          method == kMethodB ? FormatText("%.2e", column.correctedProbability) : std::string()};
}
