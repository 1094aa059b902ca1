// Documents with values that have no physical meaning: each is refused with a message naming
// its key, value and line, and the program keeps the value it had (the beam, the setting
// fragment) or the one a document starts from (the target: silicon of no thickness). Sound
// values next to them pass without a word.

#include <gtest/gtest.h>

#include "physics/Globals.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "tests/documents/setupsections/SetupSectionsTestSupport.h"
#include "tests/support/ParamCases.h"

namespace {


std::string Document(const char* section, const char* line) {
  return std::string("Version 10.0.10\n\n[") + section + "]\n " + line + "\n";
}

// The beam a refused document must leave in force. All three numbers are compared, since a value
// taken in part could change just one of them: 12Ca20+ differs from this beam only in its mass
// number, 48Ca21+ only in its charge.
bool BeamIsCalcium48() {
  return GlobalProjectile.GetZ() == 20 && GlobalProjectile.GetAInt() == 48 && GlobalProjectile.GetQ() == 20;
}
// Each part answers for another kind of row. Z = 14 shows that refused contents such as 0,101,1
// left the silicon alone, thickness 0 that the 1800 beside a bad density was not taken on its own,
// and a density above 0 that neither 0 nor -1.85 got through.
bool TargetIsBareSilicon() {
  return BlockLine.target->GetIngredientZ(0) == 14 && BlockLine.target->GetThickness() == 0.0 &&
         BlockLine.target->GetDensity() > 0.0;
}

// Looks no further than the block directly after the stripper. The thickness is compared exactly,
// which is sound for a whole number such as -200 that a double holds without rounding.
bool FirstLayerBehindTheStripperIs(double micron) {
  // The cast gives null both when nothing follows the stripper and when the next block is no
  // BLOCK_Compound. The next line turns either into false, so the case fails instead of reading
  // through a null pointer.
  const auto* layer = dynamic_cast<const BLOCK_Compound*>(BlockLine.stripper->GetNext());
  return layer && layer->GetMaterial().GetThickness() == micron;
}

// One row of kValueCases. It carries a whole document and not a single setting, so that a row can
// bring a second section or several settings, as the wedge and SoundTarget rows do.
struct ValueCase {
  // Becomes part of the test's name: GoogleTest accepts only letters, digits and underscores
  // there, and no two rows of one suite may share a name.
  const char* name;
  // Owned by the row, because the document is put together while the table is initialised; a
  // pointer into that temporary string would dangle by the time the test runs.
  std::string text;
  const char* refused;  // "key = value" named in the message; null: a sound value, nothing told
  // A plain function pointer takes both the named checks above and the lambdas, as long as these
  // capture nothing. The check looks at the program's globals, so it says something about a row
  // only after its document was read.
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
    // ParseName would take a charge above Z, below 1 or with text after it as Z.
    {"BeamChargeAboveZ", Document("settings", "A,Z,Q = 48Ca21+"), "A,Z,Q = 48Ca21+", BeamIsCalcium48},
    {"NegativeBeamCharge", Document("settings", "A,Z,Q = 48Ca-20+"), "A,Z,Q = 48Ca-20+", BeamIsCalcium48},
    {"BeamChargeWithText", Document("settings", "A,Z,Q = 48Ca20+x"), "A,Z,Q = 48Ca20+x", BeamIsCalcium48},
    {"TwoBeamCharges", Document("settings", "A,Z,Q = 48Ca20+18+"), "A,Z,Q = 48Ca20+18+", BeamIsCalcium48},
    {"BeamChargeWithoutPlus", Document("settings", "A,Z,Q = 40Ca18"), nullptr,
     [] { return GlobalProjectile.GetAInt() == 40 && GlobalProjectile.GetQ() == 18; }},
    {"BeamWithoutCharge", Document("settings", "A,Z,Q = 40Ca"), nullptr,
     [] { return GlobalProjectile.GetAInt() == 40 && GlobalProjectile.GetQ() == 20; }},
    {"SettingFragmentWithStageCharges", Document("settings", "Settings on A,Z = 44S 16+16+"), nullptr,
     [] { return SettingFragment.GetAInt() == 44; }},
    {"SettingFragmentChargeAboveZ", Document("settings", "Settings on A,Z = 44S 17+"), "Settings on A,Z = 44S 17+",
     [] { return SettingFragment.GetAInt() == 42; }},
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
     [] { return GlobalProjectile.GetIntensity(kIntensityPnA) == 100.0; }},
    {"IntensityThatIsNoNumber", Document("settings", "Intensity = nan pnA"), "Intensity = nan pnA",
     [] { return GlobalProjectile.GetIntensity(kIntensityPnA) == 100.0; }},
    {"InfiniteIntensity", Document("settings", "Intensity = 1e999 pnA"), "Intensity = 1e999 pnA",
     [] { return GlobalProjectile.GetIntensity(kIntensityPnA) == 100.0; }},
    {"IntensityOfZero", Document("settings", "Intensity = 0 pnA"), nullptr,
     [] { return GlobalProjectile.GetIntensity(kIntensityPnA) == 0.0; }},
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
    // A whole number as a person may type it: "2e0" is 2.
    {"ReactionWrittenWithAnExponent", Document("mechanism", "Reaction = 2e0"), nullptr,
     [] { return MechanismOptions.reaction == 2; }},
    // A wedge crossed backwards (of a reversed line) gives back the energy it takes: its thickness
    // is negative. (Elsewhere a negative thickness is refused: HandEditedLayer of the document
    // commands' tests.)
    {"NegativeThicknessOfAWedgeCrossedBackwards",
     BlockDocument("W", "Compound", "thickness = 0,-200,2.7,0,0") + "\n[W1_WedgeSettings]\n DirectReverse = 1\n", nullptr,
     [] { return FirstLayerBehindTheStripperIs(-200.0); }},
    {"SoundTarget", "Version 10.0.10\n\n[target]\n Target contents = 0,4,1\n Target thickness = 0,1800,1.85,0,0\n",
     nullptr,
     [] { return BlockLine.target->GetIngredientZ(0) == 4 && BlockLine.target->GetThickness() > 0.0; }},
};

