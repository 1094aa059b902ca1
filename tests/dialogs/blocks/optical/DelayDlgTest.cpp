// The delay block dialog and its efficiency-file dialog: files read, refused and stored
// relative to the "calibrations" folder, the rate set's buttons, the limits, OK's commands and
// Cancel of both dialogs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <filesystem>

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/DelayDlg.h"
#include "dialogs/blocks/optical/DelayFileDlg.h"
#include "physics/FileNameEntries.h"
#include "platform/win/ScriptedFileChoice.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockDelay.h"
#include "tests/dialogs/TextLinesRecorder.h"
#include "tests/dialogs/blocks/optical/CalibrationFolderFixture.h"
#include "tests/support/DialogTesting.h"

namespace {

constexpr const char* kGoodFile = "3 0 0\n10 0.5\n100 0.9\n1000 0.99\n";

class DelayDialogsTest : public CalibrationFolderTest {
 protected:
  TextLinesRecorder texts_;
  void SetUp() override {
    CalibrationFolderTest::SetUp();
    delay_ = static_cast<BLOCK_Delay*>(Add(kBlockDelay, "Delay"));
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    CalibrationFolderTest::TearDown();
  }
  static std::string Text(const TDialog& d, int id) { return ControlText(d, id); }

  win::ScriptedFileChoice files_;
  BLOCK_Delay* delay_ = nullptr;
};

// --- Efficiency file dialog ---

TEST_F(DelayDialogsTest, FileFromTheCalibrationsFolderIsStoredByItsName) {
  const auto file = folder_.WriteFile("calibrations/light.eff", kGoodFile);
  EfficiensyRegion region;
  TDelayFileDlg d(nullptr, region);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Text(d, IDC_EFF_NAME), "--- absent ---");
  EXPECT_FALSE(d.ControlById<TButton>(IDC_EFF_VIEW)->IsWindowEnabled());
  files_.Answer(file.string());
  d.EvCommand(IDC_EFF_OPEN);
  EXPECT_EQ(Text(d, IDC_EFF_NAME), "light.eff");
  EXPECT_EQ(Text(d, IDC_EFF_ROWS), "3");
  EXPECT_EQ(Text(d, IDC_EFF_X_SCALE), "lin");
  EXPECT_TRUE(d.ControlById<TButton>(IDC_EFF_CLEAR)->IsWindowEnabled());
  EXPECT_FALSE(region.file.GetFileName().has_value());  // the caller's region only on OK
  d.EvCommand(win::IDOK);
  EXPECT_EQ(region.file.GetFileName(), std::optional<std::string>("light.eff"));
  EXPECT_NEAR(region.file.ValueAt(100.0), 0.9, 1e-9);
}

TEST_F(DelayDialogsTest, FileFromElsewhereKeepsItsFullPath) {
  std::filesystem::create_directories(folder_ / "other");
  const auto file = folder_.WriteFile("other/far.eff", "2 1 0\n1 0.5\n3 0.9\n");
  EfficiensyRegion region;
  TDelayFileDlg d(nullptr, region);
  ASSERT_TRUE(d.Create());
  files_.Answer(file.string());
  d.EvCommand(IDC_EFF_OPEN);
  EXPECT_EQ(Text(d, IDC_EFF_X_SCALE), "log10");
  d.EvCommand(win::IDOK);
  EXPECT_EQ(region.file.GetFileName(), std::optional<std::string>(file.string()));
}

