#include <gtest/gtest.h>

#include <string>

#include "physics/Celement.h"
#include "physics/ChargeStateRangeNote.h"
#include "physics/Compound.h"
#include "settings/ChargeStateFormulas.h"
#include "tests/physics/chargestates/ChargeStateFixture.h"

namespace {

struct NoteCase {
  const char* name;
  int formula;
  int Z, N;
  double E;  // MeV/u
  int Zt;
  const char* note;
};
PRINT_CASE_AS_NAME(NoteCase)

// Outside the energies of the options list, or where the fit's mean turns down or no longer
// follows the energy short of the bare ion (Leon for uranium from a few hundred MeV/u on,
// Winger for uranium behind beryllium from a few hundred MeV/u on, where the Winger model
// hands over to the rate equations), the summary says so.
const NoteCase kNotes[] = {
    {"wingerCalciumAtSeparatorEnergy", kChargeFormulaWinger, 20, 27, 140.0, 4, ""},
    {"wingerTooSlow", kChargeFormulaWinger, 92, 146, 5.0, 6, "Winger outside its range of 15 MeV/u and above"},
    {"wingerUraniumBeyondItsData", kChargeFormulaWinger, 92, 146, 1500.0, 4,
     "Winger beyond the speeds of its data: rate equations used"},
    {"wingerUraniumStallsBehindBeryllium", kChargeFormulaWinger, 92, 146, 500.0, 4,
     "Winger beyond the speeds of its data: rate equations used"},
    {"wingerUraniumBehindGold", kChargeFormulaWinger, 92, 146, 500.0, 79, ""},
    {"leonXenon", kChargeFormulaLeon, 54, 82, 100.0, 4, ""},
    {"leonUraniumNoLongerFollowsTheEnergy", kChargeFormulaLeon, 92, 146, 1000.0, 29,
     "Leon beyond the speeds of its data"},
    {"shimaAtLowEnergy", kChargeFormulaShima, 92, 146, 4.0, 29, ""},
    {"shimaAtOneGeV", kChargeFormulaShima, 92, 146, 1000.0, 29, "Shima outside its range of 5 MeV/u and below"},
    {"schiwietzAtLowEnergy", kChargeFormulaSchiwietz, 54, 82, 10.0, 6, ""},
    {"schiwietzLightIonFast", kChargeFormulaSchiwietz, 20, 28, 200.0, 79,
     "Schiwietz outside its range of 15 MeV/u and below"},
    {"shimaUraniumFastBehindBeryllium", kChargeFormulaShima, 92, 146, 300.0, 4,
     "Shima outside its range of 5 MeV/u and below"},
    {"schiwietzUraniumFastBehindGold", kChargeFormulaSchiwietz, 92, 146, 500.0, 79,
     "Schiwietz outside its range of 15 MeV/u and below"},
    {"globalRateEquations", kChargeFormulaGlobalWinger, 92, 146, 1000.0, 4, ""},
    {"globalWingerPartTooSlow", kChargeFormulaGlobalWinger, 92, 146, 10.0, 4,
     "GLOBAL+Winger outside its range of 15 MeV/u and above"},
    {"globalLeonPartForALightIon", kChargeFormulaGlobalLeon, 20, 27, 140.0, 4, ""},
};

class ChargeStateRangeNotes : public FreshChargeStatesWithParam<NoteCase> {};

TEST_P(ChargeStateRangeNotes, SayWhereAFormulaIsUsedBeyondItsRange) {
  const NoteCase& c = GetParam();
  EXPECT_EQ(ChargeStateRangeNote(c.formula, Celement(c.Z, c.N), c.E, Compound(c.Zt, 100.0, kMgCm2)),
            std::string(c.note));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChargeStateRangeNotes, testing::ValuesIn(kNotes), CaseName());

}  // namespace
