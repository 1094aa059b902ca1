// The kinematics of the birth that the run gives each record of a fission or two-body
// mechanism: built from the reaction's kinematics record with its partner fragment, so that the
// fragment is born and flies through target and stripper.

#include <map>
#include <set>

#include "montecarlo/McRunPlan.h"
#include "montecarlo/ParameterKinds.h"
#include "montecarlo/TraceParticle.h"
#include "physics/Globals.h"
#include "physics/reactions/ReactionKinematics.h"
#include "settings/MechanismOptions.h"
#include "tests/montecarlo/MonteCarloTestSupport.h"
#include "transport/MatrixKinem.h"
#include "transport/TargetStep.h"

namespace {

// 238U at 500 MeV/u on the line's beryllium target and carbon stripper. The fission model
// stands in through the transport's source: the compound nucleus 247Cm for fusion-fission,
// the projectile for Coulomb fission and 230Th at 400 MeV/u for abrasion-fission, each at
// 30 MeV.
class BirthKinematicsTest : public MonteCarloLine {
 protected:
  void SetUp() override {
    MonteCarloLine::SetUp();
    GlobalProjectile.SetNuclide(92, 146, 92);
    GlobalProjectile.SetEnergy(500.0);
    BlockLine.target->SetThicknessInUnit(200.0, kMgCm2AlongBeam);
    BlockLine.stripper->SetThicknessInUnit(50.0, kMgCm2AlongBeam);
    MonteCarloOptions.reactionLosses = 0;
    InstallFissionPartnerSearch({});
    InstallFissioningSourceProvider([this](int mechanism, const Ccalc&, double) {
      if (mechanism == 2) return FissioningSource{&curium_, 30.0, 0.0, true};
      if (mechanism == 3) return FissioningSource{&uranium_, 30.0, 0.0, true};
      return FissioningSource{&thorium_, 30.0, 400.0, true};
    });
  }
  void TearDown() override {
    InstallFissioningSourceProvider({});
    MonteCarloLine::TearDown();
  }

  static std::unique_ptr<MC_TransPlot> RecordOfRun(const Ccalc& nucleus, int mechanism) {
    TransPlot_component e;
    InitTransPlotComponent(e, kKindEnergy, LineStripper(), LineStripper(), LineStripper());
    McIsotopeSource source;
    source.mode = kMcOneFragment;
    source.nucleus = &nucleus;
    source.mechanism = mechanism;
    auto records = MakeMcIsotopeRecords(source, e, e);
    EXPECT_EQ(records.size(), 1u);
    return records.empty() ? nullptr : std::move(records[0]);
  }

  const Celement curium_{96, 151};
  const Celement uranium_{92, 146};
  const Celement thorium_{90, 140};
};

TEST_F(BirthKinematicsTest, AFragmentOfEachFamilyIsBornAndTransmitted) {
  const struct {
    int Z, N, mechanism;
    int partnerZ, partnerN;  // the source (or projectile and target) less the fragment
  } cases[] = {
      {50, 82, 2, 46, 69},  // fusion-fission of 247Cm
      {50, 82, 3, 42, 64},  // Coulomb fission of 238U
      {40, 60, 4, 50, 80},  // abrasion-fission of 230Th
      {40, 60, 6, 50, 80},
      {92, 147, 7, 4, 4},   // neutron pick-up from 9Be
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mechanism " << c.mechanism);
    auto r = RecordOfRun(Ccalc(c.Z, c.N), c.mechanism);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->kinematics, nullptr);
    EXPECT_EQ(r->kinematics->GetFragment().GetZ(), c.Z);
    EXPECT_EQ(r->kinematics->GetFragment().GetN(), c.N);
    EXPECT_EQ(r->kinematics->GetResidue().GetZ(), c.partnerZ);
    EXPECT_EQ(r->kinematics->GetResidue().GetN(), c.partnerN);
    EXPECT_EQ(r->kinematics->IsWithoutTarget(), c.mechanism != 7);
    ASSERT_EQ(r->InitIsotope(), kInitReady);
    ASSERT_TRUE(r->ready);
    std::map<int, int> codes;
    double x = 0, y = 0;
    for (int i = 0; i < 300; ++i) ++codes[TraceParticle(*r, x, y)];
    EXPECT_EQ(codes.count(kTraceNoEnergyAfterReaction), 0u);
    EXPECT_GT(codes[kTracePassed], 250);
  }
}

// Without a fissioning nucleus (the fission model has not run) a fission record gets no
// kinematics; other mechanisms never get any.
TEST_F(BirthKinematicsTest, NoKinematicsWithoutAPartner) {
  InstallFissioningSourceProvider({});
  for (int mechanism : {0, 1, 3, 8}) EXPECT_EQ(RecordOfRun(Ccalc(50, 82), mechanism)->kinematics, nullptr) << mechanism;
}

}  // namespace
