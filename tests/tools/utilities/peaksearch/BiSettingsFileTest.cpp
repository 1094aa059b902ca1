/*
 * Checks the names derived for a peak search's files, the validation of its settings cells, and
 * the reading and writing of the settings file. Reading and writing go through two globals,
 * CurrentBiSettings() and CurrentSpectrum(), the second of which holds the run number. A typical
 * test fills a file by hand or by WriteBiSettings, puts the globals into a known state, reads the
 * file and compares. A scripted message box has to exist before a read that may refuse something,
 * as it collects the message. The globals are reset at the end so that no value reaches the next
 * test.
 */
#include "tools/utilities/peaksearch/BiSettingsFile.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/win/Profile.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/ParamCases.h"
#include "tests/support/SettingsDomain.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/utilities/peaksearch/PeakSearch.h"

namespace {

// A plain name gets a b before its extension for the output and the extension .bir for the result.
// With torva set, the digit behind _R is raised by one and wraps from 9 to 0, as run_R9 becomes
// run_R0. Names that would collide with the input take another form: table.bir has
// table_result.bir as its result. A dot in a folder name or at the start of a file name does not
// begin an extension.
TEST(BiSettingsFileTest, DerivedNames) {
  const struct {
    const char* input;
    bool torva;
    // Shows in the names only with torva set, where it gives the extension .1D or .2D in capitals.
    int dimension;
    const char* output;
    const char* result;
  } rows[] = {
      {"/data/run1.spa", false, 2, "/data/run1b.spa", "/data/run1.bir"},
      {"/data/run_R5.2d", true, 2, "/data/run_R6.2D", "/data/run_R5.bir"},
      {"/data/R5.2d", true, 2, "/data/R5.2D", "/data/R5.bir"},
      {"/data/run_R9.1d", true, 1, "/data/run_R0.1D", "/data/run_R9.bir"},
      // Mended: no derived name equals its input.
      {"/data/spectrum", false, 2, "/data/spectrumb", "/data/spectrum.bir"},
      {"/data/run.2D", true, 2, "/data/runb.2D", "/data/run.bir"},
      {"/data/table.bir", false, 1, "/data/tableb.bir", "/data/table_result.bir"},
      {"/da.ta/.hidden", false, 1, "/da.ta/.hiddenb", "/da.ta/.hidden.bir"},
  };
  for (const auto& row : rows) {
    const DerivedNames names = DerivePeakSearchNames(row.input, row.torva, row.dimension);
    EXPECT_EQ(names.output, row.output) << row.input;
    EXPECT_EQ(names.result, row.result) << row.input;
    // An output named like its input would overwrite the spectrum being searched.
    EXPECT_NE(names.output, row.input);
  }
}

// The spectrum has 100 x 50 channels counted from 0, so its last ones are 99 and 49. The values
// pass validation as they stand; a test changes one cell and knows that a failure comes from that
// cell.
class ValidationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    range_.xCount = 100;
    range_.yCount = 50;
    range_.xMin = 0;
    range_.xMax = 99;
    range_.yMin = 0;
    range_.yMax = 49;
    // In the order of the cells: the window and width in x, the same in y, then minbipeak, level,
    // sigave, piklev, bi_step, siglevel, stepave and coefsi.
    values_ = {0, 99, 3, 0, 49, 3, 4, 10, 0.8, 0.01, 2, 0.3, 3, 2.3};
  }
  SpectrumRange range_;
  std::array<double, kBiSettingCount> values_;
  BiSettings settings_;
};

