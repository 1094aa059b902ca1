// Option files with values no program writes: each is refused, its key keeps the default, and
// all refusals of one file come in one message naming key and line.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/win/Profile.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/documents/options/FreshOptionSettings.h"
#include "tests/support/ParamCases.h"
#include "tests/support/RefusedLines.h"

namespace {

struct BadValue {
  const char* section;
  const char* key;
  const char* value;
};

struct RefusedValue {
  BadValue bad;
  // Why it was refused and what the key takes: the range the reader checks, a bound that is only
  // the type's own quoted as the type's, the same whatever the value.
  const char* told;
};

const RefusedValue kBadValues[] = {
    {{"Distribution", "NPsimple", "2147483647"}, "expected a whole number from 8 to 1024"},
    {{"Distribution", "NPcharge_states", "0"}, "expected a whole number from 8 to 1024"},
    {{"Distribution", "NPwedge", "-5"}, "expected a whole number from 8 to 1024"},
    {{"Evaporation", "NPevaporation", "2147483648"}, "expected a whole number from 8 to 1024"},
    {{"Mechanism", "EnergyStraggling", "2147483648"}, "expected a whole number from 0 to 2"},
    {{"Mechanism", "EnergyLoss", "4"}, "expected a whole number from 0 to 3"},
    {{"FissionBarrier", "Mode", "nan"}, "no number; expected a whole number from 0 to 6"},
    {{"Mechanism", "EPAX_p_H", "1e300"},
     "beyond the whole numbers of 32 bits; expected a whole number from -2147483648 to 2147483647"},
    {{"DataTW", "dP", "-inf"},
     "beyond the range of numbers (about 1e308); expected a whole number from -2147483648 to 2147483647"},
    {{"Display", "threshold", "nan"}, "no number; expected a finite number"},
    {{"Resolution", "Time Resolution", "inf"}, "no number; expected a finite number"},
    {{"Scheme", "FC", "99999999999l"},
     "beyond the whole numbers of 32 bits; expected a whole number from 0 to 4294967295"},
    // A whole number, but no colour: the bounds quoted.
    {{"Scheme", "wedge", "-1"}, "expected a whole number from 0 to 4294967295"},
    {{"Scheme", "Margin", "4294967296"},
     "beyond the whole numbers of 32 bits; expected a whole number from -2147483648 to 2147483647"},
    // A number, but beyond any: no fraction where a whole number belongs.
    {{"Plots", "HF diviser", "1e400"},
     "beyond the range of numbers (about 1e308); expected a whole number from -2147483648 to 2147483647"},
    // "2e3" is the whole number 2000, refused only by its range; "1e300" a whole number beyond
    // those of 32 bits, as 4294967296 is.
    {{"Display", "BrhoMaxMeanLeftRight", "2e3"}, "expected a whole number from 0 to 3"},
    {{"EvapAuto", "Auto_A_Bound", "1e300"},
     "beyond the whole numbers of 32 bits; expected a whole number from -2147483648 to 2147483647"},
};

const OptionKey& RowOf(const BadValue& bad) {
  for (const OptionKey& row : OptionKeyTable())
    if (row.section == bad.section && row.key == bad.key && row.read != OptionRead::kNotRead) return row;
  throw std::logic_error(std::string("no key ") + bad.key);
}

class OptionsFileBadValues : public ::testing::Test {
 protected:
  FreshOptionFiles files;
};

TEST_F(OptionsFileBadValues, AreRefusedInOneMessageAndKeepTheirDefaults) {
  // One section header each, its keys below it, in the order of the table.
  std::string text;
  std::vector<std::string> expectedLines(std::size(kBadValues));
  int line = 0;
  std::vector<bool> written(std::size(kBadValues), false);
  for (std::size_t first = 0; first < std::size(kBadValues); ++first) {
    if (written[first]) continue;
    const std::string section = kBadValues[first].bad.section;
    text += "[" + section + "]\n";
    ++line;
    for (std::size_t i = first; i < std::size(kBadValues); ++i) {
      if (kBadValues[i].bad.section != section) continue;
      text += std::string(kBadValues[i].bad.key) + "=" + kBadValues[i].bad.value + "\n";
      expectedLines[i] = "line " + std::to_string(++line) + ": [" + section + "] " +
                         kBadValues[i].bad.key + " = " + kBadValues[i].bad.value + " (" + kBadValues[i].told + ")";
      written[i] = true;
    }
  }
  win::ScriptedMessageBox messages;
  const OptionsReadResult result = ReadOptionsFile(files.WriteOptions("bad.lopt", text));

  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& message = messages.Messages().front().text;
  for (std::size_t i = 0; i < std::size(kBadValues); ++i) {
    SCOPED_TRACE(kBadValues[i].bad.key);
    EXPECT_NE(message.find(expectedLines[i]), std::string::npos) << message;
    const OptionKey& row = RowOf(kBadValues[i].bad);
    // "NPsimple" takes the count in force (64) as its default.
    const double expected = row.key == "NPsimple" ? 64 : row.number;
    EXPECT_NEAR(GetOptionNumber(row), expected, std::fabs(expected) * 1e-5);
  }
  EXPECT_EQ(NP, 64);
  EXPECT_FALSE(result.pointCountChanged);
}

// A layer line with a number that is not finite, an element beyond Z 200 or a weight beyond the
// heaviest nucleus reads as its default line.
TEST_F(OptionsFileBadValues, LayerLinesBeyondTheElementsReadAsTheirDefaults) {
  win::ScriptedMessageBox messages;
  ReadOptionsFile(files.WriteOptions(
      "layer.lopt", "[MSP144]\ndetector=2,0,1e999,2.33,0,0\ningradient1=2147483647,1,1\ningradient2=6,1,1e300\n"));
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages().front().text;
  EXPECT_NE(text.find("line 2: [MSP144] detector = 2,0,1e999,2.33,0,0"), std::string::npos) << text;
  EXPECT_NE(text.find("line 3: [MSP144] ingradient1 = 2147483647,1,1"), std::string::npos) << text;
  EXPECT_NE(text.find("line 4: [MSP144] ingradient2 = 6,1,1e300"), std::string::npos) << text;
  const Compound& layer = Msp144Settings().detector;
  EXPECT_TRUE(std::isfinite(layer.GetThickness()));
  EXPECT_EQ(layer.GetIngredientZ(0), 1);  // the first slot's default line "1,10,1"
  EXPECT_EQ(layer.GetIngredientN(1), 6) << "the second slot's default line \"6,4,12\"";
}

// A number is the whole value: a decimal comma, letters after it, a fraction for an integer, no
// number or nothing are refused in plain words, and the key keeps its default.
struct FieldValue {
  BadValue bad;
  const char* fault;  // words the message holds
};

const FieldValue kFieldValues[] = {
    {{"Plots", "threshold", "1,0e-30"}, "decimal comma"},
    {{"Display", "display1", "1,5"}, "decimal comma"},
    {{"Mechanism", "Reaction", "1abc"}, "text after the number"},
    {{"Plots", "Reaction", "1.9"}, "not a whole number"},
    {{"Plots", "ChargeStates", "nan"}, "no number"},
    {{"Display", "AngleTargetStripper", ""}, "no value"},
};

TEST_F(OptionsFileBadValues, NumbersAreTheWholeValue) {
  for (const FieldValue& c : kFieldValues) {
    SCOPED_TRACE(std::string(c.bad.key) + " = " + c.bad.value);
    win::ScriptedMessageBox messages;
    ReadOptionsFile(files.WriteOptions(
        "field.lopt", std::string("[") + c.bad.section + "]\n" + c.bad.key + "=" + c.bad.value + "\n"));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages().front().caption, files.OptionsPath("field.lopt").string());
    const std::string& text = messages.Messages().front().text;
    EXPECT_NE(text.find(std::string("line 2: [") + c.bad.section + "] " + c.bad.key + " = " + c.bad.value),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(c.fault), std::string::npos) << text;
    const OptionKey& row = RowOf(c.bad);
    EXPECT_NEAR(GetOptionNumber(row), row.number, std::fabs(row.number) * 1e-5);
  }
}

