#include "plot/chains/Systematics.h"

#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/MassTables.h"
#include "physics/Paths.h"
#include "physics/reactions/LineTarget.h"
#include "physics/reactions/NuclideProperties.h"
#include "plot/chains/AmeProperties.h"

SystematicsOddEvenRecord SystematicsOddEvenMemory;

namespace {

// The order must follow SystematicsQuantity, because the enum value is the index into this table.
constexpr std::array<SystematicsTexts, kSystematicsQuantities> kTexts = {{
    {"Q~gg~ systematics (P+T -> F1+F2)", "Q~gg~", "Q~gg~, MeV"},
    {"Q~g~ systematics (P -> F)", "Q~g~", "Q~g~, MeV"},
    {"dBE systematics", "dBE", "dBE, MeV"},
    {"dBEsn systematics", "dBEsn", "dBEsn, MeV"},
}};

// The projectile's name without charge state or energy.
constexpr int kPlainNameFormat = 10;

}  // namespace

// An index outside 0 to 3 gets the texts of entry 0, so the table is not read beyond its ends.
const SystematicsTexts& SystematicsTextsOf(int quantity) {
  return kTexts[static_cast<std::size_t>(quantity >= 0 && quantity < kSystematicsQuantities ? quantity : 0)];
}

MapDataSet SystematicsDataSet(int quantity, bool neutronOddEven, bool protonOddEven) {
  MapDataSet set;
  set.name = SystematicsTextsOf(quantity).curve;
  set.hasErrors = true;
  // The captures are copies, so the function stays usable after this call has returned.
  set.value = [quantity, neutronOddEven, protonOddEven](const Celement& nucleus, double& error) {
    switch (quantity) {
      case kQgg: return ReactionQValue(nucleus, error, true, neutronOddEven, protonOddEven);
      case kQg: return ProjectileFragmentQValue(nucleus, error, neutronOddEven, protonOddEven);
      case kBindingDrop: return BindingDeficit(nucleus, error, 0);
      default: return BindingDeficit(nucleus, error, 1);
    }
  };
  return set;
}

// Without a mass table the line is empty. A calculated mass source names just the formula, while a
// database line also ends with the LDM number.
std::string MassSourceHeader() {
  if (!GlobalMass) return {};
  const std::vector<std::string>& entries = AmeDataSetEntries();
  if (GlobalMass->GetMassMethod() != kMassMethodDatabase)
    return "Calculation: " + entries[static_cast<std::size_t>(kAmeFirstFormula + GlobalMass->GetMassFormula())];
  const bool user = GlobalMass->GetMassDataBase() == kMassDataBaseUserFile;
  // The first three characters of the entry are cut off; substr throws if an entry is shorter than
  // that.
  std::string line = "Database: " + entries[user ? kAmeUserTable : kAmeDatabase].substr(3);
  if (user) line += " (" + FileTitle(GlobalMass->GetUserFilePath().string(), true) + ")";
  return line + " + LDM" + std::to_string(GlobalMass->GetMassFormula());
}

std::array<std::string, 3> SystematicsHeader(int quantity, const PropertyMapRequest& request, bool neutronOddEven,
                                             bool protonOddEven) {
  std::array<std::string, 3> lines;
  lines[0] = MassSourceHeader();
  std::string& reaction = lines[1];
  if (HasOddEvenCorrections(quantity)) {
    reaction = GlobalProjectile.GetName(kPlainNameFormat);
    const Compound* target = LineTargetMaterial();
    // Just the first ingredient of a compound target stands for it in the reaction; without a
    // target the line goes straight on to the arrow.
    if (quantity == kQgg && target)
      reaction += " + " + Celement(target->GetIngredientZ(0), target->GetIngredientN(0)).GetName(kPlainNameFormat);
    reaction += " -> ";
  } else {
    reaction = " ";
  }
  reaction += std::string(ChainShortName(request.plotType)) + "=" + std::to_string(request.lower);
  // A range of 10 to 14 with parity 2 ends in "=10-14 even"; equal limits give "=10" and no parity
  // word.
  if (request.upper != request.lower) {
    reaction += "-" + std::to_string(request.upper);
    if (request.parity == 1) reaction += " odd";
    if (request.parity == 2) reaction += " even";
  }
  switch (quantity) {
    case kBindingDrop: lines[2] = "dBE(Z,N) = max(BE(Z,*))   - BE(Z,N)"; break;
    case kBindingDropLessNeutron: lines[2] = "dBEsn(Z,N) = max(BE(Z,*)) - BE(Z,N-1)   (only particle bound)"; break;
    default:
      lines[2] = std::string("Odd-even corrections :  neutrons - ") + (neutronOddEven ? "Yes" : "No") +
                 "; protons - " + (protonOddEven ? "Yes" : "No");
  }
  return lines;
}
