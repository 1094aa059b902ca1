// Display names of nuclides and the reading of nuclide texts.
#include "physics/Celement.h"

#include <cctype>

#include "physics/ElementTables.h"
#include "physics/FormatText.h"
#include "physics/MassTable.h"
#include "physics/MechanismNames.h"
#include "physics/NuclideText.h"

namespace {

constexpr int kBeamSuffix = 777;

}  // namespace

std::string Celement::SymbolText(int keepBlank) const {
  std::string symbol = ElementCode(Z_);
  if (!keepBlank && symbol[1] == ' ') symbol.resize(1);
  return symbol;
}

void Celement::AppendMechanismTag(std::string& name, int suffix) {
  if (suffix == kBeamSuffix) {
    name += "[beam]";
    return;
  }
  if (suffix < 0 || suffix % 100 >= kMechanismCount) return;
  const int mechanism = suffix % 100;
  if (suffix < 100) {
    name += "_" + MechanismLongTag(mechanism);
  } else {
    name += "$" + MechanismShortTag(mechanism) + "$";
  }
}

std::string Celement::GetName(int code, int keepBlank, int suffix) const {
  if (IsEmpty()) return "gamma";
  const int t = code / 10;
  const int m = code % 10;
  if (m == 7) return SymbolText(keepBlank);
  std::string name = FormatText(t >= 1 ? "$%2d$" : "%2d", A_);
  name += SymbolText(keepBlank);
  if (m > 0) name += FormatText(t >= 1 ? "$%d+$" : "%d+", Q_);
  AppendMechanismTag(name, suffix);
  return name;
}

void Celement::ParseName(std::string& text) {
  elementFlag_ = 1;
  NuclideTextReader reader(text);
  reader.SkipBelowDigits();
  const NuclideTextReader::MassNumber mass = reader.ReadMassNumber();
  // The empty nuclide is named "gamma" (with mass number 0 in the columns of a set-up file).
  if ((!mass.present || mass.value == 0) && reader.AtEmptyNuclideName()) {
    SetElementFlag(0);
    Set(0, 0, -1);
    return;
  }
  if (mass.present && mass.value == 0) {
    Set(1, -1, 1);
    return;
  }
  int Z = reader.ReadSymbol(/*allowOneLetter=*/true);
  if (Z < 0) Z = 1;  // no symbol: hydrogen with the mass number read
  const int N = mass.present && mass.value >= Z ? mass.value - Z : -1;
  reader.SkipBelowDigits();
  int charge = reader.AtEnd() ? Z : reader.ReadNumber();
  if (charge == 0 || charge > Z) charge = Z;
  Set(Z, N, charge);
}

namespace {

// What follows the element symbol of a nuclide text from `at` on: nothing, or charges from 1 to
// Z, each with or without "+" (one, or any number with stageCharges).
std::optional<std::string> ChargeTextFault(const std::string& text, std::size_t at, int Z, bool stageCharges) {
  const std::string fault = FormatText("no charge from 1 to %d after the element", Z);
  const auto skipBlanks = [&] {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r')) ++at;
  };
  for (int charges = 0;; ++charges) {
    skipBlanks();
    if (at >= text.size()) return std::nullopt;
    if (charges == 1 && !stageCharges) return "text after the charge";
    const std::size_t digits = at;
    long charge = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && charge <= Z)
      charge = charge * 10 + (text[at++] - '0');
    if (at == digits || charge < 1 || charge > Z ||
        (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))))
      return fault;
    if (at < text.size() && text[at] == '+') ++at;
  }
}

}  // namespace

std::optional<std::string> Celement::NucleusTextFault(std::string text, bool oneLetterSymbols, bool stageCharges) {
  NuclideTextReader reader(text);
  reader.SkipBelowDigits();
  const NuclideTextReader::MassNumber mass = reader.ReadMassNumber();
  if ((!mass.present || mass.value == 0) && reader.AtEmptyNuclideName()) return "gamma is no nucleus";
  if (mass.present && mass.value == 0) return "mass number 0";
  const int Z = reader.ReadSymbol(oneLetterSymbols);
  if (Z < 0) return "no known element symbol";
  // A letter right after the symbol found: the text's symbol is another one, unknown.
  const std::size_t after = reader.SymbolStart() + (ElementCode(Z)[1] == ' ' ? 1 : 2);
  if (after < text.size() && std::isalpha(static_cast<unsigned char>(text[after])))
    return "no known element symbol";
  if (mass.present && mass.value < Z) return "mass number below Z";
  if (mass.present && mass.value - Z > kMassTableMaxN)
    return FormatText("mass number above %d, the heaviest the mass tables hold", Z + kMassTableMaxN);
  return ChargeTextFault(text.substr(0, reader.End()), after, Z, stageCharges);
}
