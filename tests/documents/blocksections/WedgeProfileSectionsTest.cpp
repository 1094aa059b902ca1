// Wedge profiles stored in the document or read from the "degrader" folder.

#include <sstream>

#include "distributions/distribution.h"
#include "separator/BlockWedge.h"
#include "separator/CurvedProfile.h"
#include "tests/documents/blocksections/BlockSectionFixture.h"
#include "tests/separator/CurvedProfileText.h"

namespace {

// Gives the tests a wedge that carries a loaded profile, and a way to fetch the wedge again once a
// document has been read. The profile text is made in memory, so a test needs a file on disk just
// when it is about external profiles.
class WedgeProfileTest : public BlockSectionFixture {
 protected:
  BLOCK_Wedge& WedgeWithProfile(int mode) {
    auto& wedge = Append<BLOCK_Wedge>(kBlockWedge);
    wedge.SetThicknessInUnit(2000.0, kMicronAlongBeam);
    std::istringstream in(CurvedProfileText(16));
    if (mode == kWedgeCurved) {
      wedge.SetCurvedProfile(std::make_unique<CurvedProfile>());
      // The profile object is handed to the wedge first and then loaded through the wedge's
      // getter. EXPECT is used because the helper returns a value, and the ASSERT macros of
      // GoogleTest compile only in functions that return void.
      EXPECT_EQ(wedge.GetCurvedProfile()->LoadFile(nullptr, "", &in), kProfileLoaded);
    } else {
      wedge.SetCustomShape(std::make_unique<CustomShape>());
      EXPECT_EQ(wedge.GetCustomShape()->LoadFile(nullptr, "", &in), kProfileLoaded);
    }
    // The shape kind is chosen last, when the profile that it refers to is already loaded.
    wedge.SetShapeKind(mode);
    return wedge;
  }

  // Gives null when no block follows the stripper or when that block is not a wedge, so callers
  // check the pointer before they use it.
  static BLOCK_Wedge* ReadWedge() {
    return dynamic_cast<BLOCK_Wedge*>(BlockLine.stripper->GetNext());
  }
};

// The name becomes the end of the test's name, so it may hold letters and digits but no blanks.
// The section starts with "W1_" because the wedge is the first one in the line.
struct StoredProfileCase {
  const char* name;
  int mode;
  const char* section;
};

class StoredProfileTest : public WedgeProfileTest,
                          public testing::WithParamInterface<StoredProfileCase> {};

TEST_P(StoredProfileTest, ProfileStoredInTheDocumentReadsBack) {
  WedgeWithProfile(GetParam().mode);
  const std::string text = Written(kSetupModeConfiguration);
  EXPECT_TRUE(HasSection(text, GetParam().section));

  // A new line is started before the read, so the wedge examined below comes from the text and not
  // from the setup above.
  CreateLineHead();
  ASSERT_EQ(Read(text, kSetupModeConfiguration), 1);
  BLOCK_Wedge* read = ReadWedge();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetProfileMode(), GetParam().mode);
  // The cast on one branch gives the conditional a common type, as pointers to the two profile
  // classes don't convert to each other.
  const CurvedProfileBase* profile = GetParam().mode == kWedgeCurved
                                         ? static_cast<CurvedProfileBase*>(read->GetCurvedProfile())
                                         : read->GetCustomShape();
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->HasData());
  // Writing the line that was read must give the same text again, which also covers settings that
  // are not compared one by one here.
  EXPECT_EQ(Written(kSetupModeConfiguration), text);
  EXPECT_TRUE(messages_.Messages().empty());
}