// The cells are checked in order and each value is stored as it passes: a failing cell leaves
// the values before it stored and itself and the rest as they were.
TEST_F(ValidationTest, TheFirstFailingCellIsNamedAndTheValuesBeforeItAreStored) {
  const struct {
    int index;
    double value;
    // The name of the cell that must fail, or nullptr where the value must pass.
    const char* cell;
  } rows[] = {
      {1, 99 * 1.00001, nullptr}, {1, 99 * 1.00002, "Xmax"}, {0, -1, "Xmin"},
      {11, 1.2, "siglevel"},      {12, 0, "stepave"},        {2, 0, "Xsigma"},
      {4, -1, "Ymax"},            {10, 0, "bi_step"},        {13, 0, "coefsi"},
      // Counts and steps of 13 digits are beyond any line (and beyond an int).
      {6, 1e13, "minbipeak"},     {10, 32768, "bi_step"},    {12, 9999999999999, "stepave"},
  };
  // Each old value differs from the one in values_, so the comparison below can tell a stored cell
  // from an untouched one.
  BiSettings old;
  old.xmin = 1, old.xmax = 98, old.xsigma = 7, old.ymin = 1, old.ymax = 48, old.ysigma = 7;
  old.minbipeak = 5, old.level = 11, old.sigave = 0.9, old.piklev = 0.02, old.bi_step = 3, old.siglevel = 0.4;
  old.stepave = 4, old.coefsi = 2.4;
  const std::array<double, kBiSettingCount> oldValues = BiSettingValues(old);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    auto values = values_;
    values[row.index] = row.value;
    // A fresh copy for each row, or cells stored by the row before would look like old values.
    BiSettings settings = old;
    const int failed = ValidateBiSettings(values, range_, settings);
    const std::array<double, kBiSettingCount> stored = BiSettingValues(settings);
    if (!row.cell) {
      EXPECT_EQ(failed, -1);
      // The value just above the edge, 99.00099, is accepted and stored as given, not cut back to
      // 99. The next row, 99.00198, is already too far out.
      EXPECT_EQ(stored, values);
      continue;
    }
    // ASSERT, because the result indexes the table of names next and -1 would lie outside it.
    ASSERT_EQ(failed, row.index);
    EXPECT_STREQ(kBiSettingCellNames[failed], row.cell);
    // For the siglevel row the failing index is 11: cells 0 to 10 hold the new values, 11 to 13
    // the old ones.
    for (int k = 0; k < kBiSettingCount; ++k)
      EXPECT_EQ(stored[k], k < failed ? values[k] : oldValues[k]) << kBiSettingCellNames[k];
  }
}

TEST(BiSettingsFileTest2, ReadAndWriteKeepEveryKey) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("bi.ini", "[Search]\nlevel=55\nminbipeak=6\nNrun=42\n");
  CurrentBiSettings() = BiSettings{};
  // Any value other than the default will do: it shows that a read replaces the window left in
  // memory.
  CurrentBiSettings().xmin = 5;
  ReadBiSettings(file);
  const BiSettings& s = CurrentBiSettings();
  EXPECT_EQ(s.xmin, -10000) << "the window opens wide";
  EXPECT_EQ(s.xmax, 10000);
  EXPECT_EQ(s.xsigma, 10);
  EXPECT_EQ(s.ysigma, 10);
  EXPECT_EQ(s.level, 55);
  EXPECT_EQ(s.minbipeak, 6);
  // The file has no stepave, so the key takes its default.
  EXPECT_EQ(s.stepave, 3);
  EXPECT_EQ(CurrentSpectrum().Nrun, 42);
  CurrentBiSettings().siglevel = 0.25;
  ASSERT_TRUE(WriteBiSettings(file));
  // The written file is read here key by key, without ReadBiSettings, so that an error made alike
  // in writing and reading cannot hide.
  win::Profile profile(file);
  EXPECT_EQ(profile.GetString("Search", "siglevel", "", 32), "0.250");
  EXPECT_EQ(profile.GetString("Sizes", "xmin", "", 32), "-10000.000");
  // The run number is kept with the spectrum, yet it is stored in [Search] beside the settings.
  EXPECT_EQ(profile.GetInt("Search", "Nrun", 0), 42);
  CurrentBiSettings() = BiSettings{};
  ResetCurrentSpectrum();
}

