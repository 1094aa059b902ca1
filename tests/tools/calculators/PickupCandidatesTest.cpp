// The pick-up candidates: their tables, probabilities, cross sections and excitation ranges,
// and the initial-settings file they make, read back by the evaporation run's reader.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "models/InitialSetFile.h"
#include "platform/win/FileReplacement.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/calculators/PickupCandidates.h"

namespace {

// 48Ca at 100 MeV/u on 9Be.
const PickupReaction kReaction{20, 28, 4, 5, 100};

// Runs the two steps each test needs: the mode only picks the rows, and the second call fills
// their probabilities, cross sections and excitation limits in place for kReaction. Leaving out
// the parameters means the defaults.
std::vector<PickupCandidate> Calculated(int mode, const PickupParameters& parameters = {}) {
  std::vector<PickupCandidate> table = MakePickupTable(mode);
  CalculatePickupCandidates(table, kReaction, parameters);
  return table;
}

TEST(PickupCandidates, TablesOfEachMode) {
  EXPECT_EQ(MakePickupTable(kPickupProtons).size(), 105u);
  EXPECT_EQ(MakePickupTable(kPickupNeutrons).size(), 105u);
  const std::vector<PickupCandidate> both = MakePickupTable(kPickupBoth);
  ASSERT_EQ(both.size(), 210u);
  EXPECT_EQ(both[0].DeltaN, 1);
  EXPECT_EQ(both[0].DeltaZ, -10);
  EXPECT_EQ(both[105].DeltaZ, 1);
  EXPECT_EQ(both[105].DeltaN, -10);
  // The set spans both halves of the combined table, so a pair that either half could list may be
  // live in one of them only. Unused slots are left out because they may repeat.
  std::set<std::pair<int, int>> seen;
  for (const PickupCandidate& c : both)
    if (!IsUnusedSlot(c)) {
      EXPECT_TRUE(seen.insert({c.DeltaZ, c.DeltaN}).second) << c.DeltaZ << " " << c.DeltaN;
    }
}

TEST(PickupCandidates, DefaultsShareTheManualTotal) {
  for (int mode : {kPickupProtons, kPickupNeutrons, kPickupBoth}) {
    const std::vector<PickupCandidate> table = Calculated(mode);
    const PickupStatistics statistics = PickupStatisticsOf(table);
    EXPECT_NEAR(statistics.SumCS, 100, 1e-9) << mode;
    EXPECT_GT(statistics.Count, 0) << mode;
    for (const PickupCandidate& c : table) {
      EXPECT_GE(c.ExLow, 0.0);
      EXPECT_GE(c.ExHigh, c.ExLow);
      // A negative delta is a net loss and adds nothing here: DeltaN = 2 with DeltaZ = -10 counts
      // as 2 picked nucleons.
      const int picked = std::max(c.DeltaN, 0) + std::max(c.DeltaZ, 0);
      // More neutrons or protons than 9Be has (5 and 4) cannot be picked up.
      if (std::max(c.DeltaN, 0) > 5 || std::max(c.DeltaZ, 0) > 4 || IsUnusedSlot(c)) {
        EXPECT_EQ(c.PickupProbability, 0.0) << c.DeltaZ << " " << c.DeltaN;
        EXPECT_EQ(c.CS, 0.0);
      }
      // No net loss on either side means nothing has to be abraded, so that factor is exactly 1
      // and only pick-up heats the fragment.
      if (c.DeltaN >= 0 && c.DeltaZ >= 0) {
        EXPECT_EQ(c.AbrasionProbability, 1.0);
        // Pick-up excitation only: Start + 7 MeV per nucleon, 1.178 sigma of 0.64 x 7 sqrt(p).
        const double sigma = std::sqrt(picked) * 7 * 0.64;
        // One picked nucleon gives sigma = 4.48 and a limit of 10 + 7 + 5.28 = 22.28; four give
        // 8.96 and 10 + 28 + 10.55 = 48.55.
        EXPECT_NEAR(c.ExHigh, 10 + 7 * picked + 1.178 * sigma, 1e-12);
      }
    }
  }
}

TEST(PickupCandidates, WithoutPickupEventsEachPossibleCandidateKeepsOneMillibarn) {
  PickupParameters parameters;
  // Zero makes every weight zero, which leaves no weight sum to share the total by; possible
  // candidates then get a flat 1 instead of a division by zero.
  parameters.lambda = 0;
  for (const PickupCandidate& c : Calculated(kPickupBoth, parameters)) {
    EXPECT_EQ(c.Weight, 0.0);
    EXPECT_EQ(c.CS, c.PickupProbability > 0 ? 1.0 : 0.0) << c.DeltaZ << " " << c.DeltaN;
  }
}

TEST(PickupCandidates, AbrasionChancesOfEverySplitAddUpToOne) {
  // Vandermonde's identity: sum over z of C(Zp, z) C(Np, a - z) = C(Ap, a).
  for (int abraded : {1, 3, 7, 12}) {
    double sum = 0;
    // For one abraded nucleon the two splits give 28/48 (a neutron) and 20/48 (a proton), which
    // add up to 1.
    for (int z = 0; z <= abraded; ++z) sum += PickupAbrasionProbability(20, 28, z, abraded - z);
    EXPECT_NEAR(sum, 1, 1e-12) << abraded;
  }
  // Taking 21 protons from 20 is impossible and must give an exact zero.
  EXPECT_EQ(PickupAbrasionProbability(20, 28, 21, 0), 0.0);
}

TEST(PickupCandidates, TheFileRowsAreReadBackAsWritten) {
  const std::vector<PickupCandidate> table = Calculated(kPickupBoth);
  const std::string text = PickupFileText(table, kReaction, {}, "48Ca", "Be");
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "! 48Ca(100.0 MeV/u) + Be -> pickup\n");
  EXPECT_NE(text.find("! E_abrasion=11.0, E_pickup=7.0,  E_start=10.0, Width=0.640, lambda=1.0e+20, CS=1e+02\n"
                      "! Z\tN\tCS\tdCS\tShape\tExLow\tExHigh\n"),
            std::string::npos)
      << text;
  TemporaryFolder folder;
  const std::filesystem::path file = folder / "pickup.csev";
  ASSERT_TRUE(win::WriteFileAtomically(file, text));
  const std::vector<InitialSetRow> rows = ReadInitialSetFile(file.string());
  const PickupStatistics statistics = PickupStatisticsOf(table);
  // Only rows with a positive cross section reach the file. The check is fatal because the loop
  // below indexes rows by position.
  ASSERT_EQ(static_cast<int>(rows.size()), statistics.Count);
  double sum = 0;
  std::size_t row = 0;
  for (const PickupCandidate& c : table) {
    // Skipping the same candidates as the writer keeps row in step with the table.
    if (!(c.CS > 0)) continue;
    EXPECT_EQ(rows[row].Z, 20 + c.DeltaZ);
    EXPECT_EQ(rows[row].N, 28 + c.DeltaN);
    // The worst rounding is half a unit of the third digit on a leading 1.00, which is 0.5
    // percent.
    EXPECT_NEAR(rows[row].crossSection, c.CS, 0.005 * c.CS);  // three significant digits
    EXPECT_NEAR(rows[row].lower, c.ExLow, 0.0005);
    EXPECT_NEAR(rows[row].upper, c.ExHigh, 0.0005);
    sum += rows[row].crossSection;
    ++row;
  }
  EXPECT_NEAR(sum, 100, 0.5) << "three significant digits per row";
}

}  // namespace
