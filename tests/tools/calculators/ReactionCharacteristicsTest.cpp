// The reaction characteristics tables: each printed value is what its formula column says, the
// Kox cross section stays between 0 and the grazing cross section, unknown masses print
// "unknown", and typed energies below 0.001 MeV/u (or no number) become 0.001 MeV/u.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "physics/FormatText.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "tests/tools/calculators/CalculatorTestSupport.h"
#include "tools/calculators/ReactionCharacteristics.h"

namespace {

using Table = std::map<std::string, CharacteristicRow>;

Table ByLabel(const std::vector<CharacteristicRow>& rows) {
  Table table;
  for (const CharacteristicRow& row : rows) table.emplace(row.label, row);  // first "CStotal": Kox
  return table;
}

class ReactionCharacteristicsTables : public CalculatorLine {
 protected:
  void SetUp() override {
    CalculatorLine::SetUp();
    LoadEvaluatedMasses();
  }
  // 48Ca on 208Pb at E [MeV/u].
  static std::unique_ptr<ReactionNew> CaOnPb(double E) {
    return std::make_unique<ReactionNew>(Celement(20, 28, 20, 1), Celement(82, 126, 82, 1), E, false);
  }
};

TEST_F(ReactionCharacteristicsTables, FormulaColumnsTellWhatIsComputed) {
  const auto reaction = CaOnPb(10.0);  // above the barrier: the grazing waves exist
  const double x = std::cbrt(208.0);
  const Participant& p = *reaction->projectile;
  const Participant& t = *reaction->target;
  const double Rap = p.GetBassRadius(), Rat = t.GetBassRadius();
  const double rint = reaction->sumCs + 4.49 - reaction->sumCs / 6.35;
  const double a = reaction->eta / reaction->k;
  struct Case {
    const Table& table;
    const char* label;
    const char* formula;
    double value;  // from the formula of the label, printed as the table prints it
    const char* format;
  };
  const Table participant = ByLabel(ParticipantCharacteristics(t));
  const Table entrance = ByLabel(EntranceChannelCharacteristics(*reaction));
  const Table energy = ByLabel(EnergyCharacteristics(*reaction));
  const Case cases[] = {
      {participant, "Rcharge", "1.12*A^(1/3)+2.009/A^(1/3)-1.513/A", 1.12 * x + 2.009 / x - 1.513 / 208, "%.2f"},
      {participant, "Ra", "1.12*A^(1/3)-0.94/A^(1/3)", 1.12 * x - 0.94 / x, "%.2f"},
      {entrance, "Rbar", "Rint-0.3117(Zp*Zt)^0.2122", rint - 0.3117 * std::pow(20.0 * 82, 0.2122), "%.2f"},
      {entrance, "Rint2", "Ct+Cp+3.2", reaction->sumCs + 3.2, "%.2f"},
      {entrance, "Bint", "1.438*Zp*Zt/RintB-Rap*Rat/(Rap+Rat)",
       1.438 * 20 * 82 / (Rap + Rat + 3.2) - Rap * Rat / (Rap + Rat), "%.2f"},
      {energy, "LCg", "k*(Rt+Rp)*sqrt(1-2a/(Rt+Rp))-0.5",
       reaction->k * reaction->sumRs * std::sqrt(1 - 2 * a / reaction->sumRs) - 0.5, "%.1f"},
  };
  for (const Case& c : cases) {
    const CharacteristicRow& row = c.table.at(c.label);
    EXPECT_STREQ(row.formula, c.formula) << c.label;
    EXPECT_EQ(row.value, FormatText(c.format, c.value)) << c.label;
    EXPECT_STRNE(row.reference, "") << c.label;
  }
}

TEST_F(ReactionCharacteristicsTables, BelowTheCoulombPotentialNothingReacts) {
  const auto reaction = CaOnPb(1.0);  // Ecm about 39 MeV, far below VC of about 190 MeV
  const Table energy = ByLabel(EnergyCharacteristics(*reaction));
  EXPECT_EQ(energy.at("QP_CM").value, "180.00");
  EXPECT_EQ(energy.at("Dgr").value, "0.00");
  EXPECT_EQ(energy.at("FCS").value, "0.0");
  for (const CharacteristicRow& row : EnergyCharacteristics(*reaction))
    if (row.id == 24423) {
      EXPECT_EQ(row.value, "0.0") << "total reaction CS of the Bass model";
    }
}

TEST_F(ReactionCharacteristicsTables, KoxCrossSectionStaysBetweenZeroAndTheGrazingOne) {
  const auto reaction = CaOnPb(1.0);
  for (double E : {1.0, 4.5, 5.0, 6.0, 10.0, 31.4, 100.0, 199.0, 200.0, 1000.0}) {
    reaction->SetEnergy(E);
    EXPECT_GE(reaction->sigmaKox, 0.0) << E;
    EXPECT_LE(reaction->sigmaKox, reaction->sigmaGrazing) << E;
  }
}

TEST_F(ReactionCharacteristicsTables, SymmetricFissionEnergyOfTheCompound) {
  // 256No splits into two 128Sb; R = 1.16 A^(1/3) (1 + 2/3 0.625), 2 fm apart.
  const double R = 1.16 * std::cbrt(128.0) * (1 + 2.0 / 3 * 0.625);
  const Table entrance = ByLabel(EntranceChannelCharacteristics(*CaOnPb(5.0)));
  EXPECT_EQ(entrance.at("TKE fission 3").value, FormatText("%.1f", 1.44 * 51 * 51 / (2 * R + 2)));
  // A compound of Z = 1 (a deuteron) has no two charged halves.
  ReactionNew light(Celement(1, 0, 1, 1), Celement(1, 0, 1, 1), 5.0, false);
  light.compound = std::make_unique<Participant>(1, 1);
  EXPECT_EQ(ByLabel(EntranceChannelCharacteristics(light)).at("TKE fission 3").value, "0.0");
}

TEST_F(ReactionCharacteristicsTables, UnknownMassesPrintUnknown) {
  const auto known = CaOnPb(5.0);
  GlobalMass.reset();  // no mass table: no mass excess is known
  const ReactionNew exotic(Celement(20, 28, 20, 1), Celement(82, 126, 82, 1), 5.0, false);
  EXPECT_EQ(ByLabel(ParticipantCharacteristics(*exotic.projectile)).at("Q").value, "unknown");
  EXPECT_EQ(ByLabel(EntranceChannelCharacteristics(exotic)).at("Q").value, "unknown");
  EXPECT_EQ(ByLabel(EnergyCharacteristics(exotic)).at("Ecm+Qgg").value, "unknown");
  EXPECT_NE(ByLabel(EntranceChannelCharacteristics(*known)).at("Q").value, "unknown");
}

TEST(CharacteristicsEnergy, NothingSensibleGivesTheLowestEnergy) {
  const std::pair<const char*, double> cases[] = {
      {"0", 0.001}, {"-3", 0.001}, {"text", 0.001}, {"", 0.001}, {"0.0005", 0.001}, {"12.5", 12.5}, {"0.002", 0.002},
  };
  for (const auto& [text, E] : cases) EXPECT_DOUBLE_EQ(CharacteristicsEnergy(text), E) << text;
}

}  // namespace
