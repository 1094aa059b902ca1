// Every setting of a document and of a configuration, as the program's own tables of entries list
// them (so that a setting added later is covered too), set to values across its domain: texts with
// ";", "=", "[", "!", tabs, blanks at their ends, letters beyond ASCII, several lines and the
// longest a setting holds; numbers at the limits the reader takes and with many digits; names
// with blanks and quotes. Written and read back, the whole state is the same and nothing is told.

#include <cfloat>
#include <map>
#include <string>
#include <vector>

#include "documents/setup/BlockSections.h"
#include "documents/setup/BlockValueTypes.h"
#include "documents/setup/SectionWalk.h"
#include "documents/setup/SetupValues.h"
#include "models/DifCcross.h"
#include "physics/Compound.h"
#include "separator/BeamParamShape.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDipole.h"
#include "separator/BlockFactory.h"
#include "separator/BlockWedge.h"
#include "separator/ClassCalculateForBlock.h"
#include "separator/SlitOne.h"
#include "tests/documents/setupsections/SetupSectionsTestSupport.h"
#include "tests/documents/setupsections/SettingDomains.h"

namespace {

using setting_domains::Round;
using setting_domains::SettingState;

// Texts the writer makes anew at every save, counts of what the file holds and the wedge
// profiles' data: no settings of their own (the line, the lists and the profiles are built whole
// below).
bool IsWrittenAnew(const SetupSection& section, const SetupEntry& entry) {
  if (section.name == "general")
    return entry.key == "File" || entry.key == "Date" || entry.key == "Time" || entry.key == "BlockStructure";
  switch (entry.type) {
    case kSetupThirdOrder:
    case kSetupHighOrderLine:
    case kSetupUserDifferentialCount:
    case kSetupCurvedStoredInside:
    case kSetupCurvedReadInside:
    case kSetupCurvedProfileData:
    case kSetupCustomStoredInside:
    case kSetupCustomReadInside:
    case kSetupCustomShapeData:
    // A file name read at once (a region's rates, a profile): the files are data of their own.
    case kSetupRegionFile:
    case kSetupCurvedFileName:
    case kSetupCustomFileName:
    // The block an element is calculated for is chosen among the line's blocks (set below).
    case kSetupCalculateFor:
      return true;
    default:
      return false;
  }
}

class EverySettingRoundTripTest : public BeamAndFragment, public testing::WithParamInterface<Round> {
 protected:
  void SetUp() override {
    BeamAndFragment::SetUp();
    setting_domains::WrittenLossily().clear();
    for (const char letter : std::string("WMADNSOHEGCKBLZF")) {
      const int type = static_cast<int>(std::string("TRWMADNSOHEGCKBLZF").find(letter));
      ASSERT_NE(CreateBlock(type, nullptr, nullptr), nullptr) << letter;
    }
  }

  // The sections the reader walks: the global ones and each block's, with the entries a block may
  // hold (a drift's quadrupoles, an optical block's second order).
  static std::vector<SetupSectionList> ReadLists() {
    std::vector<SetupSectionList> lists = {BuildSectionTable(kPurposeDocument)};
    for (BLOCK* block = BlockLine.stripper->GetNext(); block; block = block->GetNext())
      lists.push_back(BuildBlockSections(*block, nullptr, false));
    return lists;
  }

  // Every setting to a value of the round, through the program's own parser of its written form.
  // The cross-section list stays in the document: its own file is a file of another kind.
  static void SetEverySetting(const Round& round) {
    int index = 0;
    for (SetupSectionList& list : ReadLists()) {
      for (SetupSection& section : list) {
        for (SetupEntry& entry : section.entries) {
          if (IsWrittenAnew(section, entry)) continue;
          setting_domains::SetAcrossDomain(section, entry, round, index++);
        }
      }
    }
    UserCrossSectionList.AttachedInside = 1;
    // The wedge's profiles, stored in the document, for the thickness the wedge now has.
    for (BLOCK* block = BlockLine.stripper->GetNext(); block; block = block->GetNext())
      if (auto* wedge = dynamic_cast<BLOCK_Wedge*>(block)) setting_domains::FillProfiles(*wedge);
    // What the program makes of the settings, as the beam's editor and the reader do: a shape of
    // two dimensions without its partner is one of one; primary-beam scattering is off once a
    // file is read, whatever it holds.
    LineInitialBeam.CheckLinks();
    MechanismOptions.primaryBeamScattering = 0;
    ResetSetupIo();
  }

