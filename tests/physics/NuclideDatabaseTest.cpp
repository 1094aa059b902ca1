// Record search, properties and half-lives of the nuclide database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/Celement.h"
#include "physics/DatabaseSearch.h"
#include "physics/HalfLifeFromDb.h"
#include "physics/NuclideDatabase.h"
#include "physics/NuclideRecordTable.h"
#include "tests/physics/NuclearDataFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class NuclideDatabaseLookup : public FreshNuclearData {
 protected:
  void Open(const std::vector<NuclideRow>& nuclides) {
    WriteNuclideDatabase(folder_ / "nuclides.dbf", nuclides);
    OpenDatabase(NuclideDatabase, folder_ / "nuclides.dbf");
  }
  TemporaryFolder folder_;
};

// 41 nuclides along a line of the chart, so that keys ascend with the record number.
std::vector<NuclideRow> ChartLine() {
  std::vector<NuclideRow> nuclides;
  for (int Z = 1; Z <= 41; ++Z) nuclides.push_back({.Z = Z, .N = Z + 1});
  return nuclides;
}

TEST_F(NuclideDatabaseLookup, FindsEveryRecordFromEveryStartingRecord) {
  const std::vector<NuclideRow> nuclides = ChartLine();
  Open(nuclides);
  const auto count = static_cast<std::uint32_t>(nuclides.size());
  for (std::uint32_t start = 1; start <= count; ++start) {
    for (const NuclideRow& n : nuclides) {
      ASSERT_EQ(d_getrec(NuclideDatabase, start), kDbfOk);
      ASSERT_TRUE(FindNuclideRecord(Celement(n.Z, n.N))) << "from " << start << " Z " << n.Z;
      EXPECT_EQ(CurrentRecordKey(NuclideDatabase), static_cast<std::uint64_t>(n.Z * 1000 + n.N));
      // A key between two records, and keys beyond both ends, are not found.
      ASSERT_EQ(d_getrec(NuclideDatabase, start), kDbfOk);
      EXPECT_FALSE(FindNuclideRecord(Celement(n.Z, n.N + 1))) << "from " << start;
    }
    ASSERT_EQ(d_getrec(NuclideDatabase, start), kDbfOk);
    EXPECT_FALSE(FindNuclideRecord(Celement(0, 1)));
    ASSERT_EQ(d_getrec(NuclideDatabase, start), kDbfOk);
    EXPECT_FALSE(FindNuclideRecord(Celement(99, 1)));
  }
}

TEST_F(NuclideDatabaseLookup, KeysOutsideTheDatabaseAreFalseWithoutTouchingTheFile) {
  std::vector<NuclideRow> nuclides = ChartLine();
  nuclides.push_back({.Z = 130, .N = 200});
  Open(nuclides);
  ASSERT_EQ(d_getrec(NuclideDatabase, 7), kDbfOk);
  EXPECT_FALSE(FindNuclideRecord(Celement(130, 200)));
  EXPECT_EQ(NuclideDatabase.current_record, 7u);
  // N 1000 would read the key of Z 11, N 12, another nuclide of the file.
  EXPECT_FALSE(FindNuclideRecord(Celement(10, 1012)));
  EXPECT_EQ(NuclideDatabase.current_record, 7u);
  EXPECT_TRUE(FindNuclideRecord(Celement(41, 42)));
}

TEST_F(NuclideDatabaseLookup, ClosedDatabaseFindsNothing) {
  EXPECT_FALSE(FindNuclideRecord(Celement(82, 126)));
  double error = 0.0;
  EXPECT_EQ(GetNuclidePropertyFromDb(Celement(82, 126), kPropertyMassExcess, error), -777.0);
  EXPECT_EQ(error, -777.0);
}

// A record whose field f (5..22) holds the number f + 0.25, for 48Ca.
DatabaseRow NumberedRecord() {
  DatabaseRow row(22);
  row[0] = "20028";
  row[1] = "48";
  row[2] = "Ca";
  row[3] = "20";
  for (int field = 5; field <= 22; ++field) row[field - 1] = std::to_string(field) + ".25";
  row[13] = "ms";  // the unit field 14
  return row;
}

struct PropertyCase {
  const char* name;
  int code;
  double value;  // -777 for none
  double error;  // -777 for none
};
PRINT_CASE_AS_NAME(PropertyCase)

class PropertyCodes : public NuclideDatabaseLookup,
                      public testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyCodes, ReadValueAndErrorFields) {
  WriteDatabaseFile(folder_ / "numbered.dbf", 22, {NumberedRecord()});
  OpenDatabase(NuclideDatabase, folder_ / "numbered.dbf");
  const PropertyCase& c = GetParam();
  double error = 1.0;
  EXPECT_DOUBLE_EQ(GetNuclidePropertyFromDb(Celement(20, 28), c.code, error), c.value);
  EXPECT_DOUBLE_EQ(error, c.error);
}

