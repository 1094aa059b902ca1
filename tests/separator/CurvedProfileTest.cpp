// Wedge profiles: scaling to a thickness and the profile file.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "distributions/DistributionDefaults.h"
#include "distributions/distribution.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/CurvedProfile.h"
#include "tests/separator/CurvedProfileText.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

int Load(CurvedProfileBase& profile, const std::string& text) {
  std::istringstream in(text);
  return profile.LoadFile(nullptr, "profile.degra", &in);
}

class CurvedProfileTest : public testing::Test {
 protected:
  void SetUp() override { ResetDistributionDefaults(); }
  win::ScriptedMessageBox messages;
};

struct PointCountCase {
  const char* name;
  int n;
  int want;
};

class PointCountTest : public CurvedProfileTest,
                       public testing::WithParamInterface<PointCountCase> {};

TEST_P(PointCountTest, LastIndexMustLieBetween16And1024) {
  CurvedProfile profile;
  EXPECT_EQ(Load(profile, CurvedProfileText(GetParam().n)), GetParam().want);
}

const PointCountCase kPointCounts[] = {
    {"Fifteen", 15, kProfileBadPointCount},
    {"Sixteen", 16, kProfileLoaded},
    {"ThousandTwentyFour", 1024, kProfileLoaded},
    {"ThousandTwentyFive", 1025, kProfileBadPointCount},
};