// A layer line whose density is written with a decimal comma has a field more than its line
// takes; elements of no atoms or no weight and a layer tilted by a right angle are refused too.
TEST_F(OptionsFileBadValues, LayerLinesOfDecimalCommasOrImpossibleValuesReadAsTheirDefaults) {
  win::ScriptedMessageBox messages;
  ReadOptionsFile(files.WriteOptions("comma.lopt", "[MSP144]\ndetector=3,0,1800,1,848,0,0  ; Number,State\n"));
  ReadOptionsFile(files.WriteOptions("tilted.lopt", "[MSP144]\ndetector=1,0,1800,1.848,90,0\n"));
  EXPECT_LT(std::fabs(Msp144Settings().detector.GetAngle()), 90.0);
  ReadOptionsFile(files.WriteOptions("elements.lopt", "[MSP144]\ndetector=3,0,1800,1.848,0,0\n"
                                                      "ingradient1=4,0,9.012\ningradient2=4,1,0\n"
                                                      "ingradient3=4,1,9,012\n"));
  ASSERT_EQ(messages.Messages().size(), 3u);
  const std::string text = messages.Messages()[0].text + messages.Messages()[1].text + messages.Messages()[2].text;
  for (const char* named :
       {"line 2: [MSP144] detector = 3,0,1800,1,848,0,0  ; Number,State", "decimal comma",
        "line 2: [MSP144] detector = 1,0,1800,1.848,90,0", "line 3: [MSP144] ingradient1 = 4,0,9.012",
        "line 4: [MSP144] ingradient2 = 4,1,0", "line 5: [MSP144] ingradient3 = 4,1,9,012"})
    EXPECT_NE(text.find(named), std::string::npos) << named << "\n" << text;
}

