// The mass object: its database, user and active tables, the user's mass-excess file, the
// mass-model settings, and the masses of nuclides and ions built on it.
#include <gtest/gtest.h>

#include "physics/Celement.h"
#include "physics/Cproj.h"
#include "physics/IonizationTable.h"
#include "physics/MassModel.h"
#include "physics/MassTables.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/NuclearDataFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// A small nuclide database: carbon, oxygen, a lead isotope without mass excess.
const std::vector<NuclideRow> kSmallDatabase = {
    {.Z = 6, .N = 6, .massExcess = "0.0", .massExcessError = "0.0"},
    {.Z = 6, .N = 7, .massExcess = "3.12500", .massExcessError = "0.00001"},
    {.Z = 8, .N = 8, .massExcess = "-4.73700", .massExcessError = "*"},
    {.Z = 82, .N = 100, .massExcess = "*", .massExcessError = "0.1"},
};

class MassObject : public FreshNuclearData {
 protected:
  void SetUp() override {
    FreshNuclearData::SetUp();
    WriteNuclideDatabase(folder_ / "nuclides.dbf", kSmallDatabase);
    OpenDatabase(NuclideDatabase, folder_ / "nuclides.dbf");
  }
  std::filesystem::path UserFile() const { return folder_ / "user.vur"; }
  std::unique_ptr<s_mass> Started(int method, int dataBase, int formula) {
    auto mass = std::make_unique<s_mass>(method, dataBase, formula, UserFile());
    mass->ReadDatabaseMasses();
    mass->RebuildActiveTable();
    return mass;
  }

  TemporaryFolder folder_;
  win::ScriptedMessageBox messages_;
};

TEST_F(MassObject, FirstStartCreatesTheUserFileFromTheDatabase) {
  const auto mass = Started(0, 0, 2);
  EXPECT_TRUE(mass->UserFileCreated());
  EXPECT_EQ(TemporaryFolder::ReadFile(UserFile()),
            "6006 0.000000e+00 0.000000e+00\n"
            "6007 3.125000e+00 1.000000e-05\n"
            "8008 -4.737000e+00\n");
  EXPECT_EQ(mass->GetMarker(13, 6, kUserMassTable), 1);
  EXPECT_TRUE(messages_.Messages().empty());

  // The next start reads it.
  const auto next = Started(0, 0, 2);
  EXPECT_FALSE(next->UserFileCreated());
  double error = 0.0;
  EXPECT_NEAR(next->GetFromTable(13, 6, error, kUserMassTable), 3.125, 1e-6);
}

TEST_F(MassObject, UnwritableUserFileIsReported) {
  auto mass = std::make_unique<s_mass>(0, 0, 2, folder_ / "no-folder" / "user.vur");
  mass->ReadDatabaseMasses();
  EXPECT_FALSE(mass->UserFileCreated());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_NE(messages_.Messages()[0].text.find("user.vur"), std::string::npos);
  // The user table still holds the database masses, in memory.
  double error = 0.0;
  EXPECT_NEAR(mass->GetFromTable(16, 8, error, kUserMassTable), -4.737, 1e-6);
}

// The user file's lines are told once: a new formula, which reads the file again, tells them again
// only when the file changed meanwhile.
TEST_F(MassObject, TheUserFileIsToldOnceForEachStateOfTheFile) {
  folder_.WriteFile("user.vur", "6007 3.5 0.2\n6007 3.25 0.1\n8008 x\n");
  auto mass = Started(0, 1, 2);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_NE(messages_.Messages()[0].text.find("\"13C\" is given again (first on line 1); the value of line 2 holds."),
            std::string::npos)
      << messages_.Messages()[0].text;
  mass->SetModel(0, 1, 1);
  EXPECT_EQ(messages_.Messages().size(), 1u) << messages_.Messages().back().text;
  double error = 0.0;
  EXPECT_NEAR(mass->GetFromTable(13, 6, error, kUserMassTable), 3.25, 1e-6);

  folder_.WriteFile("user.vur", "6007 3.5 0.2\n6007 3.25 0.1\n8008 y z\n");
  mass->SetModel(0, 1, 2);
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_NE(messages_.Messages()[1].text.find("8008 y z"), std::string::npos) << messages_.Messages()[1].text;
}

TEST_F(MassObject, ClosedDatabaseCreatesNoEmptyUserFile) {
  CloseNuclearDatabases();
  const auto mass = Started(0, 1, 2);
  EXPECT_FALSE(mass->UserFileCreated());
  EXPECT_FALSE(std::filesystem::exists(UserFile()));
}

