/*
 * Checks the reader of motsec files, which hold one crossing of a ray with a location on each
 * line. Each test builds its text from small line helpers, reads it through a temporary file, and
 * then looks at the result code and the locations kept. The reader returns the number of points on
 * success, and both a new file and a rejected one replace what was loaded before.
 */
#include "tools/utilities/raytrace/MoterSections.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TemporaryFolder.h"

namespace {

// One intersection line: ray, location, X X' Y Y' Length dP/P.
std::string Line(int ray, int location, double x = 0.5) {
  // Values after x are fixed, so a test that needs dP/P finds 0.1 at index 5 for each point.
  return std::to_string(ray) + " " + std::to_string(location) + " " + std::to_string(x) +
         " 1.5 -0.25 2 100 0.1\n";
}

// The temporary folder is gone when this returns, so the locations must hold their own copy of the
// data.
int Read(const std::string& text, Array_MOTER_location& locations) {
  TemporaryFolder folder;
  return locations.ReadMotsecFile(folder.WriteFile("rays.motsec", text).string());
}

// Puts one ray through locations 1 to count, to reach the limit of twenty locations from both
// sides.
std::string ManyLocations(int count) {
  std::string text;
  for (int location = 1; location <= count; ++location) text += Line(1, location);
  return text;
}

TEST(MotsecFile, ResultCodesOfTheFileChecks) {
  struct Row {
    const char* name;
    std::string text;
    int result;
  };
  // Successful results count points and not locations: the first row has three lines but only
  // locations 5 and 3. A file without lines gives 0, while a line that ends after its two integers
  // already counts as an integer error.
  const Row rows[] = {
      {"three lines", Line(1, 5) + Line(1, 3) + Line(2, 5), 3},
      // An editor leaves empty lines, also of blanks: they hold no point.
      {"blank line inside", Line(1, 5) + "\n" + Line(2, 5), 2},
      {"final blank lines", Line(1, 5) + Line(2, 5) + "\n \t\r\n", 2},
      {"only numbers of ray and location", "1 5\n", kMotsecBadInteger},
      {"short line", Line(1, 5) + "2 5 0.5 1.5 -0.25\n", kMotsecBadReal},
      {"twenty locations", ManyLocations(20), 20},
      {"twenty-one locations", ManyLocations(21), kMotsecTooManyLocations},
      {"no line at all", "", 0},
      {"windows line ends", "1 5 1 2 3 4 5 6\r\n1 3 1 2 3 4 5 6\r\n", 2},
  };
  for (const Row& row : rows) {
    Array_MOTER_location locations;
    EXPECT_EQ(Read(row.text, locations), row.result) << row.name;
  }
  Array_MOTER_location locations;
  EXPECT_EQ(locations.ReadMotsecFile("/nonexistent/rays.motsec"), kMotsecCannotOpen);
}

TEST(MotsecFile, LocationsKeepTheOrderOfFirstAppearance) {
  Array_MOTER_location locations;
  ASSERT_EQ(Read(Line(1, 5, 0.5) + Line(1, 3, 0.7) + Line(2, 5, -1.5), locations), 3);
  ASSERT_EQ(locations.GetCount(), 2);
  EXPECT_EQ(locations[0].number, 5);
  EXPECT_EQ(locations[1].number, 3);
  // The search goes by the number in the file and returns the stored element itself, not a copy.
  EXPECT_EQ(locations.FindLocation(5), &locations[0]);
  EXPECT_EQ(locations.FindLocation(4), nullptr);
  EXPECT_EQ(locations.RayCount(), 2);  // points of the first location
  EXPECT_DOUBLE_EQ(locations[0].points[1].value[0], -1.5);
  EXPECT_DOUBLE_EQ(locations[0].points[1].value[5], 0.1);

  double min = 0;
  double max = 0;
  // The arguments are a location index and a coordinate. Rays 1 and 2 cross the first location at
  // X 0.5 and -1.5, which gives the range.
  ASSERT_TRUE(locations.GetRange(0, 0, min, max));
  EXPECT_DOUBLE_EQ(min, -1.5);
  EXPECT_DOUBLE_EQ(max, 0.5);
  // Index 2 is just past the two locations, and -1 lies before them; both give false.
  EXPECT_FALSE(locations.GetRange(2, 0, min, max));
  EXPECT_FALSE(locations.GetRange(-1, 0, min, max));
}

TEST(MotsecFile, ARejectedFileReplacesThePreviousLocations) {
  Array_MOTER_location locations;
  ASSERT_EQ(Read(Line(1, 5) + Line(1, 3), locations), 2);
  // The old locations 5 and 3 are gone, and the good line read before the error stays, which
  // leaves location 7 with one ray.
  EXPECT_EQ(Read(Line(1, 7) + "1 7\n", locations), kMotsecBadInteger);
  ASSERT_EQ(locations.GetCount(), 1);
  EXPECT_EQ(locations[0].number, 7);
  EXPECT_EQ(locations.RayCount(), 1);
}

TEST(MotsecFile, MessagesOfTheResultCodes) {
  EXPECT_STREQ(MotsecResultMessage(kMotsecCannotOpen), "Couldn't open file");
  EXPECT_STREQ(MotsecResultMessage(kMotsecBadInteger), "Wrong file format (integer part)");
  // A file without points returns 0, and that code has the message of the integer error.
  EXPECT_STREQ(MotsecResultMessage(0), "Wrong file format (integer part)");
  EXPECT_STREQ(MotsecResultMessage(kMotsecBadReal), "Wrong file format (real part)");
  EXPECT_STREQ(MotsecResultMessage(kMotsecTooManyLocations), "STL allocation error");
}

}  // namespace