// A value is read whole, however long: a real of 300 digits keeps its exponent (cut short it read
// as 1 and was saved so), and one with text at its end is refused.
TEST_F(OptionsFileBadValues, ALongValueIsReadWhole) {
  const std::string digits = "1." + std::string(300, '0');
  const std::string name =
      files.WriteOptions("long.lopt", "[Display]\nthreshold=" + digits + "e-30\n[Plots]\nthreshold=" + digits + "x\n");
  win::ScriptedMessageBox messages;
  ReadOptionsFile(name);
  EXPECT_EQ(MechanismOptions.minimalRate, 1e-30);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages().front().text;
  EXPECT_NE(text.find("line 4: [Plots] threshold = 1.000"), std::string::npos) << text;
  EXPECT_NE(text.find("text after the number"), std::string::npos) << text;

  ASSERT_TRUE(WriteOptionsFile(files.OptionsPath(name), true));
  EXPECT_EQ(win::GetPrivateProfileString("Display", "threshold", "", 64, files.OptionsPath(name)), "1.0e-30");
}

// A real that the program keeps as an integer may be written as a real, but must be whole: a
// fraction is refused in the one message, not cut to its integer part.
struct WholeRealCase {
  const char* name;
  BadValue value;
  bool refused;
  int kept;  // the key's value after the read
};
PRINT_CASE_AS_NAME(WholeRealCase)

const WholeRealCase kWholeRealCases[] = {
    {"BarrierModeFraction", {"FissionBarrier", "Mode", "1.9"}, true, 1},
    {"VelocityFraction", {"Evaporation", "EvaporationVelocity", "0.9"}, true, 0},
    {"NegativeFraction", {"Evaporation", "Mode_manual", "-0.5"}, true, 0},
    {"BarrierModeWrittenAsReal", {"FissionBarrier", "Mode", "6.0"}, false, 6},
    {"VelocityWithExponent", {"Evaporation", "EvaporationVelocity", "1e0"}, false, 1},
};