// Counts, steps and a run no search can take are refused with their lines; each keeps its
// default.
TEST(BiSettingsFileTest2, CountsBeyondTheLinesAreRefused) {
  TemporaryFolder folder;
  // 2147483648 is one more than a 32-bit int holds and must be refused, not wrapped to a negative
  // step. The sound level stands last to show that reading goes on after refused lines.
  const auto file = folder.WriteFile(
      "bi.ini", "[Search]\nminbipeak=0\nbi_step=2147483648\nstepave=40000\nNrun=10000\nlevel=12\n");
  CurrentBiSettings() = BiSettings{};
  // Neither the refused 0 nor this earlier 9 may survive; the default 4 must replace them.
  CurrentBiSettings().minbipeak = 9;
  win::ScriptedMessageBox messages;
  ReadBiSettings(file);
  const BiSettings& s = CurrentBiSettings();
  EXPECT_EQ(s.minbipeak, 4);
  EXPECT_EQ(s.bi_step, 2);
  EXPECT_EQ(s.stepave, 3);
  EXPECT_EQ(s.level, 12);
  EXPECT_EQ(CurrentSpectrum().Nrun, 100);
  // One message gathers the four refusals, so the user is not stopped once for each line.
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  for (const char* refused : {"line 2: [Search] minbipeak = 0", "line 3: [Search] bi_step = 2147483648",
                              "line 4: [Search] stepave = 40000", "line 5: [Search] Nrun = 10000"})
    EXPECT_NE(text.find(refused), std::string::npos) << refused << "\n" << text;
  CurrentBiSettings() = BiSettings{};
  ResetCurrentSpectrum();
}

// A value that is no number of its setting is refused with its line, the setting takes its
// default, and the message says so.
struct RefusedSettingCase {
  const char* name;
  const char* line;  // the third line of the file, after "[Search]" and "bi_step=5" (or "[Sizes]", "xsigma=12")
  // The member the line sets, so that one test body can serve settings of different names.
  double BiSettings::*field;
  double fallback;  // the default
  // A part of the message that names the reason for the refusal.
  const char* fault;
};
PRINT_CASE_AS_NAME(RefusedSettingCase)

const RefusedSettingCase kRefusedSettingCases[] = {
    {"DecimalComma", "sigave=0,5", &BiSettings::sigave, 0.8, "decimal comma"},
    {"TextAfterTheNumber", "coefsi=2.5x", &BiSettings::coefsi, 2.3, "text after the number"},
    {"SiglevelAboveOne", "siglevel=1.5", &BiSettings::siglevel, 0.3, "a number from 0 to 1"},
    {"LevelOfZero", "level=0", &BiSettings::level, 10, "a number above 0"},
    {"NegativeCoreLevel", "piklev=-0.01", &BiSettings::piklev, 0.01, "a number above 0"},
    {"WidthBeyondTheDoubles", "ysigma=1e999", &BiSettings::ysigma, 10, "beyond the range"},
};

class BiSettingsRefusedValue : public testing::TestWithParam<RefusedSettingCase> {};

TEST_P(BiSettingsRefusedValue, TakesItsDefaultAndIsTold) {
  const RefusedSettingCase& c = GetParam();
  TemporaryFolder folder;
  const bool sizes = std::string(c.line).rfind("ysigma", 0) == 0;
  const auto file = folder.WriteFile(
      "bi.ini", std::string(sizes ? "[Sizes]\nxsigma=12\n" : "[Search]\nbi_step=5\n") + c.line + "\n");
  CurrentBiSettings() = BiSettings{};
  // 0.5 is the default of none of the cases, so finding the default afterwards proves that the
  // read has set it.
  CurrentBiSettings().*c.field = 0.5;
  win::ScriptedMessageBox messages;
  ReadBiSettings(file);
  EXPECT_EQ(CurrentBiSettings().*c.field, c.fallback);
  // The 12 and the 5 differ from the defaults 10 and 2, so a reader that gave up on the whole file
  // would be noticed.
  EXPECT_EQ(sizes ? CurrentBiSettings().xsigma : CurrentBiSettings().bi_step, sizes ? 12 : 5) << "the sound value is read";
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  EXPECT_NE(text.find("take their defaults"), std::string::npos) << text;
  EXPECT_NE(text.find("line 3: [" + std::string(sizes ? "Sizes" : "Search") + "] "), std::string::npos) << text;
  EXPECT_NE(text.find(c.fault), std::string::npos) << text;
  CurrentBiSettings() = BiSettings{};
  ResetCurrentSpectrum();
}

