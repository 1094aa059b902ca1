#include "plot/chains/AmeProperties.h"

#include <array>

#include "physics/MassModel.h"
#include "physics/reactions/NuclideProperties.h"

namespace {

constexpr const char* kDn = "D~ n~ (Z,N) =  (-1)$N$ [ S~n~ (Z,N) - S~n~ (Z,N+1) ];";
constexpr const char* kDna = "D~ na~ (Z,N-even) =  0.5* [ D~ne~ (Z,N) + D~no~ (Z,N-1) ];";
constexpr const char* kDnb = "D~ nb~ (Z,N-even) =  0.5* [ D~ne~ (Z,N) - D~no~ (Z,N-1) ];";
constexpr const char* kDp = "D~ p~ (Z,N) =  (-1)$P$ [ S~p~ (Z,N) - S~p~ (Z+1,N) ];";
constexpr const char* kDpa = "D~ pa~ (Z-even,N) =  0.5* [ D~pe~ (Z,N) + D~po~ (Z-1,N) ];";
constexpr const char* kDpb = "D~ pb~ (Z-even,N) =  0.5* [ D~pe~ (Z,N) - D~po~ (Z-1,N) ];";

constexpr std::array<AmeProperty, kAmePropertyCount> kProperties = {{
    {"S~1n~", ""},
    {"S~2n~", ""},
    {"S~1p~", ""},
    {"S~2p~", ""},
    {"Q~alpha~", ""},
    {"Beta- decay", ""},
    {"Beta+ decay", "Q~beta+~ = Q~EC~ - 2 m~e~c$2$"},
    {"", ""},
    {"Mass Excess", ""},
    {"Binding Energy", ""},
    {"Binding Energy per A", ""},
    {"S~ d~", ""},
    {"S~3He~", ""},
    {"S~ t~", ""},
    {"\"Stability\" plot",
     "Reduced value based on minimum from S~1n~, S~2n~, S~1p~, S~2p~, Barrier~ Fission~ - 1    (see v.9.8.113 "
     "documentation)"},
    {"D~ n~", kDn},
    {"D~ no~", kDn, "odd N"},
    {"D~ ne~", "", "even N"},
    {"D~ na~", kDna, "even N"},
    {"D~ nb~", kDnb, "even N"},
    {"D~ p~", kDp},
    {"D~ po~", kDp, "odd Z"},
    {"D~ pe~", "", "even Z"},
    {"D~ pa~", kDpa, "even Z"},
    {"D~ pb~ ", kDpb, "even Z"},
    {"D~ nb~ + D~ pb~", "D~ nb~ (Z-even,N-even)  +  D~ pb~ (Z-even,N-even);", "even Z and even N"},
    {"P~ n (3)~", "P~ n (3)~ (Z,N)  = 0.25* (-1)$N+1$ [ S~n~ (Z,N+1) - 2S~n~ (Z,N) + S~n~ (Z,N-1) ];"},
    {"P~ p (3)~", "P~ p (3)~ (Z,N)  = 0.25* (-1)$Z+1$ [ S~p~ (Z+1,N) - 2S~p~ (Z,N) + S~p~ (Z-1,N) ];"},
    {"P~ d (3)~", "P~ d (3)~ (Z,N)  = 0.25* (-1)$Z+1$ [ S~d~ (Z+1,N+1) - 2S~p~ (Z,N) + S~p~ (Z-1,N-1) ];"},
    {"P~ n (4)~",
     "P~ n (4)~ (Z,N)  = 0.25* (-1)$N+1$ [ - M(N+1,Z) + 3M(N,Z) - 3M(N-1,Z) + M(N-2,Z)  ];"},
}};

// The mass formulas of data sets 2, 3 and 4.
constexpr int kFormulaMethod = 10;

}  // namespace

const AmeProperty& AmePropertyOf(int index) {
  static const AmeProperty kNone{"", ""};
  return index >= 0 && index < kAmePropertyCount ? kProperties[static_cast<std::size_t>(index)] : kNone;
}

std::string AmeNoValueText(const AmeProperty& property) {
  if (*property.onlyFor == '\0') return kNoNucleusHasAValue;
  return AmeChainsWithoutValueReason(property) + ": none of the chosen nuclei has one";
}

std::string AmeChainsWithoutValueReason(const AmeProperty& property) {
  if (*property.onlyFor == '\0') return "";
  return std::string(property.title) + " has values for nuclei of " + property.onlyFor + " only";
}

const std::vector<std::string>& AmeDataSetEntries() {
  static const std::vector<std::string> entries{"0: AME2020 (database)", "1: User's MassExcess File",
                                                "2: Liquid drop model (regular)", "3: Myers-Swiatecki",
                                                "4: LDM#1 + shell corrections"};
  return entries;
}

int AmeMassModelCode(int dataSet, const AmeDataSetOptions& options) {
  if (dataSet >= kAmeFirstFormula) return MakeMassModelCode(kFormulaMethod, 0, dataSet - kAmeFirstFormula);
  const int formula = options.extrapolate ? options.extrapolationFormula : 0;
  return MakeMassModelCode(0, dataSet + 1, formula);
}

bool AmeTablesOnly(int dataSet, const AmeDataSetOptions& options) {
  return AmeMassModelCode(dataSet, options) < 1000 && !options.extrapolate;
}

std::string AmeDataSetName(int dataSet, const AmeDataSetOptions& options) {
  const std::string& entry = AmeDataSetEntries()[static_cast<std::size_t>(dataSet)];
  if (dataSet >= kAmeFirstFormula) return "Calculation: " + entry;
  std::string name = "Database: " + entry.substr(3);
  if (dataSet == kAmeUserTable) name += " (" + options.userFileTitle + ")";
  if (options.extrapolate) name += " + LDM" + std::to_string(options.extrapolationFormula);
  return name;
}

std::vector<MapDataSet> AmeDataSets(int property, const AmeDataSetOptions& options) {
  std::vector<MapDataSet> sets;
  for (int set = 0; set < kAmeDataSetCount; ++set) {
    const int code = AmeMassModelCode(set, options);
    const bool tablesOnly = AmeTablesOnly(set, options);
    sets.push_back({AmeDataSetName(set, options),
                    [property, code, tablesOnly](const Celement& nucleus, double& error) {
                      return ShownNuclideProperty(nucleus, property, error, code, tablesOnly);
                    },
                    set < kAmeFirstFormula});
  }
  return sets;
}
