// The readers of the tools' settings files take each value whole, however long: a number cut to
// its first characters would read as another number.

#include "documents/options/CheckedProfileReader.h"

#include <gtest/gtest.h>

#include <string>

#include "documents/options/ProfileValues.h"
#include "platform/win/Profile.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/RefusedLines.h"
#include "tests/support/TemporaryFolder.h"

namespace {

const std::string kZeros(300, '0');

TEST(CheckedProfileReader, ReadsLongValuesWhole) {
  TemporaryFolder folder;
  const win::Profile profile(folder.WriteFile(
      "tool.ini", "[Beam]\nEnergy=1." + kZeros + "e2\nIntensity=1." + kZeros + "x\nZ=" + kZeros + "7\n"));
  CheckedProfileReader reader(profile);
  double energy = 0, intensity = 5;
  int Z = 0;
  reader.Real("Beam", "Energy", energy);
  reader.Real("Beam", "Intensity", intensity);
  reader.Int("Beam", "Z", Z, 1, 200);
  EXPECT_EQ(energy, 100.0);
  EXPECT_EQ(intensity, 5.0) << "refused: text after the number";
  EXPECT_EQ(Z, 7);

  win::ScriptedMessageBox messages;
  reader.Show("tool.ini");
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Messages()[0].text.find("line 3: [Beam] Intensity = 1.000"), std::string::npos)
      << messages.Messages()[0].text;
}

// A key given again after a refused value takes the later value, and the message says so of
// each line.
TEST(CheckedProfileReader, AKeyGivenAgainAfterARefusedValueTakesTheLaterOne) {
  TemporaryFolder folder;
  const win::Profile profile(folder.WriteFile("tool.ini", "[Beam]\nZ=300\nZ=20\nEnergy=x\nEnergy=140\n"));
  CheckedProfileReader reader(profile);
  int Z = 1;
  double energy = 0;
  reader.Int("Beam", "Z", Z, 1, 200);
  reader.Real("Beam", "Energy", energy);
  EXPECT_EQ(Z, 20);
  EXPECT_EQ(energy, 140.0);
  win::ScriptedMessageBox messages;
  reader.Show("tool.ini");
  ASSERT_EQ(messages.Messages().size(), 1u);
  ExpectTextHolds(messages.Messages()[0].text,
                  {"line 2: [Beam] Z = 300 (expected an integer from 1 to 200): the value of line 3 holds.",
                   "line 3: \"Z\" is given again (first on line 2); the value of line 3 holds.",
                   "line 4: [Beam] Energy = x (no number; expected a finite number): the value of line 5 holds.",
                   "line 5: \"Energy\" is given again (first on line 4); the value of line 5 holds."});
}

TEST(ReadProfileDouble, ReadsALongValueWhole) {
  TemporaryFolder folder;
  const win::Profile profile(folder.WriteFile("search.ini", "[Search]\nlevel=2." + kZeros + "e-3\n"));
  EXPECT_EQ(ReadProfileDouble(profile, "Search", "level", 10), 0.002);
}

TEST(ReadProfileDouble, TakesTheNumberOfAKeyGivenAgainAfterNoNumber) {
  TemporaryFolder folder;
  const win::Profile profile(folder.WriteFile("search.ini", "[Search]\nlevel=x\nlevel=3\n"));
  EXPECT_EQ(ReadProfileDouble(profile, "Search", "level", 10), 3.0);
}

}  // namespace
