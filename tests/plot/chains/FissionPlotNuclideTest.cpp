// Which nuclei the fission cross-section plots run their chains over: a primary fragment that
// evaporates away entirely has no final yield but counts, since the initial-fragment plots show it.

#include <gtest/gtest.h>

#include <memory>

#include "models/FissionCS.h"
#include "models/FissionCSmatrix.h"
#include "plot/chains/CrossSectionChains.h"
#include "settings/MechanismOptions.h"
#include "tests/models/fission/FissionTestSupport.h"

namespace {

constexpr int kRow = 46;  // the fragment charge whose fragments evaporate

using FissionPlotNuclideTest = FissionTest;

TEST_F(FissionPlotNuclideTest, APrimaryFragmentWithoutFinalYieldCounts) {
  MechanismOptions.reaction = kMechanismCoulombFission;
  const Celement uranium(92, 146);
  auto model = std::make_unique<FissionCS>(&uranium, kMechanismCoulombFission);
  model->SetCrossSection(1000, false);
  model->SetExcitationEnergy(14, true);
  ASSERT_GT(model->Compute(kRow, kRow), 0);
  // The most neutron-rich primary fragment of the row: its residues all lie below it.
  int richest = -1;
  for (int N = 2; N <= 144; ++N)
    if (model->GetCascadeNucleonTable()->Get(kRow, N, true) > 0) richest = N;
  ASSERT_GT(richest, 0);
  ASSERT_EQ(model->FissionYield(kRow, richest, false), 0) << "no final yield of its own";
  FissionRuns.coulombFission.calculator = std::move(model);
  EXPECT_EQ(IsFissionPlotNuclide(Celement(kRow, richest)), 1);
  EXPECT_EQ(IsFissionPlotNuclide(Celement(kRow, richest + 10)), 0) << "beyond every fragment";
}

}  // namespace