INSTANTIATE_TEST_SUITE_P(Counts, PointCountTest, testing::ValuesIn(kPointCounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurvedProfileTest, LoadReadsHeaderAndPoints) {
  CurvedProfile profile;
  ASSERT_EQ(Load(profile, CurvedProfileText(16)), kProfileLoaded);
  EXPECT_EQ(*profile.GetComment(6), "comments here: test");
  EXPECT_DOUBLE_EQ(profile.GetX0(), 8.0);
  EXPECT_DOUBLE_EQ(profile.GetLength(), 16.0);
  EXPECT_DOUBLE_EQ(profile.GetMaxHeight(), 1.5);
  EXPECT_DOUBLE_EQ(profile.GetReferenceThickness(), 150.0);
  const distribution& thickness = *profile.GetThicknessDistribution();
  EXPECT_EQ(thickness.GetLastIndex(), 16);
  EXPECT_DOUBLE_EQ(thickness.GetXMin(), -8.0);
  EXPECT_DOUBLE_EQ(thickness.GetValue(16), 260.0);
  EXPECT_DOUBLE_EQ(profile.GetHeight()->GetValue(5), 0.5);
  EXPECT_DOUBLE_EQ(profile.GetTangent()->GetValue(3), 0.03);
}

struct BrokenFileCase {
  const char* name;
  std::string text;
  int want;
};
PRINT_CASE_AS_NAME(BrokenFileCase)

class BrokenFileTest : public CurvedProfileTest,
                       public testing::WithParamInterface<BrokenFileCase> {};

TEST_P(BrokenFileTest, IsRefusedWithItsCode) {
  CurvedProfile profile;
  EXPECT_EQ(Load(profile, GetParam().text), GetParam().want);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

const BrokenFileCase kBrokenFiles[] = {
    {"Empty", "", kProfileEmptyFile},
    {"NoVersion", Replace(CurvedProfileText(16), "Version", "version"), kProfileNotProfileFile},
    {"ShortHeader", "; Version 10\n; two\n; three\n", kProfileShortHeader},
    {"NoColumnLine",
     Replace(CurvedProfileText(16), "; NP      X0      L       h       E0 (as it was created)", ";"),
     kProfileNoColumnLine},
    {"BadColumnLine", Replace(CurvedProfileText(16), "; NP", "; XP"), kProfileBadColumnLine},
    {"NoSizeLine", Replace(CurvedProfileText(16), "; 16      8.00    16.00   1.50    150.00", ";"),
     kProfileNoSizeLine},
    {"EndsAfterRow9", CurvedProfileText(16, 10), -(10 + 9)},
    {"RowNumberTooLarge", Replace(CurvedProfileText(16), "\n16\t", "\n17\t"), kProfileBadRowNumber},
    {"NoThicknessInRow4", Replace(CurvedProfileText(16), "\n4\t-4\t140\t0.4\t0.04", "\n4\t-4"),
     -(300 + 4)},
    {"NoHeightInRow4", Replace(CurvedProfileText(16), "\n4\t-4\t140\t0.4\t0.04", "\n4\t-4\t140"),
     -(400 + 4)},
    // Numbers that are no finite numbers would give a profile without a range ("-nan" and
    // "1e999" read as a number; a word such as "nan" reads as no value).
    {"PositionOriginNotANumber", Replace(CurvedProfileText(16), "; 16      8.00", "; 16      -nan"),
     kProfileBadPointCount},
    {"InfiniteLength", Replace(CurvedProfileText(16), "8.00    16.00", "8.00    1e999"), kProfileBadPointCount},
    {"InfinitePositionInRow4", Replace(CurvedProfileText(16), "\n4\t-4\t140", "\n4\t-1e999\t140"),
     -(200 + 4)},
    {"ThicknessNotANumberInRow4", Replace(CurvedProfileText(16), "\n4\t-4\t140", "\n4\t-4\t-nan"),
     -(300 + 4)},
    {"InfiniteHeightInRow4", Replace(CurvedProfileText(16), "\n4\t-4\t140\t0.4", "\n4\t-4\t140\t1e999"),
     -(400 + 4)},
};

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest, testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurvedProfileTest, MissingFileAndWrongFileAreReportedByMessage) {
  CurvedProfile profile;
  EXPECT_EQ(profile.LoadFile(nullptr, "/nonexistent/x.degra", nullptr), kProfileCannotOpen);
  EXPECT_EQ(Load(profile, "no profile\n"), kProfileNotProfileFile);
  ASSERT_EQ(messages.Messages().size(), 2u);
  EXPECT_EQ(messages.Messages()[0].text, "Can't open\nCURVED DEGRADER\nfile for \"wedge\" block!\nNo such file or directory");
  EXPECT_EQ(messages.Messages()[0].caption, "/nonexistent/x.degra");
  EXPECT_EQ(messages.Messages()[1].text, "It is not curved\nprofile file!");
}

TEST_F(CurvedProfileTest, SavedFileReadsBackToTheSameProfile) {
  CurvedProfile profile;
  ASSERT_EQ(Load(profile, CurvedProfileText(20)), kProfileLoaded);
  TemporaryFolder folder;
  const std::string path = (folder / "copy.degra").string();
  ASSERT_EQ(profile.SaveFile(nullptr, path, nullptr), 1);

  CurvedProfile copy;
  ASSERT_EQ(copy.LoadFile(nullptr, path, nullptr), kProfileLoaded);
  for (int i = 0; i <= 20; ++i) {
    EXPECT_DOUBLE_EQ(copy.GetThicknessDistribution()->GetValue(i),
                     profile.GetThicknessDistribution()->GetValue(i));
    EXPECT_DOUBLE_EQ(copy.GetHeight()->GetValue(i), profile.GetHeight()->GetValue(i));
    EXPECT_DOUBLE_EQ(copy.GetTangent()->GetValue(i), profile.GetTangent()->GetValue(i));
  }
  EXPECT_EQ(*copy.GetComment(0), *profile.GetComment(0));
}

TEST_F(CurvedProfileTest, EmbeddedProfileLeavesTheDocumentAfterItsRows) {
  CurvedProfile profile;
  std::istringstream document(CurvedProfileText(16) + "[next section]\n");
  ASSERT_EQ(profile.LoadFile(nullptr, "setup.zad", &document), kProfileLoaded);
  std::string line;
  std::getline(document, line);
  EXPECT_EQ(line, "[next section]");
}

TEST_F(CurvedProfileTest, UnwritableFileKeepsNothingHalfWritten) {
  CurvedProfile profile;
  EXPECT_EQ(profile.SaveFile(nullptr, "/nonexistent/folder/x.degra", nullptr), -1);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            "SAVE FILE: Can't open \nCURVED DEGRADER\nfile for \"wedge\" block!\n/nonexistent/folder/x.degra\n"
            "No such file or directory");
}

