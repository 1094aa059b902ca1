#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <type_traits>

#include "documents/setup/SetupDocument.h"
#include "platform/win/Profile.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/documents/options/FreshOptionSettings.h"
#include "tests/documents/options/DomainLayer.h"

namespace {

class OptionsFileWrite : public ::testing::Test {
 protected:
  FreshOptionFiles files;
};

TEST_F(OptionsFileWrite, MarkedGroupsGoToTheDefaultFileAndClearTheMask) {
  SetMakeDefaultBit(kMakeDefaultFissionBarrier);
  MechanismOptions.fissionBarrierFactor = 1.25;

  ASSERT_TRUE(WriteOptionsFile(std::nullopt, false));

  const std::filesystem::path written = files.OptionsPath(kDefaultOptionsFileName);
  EXPECT_EQ(DefaultOptionsFilePath(), written);
  EXPECT_EQ(win::GetPrivateProfileString("FissionBarrier", "Factor", "", 99, written), "1.250");
  EXPECT_EQ(win::GetPrivateProfileSectionNames(written), std::vector<std::string>{"FissionBarrier"});
  EXPECT_TRUE(IsMakeDefaultMaskEmpty());
}

// A document names its own option file; "Make default" must not write into it.
TEST_F(OptionsFileWrite, MarkedGroupsNeverGoToTheFileADocumentNames) {
  const std::filesystem::path named = files.Folder() / "someone else's.ini";
  const std::string text = "[Fusion]\nWS_V0=1\n";
  files.Folder().WriteFile("someone else's.ini", text);
  SetupDocument.optionsFile = named.string();
  SetMakeDefaultBit(kMakeDefaultFusion);

  ASSERT_TRUE(WriteOptionsFile(std::nullopt, false));

  EXPECT_EQ(TemporaryFolder::ReadFile(named), text);
  EXPECT_EQ(win::GetPrivateProfileString("Fusion", "WS_V0", "", 99, DefaultOptionsFilePath()), "105.000");
  ResetSetupDocument();
}

TEST_F(OptionsFileWrite, NothingIsWrittenWithoutMarksOrWithoutADefaultFile) {
  ASSERT_TRUE(WriteOptionsFile(std::nullopt, false));
  EXPECT_FALSE(std::filesystem::exists(DefaultOptionsFilePath()));

  SetDefaultOptionsFileName("???");
  SetMakeDefaultBit(kMakeDefaultFusion);
  ASSERT_TRUE(WriteOptionsFile(std::nullopt, false));
  EXPECT_TRUE(std::filesystem::is_empty(OptionsFolder()));
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultFusion));
}

TEST_F(OptionsFileWrite, BitsWithoutAGroupAreClearedWithoutAWrite) {
  SetMakeDefaultBit(kMakeDefaultShutdown);
  ASSERT_TRUE(WriteOptionsFile(std::nullopt, false));
  EXPECT_FALSE(std::filesystem::exists(DefaultOptionsFilePath()));
  EXPECT_TRUE(IsMakeDefaultMaskEmpty());
}

TEST_F(OptionsFileWrite, FullWriteReplacesWrittenKeysAndKeepsEveryOtherLine) {
  const std::string name = files.WriteOptions("kept.lopt",
                                              "; my own settings\n"
                                              "[Mechanism]\nReaction=5\nMyKey=abc\n"
                                              "[Elsewhere]\nx=1\n");
  const std::filesystem::path path = files.OptionsPath(name);
  SetMakeDefaultBit(kMakeDefaultFusion);
  MechanismOptions.reaction = 3;

  ASSERT_TRUE(WriteOptionsFile(path, true));

  const std::string text = TemporaryFolder::ReadFile(path);
  EXPECT_EQ(text.rfind("; my own settings\n[Mechanism]\nReaction=3\nMyKey=abc\n", 0), 0u) << text;
  EXPECT_NE(text.find("[Elsewhere]\nx=1\n"), std::string::npos);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultFusion));  // a full write keeps the mask
}

TEST_F(OptionsFileWrite, FailedWriteIsReportedAndKeepsTheMask) {
  SetDefaultOptionsFileName((files.Folder() / "no such folder" / "x.lopt").string());
  SetMakeDefaultBit(kMakeDefaultFusion);
  EXPECT_FALSE(WriteOptionsFile(std::nullopt, false));
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultFusion));
  EXPECT_FALSE(WriteOptionsFile(files.Folder() / "no such folder" / "y.lopt", true));
}