// Value and error fields of each property code, from the nuclide database layout (48Ca: A 48).
INSTANTIATE_TEST_SUITE_P(
    NuclideDatabase, PropertyCodes,
    testing::Values(
        PropertyCase{"Sn", 0, 11.25, 21.25}, PropertyCase{"S2n", 1, 8.25, 18.25},
        PropertyCase{"Sp", 2, 12.25, 22.25}, PropertyCase{"S2p", 3, 9.25, 19.25},
        PropertyCase{"QAlpha", 4, 10.25, 20.25}, PropertyCase{"BetaMinus", 5, 7.25, 17.25},
        PropertyCase{"BetaPlusNeedsTheDaughterRecord", 6, -777, -777},
        PropertyCase{"HalfLifeInSeconds", 7, 13.25e-3, 15.25e-3},
        PropertyCase{"MassExcessErrorFromField16", 8, 5.25, 16.25},
        PropertyCase{"BindingEnergy", 9, 6.25, 16.25},
        PropertyCase{"BindingPerNucleon", 10, 6.25 / 48, -777},
        PropertyCase{"SnErrorRaw", 11, 21.25, -777}, PropertyCase{"S2nErrorRaw", 12, 18.25, -777},
        PropertyCase{"SpErrorRaw", 13, 22.25, -777}, PropertyCase{"S2pErrorRaw", 14, 19.25, -777},
        PropertyCase{"QAlphaErrorRaw", 15, 20.25, -777},
        PropertyCase{"BetaMinusErrorRaw", 16, 17.25, -777},
        PropertyCase{"BetaPlusErrorRawNeedsTheDaughterRecord", 17, -777, -777},
        PropertyCase{"HalfLifeErrorHasNoField", 18, -777, -777},
        PropertyCase{"MassExcessErrorRaw", 19, 16.25, -777},
        PropertyCase{"BindingErrorPerNucleon", 20, 16.25 / 48, -777},
        PropertyCase{"CodeAbove20", 21, -777, -777}, PropertyCase{"NegativeCode", -1, -777, -777}),
    CaseName());

// The record holds the beta-minus energy only: the beta-plus energy of 48Ca is minus the
// beta-minus energy of its daughter 48K, with that record's error.
TEST_F(NuclideDatabaseLookup, BetaPlusEnergyIsMinusTheDaughtersBetaMinusEnergy) {
  DatabaseRow daughter = NumberedRecord();
  daughter[0] = "19029";
  daughter[2] = "K";
  daughter[3] = "19";
  daughter[6] = "11.5";   // field 7
  daughter[16] = "0.75";  // field 17
  WriteDatabaseFile(folder_ / "pair.dbf", 22, {daughter, NumberedRecord()});
  OpenDatabase(NuclideDatabase, folder_ / "pair.dbf");
  double error = 1.0;
  EXPECT_DOUBLE_EQ(GetNuclidePropertyFromDb(Celement(20, 28), kPropertyBetaPlusEnergy, error), -11.5);
  EXPECT_DOUBLE_EQ(error, 0.75);
  EXPECT_DOUBLE_EQ(GetNuclidePropertyFromDb(Celement(20, 28), kPropertyBetaMinusEnergy, error), 7.25);
  EXPECT_DOUBLE_EQ(error, 17.25);
  EXPECT_DOUBLE_EQ(GetNuclidePropertyFromDb(Celement(20, 28), kPropertyBetaPlusEnergy + 11, error), 0.75);
  // A nuclide that is not in the file has no value, though its daughter is.
  EXPECT_EQ(GetNuclidePropertyFromDb(Celement(20, 27), kPropertyBetaPlusEnergy, error), -777.0);
  EXPECT_EQ(GetNuclidePropertyFromDb(Celement(0, 1), kPropertyBetaPlusEnergy, error), -777.0);
}

TEST_F(NuclideDatabaseLookup, FieldWithoutValueReadsAsNone) {
  Open({{.Z = 8,
         .N = 8,
         .massExcess = "Absent!",
         .massExcessError = "0.1",
         .sn = "15.66",
         .snError = "*"},
        {.Z = 8, .N = 9, .massExcess = "  *", .massExcessError = "0.2", .sn = "", .snError = ""}});
  double error = 1.0;
  EXPECT_EQ(GetNuclidePropertyFromDb(Celement(8, 8), kPropertyMassExcess, error), -777.0);
  EXPECT_EQ(error, -777.0);
  EXPECT_DOUBLE_EQ(GetNuclidePropertyFromDb(Celement(8, 8), kPropertySn, error), 15.66);
  EXPECT_EQ(error, -777.0);
  EXPECT_EQ(GetNuclidePropertyFromDb(Celement(8, 9), kPropertyMassExcess, error), -777.0);
  EXPECT_EQ(GetNuclidePropertyFromDb(Celement(8, 9), kPropertySn, error), -777.0);
}