TEST_F(DelayDialogsTest, BadFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* content;
    std::string message;
  };
  const Case cases[] = {{"1 0 0\n10 0.5\n", "number of rows"},
                        {"3 0 0\n10 0.5\n100 0.9\n", "n_row parameter > actual row number"}};
  for (const Case& c : cases) {
    messages_.Clear();
    const auto file = folder_.WriteFile("calibrations/bad.eff", c.content);
    EfficiensyRegion region;
    TDelayFileDlg d(nullptr, region);
    ASSERT_TRUE(d.Create());
    files_.Answer(file.string());
    d.EvCommand(IDC_EFF_OPEN);
    ASSERT_EQ(messages_.Messages().size(), 1u) << c.content;
    EXPECT_NE(messages_.Messages()[0].text.find(c.message), std::string::npos) << messages_.Messages()[0].text;
    EXPECT_EQ(messages_.Messages()[0].caption, "bad.eff");
    EXPECT_FALSE(d.IsFileLoaded());
    EXPECT_FALSE(d.RegionCopy().file.GetFileName().has_value());
    EXPECT_EQ(Text(d, IDC_EFF_NAME), "--- absent ---");
    d.EvCommand(win::IDOK);
    EXPECT_FALSE(region.file.GetFileName().has_value());
  }
}

TEST_F(DelayDialogsTest, CancelAfterClearKeepsTheCallersFile) {
  folder_.WriteFile("calibrations/keep.eff", kGoodFile);
  EfficiensyRegion region;
  ASSERT_EQ(region.file.SetFileName("keep.eff", true), kEfficiencyFileRead);
  TDelayFileDlg d(nullptr, region);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Text(d, IDC_EFF_NAME), "keep.eff");
  d.EvCommand(IDC_EFF_CLEAR);
  EXPECT_EQ(Text(d, IDC_EFF_NAME), "--- absent ---");
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(region.file.GetFileName(), std::optional<std::string>("keep.eff"));
}

// --- Delay block dialog ---

TEST_F(DelayDialogsTest, RateSetSwitchedOnWithoutFilesShowsEmptyButtons) {
  TDelayDlg d(nullptr, *delay_);
  ASSERT_TRUE(d.Create());
  EXPECT_FALSE(d.ControlById<TButton>(IDC_DELAY_FILE0)->IsWindowVisible());
  EXPECT_FALSE(d.ControlById<TControl>(IDC_DELAY_ACCEPTANCES)->IsWindowVisible());
  Click(d.ControlById<TCheckBox>(IDC_DELAY_USE0 + kDelayRateSet));
  EXPECT_EQ(delay_->RateSet().Available, 1);
  for (int c = 0; c < 3; ++c) {
    EXPECT_TRUE(d.ControlById<TButton>(IDC_DELAY_FILE0 + c)->IsWindowVisible());
    EXPECT_EQ(Text(d, IDC_DELAY_FILE0 + c), "---");
    EXPECT_TRUE(d.ControlById<TButton>(IDC_DELAY_PLOT0 + c)->IsWindowVisible());
    EXPECT_FALSE(d.ControlById<TButton>(IDC_DELAY_PLOT0 + c)->IsWindowEnabled());
  }
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_DELAY_LIMIT0 + 2 * kDelayRateSet)->IsWindowEnabled());
}

TEST_F(DelayDialogsTest, LimitsAreReadAndRepeated) {
  TDelayDlg d(nullptr, *delay_);
  ASSERT_TRUE(d.Create());
  Click(d.ControlById<TCheckBox>(IDC_DELAY_USE0 + kDelayTimeSet));
  Type(d.ControlById<TEdit>(IDC_DELAY_LIMIT0 + 1), "120");
  EXPECT_EQ(delay_->TimeSet().Region(1).A, 120);
  EXPECT_EQ(Text(d, IDC_DELAY_LIMIT_COPY0 + 1), "120");
  EXPECT_EQ(delay_->TimeSet().RegionOf(120), 1);  // the second limit belongs to the medium class
}

TEST_F(DelayDialogsTest, OkReadsTheValuesAndClearsTheRates) {
  TDelayDlg d(nullptr, *delay_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Text(d, IDC_DELAY_TIME0), "1e-6");
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_DELAY_TIME0)->IsWindowVisible());
  Click(d.ControlById<TCheckBox>(IDC_DELAY_USE0 + kDelayTimeSet));
  Click(d.ControlById<TCheckBox>(IDC_DELAY_USE0 + kDelayEfficiencySet));
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_DELAY_TIME0)->IsWindowVisible());
  Type(d.ControlById<TEdit>(IDC_DELAY_TIME0 + 2), "0.25");
  Type(d.ControlById<TEdit>(IDC_DELAY_EFFICIENCY0), "45");
  d.EvCommand(win::IDOK);
  EXPECT_DOUBLE_EQ(delay_->TimeSet().Region(2).v, 0.25);
  EXPECT_DOUBLE_EQ(delay_->EfficiencySet().Region(0).v, 45.0);
  const std::vector<RecordedCommand> expected = {{kCmSetupViewChanged, CommandDelivery::kSent},
                                                 {kCmSetupChanged, CommandDelivery::kPosted}};
  EXPECT_EQ(commands_.Commands(), expected);
}

