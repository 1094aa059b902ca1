// Entry lines of set-up documents: column layout, written forms of the value types and how
// they are read back, and the reader's tolerances.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupLine.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/Creglage.h"
#include "separator/SlitOne.h"
#include "separator/SlitPair.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/FreshPhysicsState.h"

namespace {

constexpr int kCurrentVersion = 1000010;

std::string Line(const SetupEntry& entry) {
  std::string line;
  EXPECT_EQ(FormatEntry(entry, line), kFormatLine) << entry.key;
  return line;
}

// Column (from 1) where text starts in line.
int ColumnOf(const std::string& line, const std::string& text) {
  const std::size_t at = line.find(text);
  return at == std::string::npos ? -1 : static_cast<int>(at) + 1;
}

// One line read into the section as the first of its lines.
bool Read(SetupSection& section, const std::string& line, int version = kCurrentVersion) {
  SectionKeys keys(section, KeyRule::kDocument);
  return ReadEntryLine(keys, line, version);
}

using SetupLineTest = FreshPhysicsState;

TEST_F(SetupLineTest, KeyValueUnitAndCommentStandInTheirColumns) {
  double binding = 8.0;
  double energy = 140.0;
  std::string name = "Drift";
  const SetupEntry longKey{"Binding Energy for Vf/Vp", kSetupDouble, &binding, "%f", "MeV", ""};
  const SetupEntry shortKey{"Name", kSetupText, SetupText{&name, 99}, "%s", "", ""};
  const SetupEntry withUnit{"Energy", kSetupDouble, &energy, "%.9f", "MeV/u", ""};
  const SetupEntry withComment{"Energy", kSetupDouble, &energy, "%.9f", "MeV/u", "per nucleon"};

  EXPECT_EQ(ColumnOf(Line(longKey), "Binding"), 1);
  EXPECT_EQ(ColumnOf(Line(shortKey), "Name"), 21);
  EXPECT_EQ(ColumnOf(Line(shortKey), "="), 26);
  EXPECT_EQ(Line(shortKey), "                    Name = Drift");

  const std::string unitLine = Line(withUnit);
  EXPECT_EQ(ColumnOf(unitLine, "140"), 28);
  // "140.000000000" trimmed keeps its width in blanks, so the unit still stands in column 49.
  EXPECT_EQ(unitLine.substr(27, 4), "140 ");
  EXPECT_EQ(ColumnOf(unitLine, "MeV/u"), 49);
  EXPECT_EQ(unitLine.size(), 65u);

  const std::string commentLine = Line(withComment);
  EXPECT_EQ(ColumnOf(commentLine, "; per nucleon"), 66);
  EXPECT_EQ(commentLine.size(), 65u + 13u);
}

TEST_F(SetupLineTest, AValueTooLongForItsColumnsKeepsItsDigits) {
  double energy = 1e22;
  SetupSection section{
      "settings", kSectionDocument, {{"Energy", kSetupDouble, &energy, "%f", "MeV/u", "note"}}};
  const std::string line = Line(section.entries[0]);
  EXPECT_EQ(ColumnOf(line, "10000000000000000000000 MeV/u"), 28);
  EXPECT_EQ(ColumnOf(line, "; note"), 66);
  energy = 0;
  Read(section, line);
  EXPECT_DOUBLE_EQ(energy, 1e22);
}

TEST_F(SetupLineTest, NumbersAreTrimmedWithBlanks) {
  double value = 1.0e5;
  const SetupEntry entry{"BX", kSetupDouble, &value, "%.3e", "", ""};
  EXPECT_EQ(Line(entry).substr(27), "1e+5     ");
}

TEST_F(SetupLineTest, EveryTypeReadsBackWhatItWrote) {
  int integer = -42;
  double real = 3.25;
  std::int16_t word = 1234;
  std::uint8_t flag = 1;
  std::string text = "Uranium run";
  double row[6] = {1.5, -2.25e-3, 0, 4e7, -1, 0.125};
  s_slit_one slit(-3.5, 7.25, true);
  slit.SetLowerLimit(-60, kEdgeKeep);
  slit.SetUpperLimit(70, kEdgeKeep);
  slit.SetShow(false);
  Compound layer(79, 105.5, kMicron);
  layer.SetAngle(12.5);
  layer.SetThicknessError(2.5, 1);
  layer.SetErrorAbsolute(true);
  Cproj projectile(92, 146, 80, 345.0, 12.5, kIntensityPps);

  SetupSection written{"s",
                       kSectionDocument,
                       {{"Int", kSetupInt, &integer, "%d"},
                        {"Real", kSetupDouble, &real, "%f"},
                        {"Word", kSetupShort, &word, "%d"},
                        {"Flag", kSetupFlagByte, &flag},
                        {"Text", kSetupText, SetupText{&text, 99}, "%s"},
                        {"Row", kSetupMatrixRow, &row},
                        {"Size", kSetupSlitInterval, &slit},
                        {"Action", kSetupSlitSwitches, &slit},
                        {"Thick", kSetupThickness, &layer},
                        {"Defect", kSetupThicknessDefect, &layer},
                        {"Beam", kSetupNucleus, &projectile},
                        {"Intensity", kSetupIntensity, &projectile, "%g"}}};
  std::vector<std::string> lines;
  for (const SetupEntry& entry : written.entries) lines.push_back(Line(entry));

  int integer2 = 0;
  double real2 = 0;
  std::int16_t word2 = 0;
  std::uint8_t flag2 = 0;
  std::string text2;
  double row2[6] = {};
  s_slit_one slit2(0, 1, true);
  Compound layer2(14, 1, kMicron);
  Cproj projectile2(20, 28, 20, 100.0, 1.0, kIntensityPnA);
  SetupSection read = written;
  read.entries[0].target = &integer2;
  read.entries[1].target = &real2;
  read.entries[2].target = &word2;
  read.entries[3].target = &flag2;
  read.entries[4].target = SetupText{&text2, 99};
  read.entries[5].target = &row2;
  read.entries[6].target = &slit2;
  read.entries[7].target = &slit2;
  read.entries[8].target = &layer2;
  read.entries[9].target = &layer2;
  read.entries[10].target = &projectile2;
  read.entries[11].target = &projectile2;
  SectionKeys keys(read, KeyRule::kDocument);
  for (const std::string& line : lines)
    EXPECT_TRUE(ReadEntryLine(keys, line, kCurrentVersion)) << line;

  EXPECT_EQ(integer2, -42);
  EXPECT_DOUBLE_EQ(real2, 3.25);
  EXPECT_EQ(word2, 1234);
  EXPECT_EQ(flag2, 1);
  EXPECT_EQ(text2, "Uranium run");
  for (int j = 0; j < 6; ++j) EXPECT_NEAR(row2[j], row[j], 1e-5 * std::abs(row[j])) << j;
  EXPECT_DOUBLE_EQ(slit2.GetLeft(), -3.5);
  EXPECT_DOUBLE_EQ(slit2.GetRight(), 7.25);
  EXPECT_DOUBLE_EQ(slit2.GetLeftLimit(), -60);
  EXPECT_DOUBLE_EQ(slit2.GetRightLimit(), 70);
  EXPECT_FALSE(slit2.GetShow());
  EXPECT_EQ(layer2.GetUnit(), kMicron);
  EXPECT_NEAR(layer2.GetThickness(), 105.5, 1e-9);
  EXPECT_NEAR(layer2.GetAngle(), 12.5, 1e-9);
  EXPECT_EQ(layer2.GetErrorMode(), 1);
  EXPECT_NEAR(layer2.GetThicknessError(), 2.5, 1e-9);
  EXPECT_EQ(projectile2.GetZ(), 92);
  EXPECT_EQ(projectile2.GetAInt(), 238);
  EXPECT_EQ(projectile2.GetQ(), 80);
  EXPECT_EQ(projectile2.GetIntensityUnit(), kIntensityPps);
  EXPECT_DOUBLE_EQ(projectile2.GetIntensity(kIntensityPps), 12.5);
}

// An intensity keeps its unit, or takes the unit word written after it, in any case; any other
// word after the number is refused, the intensity keeping its value and unit (it was once taken
// as 0, and saved so).
struct IntensityCase {
  const char* name;
  const char* value;
  double expected;
  int expectedUnit;
  bool refused;
};
PRINT_CASE_AS_NAME(IntensityCase)

class IntensityLineTest : public FreshPhysicsStateWithParam<IntensityCase> {};

TEST_P(IntensityLineTest, UnitWordAfterABlankChoosesTheUnit) {
  Cproj projectile(20, 28, 20, 140.0, 5.0, kIntensityEnA);
  SetupSection section{
      "settings", kSectionDocument, {{"Intensity", kSetupIntensity, &projectile, "%g"}}};
  StartSetupRead(kSetupModeDocument);
  Read(section, std::string("  Intensity = ") + GetParam().value);
  EXPECT_EQ(projectile.GetIntensityUnit(), GetParam().expectedUnit);
  EXPECT_DOUBLE_EQ(projectile.GetIntensity(projectile.GetIntensityUnit()), GetParam().expected);
  EXPECT_EQ(SetupIo.refused.Count(), GetParam().refused ? 1u : 0u);
  StartSetupRead(kSetupModeDocument);
}

INSTANTIATE_TEST_SUITE_P(
    Values, IntensityLineTest,
    testing::Values(IntensityCase{"UnitWord", "250          pnA", 250, kIntensityPnA, false},
                    IntensityCase{"NoUnitKeepsUnit", "250", 250, kIntensityEnA, false},
                    IntensityCase{"Power", "1.5 kW ", 1.5, kIntensityKW, false},
                    IntensityCase{"UnknownWord", "250 uA", 5, kIntensityEnA, true},
                    IntensityCase{"UnitWordInOtherCase", "250 PNA", 250, kIntensityPnA, false},
                    IntensityCase{"UnitWordAfterATab", "250\tpna", 250, kIntensityPnA, false},
                    IntensityCase{"Note", "250 # note", 5, kIntensityEnA, true},
                    IntensityCase{"UnitWordWithMore", "250 pnAx", 5, kIntensityEnA, true},
                    IntensityCase{"SecondNumber", "250 -5 pnA", 5, kIntensityEnA, true}));

// The setting fragment as an editor leaves its line: a one-letter symbol at the end of the line
// or before a tab, the charges after a tab, the comment right after the value.
struct FragmentCase {
  const char* name;
  const char* value;
  int Z, A;
  int charges[2];
};
PRINT_CASE_AS_NAME(FragmentCase)

class SettingFragmentLineTest : public FreshPhysicsStateWithParam<FragmentCase> {};

TEST_P(SettingFragmentLineTest, ReadsTheNucleusAndItsCharges) {
  MechanismOptions.sectionElectrons.assign(2, 0);
  Creglage fragment(20, 28);
  SetupSection section{"settings", kSectionDocument, {{"Settings on A,Z", kSetupSettingFragment, &fragment}}};
  StartSetupRead(kSetupModeDocument);
  Read(section, std::string("         Settings on A,Z = ") + GetParam().value);
  EXPECT_EQ(SetupIo.refused.Count(), 0u) << (SetupIo.refused.Empty() ? "" : SetupIo.refused.Texts().front());
  EXPECT_EQ(fragment.GetZ(), GetParam().Z);
  EXPECT_EQ(fragment.GetAInt(), GetParam().A);
  EXPECT_EQ(fragment.GetStageCharge(0), GetParam().charges[0]);
  EXPECT_EQ(fragment.GetStageCharge(1), GetParam().charges[1]);
  StartSetupRead(kSetupModeDocument);
  MechanismOptions.sectionElectrons = {0};
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingFragmentLineTest,
    testing::Values(FragmentCase{"AsWritten", "42S                                   ; Mass", 16, 42, {16, 16}},
                    FragmentCase{"AtTheEndOfTheLine", "44S", 16, 44, {16, 16}},
                    FragmentCase{"BeforeATab", "44S\t; Mass ElementName Charge+ Beam", 16, 44, {16, 16}},
                    FragmentCase{"CommentRightAfterIt", "44S; Mass", 16, 44, {16, 16}},
                    FragmentCase{"ChargesAfterATab", "42S\t16+15+", 16, 42, {16, 15}},
                    FragmentCase{"TwoLetters", "132Sn\t50+49+", 50, 132, {50, 49}}),
    CaseName());

TEST_F(SetupLineTest, TextsStopAtTheCommentReadNullWhenEmptyAndAreCutToCapacity) {
  std::string title = "old";
  double energy = 140;
  SetupSection section{"general",
                       kSectionConfiguration,
                       {{"Title", kSetupText, SetupText{&title, 10}, "%s"},
                        {"Energy", kSetupDouble, &energy, "%.9f", "MeV/u"}}};
  Read(section, "Title = U beam; second part");
  EXPECT_EQ(title, "U beam");
  Read(section, "Title =   ");
  EXPECT_EQ(title, "NULL");
  Read(section, "Title = " + std::string(5000, 'x'));
  EXPECT_EQ(title, std::string(10, 'x'));
  Read(section, "Energy =");
  EXPECT_EQ(energy, 140.0) << "an empty number is refused, not read as 0";
}

// A text is written as it stands where the reader gives it back so, and quoted otherwise; either
// form reads back as the text, and a line that an older program wrote reads as it always did.
struct TextFormCase {
  const char* name;
  std::string text;
  std::string written;  // the value as the line holds it
};
PRINT_CASE_AS_NAME(TextFormCase)

class TextFormTest : public FreshPhysicsStateWithParam<TextFormCase> {};

TEST_P(TextFormTest, IsWrittenSoThatItReadsBackWhole) {
  const TextFormCase& c = GetParam();
  std::string title = c.text;
  std::string file = c.text;
  const SetupEntry comment{"Title", kSetupText, SetupText{&title, 4000, true}, "%s"};
  const SetupEntry name{"Configuration", kSetupText, SetupText{&file, 259}, "%s"};
  EXPECT_EQ(WrittenText(c.text), c.written);
  const std::string commentLine = Line(comment);
  const std::string nameLine = Line(name);
  EXPECT_EQ(nameLine.substr(27), c.written);
  EXPECT_EQ(commentLine.substr(27), c.text.empty() ? "" : c.written) << "an empty comment reads back empty";

  title = "before";
  file = "before";
  SetupSection section{"general", kSectionConfiguration, {comment, name}};
  StartSetupRead(kSetupModeDocument);
  ASSERT_TRUE(Read(section, commentLine));
  ASSERT_TRUE(Read(section, nameLine));
  EXPECT_EQ(title, c.text);
  EXPECT_EQ(file, c.text);
  EXPECT_EQ(SetupIo.refused.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextFormTest,
    testing::Values(TextFormCase{"Plain", "U beam, 10 mm slits [D2] = open!", "U beam, 10 mm slits [D2] = open!"},
                    TextFormCase{"LettersBeyondAscii", "Größe ±0.5% α-decay ñ", "Größe ±0.5% α-decay ñ"},
                    TextFormCase{"Semicolon", "Run 7; slits of Dipole 2 at 10 mm",
                                 "\"Run 7; slits of Dipole 2 at 10 mm\""},
                    TextFormCase{"LinesAndTabs", "one\ntwo\twith tab\r\n\nfour",
                                 "\"one\\ntwo\\twith tab\\r\\n\\nfour\""},
                    TextFormCase{"BlanksAtTheEnds", "  indented  ", "\"  indented  \""},
                    TextFormCase{"QuotesAndBackslashes", "\"C:\\new\\t.dat\" \\",
                                 "\"\\\"C:\\\\new\\\\t.dat\\\" \\\\\""},
                    TextFormCase{"BackslashesOfAPlainText", "C:\\new\\t.dat", "C:\\new\\t.dat"},
                    TextFormCase{"Null", "NULL", "\"NULL\""},
                    TextFormCase{"Empty", "", "\"\""}),
    CaseName());

// Lines as older programs wrote them, or a person edited them: a value is quoted only when it is
// a quoted text alone (with blanks and a comment after it); any other reads as it always did.
struct OlderTextCase {
  const char* name;
  const char* value;
  const char* title;  // as read into a comment
  const char* text;   // as read into any other text
};
PRINT_CASE_AS_NAME(OlderTextCase)

class OlderTextTest : public FreshPhysicsStateWithParam<OlderTextCase> {};

TEST_P(OlderTextTest, ReadsAsItAlwaysDid) {
  std::string title = "before";
  std::string file = "before";
  SetupSection section{"general",
                       kSectionConfiguration,
                       {{"Title", kSetupText, SetupText{&title, 4000, true}, "%s"},
                        {"Configuration", kSetupText, SetupText{&file, 259}, "%s"}}};
  StartSetupRead(kSetupModeDocument);
  Read(section, std::string("Title = ") + GetParam().value);
  Read(section, std::string("Configuration = ") + GetParam().value);
  EXPECT_EQ(title, GetParam().title);
  EXPECT_EQ(file, GetParam().text);
  EXPECT_EQ(SetupIo.refused.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, OlderTextTest,
    testing::Values(OlderTextCase{"CommentAfterIt", "U beam   ; note", "U beam", "U beam"},
                    OlderTextCase{"Empty", "   ", "", "NULL"},
                    OlderTextCase{"NullWord", "NULL", "NULL", "NULL"},
                    OlderTextCase{"QuotedWithComment", "\"a; b\"  ; note", "a; b", "a; b"},
                    OlderTextCase{"QuotedThenMore", "\"Best\" run; note", "\"Best\" run", "\"Best\" run"},
                    OlderTextCase{"QuoteNotClosed", "\"open; note", "\"open", "\"open"},
                    OlderTextCase{"UnknownEscape", "\"C:\\data\\x\"", "C:\\data\\x", "C:\\data\\x"}),
    CaseName());

TEST_F(SetupLineTest, TwoChoiceWritesItsTextsAndReadsByPrefix) {
  int chargeStates = 1;
  TwoChoice choice{&chargeStates, 0, 1, "No ", "Yes"};
  SetupSection section{"options", kSectionDocument, {{"Charge states", kSetupTwoChoice, &choice}}};
  const std::string line = Line(section.entries[0]);
  EXPECT_EQ(line.substr(27, 3), "Yes");
  EXPECT_EQ(ColumnOf(line, "; No  & Yes"), 66);
  Read(section, "       Charge states = No       ");
  EXPECT_EQ(chargeStates, 0);
  Read(section, "       Charge states = Yes");
  EXPECT_EQ(chargeStates, 1);
  Read(section, "\tCharge states\t=\tno\t; in lower case");
  EXPECT_EQ(chargeStates, 0);
}

TEST_F(SetupLineTest, ContentsLinesGoToTheFirstEntryWithTheIngredientFromTheValue) {
  Compound target(6, 100, kMicron);
  SetupSection section{"target", kSectionDocument, {}};
  for (const char* index : {"0", "1", "2", "3", "4"})
    section.entries.push_back({"Target contents", kSetupIngredient, &target, index});
  EXPECT_FALSE(target.IsIngredientUsed(2));
  Read(section, "Target contents = 5,8,1,15.999");
  EXPECT_FALSE(target.IsIngredientUsed(4));
  Read(section, "Target contents = 2,8,3,15.999");
  EXPECT_TRUE(target.IsIngredientUsed(2));
  EXPECT_EQ(target.GetIngredientZ(2), 8);
  EXPECT_EQ(target.GetIngredientAtoms(2), 3);

  // Written: one line per ingredient in use, each with its own index.
  std::string line;
  EXPECT_EQ(FormatEntry(section.entries[1], line), kFormatNoLine);
  EXPECT_EQ(FormatEntry(section.entries[2], line), kFormatLine);
  EXPECT_EQ(line.substr(27, 6), "2,8,3,");
}

TEST_F(SetupLineTest, ExactKeyWinsOverAKeyContainedInIt) {
  SlitPair slits;
  SetupSection section{"SlitsBeforeTarget",
                       kSectionConfiguration,
                       {{"Shape", kSetupInt, &slits.SlitsShape, "%d"},
                        {"ApertureShape", kSetupInt, &slits.ApertureShape, "%d"}}};
  slits.SlitsShape = 0;
  slits.ApertureShape = 1;
  Read(section, "ApertureShape = 0");
  EXPECT_EQ(slits.ApertureShape, 0);
  EXPECT_EQ(slits.SlitsShape, 0);
  // A key text that only contains a known key still names it.
  Read(section, "Old Shape = 1");
  EXPECT_EQ(slits.SlitsShape, 1);
  EXPECT_FALSE(Read(section, "Unknown = 1"));
  EXPECT_FALSE(Read(section, "Shape 1"));
}

TEST_F(SetupLineTest, SlitIntervalReadsAsFarAsItsCommasGo) {
  s_slit_one slit(-5, 5, true);
  SetupSection section{
      "SlitsBeforeTarget", kSectionConfiguration, {{"X_size", kSetupSlitInterval, &slit}}};
  Read(section, "X_size = 1,2.5");
  EXPECT_TRUE(slit.IsJoint());
  EXPECT_DOUBLE_EQ(slit.GetLeftLimit(), -10000);
  EXPECT_DOUBLE_EQ(slit.GetRightLimit(), 10000);
  // A joint slit keeps its edges symmetric about the axis.
  EXPECT_DOUBLE_EQ(slit.GetLeft(), -2.5);
  EXPECT_DOUBLE_EQ(slit.GetRight(), 2.5);
}

// A joint slit is symmetric about the axis: the right side, given later on the line, holds, and
// the values of the left side it replaced are told with the line. The joint flag is the line's,
// whatever the slit was before: a separate slit read over a joint one keeps its own edges.
struct SlitLineCase {
  const char* name;
  const char* line;
  int version;
  bool jointBefore;
  bool joint;
  double left, leftLimit, right, rightLimit;  // [mm]
  std::vector<std::string> replaced;
};
PRINT_CASE_AS_NAME(SlitLineCase)

const SlitLineCase kSlitLineCases[] = {
    {"JointOfTwoSides", "X_size = 1,-30,-50,15,40", kCurrentVersion, true, true, -15, -40, 15, 40,
     {"line 10: \"X_size\" is a joint slit, symmetric about the axis: the left edge -30 is read as -15, the left "
      "limit -50 is read as -40."}},
    {"JointAsWritten", "X_size = 1,-15,-40,15,40", kCurrentVersion, false, true, -15, -40, 15, 40, {}},
    {"JointOfOneEdgeReplaced", "Y_size = 1,-3.25,-40,2.5,40", kCurrentVersion, true, true, -2.5, -40, 2.5, 40,
     {"line 10: \"Y_size\" is a joint slit, symmetric about the axis: the bottom edge -3.25 is read as -2.5."}},
    {"JointOfAnOlderFile", "X_size = 1,15,40,15,40", 706012, true, true, -15, -40, 15, 40, {}},
    {"SeparateOverAJointSlit", "X_size = 0,-30,-50,15,40", kCurrentVersion, true, false, -30, -50, 15, 40, {}},
    {"JointOverASeparateSlit", "X_size = 1,-15,-40,15,40", kCurrentVersion, false, true, -15, -40, 15, 40, {}},
};

class SlitLine : public FreshPhysicsStateWithParam<SlitLineCase> {};

TEST_P(SlitLine, ReadsTheJointFlagAndTellsTheValuesReplaced) {
  const SlitLineCase& c = GetParam();
  ResetSetupIo();
  s_slit_one slit(-5, 6, true);
  if (c.jointBefore) slit.SetSymmetric(true, kEdgeExchange);
  ASSERT_EQ(slit.IsJoint(), c.jointBefore);
  SetupSection section{"SlitsBeforeTarget",
                       kSectionConfiguration,
                       {{"X_size", kSetupSlitInterval, &slit}, {"Y_size", kSetupSlitInterval, &slit}}};
  SetupIo.lineNumber = 10;
  ASSERT_TRUE(Read(section, c.line, c.version));
  EXPECT_EQ(slit.IsJoint(), c.joint);
  EXPECT_EQ(slit.GetLeft(), c.left);
  EXPECT_EQ(slit.GetLeftLimit(), c.leftLimit);
  EXPECT_EQ(slit.GetRight(), c.right);
  EXPECT_EQ(slit.GetRightLimit(), c.rightLimit);
  EXPECT_EQ(SetupIo.valuesReplaced.Texts(), c.replaced);
  EXPECT_EQ(SetupIo.refused.Count(), 0u);
  // What the writer writes of the slit reads back without a word.
  std::string written;
  ASSERT_EQ(FormatEntry(section.entries[0], written), kFormatLine);
  ResetSetupIo();
  s_slit_one copy(-5, 6, true);
  section.entries[0].target = &copy;
  ASSERT_TRUE(Read(section, written));
  EXPECT_EQ(copy.IsJoint(), c.joint);
  EXPECT_EQ(copy.GetLeft(), c.left);
  EXPECT_EQ(copy.GetRightLimit(), c.rightLimit);
  EXPECT_TRUE(SetupIo.valuesReplaced.Empty()) << SetupIo.valuesReplaced.Texts().front();
  ResetSetupIo();
}

INSTANTIATE_TEST_SUITE_P(Cases, SlitLine, testing::ValuesIn(kSlitLineCases), CaseName());

TEST_F(SetupLineTest, OldFilesHoldTheLeftEdgeWithTheOppositeSign) {
  s_slit_one slit(-1, 1, true);
  SetupSection section{
      "SlitsBeforeTarget", kSectionConfiguration, {{"X_size", kSetupSlitInterval, &slit}}};
  Read(section, "X_size = 0,5,100,6,100", 706012);
  EXPECT_DOUBLE_EQ(slit.GetLeft(), -5);
  EXPECT_DOUBLE_EQ(slit.GetLeftLimit(), -100);
  Read(section, "X_size = 0,-5,-100,6,100", kSignedSlitEdgesVersion);
  EXPECT_DOUBLE_EQ(slit.GetLeft(), -5);
}

TEST_F(SetupLineTest, NucleiAreWrittenWithTheirChargeOnlyWhenChargeStatesAreOn) {
  Celement corner(20, 28, 18);
  Cproj projectile(92, 146, 80, 345.0, 1.0, kIntensityPnA);
  const SetupEntry cornerEntry{"Lowerst", kSetupNucleus, &corner};
  const SetupEntry beamEntry{"A,Z,Q", kSetupNucleus, &projectile};
  MechanismOptions.chargeStateOption = 0;
  EXPECT_EQ(Line(cornerEntry).substr(27, 4), "48Ca");
  EXPECT_EQ(Line(beamEntry).substr(27, 8), "238U 80+");
  MechanismOptions.chargeStateOption = 1;
  EXPECT_EQ(Line(cornerEntry).substr(27, 7), "48Ca18+");
}

TEST_F(SetupLineTest, BeamSettingIsWrittenOnlyWhenSetOnTheBeam) {
  Creglage fragment(20, 28);
  const SetupEntry entry{"ReglageOnBeam", kSetupBeamSetting, &fragment};
  std::string line;
  EXPECT_EQ(FormatEntry(entry, line), kFormatNoLine);
}

// A key as an editor may leave it names its entry: blanks and tabs inside it are one blank, at its
// ends none, and its case is free. A key of no entry is told with its line and section, and a key
// given again in the section is told with both lines and the line that holds: the last whose
// value is taken, as the lines are read one after the other. Element lines share their key: each
// slot is a place of its own.
struct KeyLineCase {
  const char* name;
  std::vector<std::string> lines;  // read as the lines 10, 11, ...
  int carbonSlotZ;                 // Z of slot 0 afterwards
  double energy;
  std::vector<std::string> told;   // the lines not read, as the message names them
  std::vector<std::string> replaced = {};  // the values replaced, as the message names them
  std::size_t refused = 0;                 // values refused
};
PRINT_CASE_AS_NAME(KeyLineCase)

const KeyLineCase kKeyLineCases[] = {
    {"AsWritten", {"     Target contents = 0,4,1,9.012", "              Energy = 100"}, 4, 100, {}},
    {"TabInsideTheKey", {"Target\tcontents = 0,4,1,9.012"}, 4, 140, {}},
    {"TwoBlanksInsideTheKey", {"Target  contents = 0,4,1,9.012"}, 4, 140, {}},
    {"EveryBlankATab", {"\tTarget\tcontents\t=\t0,4,1,9.012", "\tEnergy\t=\t100\t\tMeV/u"}, 4, 100, {}},
    {"OtherCase", {"TARGET CONTENTS = 0,4,1,9.012", "energy = 100"}, 4, 100, {}},
    {"KeyOfNoEntry", {"Target contentz = 0,4,1,9.012"}, 6, 140,
     {"line 10: \"Target contentz\" names no setting of [target]."}},
    {"KeyGivenAgain", {"Energy = 100", "Target contents = 0,4,1", "ENERGY = 120"}, 4, 120, {},
     {"line 12: \"ENERGY\" is given again (first on line 10); the value of line 12 holds."}},
    {"KeyGivenThreeTimes", {"Energy = 100", "Energy = 120", "Energy = 130"}, 6, 130, {},
     {"line 11: \"Energy\" is given again (first on line 10); the value of line 12 holds.",
      "line 12: \"Energy\" is given again (first on line 10); the value of line 12 holds."}},
    // A refused value replaces nothing: the line before it holds, or none.
    {"KeyGivenAgainOfARefusedValue", {"Energy = 100", "ENERGY = 120,5"}, 6, 100, {},
     {"line 11: \"ENERGY\" is given again (first on line 10); its value is refused: the value of line 10 holds."}, 1},
    {"RefusedBetweenTwoTaken", {"Energy = 100", "Energy = x", "Energy = 130"}, 6, 130, {},
     {"line 11: \"Energy\" is given again (first on line 10); its value is refused: the value of line 12 holds.",
      "line 12: \"Energy\" is given again (first on line 10); the value of line 12 holds."},
     1},
    {"EveryValueGivenRefused", {"Energy = abc", "Energy = 120,5"}, 6, 140, {},
     {"line 11: \"Energy\" is given again (first on line 10); its value is refused, as is every value given for "
      "it."},
     2},
    {"OtherSlotsOfOneKey", {"Target contents = 0,4,1", "Target contents = 1,8,1"}, 4, 140, {}},
    {"SlotGivenAgain", {"Target contents = 0,4,1", "Target contents = 0,8,1"}, 8, 140, {},
     {"line 11: \"Target contents, ingredient 0\" is given again (first on line 10); the value of line 11 holds."}},
    // A key of a megabyte is quoted as far as a message reads.
    {"KeyOfAMegabyte", {std::string(1 << 20, 'K') + " = 5"}, 6, 140,
     {"line 10: \"" + std::string(40, 'K') + "...\" names no setting of [target]."}},
};

class KeyLine : public FreshPhysicsStateWithParam<KeyLineCase> {};

TEST_P(KeyLine, NamesItsEntryOrIsTold) {
  const KeyLineCase& c = GetParam();
  ResetSetupIo();
  Compound target(6, 100, kMicron);
  double energy = 140.0;
  SetupSection section{"target", kSectionDocument, {{"Energy", kSetupDouble, &energy, "%f", "MeV/u"}}};
  for (const char* index : {"0", "1", "2", "3", "4"})
    section.entries.push_back({"Target contents", kSetupIngredient, &target, index});
  SectionKeys keys(section, KeyRule::kDocument);
  SetupIo.lineNumber = 10;
  for (const std::string& line : c.lines) {
    ReadEntryLine(keys, line, kCurrentVersion);
    ++SetupIo.lineNumber;
  }
  keys.TellPlacesGivenAgain();
  EXPECT_EQ(target.GetIngredientZ(0), c.carbonSlotZ);
  EXPECT_EQ(energy, c.energy);
  EXPECT_EQ(SetupIo.linesNotRead.Texts(), c.told);
  EXPECT_EQ(SetupIo.valuesReplaced.Texts(), c.replaced);
  EXPECT_EQ(SetupIo.refused.Count(), c.refused);
  ResetSetupIo();
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyLine, testing::ValuesIn(kKeyLineCases), CaseName());

// A line of a megabyte without its "=" (a file cut short, or not the program's) sets nothing and
// is quoted as far as a message reads.
TEST_F(SetupLineTest, ALineOfAMegabyteWithoutItsEqualsSignIsQuotedShort) {
  ResetSetupIo();
  double energy = 140.0;
  SetupSection section{"settings", kSectionDocument, {{"Energy", kSetupDouble, &energy, "%f", "MeV/u"}}};
  SectionKeys keys(section, KeyRule::kDocument);
  SetupIo.lineNumber = 10;
  EXPECT_FALSE(ReadEntryLine(keys, "  " + std::string(1 << 20, 'K'), kCurrentVersion));
  EXPECT_EQ(energy, 140.0);
  EXPECT_EQ(SetupIo.refused.Texts(),
            std::vector<std::string>{"line 10: " + std::string(40, 'K') + "... =  (expected a line \"key = value\")"});
  ResetSetupIo();
}

// Files of the older program generation: a row's key within the line's key text, in any case;
// rows whose keys differ only in case are told apart by it, and in another case the lines give
// them in their order. Their blanks count: "Wedge  Q" is no "Wedge Q".
TEST_F(SetupLineTest, OldRowsAreFoundInAnyCaseAndTheirBlanksCount) {
  ResetSetupIo();
  int fromFile = 0, model = 0, wedgeQ = -1;
  TwoChoice choice{&fromFile, 0, 1, "Fit ", "File"};
  SetupSection section{"options",
                       kSectionConfiguration,
                       {{"Cross section", kSetupTwoChoice, &choice},
                        {"Wedge  Q", kSetupInt, &wedgeQ},
                        {"Cross Section", kSetupInt, &model}}};
  const auto read = [&section](std::initializer_list<const char*> lines) {
    SectionKeys rows(section, KeyRule::kOldFormat);
    for (const char* line : lines) {
      const std::string text = line;
      const std::size_t equals = text.find('=');
      if (SetupEntry* row = rows.EntryOfLine(std::string_view(text).substr(0, equals), text.substr(equals + 2)))
        ParseEntryValue(*row, text.substr(equals + 2), kCurrentVersion);
    }
  };
  read({"Cross Section = 2", "Cross section = File"});
  EXPECT_EQ(model, 2);
  EXPECT_EQ(fromFile, 1);
  read({"cross section = Fit", "cross section = 1", "wedge  q = 3", "Wedge Q = 4"});
  EXPECT_EQ(fromFile, 0);
  EXPECT_EQ(model, 1);
  EXPECT_EQ(wedgeQ, 3);
  EXPECT_TRUE(SetupIo.linesNotRead.Texts().empty()) << "a key of no row is passed over in silence";
  ResetSetupIo();
}

}  // namespace
