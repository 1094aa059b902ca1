// The ray file of a transmission run: the column line and the data lines by settings, and the
// file a run writes (its end at the ray count, an unopenable file, failed writes).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "documents/startup/FileNameTable.h"
#include "montecarlo/MonteCarloSettings.h"
#include "platform/win/Progress.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/pane/RayFile.h"
#include "settings/MechanismOptions.h"
#include "tests/plot/pane/ScriptedPaneFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

s_RayFileData TwoLocations() {
  s_RayFileData settings;
  settings.locationCount = 2;
  return settings;
}

TEST(RayFileLines, DefaultColumnLineNamesBothLocations) {
  const std::string expected =
      "! N \t01-X [cm]\t01-X'(Theta) [mrad]\t01-Y [cm]\t01-Y'(Phi) [mrad]\t01-dP/P [%]\t01-Radial [cm]\t"
      "02-X [cm]\t02-X'(Theta) [mrad]\t02-Y [cm]\t02-Y'(Phi) [mrad]\t02-dP/P [%]\t02-Radial [cm]\n";
  EXPECT_EQ(RayColumnLine(TwoLocations()), expected);
}

TEST(RayFileLines, WithoutLineNumbersTheFirstColumnFollowsTheMark) {
  s_RayFileData settings = TwoLocations();
  settings.numbering = 0;
  EXPECT_EQ(RayColumnLine(settings).rfind("! 01-X [cm]\t", 0), 0u);
}

TEST(RayFileLines, OneFieldAtOneLocationHasNoSeparator) {
  s_RayFileData settings;
  settings.locationCount = 1;
  settings.fieldCount = 1;
  settings.numbering = 0;
  settings.fieldOrder[0] = 7;
  ScriptedTracker tracker;
  tracker.SetLocations({nullptr});
  tracker.locationValues[0][7] = 12.5;
  EXPECT_EQ(RayColumnLine(settings), "! 01-Energy [MeV/u]\n");
  EXPECT_EQ(RayDataLine(settings, tracker, 3, false), "12.5\n");
}

TEST(RayFileLines, LineNumberAndSeparatorsByIndex) {
  s_RayFileData settings = TwoLocations();
  settings.fieldCount = 2;
  ScriptedTracker tracker;
  tracker.SetLocations({nullptr, nullptr});
  tracker.locationValues[0][0] = 1.25;
  tracker.locationValues[0][1] = -3;
  tracker.locationValues[1][0] = 123456789;
  tracker.locationValues[1][1] = 0.000012345678;
  const struct {
    int separator;
    const char* line;
  } cases[] = {{0, "7\t1.25\t-3\t1.2346e+08\t1.2346e-05\n"},
               {1, "7;1.25;-3;1.2346e+08;1.2346e-05\n"},
               {2, "7,1.25,-3,1.2346e+08,1.2346e-05\n"},
               {3, "7 1.25 -3 1.2346e+08 1.2346e-05\n"}};
  for (const auto& c : cases) {
    settings.separator = c.separator;
    EXPECT_EQ(RayDataLine(settings, tracker, 7, false), c.line) << c.separator;
  }
}

TEST(RayFileLines, EveryEventModeMarksAnUnreachedLocation) {
  s_RayFileData settings = TwoLocations();
  settings.fieldCount = 3;
  ScriptedTracker tracker;
  tracker.SetLocations({nullptr, nullptr});
  tracker.locationValues[0] = std::vector<double>(kRayFileColumnCount, 2.0);
  tracker.locationValues[1][0] = kMonteCarloNoValue;
  EXPECT_EQ(RayDataLine(settings, tracker, 1, true), "1\t2\t2\t2\t--no--\t--no--\t--no--\n");
}

TEST(RayFileLines, BareNameGoesIntoTheFilesFolder) {
  EXPECT_EQ(RayFilePath("/data/run.rays"), "/data/run.rays");
  EXPECT_NE(RayFilePath("run.rays").find("files/run.rays"), std::string::npos);
}

