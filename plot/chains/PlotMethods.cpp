/*
 * Assembles a plot's method list: first the names for the kind, then the entries that depend on
 * the settings and the caller.
 */
#include "plot/chains/PlotMethods.h"

#include "models/CSfile.h"
#include "models/ReactionModelNames.h"
#include "plot/chains/PlotChoice.h"
#include "settings/MechanismOptions.h"

bool UserCrossSectionsDrawable() {
  return MechanismOptions.crossSectionFromFile == 1 &&
         UserCrossSectionList.Count(MechanismOptions.reaction, 0) > 0;
}

std::vector<std::string> PlotMethodEntries(int kind, bool allowAllMethods) {
  std::vector<std::string> entries;
  if (kind == kFragmentationMethods)
    for (std::string_view name : FragmentationCrossSectionModelNames) entries.emplace_back(name);
  else if (kind == kFusionResidueMethods)
    entries.emplace_back(kFusionResidueModelName);
  else
    entries.emplace_back(" ");
  if (UserCrossSectionsDrawable()) entries.emplace_back(kUserCrossSectionEntry);
  // Counted after the user's entry: one fusion model plus a drawable user list makes 2, so "All
  // methods" follows; the model alone does not get it.
  if (entries.size() > 1 && allowAllMethods) entries.emplace_back(kAllMethodsEntry);
  return entries;
}