class OptionsFileWholeReals : public testing::TestWithParam<WholeRealCase> {
 protected:
  FreshOptionFiles files;
};

TEST_P(OptionsFileWholeReals, TakeAWholeNumberAndRefuseAFraction) {
  const WholeRealCase& c = GetParam();
  const std::string name = files.WriteOptions(
      "whole.lopt", std::string("[") + c.value.section + "]\n" + c.value.key + "=" + c.value.value + "\n");
  win::ScriptedMessageBox messages;
  ReadOptionsFile(name);
  EXPECT_EQ(GetOptionNumber(RowOf(c.value)), c.kept);
  if (!c.refused) {
    EXPECT_TRUE(messages.Messages().empty());
    return;
  }
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages().front().caption, files.OptionsPath(name).string());
  const std::string& text = messages.Messages().front().text;
  EXPECT_NE(text.find(std::string("line 2: [") + c.value.section + "] " + c.value.key + " = " + c.value.value +
                      " (not a whole number; expected a whole number from 0 to "),
            std::string::npos)
      << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsFileWholeReals, testing::ValuesIn(kWholeRealCases), CaseName());

// A key given twice whose first value is refused takes its later value, as the person who wrote
// the key again means; each line of the key says what became of it, and the file as written
// again holds the value that holds.
struct GivenAgainCase {
  const char* name;
  const char* lines;  // below "[Distribution]" (line 1), for NPwedge (16 by default)
  int held;
  std::vector<std::string> told;  // parts of the message, each whole
};
PRINT_CASE_AS_NAME(GivenAgainCase)

const GivenAgainCase kGivenAgainCases[] = {
    {"FirstRefusedTheLaterHolds", "NPwedge=abc\nNPwedge=128\n", 128,
     {"line 2: [Distribution] NPwedge = abc (no number; expected a whole number from 8 to 1024): the value of line 3 "
      "holds.",
      "line 3: \"NPwedge\" is given again (first on line 2); the value of line 3 holds."}},
    {"FirstTakenTheLaterNotRead", "NPwedge=32\nNPwedge=abc\n", 32,
     {"line 3: \"NPwedge\" is given again (first on line 2); the value of line 2 is kept."}},
    {"EveryValueRefused", "NPwedge=abc\nNPwedge=5\n", 16,
     {"line 2: [Distribution] NPwedge = abc (no number; expected a whole number from 8 to 1024)\n",
      "line 3: [Distribution] NPwedge = 5 (expected a whole number from 8 to 1024)\n",
      "line 3: \"NPwedge\" is given again (first on line 2); its value is refused, as is every value given for it."}},
    {"TwoRefusedTheThirdHolds", "NPwedge=abc\nNPwedge=5\nNPwedge=64\nnpwedge=256\n", 64,
     {"line 2: [Distribution] NPwedge = abc (no number; expected a whole number from 8 to 1024): the value of line 4 "
      "holds.",
      "line 3: [Distribution] NPwedge = 5 (expected a whole number from 8 to 1024): the value of line 4 holds.",
      "line 3: \"NPwedge\" is given again (first on line 2); its value is refused: the value of line 4 holds.",
      "line 4: \"NPwedge\" is given again (first on line 2); the value of line 4 holds.",
      "line 5: \"npwedge\" is given again (first on line 2); the value of line 4 holds."}},
};

class OptionsFileKeyGivenAgain : public testing::TestWithParam<GivenAgainCase> {
 protected:
  FreshOptionFiles files;
};

