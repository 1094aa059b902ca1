// The abrasion-ablation parameter analysis on the program's own model (48Ca on 9Be, 8 points
// per excitation axis, fragments down to Z = 17): every grid point runs the model again with its
// <E*>, a measured set made by the model at <E*> = 10 MeV is found again, and the runs of the
// last grid point are dropped at the end.

#include <gtest/gtest.h>

#include "commands/core/CrossSectionAnalysis.h"
#include "models/AbrasionAblation.h"
#include "models/AbrasionAblationRunCache.h"
#include "models/CSfile.h"
#include "models/EPAX.h"
#include "settings/MechanismOptions.h"
#include "tests/models/abrasionrun/AbrasionRunSupport.h"

namespace {

class CrossSectionAnalysisOnTheModel : public AbrasionRunTest {
 protected:
  void SetUp() override {
    AbrasionRunTest::SetUp();
    ResetUserCrossSectionList();
    MechanismOptions.reaction = 0;
    MechanismOptions.crossSectionModel = kModelAbrasionAblation;
    MechanismOptions.excitation.method = 2;
    AbrasionRange.AbrasionLastZ = 17;
    SetAbrasionAblationRuns(&AbrasionAblationResults());
    services_ = DefaultCrossSectionAnalysisServices();
    services_.pause = [](unsigned) {};
    services_.known = [](int Z, int N) { return N >= Z - 3 && N <= Z + 8 ? 1 : 0; };
  }
  void TearDown() override {
    AbrasionAblationResults().Clear();
    ResetUserCrossSectionList();
    AbrasionRunTest::TearDown();
  }

  CrossSectionAnalysisServices services_;
};

TEST_F(CrossSectionAnalysisOnTheModel, FindsTheExcitationEnergyOfTheMeasuredSet) {
  ExcitationEnergySettings& c = MechanismOptions.excitation.cModel;
  const ExcitationEnergySettings user = c;
  c.abrasionMean.c1 = 10.0;
  c.abrasionSigma.c1 = 7.0;
  services_.recalculate();
  int rows = 0;
  for (int Z = 17; Z <= 19; ++Z) {
    for (int N = Z - 1; N <= Z + 8; ++N) {
      const double model = services_.model(Z + N, Z);
      if (model > 1e-3) UserCrossSectionList.AddRow(Celement(Z, N), model * (++rows % 2 ? 1.05 : 0.95), 0.0, 0);
    }
  }
  ASSERT_GE(rows, 8);
  c = user;
  AbrasionAblationResults().Clear();

  CrossSectionAnalysisRequest request;
  request.line = {0, 18};
  request.energy = {8.0, 12.0, 3, 2.0};
  request.sigma = {7.0, 7.0, 1, 1.0};
  const CrossSectionAnalysisResults r = RunCrossSectionAnalysis(request, services_);
  ASSERT_FALSE(r.aborted);
  // Each <E*> gives the model other cross sections.
  EXPECT_NE(r.points[0].figures[kFitChi2Total], r.points[1].figures[kFitChi2Total]);
  EXPECT_NE(r.points[2].figures[kFitChi2Total], r.points[1].figures[kFitChi2Total]);
  EXPECT_DOUBLE_EQ(r.trackers[kFitCombined].smallest.x, 10.0);
  EXPECT_DOUBLE_EQ(r.trackers[kFitChi2Total].smallest.x, 10.0);
  // Put back, and the last point's run dropped.
  EXPECT_EQ(c, user);
  EXPECT_EQ(AbrasionRange.AbrasionLastZ, 17);
  EXPECT_EQ(AbrasionAblationResults().RunOf(kRunFragmentation), nullptr);
}

}  // namespace