const StoredProfileCase kStoredProfiles[] = {
    {"Curved", kWedgeCurved, "W1_CurvedProfile"},
    {"Custom", kWedgeCustom, "W1_CustomShape"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, StoredProfileTest, testing::ValuesIn(kStoredProfiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Also a file whose name holds blanks at its start, a ";" and a tab, which the document quotes.
TEST_F(WedgeProfileTest, ExternalProfileIsReadAgainFromTheDegraderFolder) {
  std::filesystem::create_directories(folder_ / "degrader");
  for (const std::string name : {"achromat.degra", "  run 7; achromat\t= [D2]!.degra"}) {
    CreateLineHead();
    BLOCK_Wedge& wedge = WedgeWithProfile(kWedgeCurved);
    wedge.SetCurvedFileName(name.c_str());
    // With internal reading off, the document keeps the file's name and leaves out the rows, so
    // the read below depends on the file written to the folder.
    wedge.SetProfileReadInternal(0);
    folder_.WriteFile("degrader/" + name, CurvedProfileText(16));
    const std::string text = Written(kSetupModeDocument);
    EXPECT_FALSE(HasSection(text, "W1_CurvedProfile"));

    CreateLineHead();
    ASSERT_EQ(Read(text, kSetupModeDocument), 1);
    BLOCK_Wedge* read = ReadWedge();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetProfileFileName(), name);
    ASSERT_TRUE(read->HasCurvedProfileData()) << name;
    EXPECT_EQ(read->GetProfileMode(), kWedgeCurved);
    // Scaled to the wedge's thickness at the centre [micron].
    EXPECT_NEAR(read->GetCurvedProfile()->GetThicknessDistribution()->ValueAtX(0.0, 3), 2000.0, 1e-6);
    // The streamed text is evaluated only if the check fails, that is when there is at least one
    // message, so front() is not called on an empty list.
    EXPECT_TRUE(messages_.Messages().empty()) << messages_.Messages().front().text;
  }
}

TEST_F(WedgeProfileTest, MissingProfileFileIsReportedAndTheWedgeBecomesHomogeneous) {
  // The wedge has a good profile in memory, but the document stores just the name of a file that
  // was never written. The read must therefore fall back to the homogeneous shape and drop the
  // curved profile.
  BLOCK_Wedge& wedge = WedgeWithProfile(kWedgeCurved);
  wedge.SetCurvedFileName("missing.degra");
  wedge.SetProfileReadInternal(0);
  const std::string text = Written(kSetupModeDocument);

  CreateLineHead();
  ASSERT_EQ(Read(text, kSetupModeDocument), 1);
  BLOCK_Wedge* read = ReadWedge();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetProfileMode(), kWedgeHomogeneous);
  EXPECT_FALSE(read->HasCurvedProfile());
  ASSERT_FALSE(messages_.Messages().empty());
  const win::MessageRequest& last = messages_.Messages().back();
  EXPECT_EQ(last.text,
            "Wedge file \"missing.degra\"\n\ris not found or corrupted!\n\r"
            "The code will use\n\rHomogeneous profile!");
  EXPECT_EQ(last.caption, "Block: Wedge 1");
}

TEST_F(WedgeProfileTest, CurvedWedgeWithoutAFileNameIsReported) {
  const std::string text =
      "Version 10.0.10\n\n[general]\n BlockStructure = W\n\n"
      "[W1_WedgeSettings]\n ProfileMode = 2\n ExternalInternal = 0\n"
      " ReadInternal = 0\n\n";
  ASSERT_EQ(Read(text, kSetupModeDocument), 1);
  BLOCK_Wedge* read = ReadWedge();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetProfileMode(), kWedgeHomogeneous);
  // The short text leaves out most settings of a wedge, so messages about settings not given are
  // filtered out before the count.
  const std::vector<win::MessageRequest> told = MessagesBesideSettingsNotGiven(messages_);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].text,
            "The Wedge profile\n\rdoesn't have a filename.\n\r"
            "The code will use\n\rHomogeneous profile!");
}

TEST_F(WedgeProfileTest, BrokenStoredProfileIsReportedWithItsCode) {
  // The profile's rows stop after row 4.
  const std::string text =
      "Version 10.0.10\n\n[general]\n BlockStructure = W\n\n"
      "[W1_WedgeSettings]\n ProfileMode = 2\n ExternalInternal = 1\n"
      " ReadInternal = 1\n\n[W1_CurvedProfile]\n" +
      CurvedProfileText(16, 5);
  // The read as a whole still succeeds: a broken profile costs the wedge its shape, not the
  // document its block.
  ASSERT_EQ(Read(text, kSetupModeDocument), 1);
  BLOCK_Wedge* read = ReadWedge();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetProfileMode(), kWedgeHomogeneous);
  EXPECT_FALSE(read->HasCurvedProfile());
  const std::vector<win::MessageRequest> told = MessagesBesideSettingsNotGiven(messages_);
  ASSERT_FALSE(told.empty());
  const win::MessageRequest& last = told.back();
  // A search with rfind from position 0 that returns 0 means "starts with". The error number that
  // follows in the caption is left open.
  EXPECT_EQ(last.text.rfind("Wedge file \" = internal = \"", 0), 0u);
  EXPECT_EQ(last.caption.rfind("Block: Wedge 1   Error = ", 0), 0u);
}

}  // namespace
