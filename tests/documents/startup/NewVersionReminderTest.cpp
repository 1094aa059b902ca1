// The new-version reminder: never with periodicity 0; when the checking date has come, the
// next one is stored in the default option file before the check is shown.

#include "documents/startup/NewVersionReminder.h"

#include "physics/CalendarDates.h"
#include "tests/documents/startup/StartupFixture.h"

namespace {

class NewVersionReminder : public StartupFolders {
 protected:
  void SetUp() override {
    StartupFolders::SetUp();
    // The reminder stores its date in the default option file, so the work folder points into the
    // test's user folder and the options folder must exist.
    SetFileNameText(kSlotWorkFolder, UserFolderText());
    fs::create_directories(UserFolder() / "options");
  }
  int shown_ = 0;
  // Stands for the dialog and counts how often it would be shown.
  std::function<void()> show_ = [this] { ++shown_; };
};

// The date is long past, so only the zero periodicity can hold the check back, and the stored date
// must stay as it was.
TEST_F(NewVersionReminder, PeriodicityZeroNeverShowsTheCheck) {
  InternetSettings.periodicity = 0;
  InternetSettings.checkingDate = "01-01-2000";
  EXPECT_FALSE(IsNewVersionCheckDue());
  EXPECT_FALSE(RunNewVersionReminder(show_));
  EXPECT_EQ(shown_, 0);
  EXPECT_EQ(InternetSettings.checkingDate, "01-01-2000");
}

TEST_F(NewVersionReminder, DueTodayShowsTheCheckAndStoresADateTwoDaysLater) {
  InternetSettings.periodicity = 1;
  InternetSettings.checkingDate = FormatDate(Today());
  EXPECT_TRUE(RunNewVersionReminder(show_));
  EXPECT_EQ(shown_, 1);
  // Adding to the day number carries over month and year ends: two days after 30 January is 1
  // February.
  const int next = DayNumber(Today()) + 2;
  EXPECT_EQ(InternetSettings.checkingDate, FormatDate(DateFromDayNumber(next)));
  const std::string options = TemporaryFolder::ReadFile(DefaultOptionsFilePath());
  EXPECT_NE(options.find("CheckingDate=" + InternetSettings.checkingDate), std::string::npos)
      << options;
  EXPECT_TRUE(IsMakeDefaultMaskEmpty()) << "the marked group was written";
}

// Tomorrow is the nearest date not yet due; with the test for today it fixes the boundary.
TEST_F(NewVersionReminder, DateStillToComeIsNotDue) {
  InternetSettings.periodicity = 6;
  InternetSettings.checkingDate = FormatDate(DateFromDayNumber(DayNumber(Today()) + 1));
  EXPECT_FALSE(RunNewVersionReminder(show_));
  EXPECT_EQ(shown_, 0);
}

}  // namespace
