#include "models/DecaySystematics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BuildPaths.h"
#include "models/NuclideHalfLife.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MechanismOptions.h"
#include "tests/models/HalfLifeTestSupport.h"

namespace {

using DecaySystematics = HalfLifeData;

constexpr double kYear_s = 365.2422 * 86400;  // NUBASE2020's year, the one of every half-life

struct PublishedHalfLife {
  const char* name;
  int Z, N;
  double seconds;
};

// Alpha emitters (even-even, away from N = 126) with the half-lives of NUBASE2020 (F. G. Kondev
// et al., Chinese Phys. C 45 (2021) 030001). The formulas of models 1 to 3 (Viola-Seaborg type,
// fitted to even-even emitters) reproduce such half-lives within about half an order of
// magnitude; the test allows 0.7 in lg T.
constexpr PublishedHalfLife kAlphaEmitters[] = {
    {"Po212", 84, 128, 294.3e-9},
    {"Ra226", 88, 138, 1600 * kYear_s},
    {"Th232", 90, 142, 1.40e10 * kYear_s},
    {"U238", 92, 146, 4.468e9 * kYear_s},
};

TEST_F(DecaySystematics, AlphaFormulasMatchPublishedHalfLives) {
  for (const PublishedHalfLife& e : kAlphaEmitters) {
    for (int model = 1; model <= 3; ++model) {
      SCOPED_TRACE(testing::Message() << e.name << " model " << model);
      const double T = AlphaDecayHalfLife(Celement(e.Z, e.N), model);
      EXPECT_NEAR(std::log10(T), std::log10(e.seconds), 0.7);
    }
  }
}

// Q-alpha below 1 MeV is practically stable for every model; without a positive Q-alpha there
// is no value.
TEST_F(DecaySystematics, AlphaEnergyLimits) {
  const Celement nucleus(84, 128);
  SetQAlpha(84, 128, 0.5);
  for (int model = 0; model <= 4; ++model) EXPECT_EQ(AlphaDecayHalfLife(nucleus, model), 1e20);
  SetQAlpha(84, 128, 0.00005);
  for (int model = 0; model <= 4; ++model) EXPECT_EQ(AlphaDecayHalfLife(nucleus, model), -777);
  SetQAlpha(84, 128, 8.0);
  EXPECT_EQ(AlphaDecayHalfLife(nucleus, 5), -777);
  EXPECT_EQ(AlphaDecayHalfLife(nucleus, -1), -777);
}

// Model 0 reads the alpha half-life table, whose measured partial half-lives hold at every
// Q-alpha and whose calculated ones begin at 6 MeV: from there on a nucleus the table does not
// hold has no value (so without the table file, model 0 gives no alpha half-life for the
// short-lived emitters). Below 6 MeV such a nucleus has an alpha decay too slow to be measured:
// 1e20 s for the estimates; the calculator and the plots call it practically stable only when
// the nuclide database calls it stable (208Pb, given a Q-alpha of 3 MeV), and give 212Po, which
// the database knows decaying, no value, saying why.
TEST_F(DecaySystematics, AlphaTableHoldsAtEveryEnergyAndUnmeasuredSlowDecaysAreNotStable) {
  const Celement nucleus(84, 128);
  AlphaHalfLifeTable->SetForNuclide(nucleus, 2.5e-7, 0.0);
  for (const double q : {5.9, 8.9}) {
    SetQAlpha(84, 128, q);
    EXPECT_NEAR(AlphaDecayHalfLife(nucleus, 0), 2.5e-7, 1e-15) << q;  // stored in single precision
  }
  AlphaHalfLifeTable->Clear();
  EXPECT_EQ(AlphaDecayHalfLife(nucleus, 0), -777);
  SetQAlpha(84, 128, 5.9);
  EXPECT_EQ(AlphaDecayHalfLife(nucleus, 0), 1e20);
  EXPECT_EQ(ShownAlphaDecayHalfLife(nucleus, 0), -777);
  EXPECT_EQ(AlphaDecayNoValueReason(nucleus, 0), "alpha decay not measured (Q-alpha below 6 MeV)");
  EXPECT_EQ(ShownAlphaDecayHalfLife(nucleus, 1), AlphaDecayHalfLife(nucleus, 1)) << "the formulas as they are";
  const Celement lead(82, 126);
  SetQAlpha(82, 126, 3.0);
  EXPECT_EQ(ShownAlphaDecayHalfLife(lead, 0), 1e20);
  EXPECT_EQ(AlphaDecayNoValueReason(lead, 0), "");
}

// The half-life tables the build writes from NUBASE2020 (F.G. Kondev et al., Chinese Phys. C 45
// (2021) 030001), read as the program reads them at start-up: every line is taken, and the
// table model and the beta estimate find the measured partial half-lives within NUBASE's
// uncertainty, also below Q-alpha 6 MeV. 212Po: 294.4(8) ns, alpha 100 %; 194Po: 0.392(4) s, alpha
// ~100 %; 210Po: 138.376(2) d, alpha 100 %; 14C: 5.70(3)
// ky and 60Co: 5.2714(6) y, beta- 100 % (1 y = 365.2422 d). 220U, never observed (Q-alpha
// 10.3 MeV from the AME2020 extrapolation), has a calculated value.
TEST_F(DecaySystematics, BuiltTablesHoldMeasuredAndCalculatedHalfLives) {
  const std::filesystem::path bin = ORSO_BIN_DIR;
  win::ScriptedMessageBox messages;
  ReadDecayTables(bin / "beta_halflives.ltime", bin / "alpha_halflives.ltime", bin / "branching_ratio.lbase");
  EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
  struct TableCase {
    const char* name;
    int Z, N;
    bool alpha;  // alpha model 0, else the beta estimate
    double seconds, uncertainty;
  };
  constexpr TableCase kCases[] = {
      {"212Po", 84, 128, true, 294.4e-9, 0.8e-9},
      {"194Po", 84, 110, true, 0.392, 0.004},
      {"210Po, Q-alpha 5.41 MeV", 84, 126, true, 138.376 * 86400, 0.002 * 86400},  // alpha 100 %
      {"14C", 6, 8, false, 5.70e3 * kYear_s, 0.03e3 * kYear_s},
      {"60Co", 27, 33, false, 5.2714 * kYear_s, 0.0006 * kYear_s},
  };
  for (const TableCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const Celement nucleus(c.Z, c.N);
    double error = 0;
    const double T = c.alpha ? AlphaDecayHalfLife(nucleus, 0) : EstimatedHalfLife(nucleus, kEstimateBetaTable, false, error);
    EXPECT_NEAR(T, c.seconds, c.uncertainty);
  }
  const double uranium220 = AlphaDecayHalfLife(Celement(92, 128), 0);
  EXPECT_GT(uranium220, 1e-9);
  EXPECT_LT(uranium220, 1e-6);
}

TEST_F(DecaySystematics, AlphaModelFourIsTheDatabase) {
  EXPECT_NEAR(AlphaDecayHalfLife(Celement(92, 146), 4) / (4.463e9 * kYear_s), 1.0, 1e-9);
}

// Spontaneous fission against the measured partial half-lives of NUBASE2020 (F. G. Kondev et
// al., Chinese Phys. C 45 (2021) 030001): each nucleus's half-life over its fission branch, as
// the evaluation gives both. Over the measured even-even emitters of Z = 90 to 104 formulas 2,
// 3-1 and 3-2 and the recommended largest of them scatter by 1.3 to 1.5 decades r.m.s. (the
// manual's figures): each lies within 1.5 decades of these, 260Sg too, just beyond the range the
// fits were made for (formulas 3 with (Z - 90)/A squared and cubed put it 7 decades short),
// except 262Rf, whose half-life lies 1.9 decades below formula 2 and 3.0 below formulas 3 (256Fm:
// 1.1 and 1.4 decades, a factor of 23 for the largest). The odd emitters need the fits' odd
// terms (4.3 and 4.1 decades in formulas 2 and 3-1, the seniority in 3-2): without them formulas
// 2 and 3-1 put them 3.8 to 5.3 decades short.
struct MeasuredFission {
  const char* name;
  int Z, N;
  double halfLife;  // [s], of every decay
  double branch;    // of spontaneous fission
  double decades = 1.5;  // the tolerance in lg T
};

constexpr MeasuredFission kMeasuredFission[] = {
    {"Pu240", 94, 146, 6.561e3 * kYear_s, 5.796e-8},
    {"Cm244", 96, 148, 18.11 * kYear_s, 1.37e-6},
    {"Cf252", 98, 154, 2.645 * kYear_s, 0.031028},
    {"Cf254", 98, 156, 60.5 * 86400, 0.9969},
    {"Fm256", 100, 156, 157.1 * 60, 0.919},
    {"Rf256", 104, 152, 6.60e-3, 0.9969},
    {"Sg260", 106, 154, 4.95e-3, 0.71},
    {"Rf262", 104, 158, 0.250, 1.0, 3.2},
    {"Cm245", 96, 149, 8.25e3 * kYear_s, 6.1e-9},
    {"Es253", 99, 154, 20.47 * 86400, 8.7e-8},
    {"Fm255", 100, 155, 20.07 * 3600, 2.4e-7},
    {"Rf255", 104, 151, 1.63, 0.472},
};

TEST_F(DecaySystematics, FissionFormulasMatchMeasuredPartialHalfLives) {
  for (const MeasuredFission& e : kMeasuredFission) {
    const double partial = e.halfLife / e.branch;
    for (int model = 1; model <= 4; ++model) {
      SCOPED_TRACE(testing::Message() << e.name << " model " << model);
      EXPECT_NEAR(std::log10(SpontaneousFissionHalfLife(Celement(e.Z, e.N), model)), std::log10(partial), e.decades);
    }
  }
  // 238U (4.463 Gy over 5.44e-7: 8.2e15 y) lies beyond the 1e20 s that stands for stable.
  EXPECT_EQ(SpontaneousFissionHalfLife(Celement(92, 146), 4), 1e20);
}

// Formula 1 has no value, and says why: its shell term needs the ground-state shell corrections
// its authors fitted it with; fed with the evaluated masses less liquid-drop formula 1 it gave
// 238U 1.3e7 s, where NUBASE2020 has 4.463 Gy / 5.44e-7 = 8.2e15 y (2.6e23 s). The
// recommended largest of the fits goes on without it.
TEST_F(DecaySystematics, FissionFormulaOneHasNoValue) {
  const Celement uranium238(92, 146);
  EXPECT_EQ(SpontaneousFissionHalfLife(uranium238, 0), -777);
  EXPECT_EQ(SpontaneousFissionNoValueReason(uranium238, 0), "formula 1 needs its authors' shell corrections");
  EXPECT_EQ(SpontaneousFissionNoValueReason(uranium238, 6), "no such model");
  EXPECT_EQ(SpontaneousFissionNoValueReason(uranium238, 2), "");
  const Celement californium252(98, 154);
  double largest = -777;
  for (int model = 1; model <= 3; ++model) largest = std::max(largest, SpontaneousFissionHalfLife(californium252, model));
  EXPECT_EQ(SpontaneousFissionHalfLife(californium252, 4), largest);
}

// 208Pb lives far beyond lg T = 23 in every fit: each returns the clamp, and the largest of the
// four is 1e20 s without a second conversion to years.
TEST_F(DecaySystematics, FissionClamps) {
  const Celement lead(82, 126);
  for (int model = 1; model <= 5; ++model) {
    SCOPED_TRACE(model);
    EXPECT_EQ(SpontaneousFissionHalfLife(lead, model), 1e20);
  }
  EXPECT_EQ(SpontaneousFissionHalfLife(lead, 6), -777);
  // Very heavy nuclei reach the short clamp.
  EXPECT_GE(SpontaneousFissionHalfLife(Celement(130, 190), 2), 1e-20);
}

}  // namespace