struct HalfLifeCase {
  const char* name;
  const char* value;
  const char* unit;
  const char* error;
  double halfLife;       // [s]
  double halfLifeError;  // [s]
  double abundance;      // [%]
  bool privateNote;
  const char* note;
};
PRINT_CASE_AS_NAME(HalfLifeCase)

class HalfLifeUnits : public NuclideDatabaseLookup,
                      public testing::WithParamInterface<HalfLifeCase> {};

TEST_P(HalfLifeUnits, GiveSecondsAbundanceOrNote) {
  const HalfLifeCase& c = GetParam();
  Open({{.Z = 50, .N = 70, .halfLife = c.value, .halfLifeUnit = c.unit, .halfLifeError = c.error}});
  double error = 1.0;
  std::string note = "untouched";
  EXPECT_DOUBLE_EQ(GetHalfLifeFromDb(Celement(50, 70), error, &note), c.halfLife);
  EXPECT_DOUBLE_EQ(error, c.halfLifeError);
  EXPECT_EQ(StableAbundanceFromDb, c.abundance);
  EXPECT_EQ(PrivateHalfLifeFlag, c.privateNote);
  EXPECT_EQ(note, c.note);
}

// The half-life unit rules of the nuclide database (one year = NUBASE2020's 365.2422 d, as in
// the half-life tables built from the same evaluation).
constexpr double kYear_s = 365.2422 * 86400;

INSTANTIATE_TEST_SUITE_P(
    NuclideDatabase, HalfLifeUnits,
    testing::Values(
        HalfLifeCase{"years", "2", "y", "0.5", 2 * kYear_s, 0.5 * kYear_s, -777, false, "untouched"},
        HalfLifeCase{"milliseconds", "25", "ms", "*", 0.025, -777, -777, false, "untouched"},
        HalfLifeCase{"blanksInUnitRemoved", "3", " k y", "1", 3e3 * kYear_s, 1e3 * kYear_s, -777, false,
                     "untouched"},
        HalfLifeCase{"secondIsSec", "4", "sec", "1", 4, 1, -777, false, "untouched"},
        HalfLifeCase{"unitSIsNoUnit", "4", "s", "1", -777, -777, -777, false, "untouched"},
        HalfLifeCase{"unitCaseMatters", "4", "MS", "1", -777, -777, -777, false, "untouched"},
        HalfLifeCase{"zeroValue", "0", "ms", "1", -777, -777, -777, false, "untouched"},
        HalfLifeCase{"stableWithAbundance", "99.98", "stable", "0.01", 1e20, -777, 99.98, false,
                     "untouched"},
        HalfLifeCase{"stableWithoutAbundance", "*", "stable", "*", 1e20, -777, -777, false,
                     "untouched"},
        HalfLifeCase{"unbound", "1", "unbound", "*", -777, -777, -777, false, "untouched"},
        HalfLifeCase{"unknown", "1", "unknown", "*", -777, -777, -777, false, "untouched"},
        HalfLifeCase{"private", "*see note", "private", "*", -777, -777, -777, true, "see note"}),
    CaseName());

TEST_F(NuclideDatabaseLookup, AbsentRecordClearsTheHalfLifeResults) {
  Open({{.Z = 50, .N = 70, .halfLife = "*x", .halfLifeUnit = "private"}});
  double error = 0.0;
  GetHalfLifeFromDb(Celement(50, 70), error, nullptr);
  ASSERT_TRUE(PrivateHalfLifeFlag);
  EXPECT_EQ(GetHalfLifeFromDb(Celement(50, 71), error, nullptr), -777.0);
  EXPECT_FALSE(PrivateHalfLifeFlag);
  EXPECT_EQ(StableAbundanceFromDb, -777.0);
}

// The lookups come from a copy of the records in memory; it follows the file through a written
// record, a close and the opening of another file, and leaves the file's current record.
TEST_F(NuclideDatabaseLookup, LookupsFollowTheFileAndLeaveItsCurrentRecord) {
  std::vector<NuclideRow> nuclides = ChartLine();
  nuclides[2].halfLife = "25";
  nuclides[2].halfLifeUnit = "ms";
  Open(nuclides);
  const Celement lithium(3, 4);
  double error = 0.0;
  ASSERT_EQ(d_getrec(NuclideDatabase, 7), kDbfOk);
  EXPECT_DOUBLE_EQ(GetHalfLifeFromDb(lithium, error, nullptr), 0.025);
  EXPECT_EQ(NuclideDatabase.current_record, 7u);

  ASSERT_EQ(d_getrec(NuclideDatabase, 3), kDbfOk);
  ASSERT_EQ(d_putfld(NuclideDatabase, kDbFieldHalfLife, "50"), kDbfOk);
  ASSERT_EQ(d_putrec(NuclideDatabase, 3), kDbfOk);
  EXPECT_DOUBLE_EQ(GetHalfLifeFromDb(lithium, error, nullptr), 0.05);

  CloseNuclearDatabases();
  EXPECT_EQ(GetHalfLifeFromDb(lithium, error, nullptr), -777.0);

  WriteNuclideDatabase(folder_ / "other.dbf", {{.Z = 3, .N = 4, .halfLife = "2", .halfLifeUnit = "sec"}});
  OpenDatabase(NuclideDatabase, folder_ / "other.dbf");
  EXPECT_DOUBLE_EQ(GetHalfLifeFromDb(lithium, error, nullptr), 2.0);
}