// The parameter comes in through WithParamInterface and not TestWithParam, because BeamAndFragment
// is already a test fixture and also serves the plain TEST_F at the end; TestWithParam would bring
// in a second testing::Test base.
class ImpossibleValue : public BeamAndFragment, public testing::WithParamInterface<ValueCase> {};

// Runs both sorts of row. The state is checked first for either; then a sound row must have told
// nothing, while a refused one must have told exactly one message, with the file as its caption
// and the line, key and value in its text.
TEST_P(ImpossibleValue, IsRefusedNamingKeyValueAndLine) {
  const ValueCase& c = GetParam();
  // Set up before the read, so that the messages of the read are recorded here for the checks
  // below.
  win::ScriptedMessageBox messages;
  const auto file = documents_.WriteFile("plan.zad", c.text);
  // A refused value does not fail the read: the result is 1 for refused and sound rows alike, and
  // the refusal shows only in the message and in the value kept.
  ASSERT_EQ(ReadFile(file), 1);
  EXPECT_TRUE(c.holds());
  if (!c.refused) {
    // A sound row is judged on the helper's filtered list, since its short document leaves many
    // settings out. The refused branch below counts the messages unfiltered.
    const std::vector<win::MessageRequest> told = MessagesBesideSettingsNotGiven(messages);
    // front() on an empty vector would be undefined, but GoogleTest evaluates what is streamed
    // into an expectation only when it fails, and here that means the vector has an element.
    EXPECT_TRUE(told.empty()) << told.front().text;
    return;
  }
  // An ASSERT and not an EXPECT: the lines below call front(), which needs at least one message.
  // Exactly one also means that a single bad value is not reported twice.
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages().front().caption, file.string());
  const std::string named = std::string("line 4: ") + c.refused;
  EXPECT_NE(messages.Messages().front().text.find(named), std::string::npos) << messages.Messages().front().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ImpossibleValue, testing::ValuesIn(kValueCases), CaseName());

// The energy in force before the read. It has a name because several rows of kFieldCases share it.
bool EnergyIs140() { return GlobalProjectile.GetEnergy() == 140.0; }
// Frequency and bunch length are checked together, so a row that refuses one of them also shows
// that the other was left alone.
bool RfIsUnchanged() { return GlobalProjectile.GetRFFrequency() == 20.0 && GlobalProjectile.GetBunchLength() == 1.0; }
// A document starts from fragmentation (0); the leading digit of "1abc" or "1.9" would give fusion.
bool ReactionIsFragmentation() { return MechanismOptions.reaction == 0; }

