// The fission model's partner search of an observed fission fragment: the primary fragment
// from the model's post-scission tables, the partner that completes the fissioning nucleus,
// and the pair's excitation shared between the two.

#include <gtest/gtest.h>

#include "models/FissionCS.h"
#include "models/FragmentExcitation.h"
#include "settings/MechanismOptions.h"
#include "tests/models/fission/FissionTestSupport.h"
#include "separator/TransportServices.h"
#include "transport/FissionPartnerSearch.h"
#include "transport/InstalledServices.h"
#include "transport/TargetStep.h"

namespace {

// A fission model of 238U at 20 MeV whose post-scission tables hold what the test gives.
class KeptFissionModel : public FissionCS {
 public:
  KeptFissionModel() : FissionCS(&uranium_, 3) { SetExcitationEnergy(20.0, true); }
  void SetEmitted(int Z, int N, float nucleons, float neutrons) {
    emittedNucleonTable_->Set(Z, N, nucleons, true);
    emittedNeutronTable_->Set(Z, N, neutrons, true);
  }

 private:
  static inline const Celement uranium_{92, 146};
};

class FissionPartnerSearchTest : public FissionTest {};

void ExpectSplitOfThePair(const FissionCS& model, const FissionPartner& pair) {
  double E1 = 0, E2 = 0;
  SplitExcitationEnergy(&pair.primary, &pair.partner, model.TotalExcitationEnergy(&pair.primary, &pair.partner),
                        &E1, &E2);
  EXPECT_DOUBLE_EQ(pair.primaryExcitation, E1);
  EXPECT_DOUBLE_EQ(pair.partnerExcitation, E2);
  EXPECT_GT(E1 + E2, 0.0);
}

TEST_F(FissionPartnerSearchTest, TheKeptModelsEvaporationGivesThePrimaryFragment) {
  KeptFissionModel model;
  model.SetEmitted(50, 80, 3.4f, 2.6f);  // about 3 neutrons and 1 proton
  const Celement observed(50, 80);
  FissionPartner pair;
  ASSERT_EQ(SearchFissionPartner(model, 20.0, observed, false, pair), 1);
  EXPECT_EQ(pair.primary.GetZ(), 51);
  EXPECT_EQ(pair.primary.GetN(), 83);
  EXPECT_EQ(pair.partner.GetZ(), 92 - 51);
  EXPECT_EQ(pair.partner.GetN(), 146 - 83);
  ExpectSplitOfThePair(model, pair);
}

// Asked at another excitation (or for the full search), the model of the fissioning nucleus at
// that excitation is made; without post-scission evaporation the primary fragment is the
// observed one.
TEST_F(FissionPartnerSearchTest, AnotherExcitationTakesAModelOfItsOwn) {
  MechanismOptions.fission.postScissionEvaporation = 0;
  KeptFissionModel kept;
  kept.SetEmitted(50, 80, 3.4f, 2.6f);
  const Celement observed(50, 80);
  for (const auto& [excitation, full] : {std::pair{40.0, false}, std::pair{20.0, true}}) {
    FissionPartner pair;
    ASSERT_EQ(SearchFissionPartner(kept, excitation, observed, full, pair), 1) << excitation;
    EXPECT_EQ(pair.primary.GetZ(), 50);
    EXPECT_EQ(pair.primary.GetN(), 80);
    EXPECT_EQ(pair.partner.GetZ(), 42);
    EXPECT_EQ(pair.partner.GetN(), 66);
    FissionCS model(&kept, 3);
    model.SetExcitationEnergy(excitation, true);
    ExpectSplitOfThePair(model, pair);
  }
}

// With post-scission evaporation the primary fragment takes neutrons from its partner until its
// evaporation comes close to the nucleons it must lose to become the observed fragment.
TEST_F(FissionPartnerSearchTest, TheFullSearchGivesThePrimaryTheNeutronsItEvaporates) {
  MechanismOptions.fission.postScissionEvaporation = 1;
  KeptFissionModel kept;
  const Celement observed(50, 78);
  FissionPartner pair;
  ASSERT_EQ(SearchFissionPartner(kept, 60.0, observed, true, pair), 1);
  EXPECT_EQ(pair.primary.GetZ(), 50);
  EXPECT_GT(pair.primary.GetN(), 78);
  EXPECT_EQ(pair.primary.GetN() + pair.partner.GetN(), 146);
  EXPECT_GT(pair.primaryExcitation, 0.0);
}

// The transport's services install the search: a fill of the kinematics record with the partner
// flag finds the primary fragment through it.
TEST_F(FissionPartnerSearchTest, TheTransportInstallsTheSearch) {
  KeptFissionModel model;
  model.SetEmitted(50, 80, 3.4f, 2.6f);
  InstallTransportServices();
  FissionPartner pair;
  const int found = FindFissionPartner(model, 20.0, Celement(50, 80), false, pair);
  InstallFissionPartnerSearch({});
  InstallFissioningSourceProvider({});
  ResetTransportServices();
  ASSERT_EQ(found, 1);
  EXPECT_EQ(pair.primary.GetZ(), 51);
  EXPECT_EQ(pair.primary.GetN(), 83);
}

}  // namespace