TEST_F(MassObject, ActiveTableFollowsTheChosenDatabase) {
  folder_.WriteFile("user.vur", "6007 3.5 0.2\n");
  struct Row {
    int dataBase;
    double carbon13;
  };
  for (const Row row : {Row{0, 3.125}, Row{1, 3.5}}) {
    const auto mass = Started(0, row.dataBase, 2);
    double error = 0.0;
    EXPECT_NEAR(mass->GetFromTable(13, 6, error, kActiveMassTable), row.carbon13, 1e-6);
    EXPECT_NEAR(mass->GetFromTable(13, 6, error, 7), row.carbon13, 1e-6);  // other types: 0
    EXPECT_NEAR(mass->GetFromTable(13, 6, error, kDatabaseMassTable), 3.125, 1e-6);
    EXPECT_NEAR(mass->GetFromTable(13, 6, error, kUserMassTable), 3.5, 1e-6);
  }
}

TEST_F(MassObject, DatabaseRecordWithoutMassExcessIsFilledByExtrapolation) {
  const auto mass = Started(0, 0, 2);
  EXPECT_FALSE(mass->Table(kDatabaseMassTable).HasValue(182, 82));
  double error = 0.0;
  const double value = mass->GetFromTable(182, 82, error, kDatabaseMassTable);
  EXPECT_NE(value, -777.0);
  EXPECT_TRUE(mass->Table(kDatabaseMassTable).HasValue(182, 82));
}

TEST_F(MassObject, SavedUserValuesShowAtOnceInTheActiveTable) {
  auto mass = Started(0, 1, 2);
  ASSERT_TRUE(mass->SetUserValue(14, 6, 3.0199, 0.000004, 1));
  const s_me_table& active = mass->Table(kActiveMassTable);
  EXPECT_FALSE(active.HasValue(14, 6));
  ASSERT_TRUE(mass->SaveUserTable());
  double error = 0.0;
  EXPECT_NEAR(mass->GetFromTable(14, 6, error, kActiveMassTable), 3.0199, 1e-6);
  EXPECT_NE(TemporaryFolder::ReadFile(UserFile()).find("6008 3.019900e+00 4.000000e-06\n"),
            std::string::npos);

  // With the evaluated database in use the active table stays as it was.
  mass = Started(0, 0, 2);
  mass->SetUserValue(15, 6, 9.873, 0.0008, 1);
  ASSERT_TRUE(mass->SaveUserTable());
  EXPECT_FALSE(mass->Table(kActiveMassTable).HasValue(15, 6));
}

TEST_F(MassObject, FailedSaveKeepsTheActiveTable) {
  auto mass = Started(0, 1, 2);
  std::filesystem::remove(UserFile());
  std::filesystem::create_directory(UserFile());  // a folder where the file belongs
  mass->SetUserValue(14, 6, 3.0199, 0.000004, 1);
  EXPECT_FALSE(mass->SaveUserTable());
  EXPECT_FALSE(mass->Table(kActiveMassTable).HasValue(14, 6));
}

TEST_F(MassObject, ModelCodesKeepOrReplaceEachPart) {
  auto mass = Started(0, 0, 2);
  EXPECT_EQ(mass->GetModelCode(), 2);
  EXPECT_TRUE(mass->IsModelCode(0, 0, 2));
  EXPECT_EQ(mass->SetModelCode(-1, 1, -1), 102);
  EXPECT_EQ(mass->SetModelCode(1, -1, 0), 10100);
  EXPECT_EQ(mass->SetModelCode(-1, -1, -1), 10100);
  EXPECT_TRUE(mass->ApplyModelCode());
  EXPECT_EQ(mass->GetMassMethod(), 1);
  EXPECT_EQ(mass->GetMassDataBase(), 1);
  EXPECT_EQ(mass->GetMassFormula(), 0);
  EXPECT_FALSE(mass->ApplyModelCode());  // nothing waits any more
}

TEST_F(MassObject, CalculationOnlyGivesFormulaMasses) {
  SetNuclideTableCodeLookup([](int Z, int N) { return Z == 6 && N <= 8 ? 3 : 0; });
  const auto listed = Started(1, 0, 1);
  EXPECT_TRUE(listed->Table(kActiveMassTable).HasValue(13, 6));
  EXPECT_FALSE(listed->Table(kActiveMassTable).HasValue(16, 8));
  double error = 1.0;
  const double formula13C = MassExcessByModel(13, 6, error, 10101);
  EXPECT_NEAR(listed->GetFromTable(13, 6, error, kActiveMassTable), formula13C, 1e-5);
  EXPECT_NEAR(listed->GetFromTable(16, 8, error, kActiveMassTable),
              MassExcessByModel(16, 8, error, 10101), 1e-5);

  // Without the nuclide table every mass is computed when asked for: the same values.
  SetNuclideTableCodeLookup({});
  const auto unlisted = Started(1, 0, 1);
  EXPECT_FALSE(unlisted->Table(kActiveMassTable).HasValue(13, 6));
  EXPECT_NEAR(unlisted->GetFromTable(13, 6, error, kActiveMassTable), formula13C, 1e-5);
}

