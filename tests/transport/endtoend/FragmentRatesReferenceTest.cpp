// Rates of a few fragments through a short line, held to the last bit: the
// values the transport gave before its hot paths were reorganised for speed,
// moved since by the density effect of beryllium's fitted Sternheimer
// parameters (energies behind the target up by 0.03 % at 140 MeV/u and 0.15 %
// at 345 MeV/u) and by the convolution that keeps the mean of a straggling kernel
// narrower than its grid (energies behind the target -0.09 to +0.39 %, towards
// the mean over the depths of birth; rates within 1e-10), and by the reaction's
// momentum spread followed from the depth of birth (energies behind the target
// -0.008 to +0.001 %: the spread of a fragment made near the entrance grows as
// it slows down, unevenly in energy; rates and transmissions unchanged), and by
// the momenta behind slits in a dispersive plane weighted by the share of their
// ions that passes (energies behind the target within 6e-12; rates and
// transmissions unchanged), and by the beam's momentum spread carried to the
// depth of birth in the range rather than in the momentum of birth (energies
// behind the target within 3e-15 for the beam spread of 1e-6 % of these lines;
// rates and transmissions unchanged). A
// change that moves any of them changes the physics and needs a reason of its
// own. Line: target (9Be), stripper of thickness 0, dipole, drift with momentum
// slits, dipole, Faraday cup; projectile fragmentation with EPAX 3.1a, one
// charge state, the line tuned on a setting fragment (the line of
// bench_transport).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "separator/LineOptics.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/InstalledServices.h"
#include "transport/NucleusTransmission.h"
#include "transport/SettingFragmentTuning.h"

namespace {

struct Reaction {
  int Zp, Np;
  double energy;        // [MeV/u]
  double target_mgcm2;  // 9Be
  int Zs, Ns;           // setting fragment
};

struct Expected {
  int Z, N;
  double rate;          // column 0 [pps]
  double crossSection;  // in the target [mb]
  double energy;        // behind the target [MeV/u]
  double transmission;  // of the whole line
};

class FragmentRatesReference : public TransportLine {
 protected:
  void Build(const Reaction& r) {
    InstallTransportServices();
    GlobalProjectile.SetNuclide(r.Zp, r.Np, r.Zp);
    GlobalProjectile.SetEnergy(r.energy);
    MechanismOptions.reaction = 0;
    MechanismOptions.crossSectionModel = 4;  // EPAX 3.1a
    MechanismOptions.chargeStateOption = 0;
    BlockLine.target->SetThicknessInUnit(r.target_mgcm2, kMgCm2);
    BlockLine.stripper->SetThicknessInUnit(0.0, kMgCm2);
    auto* first = new BLOCK_D(kBlockDipole, nullptr, LineStripper());
    auto* drift = new BLOCK_Drift(nullptr, first);
    drift->GetComponentX().slit.SetInterval(-5.0, 5.0, false, 0);  // [mm]
    drift->GetComponentX().slit.SetUse(true);
    auto* second = new BLOCK_D(kBlockDipole, nullptr, drift);
    new BLOCK_FC(nullptr, second);
    NumberSections();
    for (int& e : MechanismOptions.sectionElectrons) e = 0;
    BlockLine.columnMap->Refresh();
    SettingFragment.AssignFullyStripped(Celement(r.Zs, r.Ns));
    CalcSettingFragmentTransport();
    RecomputeLineOptics();
  }

  // Each fragment calculated in turn as the all-nuclei command does, then
  // compared bit for bit.
  static void ExpectRates(const std::vector<Expected>& fragments) {
    for (const Expected& f : fragments) SetIsoTableCode(Creglage(f.Z, f.N), 3);
    for (const Expected& f : fragments) {
      CurrentNucleus = Creglage(f.Z, f.N);
      CalcNucleusTransmission(nullptr, 0, false);
    }
    ASSERT_EQ(CalcList.Last() + 1, static_cast<int>(fragments.size()));
    for (int i = 0; i <= CalcList.Last(); ++i) {
      const Ccalc& record = *CalcList.At(i);
      const Expected& f = fragments[static_cast<std::size_t>(i)];
      SCOPED_TRACE(std::to_string(f.Z) + " " + std::to_string(f.N));
      EXPECT_EQ(record.GetZ(), f.Z);
      EXPECT_EQ(record.GetResult(kColumnRate), f.rate);
      EXPECT_EQ(record.GetResult(kColumnCrossSectionTarget), f.crossSection);
      EXPECT_EQ(record.GetResult(kColumnEnergyAfterTarget), f.energy);
      EXPECT_EQ(record.GetResult(kColumnTotalTransmission), f.transmission);
    }
  }
};

TEST_F(FragmentRatesReference, CalciumOnBeryllium) {
  Build({20, 28, 140.0, 500.0, 16, 28});
  ExpectRates({
      {16, 28, 0x1.a2b5abdcf9be9p+7, 0x1.14e9ecbcea968p-10, 0x1.eb09b2f905fabp+6,
       0x1.e5ef5b5f131c9p-1},
      {16, 27, 0x1.56725db691651p+10, 0x1.c4d8f57a2e443p-8, 0x1.ea5b4e4c5c7d9p+6,
       0x1.e60cc2c3d56c8p-1},
      {17, 29, 0x1.16e3bbca1da21p+6, 0x1.7116f42cca1c8p-12, 0x1.e8a8f9c47a7b5p+6,
       0x1.e5ab32c146f2ap-1},
      {15, 26, 0x1.676be76a17158p+7, 0x1.db063199ed6cep-11, 0x1.ecbcd06a7579ap+6,
       0x1.e6539ef5439a8p-1},
      {12, 18, 0x1.5b827d3e44aabp+14, 0x1.c9d2c3e2fd6bdp-4, 0x1.f057da9a18062p+6,
       0x1.e7e012133477p-1},
      {19, 28, 0x1.2a45373728e03p+21, 0x1.8ae45827f180cp+3, 0x1.e1795687aee05p+6,
       0x1.e57af0f7952dep-1},
  });
}

TEST_F(FragmentRatesReference, UraniumOnBeryllium) {
  Build({92, 146, 345.0, 1000.0, 50, 82});
  ExpectRates({
      {50, 82, 0x1.a558df0316c0cp-15, 0x1.427417c09a47cp-33, 0x1.0a9364a9bea46p+8,
       0x1.a3ef85e29523p-1},
      {50, 81, 0x1.294f1556361ddp-12, 0x1.c6ed9620a17a1p-31, 0x1.0a5ab74f7a05dp+8,
       0x1.a40dc777344f8p-1},
      {51, 83, 0x1.6511f2250bc35p-13, 0x1.116efff516362p-31, 0x1.09da18211b07fp+8,
       0x1.a3ac5edc6f0d6p-1},
      {30, 45, 0x1.39a2be082dd2ap+0, 0x1.d69a6e6311b36p-19, 0x1.153193f9e632p+8,
       0x1.ac5c84c6bab2ep-1},
      {80, 120, 0x1.74ee0e794babdp+11, 0x1.22c6f7f86fcbdp-7, 0x1.ed2f895433ce4p+7,
       0x1.9c2b9193c6p-1},
  });
}

}  // namespace
