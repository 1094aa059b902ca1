// The maps of precalculated rates: the rate sets, and the reading of a set's rate file into the
// cells of a rate map.

#include <algorithm>
#include <string>

#include "app/PlotCommands.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ScopedFileNameText.h"
#include "models/CSfile.h"
#include "models/IsoTableFiles.h"

namespace {

const RateSet kRateSetTable[kRateSets] = {
    {"VEDR programme rates (v.1.03)",
     "VEDR_rate.cs",
     "VEDR_rate.iso",
     "VEDR_rate.isolist",
     {"VEDR programme rates (see the VEDR rates page).   The rates are estimated based on",
      "the EPAX 2.15 cross section parameterization for fragmentation and the ORSO++ 3EER model for in-flight "
      "fission.",
      "Primary beam intensities and energies from the VEDR programme's primary beam list."}},
    {"QAMT fast beam rates (v.1.06)",
     "QAMT_rate106.cs",
     "QAMT_rate106.iso",
     "QAMT_rate.isolist",
     {"QAMT fast beam rates (see the QAMT rates page).  1us flight is taken into account. The rates are estimated "
      "based on",
      "the EPAX 2.15 cross section parameterization for fragmentation and the ORSO$++$ 3EER model for in-flight "
      "fission.",
      "Primary beam intensities and energies based on 400 kW and 200 MeV/u for $238$U"}},
    {"QAMT rates (v.1.07)",
     "QAMT_rate107.cs",
     "QAMT_rate107.iso",
     "QAMT_rate.isolist",
     {"No corrections for half-lives.  The rates are estimated based on",
      "the EPAX 3.01 cross section parameterization for fragmentation and the ORSO++ 3EER model for in-flight "
      "fission.",
      "Primary beam intensities and energies based on 400 kW and 200 MeV/u for $238$U"}},
    {"ISOL rates (v.1.0)",
     "ISOL_rate.cs",
     nullptr,
     nullptr,
     {"p (70MeV,1 mA) + $238$U,     with 10 ms extraction and 5% efficiency",
      "See the ISOL rates document on the ORSO++ web site for details, and how to change parameters",
      "Target fission has been assumed. Rates were calculated with the ORSO$++$ Abrasion-Fission model."}},
};

// The isotope slots of the file-name table, pointed at a set's files while its beams map is
// built and given back afterwards.
class IsotopeSlotsOfSet {
 public:
  explicit IsotopeSlotsOfSet(const RateSet& set)
      : file_(kSlotIsoTableFile, RatesFolderFile(set.isotopeFile).string()),
        list_(kSlotDecayModeListFile, RatesFolderFile(set.isotopeList).string()) {}

 private:
  ScopedFileNameText file_;
  ScopedFileNameText list_;
};

// The cells of the rows, with the frame and the value range they span.
void FillCells(const CSfile& rates, RateMap& map) {
  double nLow = 1e15, nHigh = -1e15, zLow = 1e15, zHigh = -1e15;
  map.valueMin = 1e15;
  map.valueMax = -1e15;
  map.cells.clear();
  map.cells.reserve(static_cast<std::size_t>(rates.GetRowCount()));
  for (int i = 0; i < rates.GetRowCount(); ++i) {
    PaneCell cell;
    cell.x = rates.GetN(i);
    cell.y = rates.GetZ(i);
    cell.halfWidth = 0.5;
    cell.halfHeight = 0.5;
    cell.value = rates.GetCrossSection(i);
    nLow = std::min(nLow, cell.x - 0.5);
    nHigh = std::max(nHigh, cell.x + 0.5);
    zLow = std::min(zLow, cell.y - 0.5);
    zHigh = std::max(zHigh, cell.y + 0.5);
    map.valueMin = std::min(map.valueMin, cell.value);
    map.valueMax = std::max(map.valueMax, cell.value);
    map.cells.push_back(cell);
  }
  map.xMin = nLow - 0.1;
  map.xMax = nHigh + 0.1;
  map.yMin = zLow - 0.1;
  map.yMax = zHigh + 0.1;
}

}  // namespace

const RateSet& GetRateSet(int set) { return kRateSetTable[std::clamp(set, 0, kRateSets - 1)]; }

bool HasBeamsKind(int set) { return set >= 0 && set < kRateSets && GetRateSet(set).isotopeFile != nullptr; }

std::filesystem::path RatesFolderFile(const char* name) { return FacilityRatesFilePath().parent_path() / name; }

std::string RateTableMissingText(const RateSet& set) {
  return "The rate table \"" + std::string(set.rateFile) + "\" is not in the folder\n" +
         RatesFolderFile("").string() +
         "\n\nThe facilities' rate tables are not shipped with ORSO++. A table of your own is plotted when it "
         "is saved there under this name: a cross-section list (\"*.cs\") with one line \"Z N rate\" per "
         "nucleus, the rate in pps.";
}

RateMapStatus BuildRateMap(int set, int kind, RateMap& map) {
  if (set < 0 || set >= kRateSets || (kind == kRateMapBeams && !HasBeamsKind(set)))
    return RateMapStatus::kNoSuchMap;
  const RateSet& rateSet = GetRateSet(set);
  CSfile rates;
  rates.SetFileName(RatesFolderFile(rateSet.rateFile).string());
  if (rates.Read(1) != 1) return RateMapStatus::kFileMissing;
  if (rates.GetRowCount() == 0) return RateMapStatus::kNoRows;
  if (kind == kRateMapBeams) {
    const IsotopeSlotsOfSet setSlots(rateSet);
    if (ReadIsoTableFile(FileNameText(kSlotIsoTableFile)) < 0) return RateMapStatus::kIsotopeFileUnreadable;
  }
  map.set = set;
  map.kind = kind;
  map.plotKind = kind == kRateMapBeams ? 35 : 25;
  map.paneMode = kind == kRateMapBeams ? 2 : 1;
  map.title = rateSet.title;
  for (std::size_t i = 0; i < map.header.size(); ++i) map.header[i] = rateSet.header[i];
  map.namedColourFile = kind == kRateMapBeams ? RatesFolderFile(rateSet.isotopeList).string() : "";
  FillCells(rates, map);
  return RateMapStatus::kBuilt;
}