// A number is the whole field: what follows it (a decimal comma, letters), a fraction for a code,
// no number or nothing are refused, each in plain words; so are values no nucleus, layer or
// beam can have. The value named is the one of line 4.
struct FieldCase {
  const char* name;
  // Without brackets; Document adds them.
  const char* section;
  const char* line;     // "key = value"
  // Differs from the line above where the value is empty. "Energy =" is told as "Energy =  (no
  // value" with two spaces: one follows the equals sign, the empty value adds nothing, and one
  // stands before the parenthesis.
  const char* refused;  // as the message names it
  // Part of the reason, not the whole sentence. Where a setting has several fields it can hold the
  // field's number, counted from 1: in 0,1800x,1.85,0,0 the bad one is "field 2".
  const char* fault;    // words the message holds
  // Called for each row, so it must not be null. It gives the value kept, which for a target is
  // the bare silicon and for a reaction is 0.
  bool (*holds)();
};
PRINT_CASE_AS_NAME(FieldCase)

const FieldCase kFieldCases[] = {
    {"EnergyOfDecimalComma", "settings", "Energy = 140,5", "Energy = 140,5", "decimal comma", EnergyIs140},
    {"EnergyWithLetters", "settings", "Energy = 140abc", "Energy = 140abc", "text after the number", EnergyIs140},
    {"EnergyOfTwoWords", "settings", "Energy = 140 5", "Energy = 140 5", "text after the number", EnergyIs140},
    {"EnergyEmpty", "settings", "Energy =", "Energy =  (no value", "no value", EnergyIs140},
    {"EnergyAndANegativeNumber", "settings", "Energy = 140 -5", "Energy = 140 -5", "text after the number",
     EnergyIs140},
    {"EnergyAndAPositiveNumber", "settings", "Energy = 140 +5", "Energy = 140 +5", "text after the number",
     EnergyIs140},
    // An exponent of twenty digits once overflowed the reader's sum (undefined behaviour) and read 0.
    {"EnergyOfAnExponentOfTwentyDigits", "settings", "Energy = 1e99999999999999999999",
     "Energy = 1e99999999999999999999", "beyond the range of numbers", EnergyIs140},
    {"IntensityInAnUnknownUnit", "settings", "Intensity = 1 uA", "Intensity = 1 uA", "an unknown unit",
     [] { return GlobalProjectile.GetIntensity(kIntensityPnA) == 100.0; }},
    // A typographic minus (an editor's "-") is no sign, and no unit word either.
    {"IntensityOfATypographicMinus", "settings", "Intensity = \xE2\x88\x92" "1 pnA",
     "Intensity = \xE2\x88\x92" "1 pnA", "typographic minus",
     [] { return GlobalProjectile.GetIntensity(kIntensityPnA) == 100.0; }},
    {"IntensityWithANote", "settings", "Intensity = 1 # note", "Intensity = 1 # note", "an unknown unit",
     [] { return GlobalProjectile.GetIntensity(kIntensityPnA) == 100.0; }},
    {"IntensityOfDecimalComma", "settings", "Intensity = 1,5 pnA", "Intensity = 1,5 pnA", "decimal comma",
     [] { return GlobalProjectile.GetIntensity(kIntensityPnA) == 100.0; }},
    {"RfFrequencyOfDecimalComma", "settings", "RF frequency = 20,5", "RF frequency = 20,5", "decimal comma",
     RfIsUnchanged},
    {"RfFrequencyOfZero", "settings", "RF frequency = 0", "RF frequency = 0", "above 0", RfIsUnchanged},
    {"NegativeRfFrequency", "settings", "RF frequency = -20", "RF frequency = -20", "above 0", RfIsUnchanged},
    {"NegativeBunchLength", "settings", "Bunch length = -1", "Bunch length = -1", "above 0", RfIsUnchanged},
    {"ReactionWithLetters", "mechanism", "Reaction = 1abc", "Reaction = 1abc", "text after the number",
     ReactionIsFragmentation},
    {"ReactionOfFraction", "mechanism", "Reaction = 1.9", "Reaction = 1.9", "not a whole number", ReactionIsFragmentation},
    {"ReactionThatIsNoNumber", "mechanism", "Reaction = nan", "Reaction = nan", "no number", ReactionIsFragmentation},
    {"ReactionEmpty", "mechanism", "Reaction = ", "Reaction =  (no value", "no value", ReactionIsFragmentation},
    {"BeamBeyondTheMassTables", "settings", "A,Z,Q = 4294967344Ca20+", "A,Z,Q = 4294967344Ca20+",
     "heaviest the mass tables hold", BeamIsCalcium48},
    {"TargetDensityOfDecimalComma", "target", "Target thickness = 0,1800,1,848,0,0",
     "Target thickness = 0,1800,1,848,0,0", "decimal comma", TargetIsBareSilicon},
    {"TargetThicknessWithLetters", "target", "Target thickness = 0,1800x,1.85,0,0",
     "Target thickness = 0,1800x,1.85,0,0", "field 2: text after the number", TargetIsBareSilicon},
    {"TargetAtRightAngle", "target", "Target thickness = 0,1800,1.85,90,0", "Target thickness = 0,1800,1.85,90,0",
     "less than 90 degrees", TargetIsBareSilicon},
    {"TargetBeyondRightAngle", "target", "Target thickness = 0,1800,1.85,-95,0",
     "Target thickness = 0,1800,1.85,-95,0", "less than 90 degrees", TargetIsBareSilicon},
    {"ElementOfWeightZero", "target", "Target contents = 0,4,1,0", "Target contents = 0,4,1,0", "weight above 0",
     TargetIsBareSilicon},
    {"ElementOfNegativeWeight", "target", "Target contents = 0,4,1,-9.012", "Target contents = 0,4,1,-9.012",
     "weight above 0", TargetIsBareSilicon},
    {"ElementOfNoAtoms", "target", "Target contents = 0,4,0,9.012", "Target contents = 0,4,0,9.012",
     "atoms above 0", TargetIsBareSilicon},
    {"ElementOfDecimalCommaWeight", "target", "Target contents = 0,4,1,9,012", "Target contents = 0,4,1,9,012",
     "decimal comma", TargetIsBareSilicon},
};