INSTANTIATE_TEST_SUITE_P(Values, BiSettingsRefusedValue, testing::ValuesIn(kRefusedSettingCases), CaseName());

TEST(BiSettingsFileTest2, AFileOfDecimalCommasKeepsEveryDefaultAndTellsEveryValue) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("bi.ini",
                                     "[Sizes]\nxsigma=12,5\nysigma=7,5\n[Search]\nlevel=20,5\nsiglevel=0,4\n"
                                     "sigave=1,5\npiklev=0,02\ncoefsi=3,1\n");
  CurrentBiSettings() = BiSettings{};
  win::ScriptedMessageBox messages;
  ReadBiSettings(file);
  const BiSettings& s = CurrentBiSettings();
  const BiSettings fresh;
  // A parser stopping at the comma would turn 12,5 into 12; comparing the whole set with a fresh
  // one catches that for any of the keys.
  EXPECT_EQ(BiSettingValues(s), BiSettingValues(fresh));
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  for (const char* key : {"xsigma = 12,5", "ysigma = 7,5", "level = 20,5", "siglevel = 0,4", "sigave = 1,5",
                          "piklev = 0,02", "coefsi = 3,1"})
    EXPECT_NE(text.find(key), std::string::npos) << key << "\n" << text;
  ResetCurrentSpectrum();
}

TEST(BiSettingsFileTest2, WrittenSettingsReadBackUnchanged) {
  TemporaryFolder folder;
  const auto file = folder.Path() / "bi.ini";
  // s refers to the global itself, so the assignments below change what WriteBiSettings writes and
  // what ReadBiSettings fills.
  BiSettings& s = CurrentBiSettings();
  s = BiSettings{};
  s.xsigma = 3.25;
  s.ysigma = 0.125;
  s.minbipeak = 7;
  s.level = 0.5;
  s.siglevel = 1;
  s.piklev = 0.0004;  // "%.3f" would write 0.000
  s.SubstractBackground = 1;
  // A copy, taken before the global is cleared.
  const auto written = BiSettingValues(s);
  CurrentSpectrum().Nrun = 9999;
  ASSERT_TRUE(WriteBiSettings(file));
  // Back to the defaults, so that the values found after the read can only come from the file.
  s = BiSettings{};
  win::ScriptedMessageBox messages;
  ReadBiSettings(file);
  EXPECT_EQ(BiSettingValues(CurrentBiSettings()), written);
  EXPECT_EQ(CurrentBiSettings().SubstractBackground, 1);
  EXPECT_EQ(CurrentSpectrum().Nrun, 9999);
  EXPECT_TRUE(messages.Messages().empty());
  CurrentBiSettings() = BiSettings{};
  ResetCurrentSpectrum();
}

class BiSettingsDomain : public testing::TestWithParam<DomainPoint> {};