TEST(HalfLifeUnitTable, HoldsTheUnitsInOrder) {
  EXPECT_EQ(FindHalfLifeUnitRow("ys"), 0);
  EXPECT_EQ(FindHalfLifeUnitRow("sec"), 8);
  EXPECT_EQ(FindHalfLifeUnitRow("Py"), 17);
  EXPECT_EQ(FindHalfLifeUnitRow("stable"), kHalfLifeRowStable);
  EXPECT_EQ(FindHalfLifeUnitRow("private"), kHalfLifeRowPrivate);
  EXPECT_EQ(FindHalfLifeUnitRow("Ey"), kHalfLifeRowNone);
}

class BuiltNuclideDatabaseLookup : public FreshNuclearData {
 protected:
  void SetUp() override {
    FreshNuclearData::SetUp();
    OpenDatabase(NuclideDatabase, BuiltNuclideDatabase());
  }
};

// NUBASE2020 (F. G. Kondev et al., Chinese Phys. C 45 (2021) 030001): 14C 5.70(3) ky with its
// year of 365.2422 d, to the second, as the half-life tables take it; 208Pb stable, 52.4(7) %
// abundance. AME2020: 208Pb mass excess -21748.5 keV.
TEST_F(BuiltNuclideDatabaseLookup, GivesPublishedHalfLivesAndMasses) {
  double error = 0.0;
  EXPECT_NEAR(GetHalfLifeFromDb(Celement(6, 8), error, nullptr), 5.70e3 * 365.2422 * 86400, 1.0);
  EXPECT_NEAR(error, 0.03e3 * 365.2422 * 86400, 1.0);
  EXPECT_EQ(GetHalfLifeFromDb(Celement(82, 126), error, nullptr), 1e20);
  EXPECT_NEAR(StableAbundanceFromDb, 52.4, 1e-9);
  EXPECT_NEAR(GetNuclidePropertyFromDb(Celement(82, 126), kPropertyMassExcess, error), -21.7485,
              5e-5);
}

// AME2020 (M. Wang et al., Chinese Phys. C 45 (2021) 030003), Q(beta-) of 42S 7194.0221(597) keV
// and of 42P 18729.5899(951) keV: 42S decays by beta minus, its beta-plus energy is -18.7296 MeV.
TEST_F(BuiltNuclideDatabaseLookup, BetaEnergiesOf42SFromThePublishedMasses) {
  double error = 0.0;
  EXPECT_NEAR(GetNuclidePropertyFromDb(Celement(16, 26), kPropertyBetaMinusEnergy, error), 7.1940, 1e-4);
  EXPECT_NEAR(error, 0.0597, 1e-4);
  EXPECT_NEAR(GetNuclidePropertyFromDb(Celement(16, 26), kPropertyBetaPlusEnergy, error), -18.7296, 1e-4);
  EXPECT_NEAR(error, 0.0951, 1e-4);
}

// Over the whole chart the copy in memory finds the records the search of the file finds, with
// the values of their fields.
TEST_F(BuiltNuclideDatabaseLookup, CopyInMemoryAgreesWithTheFileOverTheChart) {
  int found = 0;
  for (int Z = 0; Z <= 120; ++Z) {
    for (int N = 0; N <= 200; ++N) {
      const NuclideRecordRow* row = FindNuclideRow(Celement(Z, N));
      ASSERT_EQ(row != nullptr, FindNuclideRecord(Celement(Z, N))) << Z << " " << N;
      if (!row) continue;
      ++found;
      for (int field = kFirstRowValueField; field <= kLastRowValueField; ++field) {
        if (field == kDbFieldHalfLifeUnit) continue;
        ASSERT_EQ(row->Value(field), ReadDbFieldValue(NuclideDatabase, field)) << Z << " " << N;
      }
      EXPECT_EQ(row->halfLifeUnitRow,
                FindHalfLifeUnitRow(ReadDbFieldText(NuclideDatabase, kDbFieldHalfLifeUnit)));
    }
  }
  EXPECT_GT(found, 3000);
}

}  // namespace