TEST_F(OptionsFileWrite, ResolutionValuesAreTrimmedAndColoursCarryTheLetter) {
  const std::filesystem::path path = files.OptionsPath("all.lopt");
  ASSERT_TRUE(WriteOptionsFile(path, true));
  EXPECT_EQ(win::GetPrivateProfileString("Resolution", "Time Resolution", "", 99, path), "0.1");
  EXPECT_EQ(win::GetPrivateProfileString("Scheme", "FC", "", 99, path), "255l");
  EXPECT_EQ(win::GetPrivateProfileString("MSP144", "detector", "", 199, path),
            "2,0,500000,0.00012,0.000,1  ; Number,State,Thickness,density,angle,SolidGas");
  EXPECT_EQ(win::GetPrivateProfileString("MSP144", "ingradient2", "", 199, path), "6,4,12.000   ; Z,Atoms,Mass");
}

// The secondary-reaction point count and switch come back from a file of this version, and from
// a file of an earlier version that wrote them into "Distribution" and "Display".
TEST_F(OptionsFileWrite, SecondaryReactionKeysSurviveASaveAndReadOldFilesFromTheirFormerSections) {
  DistributionSizes.secondaryReactions = 40;
  TransportServices.secondaryReactionsOption = 1;
  const std::filesystem::path path = files.OptionsPath("secondary.lopt");
  ASSERT_TRUE(WriteOptionsFile(path, true));
  EXPECT_EQ(win::GetPrivateProfileInt("SecReactions", "NPsecondary_reactions", 0, path), 40);
  EXPECT_EQ(win::GetPrivateProfileInt("SecReactions", "SecondaryReactions", 0, path), 1);
  ResetOptionSettings();
  ReadOptionsFile(path.string());
  EXPECT_EQ(DistributionSizes.secondaryReactions, 40);
  EXPECT_EQ(TransportServices.secondaryReactionsOption, 1);

  const std::filesystem::path old = files.OptionsPath("old.lopt");
  files.Folder().WriteFile("options/old.lopt",
                           "[Distribution]\nNPsecondary_reactions=24\n[Display]\nSecondaryReactions=1\n");
  ResetOptionSettings();
  ReadOptionsFile(old.string());
  EXPECT_EQ(DistributionSizes.secondaryReactions, 24);
  EXPECT_EQ(TransportServices.secondaryReactionsOption, 1);

  // The key's own section wins over its former one.
  win::WritePrivateProfileString("SecReactions", "NPsecondary_reactions", "32", old);
  ReadOptionsFile(old.string());
  EXPECT_EQ(DistributionSizes.secondaryReactions, 32);
}

// A value away from the row's default, as the row's format writes and the reader reads it.
double TestValue(const OptionKey& row) {
  switch (row.kind) {
    case OptionKind::kFlagByte: return row.number != 0 ? 0 : 1;
    case OptionKind::kColour: return static_cast<double>(static_cast<std::uint32_t>(row.number) ^ 0x00A0B0Cu);
    case OptionKind::kReal: {
      char text[64];
      std::snprintf(text, sizeof text, row.format.c_str(), row.number * 1.5 + 1.25);
      return std::strtod(text, nullptr);
    }
    default: {
      // Another value the key accepts: three above the default, else the other end of its codes.
      const int value = static_cast<int>(row.number) + 3;
      if (value <= row.maximum) return value;
      return row.number != row.minimum ? row.minimum : row.maximum;
    }
  }
}

// A full write followed by a read restores every key that is read where it is written.
// The values a round trip gave the keys that are read where they are written (the layer apart),
// by row of the table.
struct KeyValues {
  std::map<std::size_t, double> numbers;
  std::map<std::size_t, std::string> texts;
};

// Sets each such key to number(row), or a text key to text(row, its capacity).
template <class Number, class Text>
KeyValues SetEveryKey(Number number, Text text) {
  const std::vector<OptionKey>& table = OptionKeyTable();
  KeyValues values;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const OptionKey& row = table[i];
    if (!row.RoundTrips() || row.kind == OptionKind::kLayer) continue;
    if (row.kind == OptionKind::kText) {
      const TextTarget& target = std::get<TextTarget>(row.target);
      values.texts[i] = *target.text = text(i, target.capacity);
    } else {
      SetOptionNumber(row, number(row));
      values.numbers[i] = GetOptionNumber(row);
    }
  }
  return values;
}

