// The Levenberg-Marquardt settings dialog driven headless: the cells, OK, Cancel, the
// demonstration run with its log files and windows, and the home-page button.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "commands/OpticFitSettingsDlg.h"
#include "platform/owl/TextFileWindows.h"
#include "documents/startup/FileNameTable.h"
#include "numerics/levmar/LevmarDemo.h"
#include "platform/owl/ScrollWindow.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MakeDefaultMask.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

struct OpenedWindow {
  std::string path;
  TRect frame;
};
std::vector<OpenedWindow> openedWindows;

void RecordWindow(TWindow*, const std::string& path, const TRect& frame) {
  openedWindows.push_back({path, frame});
}

void ResetState() {
  LevmarSettings = {};
  ResetMakeDefaultMask();
  ResetFileNameTable();
  LevmarHomePage = kDefaultLevmarHomePage;
  openedWindows.clear();
}

class OpticFitSettingsDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    SetTextFileWindowOpener(RecordWindow);
    SetFileNameText(kSlotFitLogFolder, results_.Path().string());
  }
  void TearDown() override {
    SetTextFileWindowOpener(nullptr);
    ResetState();
  }

  TOpticFitSettingsDlg& Open() {
    dialog_ = std::make_unique<TOpticFitSettingsDlg>(nullptr);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  TemporaryFolder results_;
  std::unique_ptr<TOpticFitSettingsDlg> dialog_;
};

TEST_F(OpticFitSettingsDlgTest, ShowsTheDefaultsWithTheirFormats) {
  TOpticFitSettingsDlg& d = Open();
  EXPECT_EQ(d.iterationsEdit->GetText(), "1000");
  EXPECT_EQ(d.exampleEdit->GetText(), "4");
  EXPECT_EQ(d.boundsBox->GetCheck(), BF_CHECKED);
  const char* shown[5] = {"1.00e-03", "1.00e-15", "1.00e-15", "1.00e-20", "1.00e-06"};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(d.optionEdits[k]->GetText(), shown[k]) << k;
  EXPECT_EQ(d.makeDefaultBox->GetCheck(), BF_UNCHECKED);
  EXPECT_EQ(d.Dialog()->windowTitle().toStdString(), "Levmar minimization settings");
}

struct ReadBackCase {
  const char* name;
  const char* iterations;
  const char* example;
  int expectedIterations;
  int expectedExample;
};
PRINT_CASE_AS_NAME(ReadBackCase)

class OpticFitSettingsReadBack : public OpticFitSettingsDlgTest,
                                 public testing::WithParamInterface<ReadBackCase> {};

TEST_P(OpticFitSettingsReadBack, LimitsTheIterationsAndExamples) {
  const ReadBackCase& c = GetParam();
  TOpticFitSettingsDlg& d = Open();
  Type(d.iterationsEdit, c.iterations);
  Type(d.exampleEdit, c.example);
  Click(d.boundsBox);
  Type(d.optionEdits[4], "-2.5e-7");
  ASSERT_TRUE(d.ReadBack());
  EXPECT_EQ(LevmarSettings.iterations, c.expectedIterations);
  EXPECT_EQ(LevmarSettings.example, c.expectedExample);
  EXPECT_EQ(LevmarSettings.bounds, 0);
  EXPECT_DOUBLE_EQ(LevmarSettings.options[4], -2.5e-7);
}

const ReadBackCase kReadBackCases[] = {
    {"InRange", "250", "7", 250, 7},
    {"ZeroIterationsAndExample16", "0", "16", 1, 15},
    {"NegativeIterationsAndExample", "-5", "-3", 1, 0},
    {"LastExample", "1", "15", 1, 15},
};
INSTANTIATE_TEST_SUITE_P(Cells, OpticFitSettingsReadBack, testing::ValuesIn(kReadBackCases), CaseName());

struct BadCellCase {
  const char* name;
  int id;
  const char* text;
  const char* cell;
};
PRINT_CASE_AS_NAME(BadCellCase)

class OpticFitSettingsBadCell : public OpticFitSettingsDlgTest,
                                public testing::WithParamInterface<BadCellCase> {};