// A comma desktop's user types "0,25 s": the time is 0.25 s, not 0.
TEST_F(DelayDialogsTest, ATimeTypedWithADecimalCommaIsTheUsersNumber) {
  TDelayDlg d(nullptr, *delay_);
  ASSERT_TRUE(d.Create());
  Click(d.ControlById<TCheckBox>(IDC_DELAY_USE0 + kDelayTimeSet));
  Type(d.ControlById<TEdit>(IDC_DELAY_TIME0 + 1), "0,25");
  d.EvCommand(win::IDOK);
  EXPECT_DOUBLE_EQ(delay_->TimeSet().Region(1).v, 0.25);
}

TEST_F(DelayDialogsTest, CancelPutsEverySetBack) {
  folder_.WriteFile("calibrations/medium.eff", kGoodFile);
  const auto file = folder_ / "calibrations/medium.eff";
  struct Case {
    const char* name;
    std::function<void(TDelayDlg&)> edit;
  };
  const Case cases[] = {
      {"use", [](TDelayDlg& d) { Click(d.ControlById<TCheckBox>(IDC_DELAY_USE0 + kDelayEfficiencySet)); }},
      {"limit", [](TDelayDlg& d) { Type(d.ControlById<TEdit>(IDC_DELAY_LIMIT0 + 2 * kDelayRateSet), "77"); }},
      {"file",
       [&](TDelayDlg& d) {
         Click(d.ControlById<TCheckBox>(IDC_DELAY_USE0 + kDelayRateSet));
         files_.Answer(file.string());
         OnNextModal([](QDialog& dialog) {
           for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
             if (button->text() == "Open file") button->click();
           dialog.accept();
         });
         d.EvCommand(IDC_DELAY_FILE0 + 1);
         EXPECT_EQ(Text(d, IDC_DELAY_FILE0 + 1), "medium.eff");
         EXPECT_TRUE(d.ControlById<TButton>(IDC_DELAY_PLOT0 + 1)->IsWindowEnabled());
       }},
  };
  for (const Case& c : cases) {
    TDelayDlg d(nullptr, *delay_);
    ASSERT_TRUE(d.Create());
    c.edit(d);
    d.EvCommand(win::IDCANCEL);
    EXPECT_EQ(delay_->EfficiencySet().Available, 0) << c.name;
    EXPECT_EQ(delay_->RateSet().Available, 0) << c.name;
    EXPECT_EQ(delay_->RateSet().Region(0).A, 50) << c.name;
    EXPECT_FALSE(delay_->RateSet().Region(1).file.GetFileName().has_value()) << c.name;
  }
}

TEST_F(DelayDialogsTest, PlotShowsTheClassCurve) {
  folder_.WriteFile("calibrations/heavy.eff", kGoodFile);
  delay_->RateSet().Available = 1;
  ASSERT_EQ(delay_->RateSet().Region(2).file.SetFileName("heavy.eff", true), kEfficiencyFileRead);
  TDelayDlg d(nullptr, *delay_);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.ControlById<TButton>(IDC_DELAY_PLOT0 + 2)->IsWindowEnabled());
  d.EvCommand(IDC_DELAY_PLOT0 + 2);
  ASSERT_NE(NewestPlotWindow(), nullptr);
  ASSERT_NE(NewestPlotWindow()->GetHeaderText(1), nullptr);
  EXPECT_EQ(*NewestPlotWindow()->GetHeaderText(1), "heavy.eff");
}

}  // namespace
