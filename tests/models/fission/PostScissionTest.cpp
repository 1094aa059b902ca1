// The excitation of fission fragments and their evaporation after scission: the total
// excitation of a pair, its share between the fragments, and the final and emitted-particle
// tables of the post-scission stage.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "models/FissionCS.h"
#include "models/FissionCSmatrix.h"
#include "models/FragmentExcitation.h"
#include "models/ScissionEnergies.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/MechanismNames.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/Progress.h"
#include "platform/win/StatusText.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/models/fission/EvaporationSettingsCheck.h"
#include "tests/models/fission/FissionTestSupport.h"

namespace {

constexpr int kZ = 92;
constexpr int kN = 146;
constexpr int kRow = 46;  // the fragment charge whose fragments evaporate in the stage tests

class PostScissionTest : public FissionTest {
 protected:
  // 238U with 1000 mb at 14 MeV, the post-scission stage as asked.
  static std::unique_ptr<FissionCS> Uranium(bool postScission) {
    const Celement uranium(kZ, kN);
    auto u = std::make_unique<FissionCS>(&uranium, 3);
    u->SetPostScissionEvaporation(postScission);
    u->SetCrossSection(1000, false);
    u->SetExcitationEnergy(14, true);
    return u;
  }

  static double RowSum(const FissionCSmatrix& table, int Z) {
    double sum = 0;
    for (int N = 2; N <= kN - 2; ++N) sum += table.Get(Z, N, true);
    return sum;
  }
  static double TableSum(const FissionCSmatrix& table) {
    double sum = 0;
    for (int Z = 2; Z <= kZ - 2; ++Z) sum += RowSum(table, Z);
    return sum;
  }
};

double DeformationAtScission(const Celement& f) {
  return DeformationEnergy(f.GetZ(), f.GetN(), ScissionDeformation(f.GetZ()));
}

TEST_F(PostScissionTest, WithoutTheStageTheFinalTableIsThePrimaryOne) {
  auto u = Uranium(false);
  ASSERT_GT(u->Compute(2, 200), 0);
  for (int Z = 2; Z <= kZ - 2; ++Z)
    for (int N = 2; N <= kN - 2; ++N) {
      ASSERT_EQ(u->GetFinalTable()->Get(Z, N, true), u->GetPrimaryTable()->Get(Z, N, true));
      ASSERT_EQ(u->GetEmittedNucleonTable()->Get(Z, N, true), 0);
      ASSERT_EQ(u->GetEmittedNeutronTable()->Get(Z, N, true), 0);
    }
}

TEST_F(PostScissionTest, FragmentsOfOneChargeEvaporateIntoLighterResidues) {
  EvaporationSettings = UnusualEvaporationSettings();
  auto u = Uranium(true);
  ASSERT_GT(u->Compute(kRow, kRow), 0);
  ExpectSameEvaporationSettings(UnusualEvaporationSettings());

  const FissionCSmatrix& final = *u->GetFinalTable();
  const double primaryRow = RowSum(*u->GetPrimaryTable(), kRow);
  ASSERT_GT(primaryRow, 0);
  // Residues lie at or below the fragment charge, at most 10 charges below.
  for (int Z = 2; Z <= kZ - 2; ++Z) {
    if (Z > kRow || Z < kRow - 10) {
      EXPECT_EQ(RowSum(final, Z), 0) << Z;
    }
  }
  // The renormalised residues keep the row's yield; what the threshold drops is tiny.
  EXPECT_NEAR(TableSum(final), primaryRow, 0.02 * primaryRow);
  // Neutron-rich fragments of 238U at 14 MeV mainly emit neutrons: a few per residue.
  double neutronWeighted = 0;
  for (int N = 2; N <= kN - 2; ++N) {
    const float Y = final.Get(kRow, N, true);
    const float nucleons = u->GetEmittedNucleonTable()->Get(kRow, N, true);
    const float neutrons = u->GetEmittedNeutronTable()->Get(kRow, N, true);
    if (Y <= 0) continue;
    EXPECT_GE(nucleons, neutrons) << N;
    EXPECT_LT(nucleons, 15) << N;
    neutronWeighted += Y * neutrons;
  }
  const double meanNeutrons = neutronWeighted / RowSum(final, kRow);
  EXPECT_GT(meanNeutrons, 0.5);
  EXPECT_LT(meanNeutrons, 6);
  // Per primary fragment: the cascade's mean numbers of emitted nucleons and neutrons.
  for (int N = 2; N <= kN - 2; ++N) {
    if (u->GetPrimaryTable()->Get(kRow, N, true) <= 1000 * 1e-9) continue;
    EXPECT_GE(u->GetCascadeNucleonTable()->Get(kRow, N, true),
              u->GetCascadeNeutronTable()->Get(kRow, N, true))
        << N;
  }
}

TEST_F(PostScissionTest, EscStopsTheStageResetsTheYieldsAndPutsTheSettingsBack) {
  EvaporationSettings = UnusualEvaporationSettings();
  auto u = Uranium(true);
  int polls = 0;
  const auto previous = win::SetEscapeKeyPoller([&polls] { return ++polls == 2; });
  const double result = u->Compute(kRow - 1, kRow + 1);
  win::SetEscapeKeyPoller(previous);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(polls, 2);
  EXPECT_TRUE(StopRequested);
  EXPECT_FALSE(u->YieldsDone());
  ExpectSameEvaporationSettings(UnusualEvaporationSettings());
  StopRequested = false;
}

// With a window to report to, the progress window names the mechanism and the status line the
// row being evaporated; the status line is cleared at the end.
TEST_F(PostScissionTest, TheStatusLineTellsTheRowAndTheProgressWindowTheMechanism) {
  struct Recorder : win::ProgressSink {
    void Start(const std::string& title) override { events.push_back("start " + title); }
    void SetPercent(int) override {}
    void SetStatusText(const std::string& text) override { events.push_back(text); }
    void Close() override { events.push_back("close"); }
    std::vector<std::string> events;
  };
  const auto recorder = std::make_shared<Recorder>();
  const auto previousSink = win::SetProgressSink(recorder);
  std::vector<std::string> status;
  const auto previousShower = SetStatusTextShower([&status](const std::string& text) { status.push_back(text); });
  // Esc once the first row is announced: nothing is evaporated.
  const auto previousPoller = win::SetEscapeKeyPoller([&status] { return !status.empty(); });
  auto u = Uranium(true);
  int owner = 0;
  u->SetOwnerWindow(&owner);
  u->Compute(kRow, kRow);
  win::SetEscapeKeyPoller(previousPoller);
  SetStatusTextShower(previousShower);
  win::SetProgressSink(previousSink);
  StopRequested = false;
  EXPECT_EQ(status, (std::vector<std::string>{"Calculating  Z=46    NumN=0     Killed=0.0%", ""}));
  const auto window = std::find(recorder->events.begin(), recorder->events.end(), "start Post-scission evaporation");
  ASSERT_NE(window, recorder->events.end()) << testing::PrintToString(recorder->events);
  ASSERT_LT(window + 2, recorder->events.end());
  EXPECT_EQ(window[1], MechanismName(3));
  EXPECT_EQ(window[2], "close") << "the window's text stays the mechanism's name";
}

TEST_F(PostScissionTest, TotalExcitationByDissipationOrByQValue) {
  auto u = Uranium(true);
  const Celement light(36, 54);
  const Celement heavy(56, 92);
  MechanismOptions.fission.txeMethod = 0;
  EXPECT_DOUBLE_EQ(u->TotalExcitationEnergy(&light, &heavy), u->GetDissipationExcitation());
  MechanismOptions.fission.txeMethod = 1;
  // Q of the pair and the excitation of the fissioning nucleus.
  EXPECT_GT(u->TotalExcitationEnergy(&light, &heavy), 14);
  // No mass difference (the nucleus and nothing): the Q term vanishes.
  const Celement whole(kZ, kN);
  const Celement nothing(0, 0);
  EXPECT_NEAR(u->TotalExcitationEnergy(&whole, &nothing), 14, 1e-9);
  // The Q term is squared, so its scale's sign does not matter.
  const double withPositiveScale = u->TotalExcitationEnergy(&light, &heavy);
  MechanismOptions.fission.fractionF = -MechanismOptions.fission.fractionF;
  EXPECT_DOUBLE_EQ(u->TotalExcitationEnergy(&light, &heavy), withPositiveScale);
}

struct SplitCase {
  const char* name;
  int txeMethod;
  double E;
};

class SplitExcitationTest : public FissionTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitExcitationTest, SharesTheEnergyAndAddsDeformationOnlyWithDissipation) {
  const SplitCase& c = GetParam();
  MechanismOptions.fission.txeMethod = c.txeMethod;
  const Celement f1(46, 72);
  const Celement f2(46, 74);
  double E1 = -1;
  double E2 = -1;
  SplitExcitationEnergy(&f1, &f2, c.E, &E1, &E2);
  if (c.E <= 0) {
    EXPECT_EQ(E1, 0);
    EXPECT_EQ(E2, 0);
    return;
  }
  const double deformation =
      c.txeMethod == 0 ? DeformationAtScission(f1) + DeformationAtScission(f2) : 0;
  EXPECT_NEAR(E1 + E2, c.E + deformation, 1e-9);
  EXPECT_GE(E1, c.txeMethod == 0 ? DeformationAtScission(f1) : 0);
  EXPECT_GE(E2, c.txeMethod == 0 ? DeformationAtScission(f2) : 0);
  // A fragment without a positive level-density parameter gets nothing, and no deformation
  // energy is added.
  const Celement nothing(0, 0);
  SplitExcitationEnergy(&nothing, &f2, c.E, &E1, &E2);
  EXPECT_EQ(E1, 0);
  EXPECT_EQ(E2, c.E);
}

const SplitCase kSplitCases[] = {
    {"NothingToShareByDissipation", 0, 0},
    {"NothingToShareByQValue", 1, 0},
    // Below the pairing shifts the thermal share of one fragment is limited to 0.
    {"TinyEnergyByDissipation", 0, 0.01},
    {"TwentyMeVByDissipation", 0, 20},
    {"TwentyMeVByQValue", 1, 20},
};

INSTANTIATE_TEST_SUITE_P(Pairs, SplitExcitationTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PostScissionWindow, AFragmentWithoutExcitationStillHasItsWindow) {
  const FragmentExcitationWindow cold = PostScissionExcitationWindow(0);
  EXPECT_EQ(cold.low, 0);
  EXPECT_DOUBLE_EQ(cold.high, 0.118);
  const FragmentExcitationWindow warm = PostScissionExcitationWindow(10);
  EXPECT_NEAR(warm.high - warm.low, 0.236, 1e-12);
}

}  // namespace