// Separate from ImpossibleValue because its rows are of another type. There are no sound rows
// here, so the test needs no branch for silence.
class FieldValue : public BeamAndFragment, public testing::WithParamInterface<FieldCase> {};

// Wraps the row's single line into a document, reads it and checks two things apart: that the
// message names the line and value, and that it gives the right reason for the refusal.
TEST_P(FieldValue, IsRefusedNamingFileLineValueAndFault) {
  const FieldCase& c = GetParam();
  win::ScriptedMessageBox messages;
  const auto file = documents_.WriteFile("plan.zad", Document(c.section, c.line));
  ASSERT_EQ(ReadFile(file), 1);
  EXPECT_TRUE(c.holds());
  // Stops the test here if nothing was told, since the next lines take the first message.
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages().front().caption, file.string());
  // A reference into the recorded messages, valid as long as the box lives and its list is not
  // changed; no further read may come between this line and the last check.
  const std::string& text = messages.Messages().front().text;
  // The number 4 comes from the layout Document gives, with the setting right under its section
  // header.
  EXPECT_NE(text.find(std::string("line 4: ") + c.refused), std::string::npos) << text;
  // Searched for on its own and not joined to the value, so the table does not fix the punctuation
  // or words that stand between them. The reason matters: "140,5" and "140abc" are both refused,
  // but a user has to mend them differently.
  EXPECT_NE(text.find(c.fault), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldValue, testing::ValuesIn(kFieldCases), CaseName());

// A refused value is named with what its setting takes: the range the reader checks, each bound in
// the setting's unit, or what the value must be where the setting has no range of its own (it
// quoted the limits of the setting's type, or a bound of another unit).
struct TakesCase {
  const char* name;
  std::string text;  // the document
  // Holds the line number and the full parenthesis. A value that cannot be read as asked gets its
  // reason first, as in "(no number; expected ...)"; a readable one that is merely out of range,
  // such as Shape = 2, gets "(expected ...)" alone.
  const char* told;  // the refused value as the message names it
};
PRINT_CASE_AS_NAME(TakesCase)

