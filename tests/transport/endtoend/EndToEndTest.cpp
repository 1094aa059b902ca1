// The rate of one nucleus made by projectile fragmentation, end to end through a short line:
// target, stripper of thickness 0, dipole, drift with momentum slits at the dispersive image,
// dipole, Faraday cup; the line tuned on the setting fragment.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/LineOptics.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/RunState.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/SmallTransportServices.h"
#include "transport/TransportDriver.h"
#include "transport/distrFour.h"

namespace {

// The first dipole images the target on the drift with magnification 1 and this dispersion,
// so that a position at the drift measures the momentum alone.
constexpr double kDispersion = 20.0;  // [mm/%]

class EndToEnd : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    BlockLine.stripper->SetThicknessInUnit(0.0, kMgCm2);
    first_ = Dipole(3.0);
    slits_ = Drift();
    second_ = Dipole(3.0);
    FaradayCup();
    Finish();
    for (BLOCK* b = LineTarget(); b != nullptr; b = b->GetNext()) OpenBlock(b);
    LineInitialBeam[0][0] = 0.01;  // a small beam spot [mm]
    LineInitialBeam[2][0] = 0.01;
    SettingFragment.AssignFullyStripped(Celement(18, 28));  // 46Ar from 48Ca
    ASSERT_EQ(CalcSettingFragmentTransport(), 1);
    OPTICAL_MATRIX& m = first_->OwnMatrix();
    for (int i = 0; i < OPTICAL_MATRIX::kSize; ++i)
      for (int j = 0; j < OPTICAL_MATRIX::kSize; ++j) m[i][j] = i == j ? 1.0 : 0.0;
    m[0][5] = kDispersion;
    RecomputeLineOptics();
  }

  // Slits and angular acceptances out of use.
  static void OpenBlock(BLOCK* b) {
    for (int plane = 0; plane < 2; ++plane) {
      b->GetComponent(plane).slit.SetUse(false);
      b->GetComponent(plane).angularAcceptanceInUse = false;
    }
  }
  // Momentum slits of half-width w [mm] at the drift.
  void Slits(double w) {
    s_slit_one& slit = slits_->GetComponentX().slit;
    slit.SetInterval(-w, w, false, 0);
    slit.SetUse(true);
  }

  // The nucleus transported with a target cross section of 1 mb, the record completed.
  static Ccalc Transport(int Z, int N) {
    Ccalc record = Nucleus(Z, N, 0.0);
    record.SetResult(kColumnCrossSectionTarget, 1.0);
    TransportNucleus(record, nullptr, nullptr, true, true);
    return record;
  }

  BLOCK_D* first_ = nullptr;
  BLOCK_Drift* slits_ = nullptr;
  BLOCK_D* second_ = nullptr;
};

TEST_F(EndToEnd, OpenLineTransmitsTheTargetAndStripperFactors) {
  const Ccalc record = Transport(18, 28);
  const double target = Column0(record, LineTarget());
  const double stripper = Column0(record, LineStripper());
  ASSERT_GT(target, 0.0);
  EXPECT_NEAR(record.GetResult(kColumnTotalTransmission), target * stripper, 1e-9 * target);
  // Rate = I (N_target sigma_target + N_stripper sigma_stripper) T.
  const double I = GlobalProjectile.GetIntensity(kIntensityPps);
  const double F = GetBlockAtomsScaled(*BlockLine.target) * record.GetResult(kColumnCrossSectionTarget) +
                   GetBlockAtomsScaled(*BlockLine.stripper) *
                       record.GetResult(kColumnCrossSectionStripper);
  EXPECT_NEAR(record.GetResult(kColumnRate), I * F * record.GetResult(kColumnTotalTransmission),
              1e-9 * record.GetResult(kColumnRate));
}

TEST_F(EndToEnd, NarrowerMomentumSlitsTransmitLess) {
  double previous = 2.0;
  for (double w : {40.0, 20.0, 10.0, 5.0, 2.0, 1.0}) {
    Slits(w);
    const double T = Transport(18, 28).GetResult(kColumnTotalTransmission);
    EXPECT_LE(T, previous * (1 + 1e-9)) << w;
    previous = T;
  }
  Slits(40.0);
  EXPECT_LT(previous, Transport(18, 28).GetResult(kColumnTotalTransmission));
}

TEST_F(EndToEnd, SlitTransmissionOfAGaussianMomentumDistribution) {
  Slits(1000.0);
  Transport(18, 28);
  const distribution& p = *slits_->GetEntranceMomentum();
  const double sigmaX = kDispersion * 100.0 * p.GetSigmaFresh() / p.GetMeanFresh();  // [mm]
  for (double k : {0.5, 1.0, 2.0}) {
    const double w = k * sigmaX;
    Slits(w);
    Transport(18, 28);
    const double expected = std::erf(k / std::sqrt(2.0));
    // The point count (64) resolves the distribution to a few per cent.
    EXPECT_NEAR(slits_->GetComponentX().spaceFactor, expected, 0.05) << k;
  }
}

TEST_F(EndToEnd, NarrowSlitsSelectTheSettingFragment) {
  // The rigidity step between neighbouring isotopes, 1/46 = 2.2 %, is 43 mm at the slits.
  Slits(5.0);
  const double setting = Transport(18, 28).GetResult(kColumnTotalTransmission);
  EXPECT_GT(setting, Transport(18, 27).GetResult(kColumnTotalTransmission));
  EXPECT_GT(setting, Transport(18, 29).GetResult(kColumnTotalTransmission));
}

}  // namespace
