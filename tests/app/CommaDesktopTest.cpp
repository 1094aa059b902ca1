// The program on a desktop whose locale writes numbers with a decimal comma (de_DE.UTF-8, as on
// most physicists' desktops in Germany, France, Italy, Spain, Russia ...). Qt's application
// object hands the C library the desktop's locale at start-up; each session here sets that locale
// just before the application object is made, as Qt does. The program reads and writes its files
// and computes as under the C locale.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <clocale>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "physics/Ctarget.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockWedge.h"
#include "separator/CalcBlock.h"
#include "settings/MakeDefaultMask.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using FolderFiles = std::map<std::string, std::string>;

// A set-up file's text without the clock reading of its "Date" and "Time" lines: the one thing
// two sessions write differently.
std::string WithoutClockReading(const std::string& setupText) {
  static const std::regex stamp(R"((^|\n)( +(Date|Time) = )[^\n]*)");
  return std::regex_replace(setupText, stamp, "$1$2");
}

// Every file below a folder with its bytes (set-up files without their clock reading), by its
// path in the folder.
FolderFiles FilesBelow(const fs::path& folder) {
  FolderFiles files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string bytes = TemporaryFolder::ReadFile(entry.path());
    if (entry.path().extension() == ".lcn" || entry.path().extension() == ".zad") bytes = WithoutClockReading(bytes);
    files[fs::relative(entry.path(), folder).string()] = bytes;
  }
  return files;
}

// The first line in which two texts differ, both versions; empty when they are equal.
std::string FirstDifferentLine(const std::string& expected, const std::string& found) {
  std::istringstream a(expected), b(found);
  std::string lineA, lineB;
  for (int number = 1;; ++number) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return {};
    if (moreA != moreB || lineA != lineB)
      return "line " + std::to_string(number) + ": \"" + lineA + "\" became \"" + lineB + "\"";
  }
}

void ExpectSameFiles(const FolderFiles& expected, const FolderFiles& found) {
  std::vector<std::string> names, foundNames;
  for (const auto& [name, text] : expected) names.push_back(name);
  for (const auto& [name, text] : found) foundNames.push_back(name);
  EXPECT_EQ(foundNames, names);
  for (const auto& [name, text] : expected)
    if (found.count(name) && found.at(name) != text)
      ADD_FAILURE() << name << ", " << FirstDifferentLine(text, found.at(name));
}

class CommaDesktop : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (!IsLocaleInstalled(kCommaLocale))
      GTEST_SKIP() << "the locale " << kCommaLocale
                   << " is not installed (package locales; localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
    for (const char* file : {"zidova.ini", "options/FragSepDefault.lopt", "config/VEDR/FragSepDefault.lcn",
                             "files/examples/48Ca_9Be_42S.zad"})
      CopyFromBuild(file);
  }

  // One session of a user on a desktop with the locale: the program started (on the document,
  // if one is named), `meanwhile` done, the main window closed; the globals fresh afterwards.
  void Session(const char* locale, const std::string& document, const std::function<void()>& meanwhile) {
    {
      const ScopedLocale desktop(locale);
      MakeApp(document);
      TFrameWindow* frame = Start();
      ASSERT_NE(frame, nullptr);
      EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
      meanwhile();
      EXPECT_TRUE(frame->MainWindow()->close());
      app_.reset();
      EXPECT_STREQ(std::localeconv()->decimal_point, ".") << "the session left the decimal point";
    }
    ResetStartupState();
  }

  // The user ticks "Make default" in every settings dialog, so that closing writes every group
  // of the option file, and saves the configuration.
  void SaveEverySetting() const {
    MakeDefaultMask = {~0u, ~0u};
    EXPECT_EQ(WriteSetupFile(UserFolder() / "config/VEDR/FragSepDefault.lcn", kSetupModeConfiguration), 1);
  }

  fs::path Example() const { return Installation() / "files/examples/48Ca_9Be_42S.zad"; }
};

TEST_F(CommaDesktop, AWorkFolderMadeUnderTheCLocaleComesBackByteForByte) {
  Session("C", {}, [this] { SaveEverySetting(); });
  const FolderFiles made = FilesBelow(UserFolder());
  ASSERT_TRUE(made.count("zidova.ini"));
  Session(kCommaLocale, {}, [this] { SaveEverySetting(); });
  ExpectSameFiles(made, FilesBelow(UserFolder()));
}

// The settings, configuration and option files of a first start are those of a first start under
// the C locale: not one number written with a decimal comma.
TEST_F(CommaDesktop, AFirstStartWritesTheFilesOfTheCLocale) {
  Session("C", {}, [this] { SaveEverySetting(); });
  const FolderFiles made = FilesBelow(UserFolder());
  fs::remove_all(UserFolder());
  Session(kCommaLocale, {}, [this] { SaveEverySetting(); });
  ExpectSameFiles(made, FilesBelow(UserFolder()));
}

// The example opens as tuned (the first dipole at about 3.04 Tm, a 200 micron degrader), gives the
// rate of 42S of the C locale and is saved as under the C locale.
TEST_F(CommaDesktop, TheExampleOpensWithItsFieldsAndGivesTheRateOfTheCLocale) {
  const fs::path saved = UserFolder() / "saved.zad";
  const auto rateAndSaved = [this, &saved](double& rate, std::string& savedText) {
    const Ccalc* record = CalculateSettingFragment();
    ASSERT_NE(record, nullptr);
    rate = record->GetResult(kColumnRate);
    ASSERT_EQ(WriteSetupFile(saved, kSetupModeDocument), 1);
    savedText = WithoutClockReading(TemporaryFolder::ReadFile(saved));
    box_->Answer(win::IDNO);  // the rate is not kept in the example when the session ends
  };
  double rateUnderC = 0, rate = 0;
  std::string savedUnderC, savedText;
  Session("C", Example().string(), [&] { rateAndSaved(rateUnderC, savedUnderC); });
  Session(kCommaLocale, Example().string(), [&] {
    BLOCK_D* dipole = nullptr;
    BLOCK_Wedge* degrader = nullptr;
    for (BLOCK* b = BlockLine.first; b; b = b->GetNext()) {
      if (!dipole) dipole = dynamic_cast<BLOCK_D*>(b);
      if (!degrader) degrader = dynamic_cast<BLOCK_Wedge*>(b);
    }
    ASSERT_NE(dipole, nullptr);
    ASSERT_NE(degrader, nullptr);
    EXPECT_EQ(dipole->GetName(), "Dipole 1");
    EXPECT_NEAR(dipole->GetBrho(), 3.04, 0.01);
    EXPECT_DOUBLE_EQ(degrader->GetThicknessInUnit(kMicron), 200.0);
    rateAndSaved(rate, savedText);
  });
  EXPECT_GT(rateUnderC, 0.0);
  EXPECT_EQ(rate, rateUnderC);
  EXPECT_EQ(FirstDifferentLine(savedUnderC, savedText), "");
}

}  // namespace