const TakesCase kTakesCases[] = {
    {"BendLengthThatIsNoNumber", BlockDocument("D", "General", "Length = nan m"),
     "line 7: Length = nan m (no number; expected a number from -1e+60 m to 1e+60 m)"},
    {"DriftLengthBeyondItsEditor", BlockDocument("S", "General", "Length = 1e31 m"),
     "line 7: Length = 1e31 m (expected a number from -1e+30 m to 1e+30 m)"},
    {"DipoleAngleThatIsNoNumber", BlockDocument("D", "DipoleSettings", "Angle = abc"),
     "line 7: Angle = abc (no number; expected a number from -1e+30 degrees to 1e+30 degrees)"},
    {"ShapeWordThatIsNoNumber", Document("OpticsBeam", "ShapeX = abc"),
     "line 4: ShapeX = abc (no number; expected a shape word of mode 1 or 2, shapes 0 to 3 and a coordinate 0 to "
     "6)"},
    {"ShapeWordOfAFraction", Document("OpticsBeam", "ShapeD = 1.5"),
     "line 4: ShapeD = 1.5 (not a whole number; expected a shape word of mode 1 or 2, shapes 0 to 3 and a "
     "coordinate 0 to 6)"},
    {"ShapeWordOfNoMode", Document("OpticsBeam", "ShapeT = 0"),
     "line 4: ShapeT = 0 (expected a shape word of mode 1 or 2, shapes 0 to 3 and a coordinate 0 to 6)"},
    {"EnergyThatIsNoNumber", Document("settings", "Energy = abc"),
     "line 4: Energy = abc (no number; expected a number of 0 MeV/u or more)"},
    {"RfFrequencyOfZero", Document("settings", "RF frequency = 0"),
     "line 4: RF frequency = 0 (expected a number above 0 MHz)"},
    {"BeamHalfSizeThatIsNoNumber", Document("OpticsBeam", "BX = inf"), "line 4: BX = inf (no number; expected a finite number)"},
    {"SlitShapeOfTwo", Document("SlitsBeforeTarget", "Shape = 2"),
     "line 4: Shape = 2 (expected an integer from 0 to 1)"},
    {"QuadrupolesBeyondThe32Bits", BlockDocument("D", "General", "Before_Quad = 4294967296"),
     "line 7: Before_Quad = 4294967296 (expected an integer from 0 to 20)"},
    {"WholeNumberOfAFraction", BlockDocument("D", "General", "QB_DontDraw = 0.5"),
     "line 7: QB_DontDraw = 0.5 (not a whole number; expected a whole number from -2147483648 to 2147483647)"},
    {"WholeNumberBeyondThe32Bits", BlockDocument("D", "General", "QB_DontDraw = 4294967296"),
     "line 7: QB_DontDraw = 4294967296 (beyond the whole numbers of 32 bits; expected a whole number from "
     "-2147483648 to 2147483647)"},
    {"WholeNumberBelowThe32Bits", BlockDocument("D", "General", "QB_DontDraw = -2147483649"),
     "line 7: QB_DontDraw = -2147483649 (beyond the whole numbers of 32 bits; expected a whole number from "
     "-2147483648 to 2147483647)"},
    {"NumberBeyondAnyForAWholeNumber", BlockDocument("D", "General", "QB_DontDraw = 1e400"),
     "line 7: QB_DontDraw = 1e400 (beyond the range of numbers (about 1e308); expected a whole number from "
     "-2147483648 to 2147483647)"},
    {"NumberBeyondAnyForAnInteger", BlockDocument("D", "General", "Before_Quad = 1e400"),
     "line 7: Before_Quad = 1e400 (beyond the range of numbers (about 1e308); expected an integer from 0 to 20)"},
    // "1e3" is the whole number 1000, refused only by the range; "1e300" lies beyond the whole
    // numbers of every type, as 4294967296 does beyond those of 32 bits.
    {"QuadrupolesWrittenWithAnExponent", BlockDocument("D", "General", "Before_Quad = 1e3"),
     "line 7: Before_Quad = 1e3 (expected an integer from 0 to 20)"},
    {"QuadrupolesWithAnExponentBeyondTheWholeNumbers", BlockDocument("D", "General", "Before_Quad = 1e300"),
     "line 7: Before_Quad = 1e300 (expected an integer from 0 to 20)"},
    {"WholeNumberWithAnExponentBeyondThe32Bits", BlockDocument("D", "General", "QB_DontDraw = 1e300"),
     "line 7: QB_DontDraw = 1e300 (beyond the whole numbers of 32 bits; expected a whole number from "
     "-2147483648 to 2147483647)"},
    {"WholeNumberWithAnExponentOfAFraction", BlockDocument("D", "General", "QB_DontDraw = 1.5e0"),
     "line 7: QB_DontDraw = 1.5e0 (not a whole number; expected a whole number from -2147483648 to 2147483647)"},
};