// A transmission pane whose tracker writes rays into a file of a temporary folder.
class RayFileRun : public ScriptedPaneTest {
 protected:
  void ConfigureTracker(ScriptedTracker& tracker) override {
    tracker.rayFile = TwoLocations();
    tracker.rayFile->rayCount = 100;
    tracker.writesRays = true;
    tracker.SetLocations({nullptr, nullptr});
  }
  void SetUp() override {
    ScriptedPaneTest::SetUp();
    SetFileNameText(kSlotRayFile, (folder_ / "out.rays").string());
  }
  void TearDown() override {
    ScriptedPaneTest::TearDown();
    pane_.CloseRayFile();
    pane_.mcGauge.reset();
  }
  int Lines(const std::string& text) const { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

  TemporaryFolder folder_;
};

TEST_F(RayFileRun, CountedModeEndsAtTheHundredthCountedRay) {
  win::ScriptedMessageBox box;
  // One counted ray in ten generated.
  tracker_->script.assign(10, ScriptedEvent{-23, 0, 0});
  tracker_->script[9] = {1, 5.0, 5.0};
  RenderPane(pane_);
  pane_.BeginLiveRun();
  pane_.RunLiveEvents(5000);
  EXPECT_EQ(pane_.mcState, 1);
  EXPECT_EQ(pane_.mcAccepted, 100);
  EXPECT_EQ(pane_.mcGenerated, 1000);
  pane_.CloseRayFile();
  const std::string text = TemporaryFolder::ReadFile(folder_ / "out.rays");
  EXPECT_EQ(Lines(text), 2 + 1 + 1 + 100);  // header, two locations, column line, rays
  EXPECT_TRUE(box.Messages().empty());
}

TEST_F(RayFileRun, EveryEventModeEndsAtTheRayCountOfGeneratedRays) {
  tracker_->rayFile->writeMode = 1;
  tracker_->rayFile->header = 0;
  tracker_->script = {{-23, 0, 0}};
  RenderPane(pane_);
  pane_.BeginLiveRun();
  pane_.RunLiveEvents(5000);
  EXPECT_EQ(pane_.mcGenerated, 100);
  pane_.CloseRayFile();
  const std::string text = TemporaryFolder::ReadFile(folder_ / "out.rays");
  EXPECT_EQ(Lines(text), 101);
  EXPECT_NE(text.find("\n100\t--no--"), std::string::npos);
}

TEST_F(RayFileRun, UnopenableFileStopsTheRun) {
  win::ScriptedMessageBox box;
  SetFileNameText(kSlotRayFile, (folder_ / "missing" / "out.rays").string());
  tracker_->script = {{1, 5.0, 5.0}};
  RenderPane(pane_);
  pane_.BeginLiveRun();
  EXPECT_EQ(pane_.mcState, 1);
  EXPECT_EQ(pane_.RunLiveEvents(10), 0);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "Can't open rays file!");
  EXPECT_EQ(box.Messages()[0].caption, "out.rays");
}

TEST_F(RayFileRun, FailedWritesAreReportedOnceAtTheEnd) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no full device";
  win::ScriptedMessageBox box;
  SetFileNameText(kSlotRayFile, "/dev/full");
  tracker_->rayFile->rayCount = 3000;  // more than a buffer's worth of lines
  tracker_->script = {{1, 5.0, 5.0}};
  RenderPane(pane_);
  pane_.BeginLiveRun();
  pane_.RunLiveEvents(5000);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_NE(box.Messages()[0].text.find(" errors have been counted during writing to disk!"), std::string::npos);
  EXPECT_EQ(box.Messages()[0].caption, "Some lines lost!");
  EXPECT_EQ(box.Messages()[0].style & 0xF0, win::MB_ICONINFORMATION);
}

// Lines that fit the buffer fail only when it goes to the disk at the end: counted too.
TEST_F(RayFileRun, WritesThatFailWhenTheFileIsClosedAreReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no full device";
  win::ScriptedMessageBox box;
  SetFileNameText(kSlotRayFile, "/dev/full");
  tracker_->rayFile->rayCount = 5;
  tracker_->script = {{1, 5.0, 5.0}};
  RenderPane(pane_);
  pane_.BeginLiveRun();
  pane_.RunLiveEvents(5000);
  EXPECT_EQ(pane_.mcState, 1);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "1 errors have been counted during writing to disk!");
  EXPECT_EQ(box.Messages()[0].caption, "Some lines lost!");
}

}  // namespace