TEST_F(MassObject, FormulaChangeRecomputesTheFilledEntries) {
  auto mass = Started(0, 0, 2);
  double error = 0.0;
  const double withFormula2 = mass->GetFromTable(20, 8, error, kDatabaseMassTable);
  mass->SetModelCode(-1, -1, 0);
  ASSERT_TRUE(mass->ApplyModelCode());
  const double withFormula0 = mass->GetFromTable(20, 8, error, kDatabaseMassTable);
  EXPECT_NE(withFormula0, withFormula2);
  EXPECT_NEAR(mass->GetFromTable(16, 8, error, kDatabaseMassTable), -4.737, 1e-6);
}

TEST_F(MassObject, NuclideMassesComeFromTheActiveTable) {
  GlobalMass = Started(0, 0, 2);
  const Celement carbon13(6, 7);
  EXPECT_NEAR(carbon13.GetMassExcess(), 3.125, 1e-6);
  EXPECT_NEAR(carbon13.GetMassExcess(1), 1e-5, 1e-10);
  EXPECT_NEAR(carbon13.GetAtomicMass(), 13 + 3.125 / 931.494061, 1e-9);
  EXPECT_EQ(Celement().GetMassExcess(), 0.0);
  EXPECT_EQ(Celement().GetAtomicMass(), 0.0);
}

// Masses from the nuclide database the build makes from AME2020 (M. Wang et al., Chinese
// Phys. C 45 (2021) 030003): 208Pb mass excess -21748.5(12) keV; 238U atomic mass
// 238.050786936(16) u.
class BuiltMassTables : public FreshNuclearData {
 protected:
  void SetUp() override {
    FreshNuclearData::SetUp();
    OpenDatabase(NuclideDatabase, BuiltNuclideDatabase());
    GlobalMass = std::make_unique<s_mass>(0, 0, 2, folder_ / "user.vur");
    GlobalMass->ReadDatabaseMasses();
    GlobalMass->RebuildActiveTable();
  }
  TemporaryFolder folder_;
};

TEST_F(BuiltMassTables, GiveTheEvaluatedMasses) {
  EXPECT_NEAR(Celement(82, 126).GetMassExcess(), -21.7485, 5e-5);
  EXPECT_NEAR(Celement(82, 126).GetMassExcess(1), 0.0012, 1e-4);
  EXPECT_NEAR(Celement(92, 146).GetAtomicMass(), 238.050786936, 2e-6);
  // The user file written at the first start holds the same masses.
  s_me_table user(nullptr, kUserMassTable, true);
  ASSERT_TRUE(user.Read(folder_ / "user.vur"));
  double error = 0.0;
  EXPECT_NEAR(user.Get(208, 82, error), -21.7485, 5e-5);
}

// Bare 238U: the atomic mass less 92 electrons (0.51099891 MeV each) plus their total
// binding energy of 761 528 eV (NIST ASD).
TEST_F(BuiltMassTables, IonMassesTakeOffElectronsAndTheirBinding) {
  GlobalIonization = std::make_unique<s_ionization>(ProgramBinFolder() / "ionization.csv");
  const Celement uranium(92, 146);
  EXPECT_NEAR(uranium.GetBareIonMass(), 238.001135120, 2e-6);
  EXPECT_EQ(uranium.GetIonMass(120), uranium.GetIonMass(92));
  EXPECT_EQ(uranium.GetIonMass(-3), uranium.GetIonMass(0));
  EXPECT_EQ(uranium.GetIonMass(0), uranium.GetAtomicMass());
  // Switched off, the electron binding is left out.
  MechanismOptions.ionizationEnergy = 0;
  EXPECT_NEAR(uranium.GetBareIonMass(), 238.050786936 - 92 * 0.51099891 / 931.494061, 2e-6);
  // The extraction voltage of the ion source uses the same mass.
  MechanismOptions.ionizationEnergy = 1;
  const Cproj beam(92, 146, 30, 0.01, 1.0, kIntensityPnA);
  EXPECT_DOUBLE_EQ(beam.GetSourceVoltage(), beam.GetIonMass(30) * 0.01 * 1000 / 30);
}

TEST_F(BuiltMassTables, NuclideBeyondTheEvaluationIsExtrapolated) {
  // 300 120 is beyond every evaluated mass; its value comes from the formula and Z 118.
  double error = 0.0;
  const double value = GlobalMass->GetFromTable(300, 120, error, kActiveMassTable);
  EXPECT_NE(value, -777.0);
  EXPECT_NEAR(value, MassExcessByModel(300, 120, error, 10002), 5.0);
}

}  // namespace