// Every setting at the ends of what the file takes (widths, levels and factors just above 0 and at
// the largest double) and with many digits: a write and a read give back each, with no message.
TEST_P(BiSettingsDomain, EverySettingReadsBackAsWrittenWithoutAMessage) {
  const DomainPoint point = GetParam();
  // Both helpers pick the value that the current point stands for between two limits; the last
  // argument asks for a whole number.
  const auto number = [point](double lowest, double highest) { return DomainNumber(lowest, highest, point, false); };
  const auto count = [point](int lowest, int highest) {
    return static_cast<int>(DomainNumber(lowest, highest, point, true));
  };
  // min() of a double is its smallest normal positive value, not its most negative one, and so
  // serves as the end just above 0.
  constexpr double kAboveZero = std::numeric_limits<double>::min(), kLargest = std::numeric_limits<double>::max();
  BiSettings& s = CurrentBiSettings();
  s.xsigma = number(kAboveZero, kLargest);
  s.ysigma = number(kAboveZero, kLargest);
  s.minbipeak = count(1, kLongestSearchLine);
  s.bi_step = count(1, kLongestSearchLine);
  s.stepave = count(1, kLongestSearchLine);
  s.level = number(kAboveZero, kLargest);
  // The one real-valued setting here whose range includes 0 and has a fixed upper end.
  s.siglevel = number(0, 1);
  s.sigave = number(kAboveZero, kLargest);
  s.piklev = number(kAboveZero, kLargest);
  s.coefsi = number(kAboveZero, kLargest);
  s.SubstractBackground = count(0, 1);
  // A copy and not a reference, because the global behind s is cleared before the read.
  const BiSettings written = s;
  CurrentSpectrum().Nrun = count(1, 9999);
  const int run = CurrentSpectrum().Nrun;
  TemporaryFolder folder;
  const auto file = folder.Path() / "bi.ini";
  ASSERT_TRUE(WriteBiSettings(file));

  s = BiSettings{};
  ResetCurrentSpectrum();
  win::ScriptedMessageBox messages;
  ReadBiSettings(file);
  // The text behind the check is evaluated only if the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
  const BiSettings& r = CurrentBiSettings();  // the window opens wide: it is not read
  // Exact equality is meant: the file must carry enough digits to give back the same double.
  for (double BiSettings::*value : {&BiSettings::xsigma, &BiSettings::ysigma, &BiSettings::level,
                                    &BiSettings::siglevel, &BiSettings::sigave, &BiSettings::piklev,
                                    &BiSettings::coefsi})
    EXPECT_EQ(r.*value, written.*value);
  for (int BiSettings::*whole : {&BiSettings::minbipeak, &BiSettings::bi_step, &BiSettings::stepave,
                                 &BiSettings::SubstractBackground})
    EXPECT_EQ(r.*whole, written.*whole);
  EXPECT_EQ(CurrentSpectrum().Nrun, run);
  CurrentBiSettings() = BiSettings{};
  ResetCurrentSpectrum();
}

INSTANTIATE_TEST_SUITE_P(Points, BiSettingsDomain, testing::ValuesIn(kDomainPoints), DomainPointName);

// A misspelt key or section sets nothing and is told by its line; the window, written for the
// file's own sake, is no stranger.
TEST(BiSettingsFileTest2, MisspeltKeysAndSectionsAreToldByTheirLine) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile("bi.ini", "[Sizes]\nxmin=-5\nxsigam=3\n[Serach]\nlevel=20\n");
  CurrentBiSettings() = BiSettings{};
  win::ScriptedMessageBox messages;
  ReadBiSettings(file);
  EXPECT_EQ(CurrentBiSettings().xsigma, 10);
  EXPECT_EQ(CurrentBiSettings().level, 10);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  for (const char* told : {"line 3: \"xsigam\" names no setting of [Sizes].",
                           "line 4: \"[Serach]\" names no section of this file: its lines are not read."})
    EXPECT_NE(text.find(told), std::string::npos) << told << "\n" << text;
  // xmin is a known key although its value is not taken, so the message must not list it among the
  // strangers.
  EXPECT_EQ(text.find("xmin"), std::string::npos) << text;
  ResetCurrentSpectrum();
}

}  // namespace
