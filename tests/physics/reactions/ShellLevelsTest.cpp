#include <gtest/gtest.h>

#include <string>

#include "physics/reactions/ShellLevels.h"

// Reference: the spin-orbit filling order of Mayer and Jensen, "Elementary Theory of Nuclear
// Shell Structure" (Wiley 1955), with the magic numbers 2, 8, 20, 28, 50, 82, 126, 184.

TEST(ShellLevels, ThirtyOrbitalsAndFiftyFiveSublevelsWithTheMagicNumbers) {
  const Shell shell;
  EXPECT_EQ(shell.GetLevelCount(), 30);
  ASSERT_EQ(shell.GetSublevelCount(), 55);
  for (int magic : {2, 8, 20, 28, 50, 82, 126, 184}) {
    bool closes = false;
    for (int i = 0; i < shell.GetSublevelCount(); ++i)
      closes = closes || shell.GetSublevel(i).GetCumulativeCount() == magic;
    EXPECT_TRUE(closes) << magic;
  }
  EXPECT_EQ(shell.GetSublevel(54).GetCumulativeCount(), 440);
  EXPECT_EQ(shell.GetSublevel(54).GetText(), "5 p 1/2");
  // Levels in the order n = 0 l 0; 1 1; 2 0; 2 2; ...; the letter of l = 7 is j, of l = 8 l.
  EXPECT_EQ(shell.GetLevel(3).GetText(), "1 d");
  EXPECT_EQ(shell.GetLevel(29).GetText(), "1 m");
  EXPECT_EQ(OrbitalLetter(7), 'j');
  EXPECT_EQ(OrbitalLetter(8), 'l');
}

TEST(ShellLevels, SublevelsOfAnOrbital) {
  const Level s(2, 0);  // 2s: only j = 1/2
  EXPECT_EQ(s.GetLowerSublevel(), nullptr);
  EXPECT_EQ(s.GetUpperSublevel()->GetText(), "2 s 1/2");
  const Level d(2, 2);
  EXPECT_EQ(d.GetLowerSublevel()->GetText(), "1 d 3/2");
  EXPECT_EQ(d.GetLowerSublevel()->GetDegeneracy(), 4);
  EXPECT_EQ(d.GetUpperSublevel()->GetDegeneracy(), 6);
  EXPECT_EQ(d.GetRadialNumber(), 1);
}

TEST(ShellLevels, LiveLevelsAreCounted) {
  const int before = Level::GetLiveCount();
  {
    const Shell shell;
    EXPECT_EQ(Level::GetLiveCount(), before + 30);
  }
  EXPECT_EQ(Level::GetLiveCount(), before);
}

struct NucleonCase {
  const char* name;
  int k;
  const char* text;  // null: no sublevel
};

const NucleonCase kNucleonCases[] = {
    {"first", 1, "1 s 1/2     [1/2]"},
    {"lastOfCa48Neutrons", 28, "1 f 7/2     [8/8]"},
    {"firstAbove28", 29, "2 p 3/2     [1/4]"},
    {"lead208Protons", 82, "1 h 11/2     [12/12]"},
    // 20 characters before the terminator: the text that overran a 20-character buffer.
    {"full1j15", 184, "1 j 15/2     [16/16]"},
    {"last", 200, "2 h 11/2     [2/12]"},
    {"aboveTable", 201, nullptr},
    {"zero", 0, nullptr},
};

class NucleonLevel : public testing::TestWithParam<NucleonCase> {};

TEST_P(NucleonLevel, TextNamesTheSublevelAndThePlace) {
  const NucleonCase& c = GetParam();
  Shell shell;
  const Sublevel* sublevel = shell.GetLevelOfNucleon(c.k);
  if (!c.text) {
    EXPECT_EQ(sublevel, nullptr);
    return;
  }
  ASSERT_NE(sublevel, nullptr);
  EXPECT_EQ(sublevel->GetText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, NucleonLevel, testing::ValuesIn(kNucleonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShellLevels, TheLongestTextIsKeptWhole) {
  Shell shell;
  const std::string text = shell.GetLevelOfNucleon(184)->GetText();
  EXPECT_EQ(text.size(), 20u);
  // Asking again rewrites the text from the level, it does not grow.
  EXPECT_EQ(shell.GetLevelOfNucleon(184)->GetText(), text);
}

// The process-wide object: one object, the 71st proton (151Lu, a proton emitter) in h11/2.
TEST(ShellLevels, GlobalShellIsOneObject) {
  EXPECT_EQ(&GlobalShell(), &GlobalShell());
  const Sublevel* level = GlobalShell().GetLevelOfNucleon(71);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetLevel().GetL(), 5);
}