  // The lists, the line's references and the wedge's profiles, beside the settings.
  static void FillListsAndLine(const Round& round) {
    setting_domains::FillCrossSectionLists(round);
    setting_domains::FillCalculations(round);
    BLOCK* last = BlockLine.stripper;
    while (last->GetNext()) last = last->GetNext();
    for (BLOCK* block = BlockLine.stripper->GetNext(); block; block = block->GetNext()) {
      // Each calculates for the line's last block, which comes after it and holds a name of its own.
      if (auto* reference = dynamic_cast<ClassCalculateForBlock*>(block)) reference->SetCalculateForBlock(last);
      if (auto* dipole = dynamic_cast<BLOCK_D*>(block)) setting_domains::FillHighOrder(*dipole, round);
      // The fits of the fields are written while in use.
      if (auto* optic = dynamic_cast<BLOCK_Optic*>(block)) optic->BFitting().use = optic->SFitting().use = 1;
    }
  }

  // The state a file of the mode holds: the value of each setting of the written sections (a
  // configuration's only), the lists' rows and the blocks the elements calculate for.
  static std::map<std::string, std::string> State(int mode) {
    const bool configuration = mode == kSetupModeConfiguration;
    std::map<std::string, std::string> state;
    std::vector<SetupSectionList> lists = {BuildSectionTable(kPurposeDocument)};
    for (BLOCK* block = BlockLine.stripper->GetNext(); block; block = block->GetNext()) {
      lists.push_back(BuildBlockSections(*block, nullptr, true));
      const auto* reference = dynamic_cast<ClassCalculateForBlock*>(block);
      if (reference && reference->GetCalculateForBlock())
        state[block->GetLabel() + " calculates for"] = reference->GetCalculateForBlock()->GetLabel();
    }
    for (const SetupSectionList& list : lists)
      for (const SetupSection& section : list) {
        if (configuration && section.kind == kSectionDocument) continue;
        for (std::size_t i = 0; i < section.entries.size(); ++i) {
          const SetupEntry& entry = section.entries[i];
          if (IsWrittenAnew(section, entry) && entry.type == kSetupText) continue;
          if (configuration && LeftOutOfConfiguration(section, entry)) continue;
          state[section.name + "/" + entry.key + "#" + std::to_string(i)] = SettingState(entry);
        }
      }
    setting_domains::AddListStates(state);
    return state;
  }

  static void ExpectSameState(const std::map<std::string, std::string>& before,
                              const std::map<std::string, std::string>& after, const std::string& what) {
    for (const auto& [setting, value] : before) {
      const auto read = after.find(setting);
      EXPECT_TRUE(read != after.end() && read->second == value)
          << what << ": " << setting << "\n  set:  " << value
          << "\n  read: " << (read != after.end() ? read->second : std::string("(none)"));
    }
    EXPECT_EQ(before.size(), after.size()) << what;
  }

  win::ScriptedMessageBox messages_;
};

TEST_P(EverySettingRoundTripTest, ADocumentReadsBackEverySettingAsItWasSetAndTellsNothing) {
  const Round& round = GetParam();
  FillListsAndLine(round);
  SetEverySetting(round);
  EXPECT_TRUE(setting_domains::WrittenLossily().empty()) << setting_domains::WrittenLossily().front();
  const std::map<std::string, std::string> set = State(kSetupModeDocument);

  const auto file = documents_ / "every setting.zad";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  ResetLists();
  ResetSetupDocument();
  ASSERT_EQ(ReadFile(file), 1);
  ExpectSameState(set, State(kSetupModeDocument), "document");
  for (const win::MessageRequest& message : messages_.Messages()) ADD_FAILURE() << message.text;
  EXPECT_EQ(SetupIo.toldOfLastRead, 0u);
}

TEST_P(EverySettingRoundTripTest, AConfigurationReadsBackEverySettingAsItWasSetAndTellsNothing) {
  const Round& round = GetParam();
  FillListsAndLine(round);
  SetEverySetting(round);
  const std::map<std::string, std::string> set = State(kSetupModeConfiguration);

  const auto file = documents_ / "every setting.lcn";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeConfiguration), 1);
  ASSERT_EQ(ReadFile(file, kSetupModeConfiguration), 1);
  ExpectSameState(set, State(kSetupModeConfiguration), "configuration");
  for (const win::MessageRequest& message : messages_.Messages()) ADD_FAILURE() << message.text;
  EXPECT_EQ(SetupIo.toldOfLastRead, 0u);
}

INSTANTIATE_TEST_SUITE_P(Rounds, EverySettingRoundTripTest, testing::ValuesIn(setting_domains::Rounds()),
                         [](const testing::TestParamInfo<Round>& info) { return std::string(info.param.name); });

}  // namespace