// Looks at the wording alone. Which value the program keeps after a refusal is the matter of the
// two suites above, so TakesCase has no check for it.
class RefusedValueText : public BeamAndFragment, public testing::WithParamInterface<TakesCase> {};

// Reads the document and searches the one message for the whole expected phrase, with its bounds
// and units. A changed range in the reader therefore shows up here and needs its row changed too.
TEST_P(RefusedValueText, SaysWhatTheSettingTakes) {
  const TakesCase& c = GetParam();
  win::ScriptedMessageBox messages;
  ASSERT_EQ(ReadFile(documents_.WriteFile("plan.zad", c.text)), 1);
  // One message even for the block documents, whose other lines must therefore pass without a
  // word; otherwise front() might be a message about something else.
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages().front().text;
  // On a failure the full text is printed, which shows at once which bound, unit or reason
  // differs.
  EXPECT_NE(text.find(c.told), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedValueText, testing::ValuesIn(kTakesCases), CaseName());

}  // namespace

namespace {

// What the writer writes reads back as the same value: an angle of 89.9999 degrees written with
// three decimals would come back as 90, where the layer lets nothing through.
TEST_F(BeamAndFragment, ValuesJustInsideTheirRangeAreWrittenSoThatTheyReadBack) {
  // Serves both reads below, so it is emptied between them.
  win::ScriptedMessageBox messages;
  // Three values close to an edge of their range or with many decimals: a frequency just above 0,
  // an angle just below 90 degrees, and a weight with seven decimals.
  const auto file = documents_.WriteFile(
      "plan.zad", "Version 10.0.10\n\n[settings]\n RF frequency = 0.0000001\n[target]\n"
                  " Target contents = 0,4,1,9.0121831\n Target thickness = 0,1800,1.848,89.9999,0\n");
  ASSERT_EQ(ReadFile(file), 1);
  // The first document gives only a few settings, so notes about the ones left out are set aside;
  // anything else told would mean that one of the three values was refused.
  const std::vector<win::MessageRequest> told = MessagesBesideSettingsNotGiven(messages);
  ASSERT_TRUE(told.empty()) << told.front().text;
  // The round trip proves something only if the value was taken exactly the first time, so the
  // test stops here otherwise. Exact comparison is right: the same decimal digits give the same
  // double.
  ASSERT_EQ(BlockLine.target->GetAngle(), 89.9999);
  // Forgets what the first read told, so that the check after the second read sees only its own
  // messages.
  messages.Clear();
  const auto copy = documents_.Path() / "copy.zad";
  ASSERT_EQ(WriteSetupFile(copy, kSetupModeDocument), 1);
  // The three values are overwritten before the copy is read. Without this the checks at the end
  // would pass on what the first read left behind, even if the copy had lost a value.
  BlockLine.target->SetAngle(0.0);
  BlockLine.target->SetIngredientWeight(0, 4.0);
  GlobalProjectile.SetRFFrequency(20.0);
  ASSERT_EQ(ReadFile(copy), 1);
  // Unfiltered this time: the written copy has to give its settings in full, so not even a note
  // about a missing one is expected.
  EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
  EXPECT_EQ(BlockLine.target->GetAngle(), 89.9999);
  // Fewer than seven decimals would lose digits here: written with three, the weight would come
  // back as 9.012.
  EXPECT_EQ(BlockLine.target->GetIngredientWeight(0), 9.0121831);
  // Written with six fixed decimals this would become 0.000000, and a frequency of 0 is refused,
  // as the RfFrequencyOfZero rows show.
  EXPECT_EQ(GlobalProjectile.GetRFFrequency(), 0.0000001);
}

}  // namespace
