#include "models/IsotopeTableEdits.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "models/NuclideCodeTables.h"
#include "physics/MassTables.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MechanismOptions.h"
#include "tests/models/HalfLifeTestSupport.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using IsotopeTableEdits = HalfLifeData;

TEST_F(IsotopeTableEdits, DecayModeFileSetsListedCodesAndClearsTheRest) {
  TemporaryFolder folder;
  // The key 7 is Z = 0, N = 7: no element, skipped.
  const auto path =
      folder.WriteFile("modes.txt", "50125 3\n! a comment\n82126 1\n7 3\n8008 -777\n0 5\n92146 5\n");
  SetIsoTableCode(Celement(20, 28), 3);
  ASSERT_TRUE(LoadDecayModeFile(path));
  EXPECT_EQ(GetIsoTableCodeZN(50, 125), 3);
  EXPECT_EQ(GetIsoTableCodeZN(82, 126), 1);
  EXPECT_EQ(GetIsoTableCodeZN(0, 7), 0);     // Z = 0 skipped
  EXPECT_EQ(GetIsoTableCodeZN(8, 8), 0);     // -777 skipped
  EXPECT_EQ(GetIsoTableCodeZN(92, 146), 0);  // after the key 0 nothing is read
  EXPECT_EQ(GetIsoTableCodeZN(20, 28), 0);   // not listed
  EXPECT_FALSE(LoadDecayModeFile(folder.Path() / "missing.txt"));
  EXPECT_EQ(GetIsoTableCodeZN(50, 125), 3);
}

TEST_F(IsotopeTableEdits, DecayModeCodesNoCharacterHoldsAreRefusedByLine) {
  TemporaryFolder folder;
  const auto path =
      folder.WriteFile("modes.txt", "50125 3\n82126 1e10\n20028 nan\n8008 -3\n6006 2.5\n92146 78\n7007 78.9\n");
  win::ScriptedMessageBox messages;
  ASSERT_TRUE(LoadDecayModeFile(path));
  EXPECT_EQ(GetIsoTableCodeZN(50, 125), 3);
  EXPECT_EQ(IsoTable.At(92, 146), '~');
  EXPECT_EQ(GetIsoTableCodeZN(6, 6), 2);  // truncated
  EXPECT_EQ(IsoTable.At(7, 7), '~');
  for (const auto& [Z, N] : {std::pair{82, 126}, {20, 28}, {8, 8}}) EXPECT_EQ(IsoTable.At(Z, N), '0') << Z;
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  // "nan" reads as no value (-777), which is skipped without a word.
  for (const char* named : {"line 2: 82126", "line 4: 8008"})
    EXPECT_NE(text.find(named), std::string::npos) << named << " in " << text;
  EXPECT_EQ(text.find("6006"), std::string::npos) << text;
  EXPECT_EQ(messages.Messages()[0].caption, path.string());
}

TEST_F(IsotopeTableEdits, SearchMarksBoundNuclidesOnly) {
  struct Case {
    int Z, N;
    int code;
  };
  // 208Pb bound and stable, 212Po alpha radioactive, 56Ni beta+; 10Li (Z 3, N 7) neutron unbound.
  for (const Case& c : {Case{82, 126, kCodeUnknown}, Case{84, 128, kCodeUnknown}, Case{28, 28, kCodeUnknown},
                        Case{3, 7, kCodeNotInChart}})
    EXPECT_EQ(ParticleBoundSearchCode(c.Z, c.N, true, 1e-9), c.code) << c.Z << " " << c.N;
  // The proton emitter 151Lu (T1/2 of the estimate some 10 ms) counts as bound only with the
  // switch on and a threshold it reaches.
  EXPECT_EQ(ParticleBoundSearchCode(71, 80, true, 1e-9), kCodeUnknown);
  EXPECT_EQ(ParticleBoundSearchCode(71, 80, true, 1e3), kCodeNotInChart);
  EXPECT_EQ(ParticleBoundSearchCode(71, 80, false, 1e-9), kCodeNotInChart);
}

TEST_F(IsotopeTableEdits, ForgettingTheUnknownMarkLeavesBetaDelayedProtonEmittersAlone) {
  SetIsoTableCode(Celement(82, 126), 1);
  SetIsoTableCode(Celement(14, 8), 18);  // 22Si: beta+ and beta-delayed protons
  int walked = 0;
  const int marked = MarkParticleBoundUnknown(true, 1e-9, [&walked](int) { return ++walked > 0; });
  EXPECT_GT(marked, 1000);
  EXPECT_EQ(walked, kCodeTableMaxZ + 1);
  EXPECT_EQ(GetIsoTableCodeZN(82, 126), 1);  // a known nuclide keeps its code
  EXPECT_EQ(GetIsoTableCodeZN(28, 28), kCodeUnknown);
  EXPECT_EQ(ForgetUnknownNuclides(), marked);
  EXPECT_EQ(GetIsoTableCodeZN(28, 28), 0);
  EXPECT_EQ(GetIsoTableCodeZN(14, 8), 18);
}

// The gauge shows (100 Z + 100) / 200 before each row of Z.
TEST_F(IsotopeTableEdits, SearchGaugeRisesByTheRowsOfTwoHundredElements) {
  std::vector<int> percents;
  MarkParticleBoundUnknown(false, 1e-9, [&percents](int percent) {
    percents.push_back(percent);
    return true;
  });
  ASSERT_EQ(percents.size(), static_cast<std::size_t>(kCodeTableMaxZ + 1));
  for (const auto& [Z, percent] : {std::pair{0, 0}, {1, 1}, {99, 50}, {150, 75}, {199, 100}, {200, 100}})
    EXPECT_EQ(percents[static_cast<std::size_t>(Z)], percent) << "Z = " << Z;
}

TEST_F(IsotopeTableEdits, StoppedSearchReportsTheStop) {
  int rows = 0;
  EXPECT_EQ(MarkParticleBoundUnknown(true, 1e-9, [&rows](int) { return ++rows < 30; }), -1);
  EXPECT_EQ(rows, 30);
}

}  // namespace
