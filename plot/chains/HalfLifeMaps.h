#pragma once
// The half-life maps of the chart: the data sets of the alpha-decay models, of the
// spontaneous-fission formulas and of the database with the decay systematics (one source or
// the compilations), the nuclei their chains run over, and the texts of their plots.
// Half-lives [s]; -777 unknown; 1e20 stable.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "plot/chains/PropertyMap.h"

// The five alpha-decay models (ShownAlphaDecayHalfLife) and the six spontaneous-fission formulas
// (SpontaneousFissionHalfLife), named by their list texts.
std::vector<MapDataSet> AlphaHalfLifeDataSets();
std::vector<MapDataSet> FissionHalfLifeDataSets();
inline constexpr int kFissionFormulaWithBarrier = 5;

// The database and systematics: one source (EstimatedHalfLife, with errors) or the
// compilations (NuclideHalfLife). Without unbound isotopes a nucleus the nuclide table does not
// list or lists as unbound has no value. Values above 1e20 s are 1e20 s.
std::vector<MapDataSet> HalfLifeDataSets(bool compilation, bool includeUnbound);

// The nuclei a half-life chain runs over: the nuclide table's, or with unbound isotopes those
// that the database or a systematics gives a half-life.
NuclideTest HalfLifeNuclei(bool includeUnbound);

// What a half-life cell shows besides its value: the abundance [%] of a stable nucleus (-777
// otherwise) and, for the compilations, the database's note (1 to 15 characters).
void HalfLifeCellInfo(const Celement& nucleus, bool compilation, double& extra, std::string& note);

// What the pane of an alpha-decay or spontaneous-fission plot says of the nuclei on its
// chains without a value: each reason with its count ("alpha decay closed", "no value in the
// alpha half-life table", ...), after "Not drawn: " when it draws others, after "Nothing to
// draw: " when it draws none; of the practically stable ones (1e20 s and more) that they are
// drawn at 1e20 s when it has nothing shorter to draw, that they lie beyond the scale of a
// curve plot (whose scale ends above its longest shorter value) when it has. Empty when every
// nucleus has a value below 1e20 s.
std::string ModelHalfLifeNote(const PropertyMapRequest& request, const PropertyMap& map, bool fission);
// The same note for any half-life plot: noValueReason tells why a data set gives a nucleus no
// value (empty: "no value").
using HalfLifeNoValueReason = std::function<std::string(const Celement& nucleus, int dataSet)>;
std::string HalfLifeNote(const PropertyMapRequest& request, const PropertyMap& map,
                         const HalfLifeNoValueReason& noValueReason);

// The header line of the spontaneous-fission plot that names the barrier model of the
// settings when a shown formula uses it; empty otherwise.
std::string FissionBarrierHeader(const PropertyMapRequest& request);

// The facility map of the new isotopes: its request's defaults (isotones 0..130 along Z, the
// compilation "Compilation", a map with external colours) and its header lines.
inline constexpr const char* kFacilityDecayListFile = "QAMT_decay.isolist";
void SetFacilityMapDefaults(PropertyMapRequest& request);
std::array<std::string, 3> FacilityMapHeader(double days, int minimumEvents);
