#pragma once
// The calculation methods a cross-section plot offers: the models of the method-list kind,
// the user's cross-section list and "All methods" (one curve per method).

#include <string>
#include <vector>

// Whether the user's cross-section list can be drawn: it holds rows of the current production
// mechanism and the settings take cross sections from it.
bool UserCrossSectionsDrawable();

// The entries of the method list of a kind (plot/chains/PlotChoice.h): the model names (one
// blank entry for a kind without models), then "User CS file" when the user's list can be
// drawn, then "All methods" when there is more than one entry and the caller allows it.
std::vector<std::string> PlotMethodEntries(int kind, bool allowAllMethods);

inline constexpr const char* kUserCrossSectionEntry = "User CS file";
inline constexpr const char* kAllMethodsEntry = "All methods";
// The fusion-residue model's name as the lists show it.
inline constexpr const char* kFusionResidueModelName = "OrsFus v.       ";
