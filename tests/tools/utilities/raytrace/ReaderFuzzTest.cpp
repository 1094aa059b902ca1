// Truncated and garbled files: the readers never crash and answer with a result code.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/TemporaryFolder.h"
#include "tools/utilities/raytrace/MoterSections.h"
#include "tools/utilities/raytrace/MoterTrace.h"

namespace {

// Well-formed seed for the intersection reader: two rays, each crossing locations 5 and 3. Its 130
// characters give 130 cuts, which with 300 garbled copies and two fixed texts make 432 files.
const std::string kSections =
    "1 5 0.1 1.2 -0.3 2.5 100.0 0.5\n"
    "1 3 0.2 1.1 -0.4 2.6 150.0 0.5\n"
    "2 5 -0.1 -1.2 0.3 -2.5 100.0 -0.5\n"
    "2 3 -0.2 -1.1 0.4 -2.6 150.0 -0.5\n";

// The !RotateZ180 line splits the rows of ray 1, so damage can also hit a directive in the middle
// of a ray.
const std::string kTrace =
    "! two rays\n"
    "!BLOCK 1 3 0 0 10 0 2.5 1.5 \"Q1\"\n"
    "1 0 0 0 0.1 0.5 0.2 0.1 0 0.2 1 1 1 0.7\n"
    "1 1 0 1 0.2 0.6 0.2 0.1 1 0.2 -1 1 1 0.7\n"
    "!RotateZ180\n"
    "1 2 0 2 0.3 0.7 0.2 0.1 2 0.2 1 1 1 0.7\n"
    "2 0 0 0 0.1 0.5 0.2 0.1 0 0.2 1 1 1 0.7\n"
    "2 1 0 1 0.2 0.6 0.2 0.1 1 0.2 1 1 1 0.7\n";

// Cuts at every length, then garbles a few characters at random places.
std::vector<std::string> Variants(const std::string& good) {
  std::vector<std::string> variants;
  // Length 0 gives the empty file; the loop ends one short of the full text, so the intact seed is
  // not a variant.
  for (std::size_t length = 0; length < good.size(); ++length) {
    variants.push_back(good.substr(0, length));
  }
  // The fixed seed repeats the same garbled texts on every run, so a failure can be reproduced.
  std::mt19937 random(20261214);
  const std::string alphabet = "0123456789 -+.eE\n\r\t\"!(),[]{}|BxyzA\x7f\x01";
  for (int k = 0; k < 300; ++k) {
    std::string garbled = good;
    for (int change = 0; change < 4; ++change) {
      garbled[random() % garbled.size()] = alphabet[random() % alphabet.size()];
    }
    variants.push_back(garbled);
  }
  // Built by count, because a string made from a plain literal would end at its first NUL.
  variants.push_back(std::string(2000, '\0'));
  variants.push_back("!RotateZ180\n!RotateZ180\n!BLOCK\n!BLOCK \"\n1\n");
  return variants;
}

TEST(ReaderFuzz, IntersectionReaderAnswersWithACode) {
  TemporaryFolder folder;
  for (const std::string& text : Variants(kSections)) {
    Array_MOTER_location locations;
    const int result = locations.ReadMotsecFile(folder.WriteFile("f.motsec", text).string());
    EXPECT_GE(result, kMotsecTooManyLocations) << text;
    EXPECT_LE(locations.GetCount(), Array_MOTER_location::kCapacity);
    double min = 0;
    double max = 0;
    // The ranges themselves are not checked: the call only has to survive whatever locations a
    // damaged file left.
    for (int i = 0; i < locations.GetCount(); ++i) locations.GetRange(i, 5, min, max);
  }
}

TEST(ReaderFuzz, TraceReaderAnswersWithACodeAndItsRaysGiveCurves) {
  TemporaryFolder folder;
  for (const std::string& text : Variants(kTrace)) {
    MoterTraceData data;
    const int result = ReadMotraceFile(folder.WriteFile("f.motrace", text).string(), data);
    ASSERT_TRUE(result == kMotraceRead || result == kMotraceNoRays) << text;
    if (result == kMotraceRead) {
      ASSERT_FALSE(data.rays.empty());
      BuildTraceCurves(data, true, 0.5);
    }
  }
}

}  // namespace