TEST_P(OpticFitSettingsBadCell, OkRefusesItStaysOpenAndTakesNothing) {
  const BadCellCase& c = GetParam();
  win::ScriptedMessageBox messages;
  TOpticFitSettingsDlg d(nullptr);
  bool openAfterOk = false;
  const int result = RunModal(d, [&] {
    Type(d.iterationsEdit, "77");  // a good cell read before or after the bad one
    Type(d.ControlById<TEdit>(c.id), c.text);
    d.makeDefaultBox->Check();
    d.EvCommand(win::IDOK);
    openAfterOk = d.Dialog()->isVisible();
    d.runButton->Click();  // nor does the demonstration run
    d.Destroy(win::IDABORT);
  });
  EXPECT_EQ(result, win::IDABORT);
  EXPECT_TRUE(openAfterOk);
  ASSERT_EQ(messages.Messages().size(), 2u);
  EXPECT_EQ(messages.Messages()[0].caption, "Check cells!");
  EXPECT_NE(messages.Messages()[0].text.find(std::string("\"") + c.cell + "\""), std::string::npos)
      << messages.Messages()[0].text;
  EXPECT_EQ(LevmarSettings.iterations, 1000);
  EXPECT_EQ(LevmarSettings.options, LevmarSettingsRecord{}.options);
  EXPECT_FALSE(IsMakeDefaultBit2Set(kMakeDefaultLevmar));
  EXPECT_TRUE(openedWindows.empty());
}

const BadCellCase kBadCells[] = {
    {"EmptyTau", IDC_LEVMAR_OPTION0, "", "tau"},
    {"ExponentWithoutDigits", IDC_LEVMAR_OPTION0 + 1, "1e-", "epsilon 1"},
    {"TwoPoints", IDC_LEVMAR_OPTION0 + 2, "1.2.3", "epsilon 2"},
    {"BeyondDoubles", IDC_LEVMAR_OPTION0 + 3, "1e999", "epsilon 3"},
    {"SignOnlyDelta", IDC_LEVMAR_OPTION0 + 4, "-", "delta"},
    {"EmptyIterations", IDC_LEVMAR_ITERATIONS, "", "Maximum number of iterations"},
    {"IterationsBeyondInt", IDC_LEVMAR_ITERATIONS, "99999999999", "Maximum number of iterations"},
    {"DashInExample", IDC_LEVMAR_EXAMPLE, "1-2", "Choose example"},
};
INSTANTIATE_TEST_SUITE_P(Cells, OpticFitSettingsBadCell, testing::ValuesIn(kBadCells), CaseName());

TEST_F(OpticFitSettingsDlgTest, OkWithMakeDefaultSetsTheLevmarBitOfTheSecondWord) {
  TOpticFitSettingsDlg d(nullptr);
  const int result = RunModal(d, [&] {
    Type(d.optionEdits[0], "2e-2");
    Click(d.makeDefaultBox);
    d.EvCommand(win::IDOK);
  });
  EXPECT_EQ(result, win::IDOK);
  EXPECT_DOUBLE_EQ(LevmarSettings.options[0], 2e-2);
  EXPECT_TRUE(IsMakeDefaultBit2Set(kMakeDefaultLevmar));
  EXPECT_EQ(MakeDefaultMask[0], 0u);
  EXPECT_EQ(MakeDefaultMask[1], 1u);
}

TEST_F(OpticFitSettingsDlgTest, OkWithoutMakeDefaultKeepsABitSetEarlier) {
  SetMakeDefaultBit2(kMakeDefaultLevmar);
  TOpticFitSettingsDlg d(nullptr);
  EXPECT_EQ(RunModal(d, [&] { d.EvCommand(win::IDOK); }), win::IDOK);
  EXPECT_TRUE(IsMakeDefaultBit2Set(kMakeDefaultLevmar));
}

TEST_F(OpticFitSettingsDlgTest, CancelAfterARunRestoresTheSettingsTheRunUsedTheEditedOnes) {
  LevmarSettings.iterations = 500;
  const LevmarSettingsRecord before = LevmarSettings;
  TOpticFitSettingsDlg d(nullptr);
  const int result = RunModal(d, [&] {
    Type(d.iterationsEdit, "3");
    Type(d.exampleEdit, "16");
    Type(d.optionEdits[0], "1e-1");
    Click(d.boundsBox);
    d.runButton->Click();
    QTest::keyClick(d.Dialog(), Qt::Key_Escape);
  });
  EXPECT_EQ(result, win::IDCANCEL);
  EXPECT_EQ(LevmarSettings.iterations, before.iterations);
  EXPECT_EQ(LevmarSettings.example, before.example);
  EXPECT_EQ(LevmarSettings.bounds, before.bounds);
  EXPECT_EQ(LevmarSettings.options, before.options);

  // Example 16 ran problem 15 with the edited limit and options.
  ASSERT_EQ(openedWindows.size(), 4u);
  const std::filesystem::path log = results_ / "LevMar 15 11.log";
  EXPECT_EQ(openedWindows[3].path, log.string());
  std::array<double, 5> options = before.options;
  options[0] = 1e-1;
  std::ostringstream expected;
  LevmarDemo(expected, 15, 1, 1, 3, options.data());
  EXPECT_EQ(TemporaryFolder::ReadFile(log), expected.str());
}