TEST_F(CurvedProfileTest, ThicknessScalesTheProfileAtItsCentre) {
  CurvedProfile profile;
  profile.Create(16, 8, 16, true);
  for (int i = 0; i <= 16; ++i) profile.GetTangent()->SetBinValue(i, 0.05 * (i - 8));
  profile.SetThickness(-2000);  // the sign is dropped
  EXPECT_NEAR(profile.GetThicknessDistribution()->ValueAtX(0.0, 3), 2000.0, 1e-9);
  // Path length through a surface of slope 0.4 at the edge: sqrt(1 + 0.4^2).
  EXPECT_NEAR(profile.GetThicknessDistribution()->GetValue(0), 2000.0 * std::sqrt(1.16), 1e-9);
  EXPECT_NEAR(profile.GetReferenceThickness(), 2000.0, 1e-9);  // the smallest thickness
  EXPECT_DOUBLE_EQ(profile.GetSlopeAngle(), 0.0);  // symmetric about the centre
}

TEST_F(CurvedProfileTest, FlatTangentsGiveAFlatProfile) {
  CustomShape shape;
  shape.Create(16, 4, 16, true);
  shape.SetThickness(300);
  for (int i = 0; i <= 16; ++i) {
    EXPECT_DOUBLE_EQ(shape.GetThicknessDistribution()->GetValue(i), 300.0);
  }
  EXPECT_DOUBLE_EQ(shape.GetSlopeAngle(), 0.0);
  EXPECT_DOUBLE_EQ(shape.GetX0(), 4.0);
  EXPECT_DOUBLE_EQ(shape.GetLength(), 16.0);
}

TEST_F(CurvedProfileTest, SlopeAngleFromTheThicknessAroundTheCentre) {
  CurvedProfile profile;
  profile.Create(16, 8, 16, true);
  for (int i = 0; i <= 16; ++i) profile.GetTangent()->SetBinValue(i, i <= 8 ? 0.0 : 1.0);
  profile.SetThickness(1000);
  // Points 7 (1000 micron) and 9 (1000 sqrt 2) at -1 and +1 mm.
  const double slope = 1000.0 * (std::sqrt(2.0) - 1.0) * 0.001 / 2.0;
  EXPECT_NEAR(profile.GetSlopeAngle(), 1000.0 * std::atan(slope), 1e-9);
}

TEST_F(CurvedProfileTest, CommentSlotsAreSevenAndTheUserLineIsBounded) {
  CurvedProfile profile;
  EXPECT_EQ(profile.SetComment(7, "eighth"), nullptr);
  EXPECT_EQ(profile.GetComment(0), nullptr);
  EXPECT_EQ(*profile.SetComment(2, "line\n"), "line");
  EXPECT_EQ(*profile.GetComment(0), "");
  EXPECT_EQ(profile.SetComment(6, std::string(400, 'c').c_str())->size(), 299u);
}

TEST_F(CurvedProfileTest, CopiesAreDeep) {
  CurvedProfile profile;
  ASSERT_EQ(Load(profile, CurvedProfileText(16)), kProfileLoaded);
  CurvedProfile copy;
  copy.Assign(profile);
  profile.GetThicknessDistribution()->SetValue(0, 5.0);
  EXPECT_DOUBLE_EQ(copy.GetThicknessDistribution()->GetValue(0), 100.0);
  EXPECT_TRUE(copy.SetRange(2, 4));
  EXPECT_DOUBLE_EQ(copy.GetTangent()->GetXmax(), 2.0);
  CurvedProfile empty;
  EXPECT_FALSE(empty.SetRange(2, 4));
}

}  // namespace