TEST_P(OptionsFileKeyGivenAgain, HoldsTheFirstValueTakenAndSaysSoOfEveryLine) {
  const GivenAgainCase& c = GetParam();
  const std::string name = files.WriteOptions("again.lopt", std::string("[Distribution]\n") + c.lines);
  win::ScriptedMessageBox messages;
  ReadOptionsFile(name);
  EXPECT_EQ(DistributionSizes.wedge, c.held);
  ASSERT_EQ(messages.Messages().size(), 1u);
  ExpectTextHolds(messages.Messages().front().text + "\n", c.told);

  // Written again: the key's one line holds the value the program holds.
  const std::filesystem::path path = files.OptionsPath(name);
  ASSERT_TRUE(WriteOptionsFile(path, true));
  EXPECT_EQ(win::GetPrivateProfileString("Distribution", "NPwedge", "", 64, path), std::to_string(c.held));
  EXPECT_TRUE(win::Profile(path).Findings().empty()) << "the key's later lines are dropped";
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsFileKeyGivenAgain, testing::ValuesIn(kGivenAgainCases), CaseName());

// A material line given again after a refused one: the later line holds.
TEST_F(OptionsFileBadValues, ALayerLineGivenAgainAfterARefusedOneHolds) {
  win::ScriptedMessageBox messages;
  ReadOptionsFile(files.WriteOptions("layer.lopt", "[MSP144]\ndetector=1,0,300,0,0,0\ndetector=1,0,300,3.5,0,0\n"));
  EXPECT_DOUBLE_EQ(Msp144Settings().detector.GetDensity(), 3.5);
  ASSERT_EQ(messages.Messages().size(), 1u);
  ExpectTextHolds(messages.Messages().front().text,
                  {"line 2: [MSP144] detector = 1,0,300,0,0,0 (", "): the value of line 3 holds.",
                   "line 3: \"detector\" is given again (first on line 2); the value of line 3 holds."});
}

TEST_F(OptionsFileBadValues, ValuesInTheirRangeReadWithoutMessage) {
  win::ScriptedMessageBox messages;
  ReadOptionsFile(files.WriteOptions(
      "good.lopt", "[Distribution]\nNPsimple=1024\nNPcharge_states=8\nNPwedge=1.28e2\n[Mechanism]\n"
                   "EnergyStraggling=2\n[FissionBarrier]\nMode=6.0\n[Display]\nthreshold=-1e300\n"));
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_EQ(NP, 1024);
  EXPECT_EQ(DistributionSizes.chargeStates, 8);
  EXPECT_EQ(DistributionSizes.wedge, 128) << "a whole number written with an exponent";
  EXPECT_EQ(MechanismOptions.energyStragglingModel, 2);
  EXPECT_EQ(MechanismOptions.fissionBarrierMode, 6);
  EXPECT_EQ(MechanismOptions.minimalRate, -1e300);
}

TEST_F(OptionsFileBadValues, AnUnreadableFileIsReportedAndGivesTheDefaults) {
  const auto path = files.OptionsPath("folder.lopt");
  std::filesystem::create_directories(path);  // exists, but is no file
  win::ScriptedMessageBox messages;
  ReadOptionsFile(path.string());
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Messages().front().text.find("Can't read the option file"), std::string::npos);
  EXPECT_EQ(MechanismOptions.energyStragglingModel, 1);
  EXPECT_FALSE(WriteOptionsFile(path, true));  // never written over
}

// An option file of nothing but line ends (it fits in a mail) is refused at once with a plain
// message, before its lines are stored; every option takes its default and the file is never
// written over.
TEST_F(OptionsFileBadValues, AFileOfLineEndsIsRefusedAtOnceWithAPlainMessage) {
  const std::string lineEnds(win::kMostSettingsFileLines + 1, '\n');
  files.WriteOptions("mailed.lopt", lineEnds);
  const std::filesystem::path path = files.OptionsPath("mailed.lopt");
  win::ScriptedMessageBox messages;
  ReadOptionsFile(path.string());
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages().front().text,
            "Can't read the option file!\nIt holds more than the 100000 lines such a file can hold: it is not "
            "read.\nEvery option takes its default.");
  EXPECT_EQ(MechanismOptions.energyStragglingModel, 1);
  EXPECT_FALSE(WriteOptionsFile(path, true));
  EXPECT_EQ(std::filesystem::file_size(path), lineEnds.size());
}

}  // namespace