TEST_F(OpticFitSettingsDlgTest, TheMenuEntryRunsTheDialogModally) {
  TWindow mainWindow;
  ASSERT_TRUE(mainWindow.Create());
  OnNextModal([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Levmar minimization settings");
    dialog.accept();
  });
  EXPECT_EQ(RunOpticFitSettings(&mainWindow), win::IDOK);
}

TEST_F(OpticFitSettingsDlgTest, RunWritesFourLogsAndPlacesTheirWindowsOnTheScreen) {
  TOpticFitSettingsDlg& d = Open();
  Type(d.exampleEdit, "0");
  d.runButton->Click();
  const TSize screen = TScrollWindow::ScreenSize();
  const int a = screen.cx / 10;
  const int b = screen.cy / 14;
  const struct {
    const char* file;
    TRect frame;
  } expected[] = {{"LevMar 0 00.log", {a, b, 5 * a, 7 * b}},
                  {"LevMar 0 01.log", {5 * a, b, 9 * a, 7 * b}},
                  {"LevMar 0 10.log", {a, 7 * b, 5 * a, 13 * b}},
                  {"LevMar 0 11.log", {5 * a, 7 * b, 9 * a, 13 * b}}};
  ASSERT_EQ(openedWindows.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const std::filesystem::path path = results_ / expected[i].file;
    EXPECT_EQ(openedWindows[i].path, path.string()) << i;
    EXPECT_EQ(openedWindows[i].frame.left, expected[i].frame.left) << i;
    EXPECT_EQ(openedWindows[i].frame.top, expected[i].frame.top) << i;
    EXPECT_EQ(openedWindows[i].frame.Width(), 4 * a) << i;
    EXPECT_EQ(openedWindows[i].frame.Height(), 6 * b) << i;
    EXPECT_FALSE(TemporaryFolder::ReadFile(path).empty()) << i;
  }
  // The variants differ: analytic (flag 0) against finite-difference (flag 1) Jacobian.
  std::ostringstream analytic;
  LevmarDemo(analytic, 0, 0, 0, 1000, LevmarSettingsRecord{}.options.data());
  EXPECT_EQ(TemporaryFolder::ReadFile(results_ / "LevMar 0 00.log"), analytic.str());
}

TEST_F(OpticFitSettingsDlgTest, ALogThatCannotBeCreatedIsNamedAndTheOpenWindowsStay) {
  win::ScriptedMessageBox messages;
  // A folder in the way of the second log.
  std::filesystem::create_directory(results_ / "LevMar 4 01.log");
  TOpticFitSettingsDlg& d = Open();
  d.runButton->Click();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Messages()[0].text.find((results_ / "LevMar 4 01.log").string()), std::string::npos)
      << messages.Messages()[0].text;
  ASSERT_EQ(openedWindows.size(), 1u);
  EXPECT_EQ(openedWindows[0].path, (results_ / "LevMar 4 00.log").string());
  EXPECT_FALSE(std::filesystem::exists(results_ / "LevMar 4 10.log"));
}

TEST_F(OpticFitSettingsDlgTest, LinkOpensTheHomePageAndReportsAMissingBrowser) {
  win::ScriptedMessageBox messages;
  LevmarHomePage = "https://example.org/levmar/";
  TOpticFitSettingsDlg& d = Open();
  std::vector<std::string> opened;
  bool browserStarts = true;
  d.openDocument = [&](const std::string& address) {
    opened.push_back(address);
    return browserStarts;
  };
  EXPECT_EQ(d.linkButton->GetText(), "levmar link");
  d.linkButton->Click();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/levmar/"});
  EXPECT_TRUE(messages.Messages().empty());
  browserStarts = false;
  d.linkButton->Click();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Messages()[0].text.find("https://example.org/levmar/"), std::string::npos);
}

TEST_F(OpticFitSettingsDlgTest, WithoutAnAddressTheLinkButtonSaysSo) {
  LevmarHomePage.clear();
  TOpticFitSettingsDlg& d = Open();
  bool opened = false;
  d.openDocument = [&](const std::string&) { return opened = true; };
  EXPECT_EQ(d.linkButton->GetText(), "levmar link: no address set");
  EXPECT_FALSE(d.linkButton->IsWindowEnabled());
  d.CmLevmarLink();
  EXPECT_FALSE(opened);
}

TEST(TextFileWindows, TheStandInNamesTheFile) {
  win::ScriptedMessageBox messages;
  SetTextFileWindowOpener(nullptr);
  OpenTextFileWindow(nullptr, "/results/LevMar 4 00.log", TRect(0, 0, 10, 10));
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Messages()[0].text.find("/results/LevMar 4 00.log"), std::string::npos);
}

}  // namespace