void ExpectEveryKey(const KeyValues& values) {
  const std::vector<OptionKey>& table = OptionKeyTable();
  for (const auto& [i, value] : values.numbers) {
    SCOPED_TRACE(table[i].section + " " + table[i].key);
    EXPECT_EQ(GetOptionNumber(table[i]), value);
  }
  for (const auto& [i, text] : values.texts) {
    SCOPED_TRACE(table[i].section + " " + table[i].key);
    EXPECT_EQ(*std::get<TextTarget>(table[i].target).text, text);
  }
}

TEST_F(OptionsFileWrite, FullWriteAndReadRestoreEveryKey) {
  const KeyValues values =
      SetEveryKey(TestValue, [](std::size_t i, std::size_t) { return "Q" + std::to_string(i % 1000); });
  Msp144Settings().detector = Compound(14, 12.5, 1);
  Msp144Settings().detector.SetDensity(2.33);
  // The charge-state mode key now holds 1: the point count in force follows "NPcharge_states".
  const std::filesystem::path path = files.OptionsPath("every key.lopt");
  ASSERT_TRUE(WriteOptionsFile(path, true));

  ResetOptionSettings();
  ReadOptionsFile(path.string());

  ExpectEveryKey(values);
  const Compound& layer = Msp144Settings().detector;
  EXPECT_EQ(layer.CountIngredients(), 1);
  EXPECT_EQ(layer.GetIngredientZ(0), 14);
  EXPECT_EQ(layer.GetUnit(), 1);
  EXPECT_DOUBLE_EQ(layer.GetThickness(), 12.5);
  EXPECT_DOUBLE_EQ(layer.GetDensity(), 2.33);
  EXPECT_EQ(NP, DistributionSizes.chargeStates);
}

// Keys whose read gives a value below their domain another one: a scheme of no width is one
// column wide.
double LowestOfDomain(const OptionKey& row) {
  if (row.section == "Scheme" && (row.key == "Width" || row.key == "Height")) return 1;
  return row.kind == OptionKind::kFlagByte ? 0 : row.minimum;
}

double RowDomainNumber(const OptionKey& row, DomainPoint point) {
  return DomainNumber(LowestOfDomain(row), row.kind == OptionKind::kFlagByte ? 1 : row.maximum, point,
                      row.kind != OptionKind::kReal);
}

class OptionsFileDomain : public OptionsFileWrite, public testing::WithParamInterface<DomainPoint> {};

// Every key at the ends of its domain and with many digits, every text at its longest and of the
// characters a settings file could misread: a full write and a read give back each value, with no
// message.
TEST_P(OptionsFileDomain, EveryKeyReadsBackAsWrittenWithoutAMessage) {
  const DomainPoint point = GetParam();
  const KeyValues values = SetEveryKey([point](const OptionKey& row) { return RowDomainNumber(row, point); },
                                       [point](std::size_t, std::size_t capacity) {
                                         return DomainText(capacity - 1, point);
                                       });
  const Compound written = Msp144Settings().detector = DomainLayer(point);
  const std::filesystem::path path = files.OptionsPath("domain of every key.lopt");
  ASSERT_TRUE(WriteOptionsFile(path, true));

  ResetOptionSettings();
  win::ScriptedMessageBox box;
  ReadOptionsFile(path.string());
  EXPECT_TRUE(box.Messages().empty()) << box.Messages().front().text;
  ExpectEveryKey(values);
  ExpectSameLayer(Msp144Settings().detector, written);
}

INSTANTIATE_TEST_SUITE_P(Points, OptionsFileDomain, testing::ValuesIn(kDomainPoints), DomainPointName);

// Two keys read into one field would hide each other in the round trip.
TEST(OptionKeyTableRows, EveryReadKeyHasAFieldOfItsOwn) {
  std::map<const void*, std::string> owners;
  for (const OptionKey& row : OptionKeyTable()) {
    // A former spelling is read into its key's field and never written.
    if (row.read == OptionRead::kNotRead || row.read == OptionRead::kReadOnly) continue;
    const void* field = std::visit(
        [](const auto& target) -> const void* {
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(target)>, TextTarget>)
            return target.text;
          else
            return target;
        },
        row.target);
    const auto [it, added] = owners.emplace(field, row.section + " " + row.key);
    EXPECT_TRUE(added) << row.section << " " << row.key << " shares its field with " << it->second;
  }
  EXPECT_GT(owners.size(), 400u);
}

}  // namespace
