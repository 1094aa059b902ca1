// Documents with values that have no physical meaning: each is refused with a message naming
// its key, value and line, and the program keeps the value it had (the beam, the setting
// fragment) or the one a document starts from (the target: silicon of no thickness). Sound
// values next to them pass without a word.

#include <gtest/gtest.h>

#include "physics/Globals.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "tests/documents/setupsections/SetupSectionsTestSupport.h"
#include "tests/support/ParamCases.h"

namespace {

constexpr int kPnA = 1;  // intensity unit code of particle nA

std::string Document(const char* section, const char* line) {
  return std::string("Version 10.0.10\n\n[") + section + "]\n " + line + "\n";
}

bool BeamIsCalcium48() {
  return GlobalProjectile.GetZ() == 20 && GlobalProjectile.GetAInt() == 48 && GlobalProjectile.GetQ() == 20;
}
bool TargetIsBareSilicon() {
  return BlockLine.target->GetIngredientZ(0) == 14 && BlockLine.target->GetThickness() == 0.0 &&
         BlockLine.target->GetDensity() > 0.0;
}

struct ValueCase {
  const char* name;
  std::string text;
  const char* refused;  // "key = value" named in the message; null: a sound value, nothing told
  bool (*holds)();      // what the program holds after the read
};
PRINT_CASE_AS_NAME(ValueCase)

const ValueCase kValueCases[] = {
    {"UnknownElementInTheBeam", Document("settings", "A,Z,Q = 48Xx20+"), "A,Z,Q = 48Xx20+", BeamIsCalcium48},
    {"BeamWithoutElement", Document("settings", "A,Z,Q = 48"), "A,Z,Q = 48", BeamIsCalcium48},
    {"UnknownTwoLetterSymbolOfAKnownFirstLetter", Document("settings", "A,Z,Q = 48Cx20+"), "A,Z,Q = 48Cx20+",
     BeamIsCalcium48},
    {"BeamOfMassNumberZero", Document("settings", "A,Z,Q = 0Ca20+"), "A,Z,Q = 0Ca20+", BeamIsCalcium48},
    {"BeamOfMassNumberBelowZ", Document("settings", "A,Z,Q = 12Ca20+"), "A,Z,Q = 12Ca20+", BeamIsCalcium48},
    {"NeutronBeam", Document("settings", "A,Z,Q = 1n 0+"), "A,Z,Q = 1n 0+", BeamIsCalcium48},
    {"SoundBeam", Document("settings", "A,Z,Q = 238U 92+"), nullptr,
     [] { return GlobalProjectile.GetZ() == 92 && GlobalProjectile.GetAInt() == 238; }},
    {"SoundBeamOfOneLetterSymbol", Document("settings", "A,Z,Q = 12C 6+"), nullptr,
     [] { return GlobalProjectile.GetZ() == 6 && GlobalProjectile.GetAInt() == 12; }},
    {"SettingFragmentOfUnknownElement", Document("settings", "Settings on A,Z = 42Qq"), "Settings on A,Z = 42Qq",
     [] { return SettingFragment.GetZ() == 16 && SettingFragment.GetAInt() == 42; }},
    {"SettingFragmentOfMassNumberZero", Document("settings", "Settings on A,Z = 0S "), "Settings on A,Z = 0S",
     [] { return SettingFragment.GetZ() == 16 && SettingFragment.GetAInt() == 42; }},
    {"NegativeEnergy", Document("settings", "Energy = -140000"), "Energy = -140000",
     [] { return GlobalProjectile.GetEnergy() == 140.0; }},
    {"EnergyThatIsNoNumber", Document("settings", "Energy = nan"), "Energy = nan",
     [] { return GlobalProjectile.GetEnergy() == 140.0; }},
    {"EnergyOfZero", Document("settings", "Energy = 0"), nullptr, [] { return GlobalProjectile.GetEnergy() == 0.0; }},
    {"NegativeIntensity", Document("settings", "Intensity = -1 pnA"), "Intensity = -1 pnA",
     [] { return GlobalProjectile.GetIntensity(kPnA) == 100.0; }},
    {"IntensityThatIsNoNumber", Document("settings", "Intensity = nan pnA"), "Intensity = nan pnA",
     [] { return GlobalProjectile.GetIntensity(kPnA) == 100.0; }},
    {"InfiniteIntensity", Document("settings", "Intensity = 1e999 pnA"), "Intensity = 1e999 pnA",
     [] { return GlobalProjectile.GetIntensity(kPnA) == 100.0; }},
    {"IntensityOfZero", Document("settings", "Intensity = 0 pnA"), nullptr,
     [] { return GlobalProjectile.GetIntensity(kPnA) == 0.0; }},
    {"TargetOfZ0", Document("target", "Target contents = 0,0,1"), "Target contents = 0,0,1", TargetIsBareSilicon},
    {"TargetBeyondTheMatterData", Document("target", "Target contents = 0,101,1"), "Target contents = 0,101,1",
     TargetIsBareSilicon},
    {"TargetOfDensityZero", Document("target", "Target thickness = 0,1800,0,0,0"),
     "Target thickness = 0,1800,0,0,0", TargetIsBareSilicon},
    {"TargetOfNegativeDensity", Document("target", "Target thickness = 0,1800,-1.85,0,0"),
     "Target thickness = 0,1800,-1.85,0,0", TargetIsBareSilicon},
    {"NegativeThickness", Document("target", "Target thickness = 0,-5,1.85,0,0"),
     "Target thickness = 0,-5,1.85,0,0", TargetIsBareSilicon},
    {"ThicknessThatIsNoNumber", Document("target", "Target thickness = 0,nan,1.85,0,0"),
     "Target thickness = 0,nan,1.85,0,0", TargetIsBareSilicon},
    {"InfiniteThickness", Document("target", "Target thickness = 0,1e999,1.85,0,0"),
     "Target thickness = 0,1e999,1.85,0,0", TargetIsBareSilicon},
    {"SoundTarget", "Version 10.0.10\n\n[target]\n Target contents = 0,4,1\n Target thickness = 0,1800,1.85,0,0\n",
     nullptr,
     [] { return BlockLine.target->GetIngredientZ(0) == 4 && BlockLine.target->GetThickness() > 0.0; }},
};

class ImpossibleValue : public SetupSectionsTest, public testing::WithParamInterface<ValueCase> {
 protected:
  void SetUp() override {
    SetupSectionsTest::SetUp();
    GlobalProjectile.SetNuclide(20, 28, 20);
    GlobalProjectile.SetEnergy(140.0);
    GlobalProjectile.SetIntensity(100.0, kPnA);
    std::string fragment = "42S ";
    SettingFragment.ParseName(fragment);
  }
  void TearDown() override {
    GlobalProjectile = savedBeam_;
    SettingFragment = savedFragment_;
    SetupSectionsTest::TearDown();
  }

 private:
  const Cproj savedBeam_{GlobalProjectile};
  const Creglage savedFragment_{SettingFragment};
};

TEST_P(ImpossibleValue, IsRefusedNamingKeyValueAndLine) {
  const ValueCase& c = GetParam();
  win::ScriptedMessageBox messages;
  const auto file = documents_.WriteFile("plan.zad", c.text);
  ASSERT_EQ(ReadFile(file), 1);
  EXPECT_TRUE(c.holds());
  if (!c.refused) {
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
    return;
  }
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages().front().caption, file.string());
  const std::string named = std::string("line 4: ") + c.refused;
  EXPECT_NE(messages.Messages().front().text.find(named), std::string::npos) << messages.Messages().front().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ImpossibleValue, testing::ValuesIn(kValueCases), CaseName());

}  // namespace
