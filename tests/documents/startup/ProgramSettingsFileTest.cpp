// The program INI file: every key's default, the file names relative to their folders, the
// colour form with its trailing letter, the none marker of the user database, a full round
// trip, and a failed write told once.

#include "documents/startup/ProgramSettingsFile.h"

#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "documents/startup/ProgramSettingKeys.h"

#include "physics/MassTables.h"
#include "platform/win/Profile.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/CellLabelOptions.h"
#include "settings/DecayColourTables.h"
#include "settings/MechanismOptions.h"
#include "settings/ProgramSettings.h"
#include "tests/documents/startup/StartupFixture.h"
#include "tests/documents/startup/UnreadableSettingsFiles.h"
#include "tests/support/OrdinaryEdits.h"
#include "tests/support/ParamCases.h"
#include "tests/support/RefusedLines.h"
#include "tests/support/SettingsDomain.h"
#include "tests/support/ToldEdits.h"

namespace {

class ProgramIni : public StartupFolders {
 protected:
  void SetUp() override {
    StartupFolders::SetUp();
    EnterUserAndInstallationFolders();
  }
  void WriteUserIni(const std::string& text) const { Write(UserFolder(), "zidova.ini", text); }
  std::string Key(const char* section, const char* key) const {
    return win::GetPrivateProfileString(section, key, "<missing>", 300, UserIniPath());
  }
};

TEST_F(ProgramIni, MissingFileLeavesEveryDefaultAndTheFirstTexts) {
  MechanismOptions.showUnknown = 0;
  DecayColourTables.background[5] = 1;
  ReadProgramSettingsFile(UserIniPath());
  const MechanismOptionsRecord fresh;
  EXPECT_EQ(MechanismOptions.showUnknown, fresh.showUnknown);
  EXPECT_EQ(MechanismOptions.decayModels.spontaneousFissionModel, 4);
  EXPECT_DOUBLE_EQ(MechanismOptions.halfLifeThresholdStable, 1e14);
  EXPECT_EQ(DecayColourTables.background[5], 65535u);
  EXPECT_EQ(DefaultCellLabelOptions.identification.height, 1) << "the INI's default, not the record's";
  EXPECT_EQ(DefaultCellLabelOptions.values.width, -2);
  EXPECT_EQ(DefaultCellLabelOptions.borderColour, 8302127u);
  EXPECT_EQ(ProgramSettings.chartBackground, 15658734u);
  EXPECT_EQ(FileNameText(kSlotDefaultConfiguration), "VEDR/FragSepDefault.lcn");
  EXPECT_EQ(FileNameText(kSlotMassExcessFile), "ame2020.vur");
  EXPECT_EQ(FileNameText(kSlotUserDatabaseFile), "");
}

struct FileNameCase {
  const char* name;
  const char* key;
  int slot;
  std::string stored;        // as written in the INI ("@" stands for the user folder)
  std::string afterReading;  // the slot after reading
  std::string written;       // the value the writer stores
};

class FileNameKeys : public ProgramIni, public testing::WithParamInterface<FileNameCase> {
 protected:
  std::string Expand(const std::string& text) const {
    return !text.empty() && text[0] == '@' ? UserFolder().string() + text.substr(1) : text;
  }
};

TEST_P(FileNameKeys, InsideItsFolderRelativeOutsideAFullPath) {
  const FileNameCase& c = GetParam();
  const char* section = c.slot == kSlotMassExcessFile ? "Mechanism" : "DefaultFiles";
  WriteUserIni(std::string("[") + section + "]\n" + c.key + "=" + Expand(c.stored) + "\n");
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_EQ(FileNameText(c.slot), Expand(c.afterReading));
  ASSERT_TRUE(WriteProgramSettings());
  EXPECT_EQ(Key(section, c.key), Expand(c.written));
}

const FileNameCase kFileNameCases[] = {
    {"ConfigurationInConfig", "Configuration", kSlotDefaultConfiguration,
     "@/config/LAB/ring.lcn", "LAB/ring.lcn", "LAB/ring.lcn"},
    {"ConfigurationElsewhere", "Configuration", kSlotDefaultConfiguration, "/data/ring.lcn",
     "/data/ring.lcn", "/data/ring.lcn"},
    {"OptionFileInOptions", "OptionFile", kSlotDefaultOptions, "@/options/fast.lopt", "fast.lopt",
     "fast.lopt"},
    {"MassTableInWorkBin", "MassExcessFile", kSlotMassExcessFile, "@/bin/my.vur", "my.vur", "my.vur"},
    // An empty name is no file of its own: the default file holds.
    {"MassTableEmpty", "MassExcessFile", kSlotMassExcessFile, "", "ame2020.vur", "ame2020.vur"},
    {"ConfigurationEmpty", "Configuration", kSlotDefaultConfiguration, "", "VEDR/FragSepDefault.lcn",
     "VEDR/FragSepDefault.lcn"},
    {"UserDatabaseNone", "UserDBFFile", kSlotUserDatabaseFile, "no file", "", "no file"},
    // Older files wrote "null" for none; it must not come back as a file named "null".
    {"UserDatabaseNull", "UserDBFFile", kSlotUserDatabaseFile, "null", "", "no file"},
    {"UserDatabaseFile", "UserDBFFile", kSlotUserDatabaseFile, "@/bin/mine.vur", "mine.vur",
     "mine.vur"},
};
INSTANTIATE_TEST_SUITE_P(ProgramIni, FileNameKeys, testing::ValuesIn(kFileNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramIni, UserDatabaseNoneMeansAnEmptySlot) {
  for (const char* none : {"no file", "null", "(no file)"}) {
    SetFileNameText(kSlotUserDatabaseFile, "old.vur");
    WriteUserIni(std::string("[DefaultFiles]\nUserDBFFile=") + none + "\n");
    ReadProgramSettingsFile(UserIniPath());
    EXPECT_EQ(FileNameText(kSlotUserDatabaseFile), "") << none;
  }
}

TEST_F(ProgramIni, ColoursReadWithOrWithoutTheTrailingLetter) {
  WriteUserIni("[RDG_Value]\nBorderColor=123456l\n[Decay_Font]\nStable=8302127l\nAlpha=8302127\n");
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_EQ(DefaultCellLabelOptions.borderColour, 123456u);
  EXPECT_EQ(DecayColourTables.font[1], 8302127u);
  EXPECT_EQ(DecayColourTables.font[5], 8302127u);
  ASSERT_TRUE(WriteProgramSettings());
  EXPECT_EQ(Key("Decay_Font", "Stable"), "8302127l");
  EXPECT_EQ(Key("Display", "TOI_background"), "15658734") << "this one has no letter";
}

// Values no setting can hold keep the defaults and are told in one message with their lines.
TEST_F(ProgramIni, NumbersNoSettingHoldsKeepTheDefaultsAndAreTold) {
  WriteUserIni("[ProtonDecay]\nUse=nan\nRadius=1e999\n[AlphaDecay]\nModel=3e9\n"
               "[RDG_Value]\nBorderColor=99999999999l\n");
  win::ScriptedMessageBox box;
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_EQ(MechanismOptions.decayModels.protonUse, 0);
  EXPECT_DOUBLE_EQ(MechanismOptions.decayModels.protonRadius, 1.17);
  EXPECT_EQ(MechanismOptions.decayModels.alphaModel, 0);
  EXPECT_EQ(DefaultCellLabelOptions.borderColour, 8302127u);
  ASSERT_EQ(box.Messages().size(), 1u);
  const std::string& text = box.Messages()[0].text;
  for (const char* refused : {"line 2: [ProtonDecay] Use = nan", "line 3: [ProtonDecay] Radius = 1e999",
                              "line 5: [AlphaDecay] Model = 3e9",
                              "line 7: [RDG_Value] BorderColor = 99999999999l"})
    EXPECT_NE(text.find(refused), std::string::npos) << refused << "\n" << text;
}

// A refused number is told with what its key takes: a number beyond any as such, not as a
// fraction, and a whole number the key's field cannot hold with the bounds of that field.
TEST_F(ProgramIni, RefusedNumbersQuoteTheBoundsTheyPass) {
  WriteUserIni("[Display]\nTOI_background=-1\n[Plot]\nNP_fusion_plot=4294967296\n[RDG_Value]\n"
               "BorderColor=4294967296l\n[AlphaDecay]\nModel=1e400\n[SpontaneousFission]\nModel=-inf\n"
               "[ProtonDecay]\nL_1p=Infinity\n");
  win::ScriptedMessageBox box;
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_EQ(ProgramSettings.chartBackground, 15658734u);
  EXPECT_EQ(ProgramSettings.fusionPlotPoints, 32);
  ASSERT_EQ(box.Messages().size(), 1u);
  const std::string& text = box.Messages()[0].text;
  for (const char* refused :
       {"line 2: [Display] TOI_background = -1 (expected a whole number from 0 to 4294967295)",
        "line 4: [Plot] NP_fusion_plot = 4294967296 (beyond the whole numbers of 32 bits; expected a whole number "
        "from -2147483648 to 2147483647)",
        "line 6: [RDG_Value] BorderColor = 4294967296l (beyond the whole numbers of 32 bits; expected a whole number "
        "from 0 to 4294967295)",
        "line 8: [AlphaDecay] Model = 1e400 (beyond the range of numbers (about 1e308); expected an integer from 0 "
        "to 3)",
        // Infinity lies there too, for a whole number kept from a real and for one read whole.
        "line 10: [SpontaneousFission] Model = -inf (beyond the range of numbers (about 1e308); expected an integer "
        "from 0 to ",
        "line 12: [ProtonDecay] L_1p = Infinity (beyond the range of numbers (about 1e308); expected an integer from "
        "0 to "})
    EXPECT_NE(text.find(refused), std::string::npos) << refused << "\n" << text;
}

// A key quotes the same bounds whatever value it refuses: a colour, kept in 32 bits without sign,
// quotes those for a number below or beyond them as for one beyond any, no number or a fraction.
struct ColourRefusal {
  const char* name;
  const char* value;
  const char* fault;  // before the bounds, with its "; "
};
PRINT_CASE_AS_NAME(ColourRefusal)

const ColourRefusal kColourRefusals[] = {
    {"BelowZero", "-1", ""},
    {"BeyondThe32Bits", "4294967296", "beyond the whole numbers of 32 bits; "},
    {"BeyondAnyNumber", "1e400", "beyond the range of numbers (about 1e308); "},
    {"NotANumber", "nan", "no number; "},
    {"Infinity", "inf", "beyond the range of numbers (about 1e308); "},
    {"Fraction", "2.5", "not a whole number; "},
};

class ProgramIniColour : public ProgramIni, public testing::WithParamInterface<ColourRefusal> {};

TEST_P(ProgramIniColour, IsRefusedQuotingTheBoundsOfItsKey) {
  WriteUserIni(std::string("[Display]\nTOI_background=") + GetParam().value + "\n");
  win::ScriptedMessageBox box;
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_EQ(ProgramSettings.chartBackground, 15658734u) << "the default";
  ASSERT_EQ(box.Messages().size(), 1u);
  const std::string refused = std::string("line 2: [Display] TOI_background = ") + GetParam().value + " (" +
                              GetParam().fault + "expected a whole number from 0 to 4294967295)";
  EXPECT_NE(box.Messages()[0].text.find(refused), std::string::npos) << refused << "\n" << box.Messages()[0].text;
}

INSTANTIATE_TEST_SUITE_P(ProgramIni, ProgramIniColour, testing::ValuesIn(kColourRefusals), CaseName());

// Values are read whole: a real of 300 digits keeps its exponent (cut short it read as 1), and a
// fraction where the program keeps a whole number is refused, not cut to its integer part.
TEST_F(ProgramIni, ValuesAreReadWholeAndWholeNumbersTakeNoFraction) {
  WriteUserIni("[Display]\nHalflifeThresholdUnbound=1." + std::string(300, '0') +
               "e-12\n[ProtonDecay]\nUse=1.9\n[Plot]\nNP_fusion_plot=40.5\n[AlphaDecay]\nModel=2.0\n");
  win::ScriptedMessageBox box;
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_EQ(MechanismOptions.halfLifeThresholdUnbound, 1e-12);
  EXPECT_EQ(MechanismOptions.decayModels.protonUse, 0);
  EXPECT_EQ(ProgramSettings.fusionPlotPoints, 32);
  EXPECT_EQ(MechanismOptions.decayModels.alphaModel, 2) << "a whole number written as a real";
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].caption, UserIniPath().string());
  const std::string& text = box.Messages()[0].text;
  for (const char* refused :
       {"line 4: [ProtonDecay] Use = 1.9 (not a whole number; expected an integer from 0 to 2)",
        "line 6: [Plot] NP_fusion_plot = 40.5 (not a whole number; expected a whole number from -2147483648 to "
        "2147483647)"})
    EXPECT_NE(text.find(refused), std::string::npos) << refused << "\n" << text;
  ASSERT_TRUE(WriteProgramSettings());
  EXPECT_EQ(Key("Display", "HalflifeThresholdUnbound"), "1.000e-12");
}

// A key given twice whose first value is refused takes its later value, as the person who wrote
// the key again means; each line of the key says what became of it, and the file as written again
// holds the value that holds, in one line.
struct GivenAgainCase {
  const char* name;
  const char* text;
  std::function<bool()> holds;
  std::vector<std::string> told;  // parts of the message, each whole
  const char* section;
  const char* key;
  const char* written;  // the key's value as written again
};
PRINT_CASE_AS_NAME(GivenAgainCase)

const GivenAgainCase kGivenAgainCases[] = {
    {"ACodeBeyondTheCodesTheLaterHolds", "[AlphaDecay]\nModel=7\nModel=2\n",
     [] { return MechanismOptions.decayModels.alphaModel == 2; },
     {"line 2: [AlphaDecay] Model = 7 (expected an integer from 0 to 3): the value of line 3 holds.",
      "line 3: \"Model\" is given again (first on line 2); the value of line 3 holds."},
     "AlphaDecay", "Model", "2"},
    {"ADecimalCommaTheLaterHolds", "[ProtonDecay]\nRadius=1,25\nRadius=1.25\n",
     [] { return MechanismOptions.decayModels.protonRadius == 1.25; },
     {"line 2: [ProtonDecay] Radius = 1,25 (a decimal comma: numbers are written with a decimal point, as 1.5; "
      "expected a finite number): the value of line 3 holds.",
      "line 3: \"Radius\" is given again (first on line 2); the value of line 3 holds."},
     "ProtonDecay", "Radius", "1.25"},
    {"TheFirstTakenTheLaterNotRead", "[AlphaDecay]\nModel=1\nModel=7\n",
     [] { return MechanismOptions.decayModels.alphaModel == 1; },
     {"line 3: \"Model\" is given again (first on line 2); the value of line 2 is kept."}, "AlphaDecay", "Model",
     "1"},
    {"EveryValueRefusedTheDefaultHolds", "[AlphaDecay]\nModel=7\nmodel=x\n",
     [] { return MechanismOptions.decayModels.alphaModel == 0; },
     {"line 2: [AlphaDecay] Model = 7 (expected an integer from 0 to 3)\n",
      "line 3: [AlphaDecay] Model = x (no number; expected an integer from 0 to 3)\n",
      "line 3: \"model\" is given again (first on line 2); its value is refused, as is every value given for it."},
     "AlphaDecay", "Model", "0"},
};

class ProgramIniKeyGivenAgain : public ProgramIni, public testing::WithParamInterface<GivenAgainCase> {};

TEST_P(ProgramIniKeyGivenAgain, HoldsTheFirstValueTakenAndSaysSoOfEveryLine) {
  const GivenAgainCase& c = GetParam();
  WriteUserIni(c.text);
  win::ScriptedMessageBox box;
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_TRUE(c.holds());
  ASSERT_EQ(box.Messages().size(), 1u);
  ExpectTextHolds(box.Messages()[0].text + "\n", c.told);

  ASSERT_TRUE(WriteProgramSettings());
  EXPECT_EQ(Key(c.section, c.key), c.written);
  ResetMechanismOptions();
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_TRUE(c.holds()) << "read again";
}

INSTANTIATE_TEST_SUITE_P(ProgramIni, ProgramIniKeyGivenAgain, testing::ValuesIn(kGivenAgainCases), CaseName());

struct ProgramChoiceCase {
  const char* name;
  const char* section;
  const char* key;
  const char* value;
};
PRINT_CASE_AS_NAME(ProgramChoiceCase)

// Every choice and switch of the file, one step beyond its codes.
const ProgramChoiceCase kProgramChoiceCases[] = {
    {"AnimatedBalls", "Display", "3d-animation", "2"},
    {"Navigator", "Display", "navigation", "-1"},
    {"Sound", "Display", "sound", "2"},
    {"FitBlocksShown", "Display", "ShowFit", "2"},
    {"EnvelopePlane", "MatrixEnvelope", "XY", "3"},
    {"EnvelopeLength", "MatrixEnvelope", "L", "2"},
    {"EnvelopeMatrix", "MatrixEnvelope", "Matrix", "3"},
    {"EnvelopeDimension", "MatrixEnvelope", "Dimension", "2"},
    {"EnvelopeDiagonal", "MatrixEnvelope", "Diagonal", "-1"},
    {"UnboundShown", "Display", "ShowUnbound", "2"},
    {"UnknownShown", "Display", "ShowUnknown", "2"},
    {"DiscoveryHistory", "Display", "DiscoveryHistory", "2"},
    {"IonizationEnergy", "Mechanism", "ionization_energy", "2"},
    {"ProtonCode", "ProtonDecay", "Code", "2"},
    {"ProtonUse", "ProtonDecay", "Use", "3"},
    {"OneProtonMomentum", "ProtonDecay", "L_1p", "8"},
    {"TwoProtonMomentum", "ProtonDecay", "L_2p", "-1"},
    {"AlphaModel", "AlphaDecay", "Model", "4"},
    {"FissionModel", "SpontaneousFission", "Model", "6"},
    {"ClusterCode", "ClusterEmission", "Code", "-1"},
    {"UnboundIncluded", "Display", "IncludeUnbound", "2"},
    {"IdentificationWidth", "RDG_Ident", "Width", "7"},
    {"IdentificationShift", "RDG_Ident", "VShift", "-4"},
    {"IdentificationItalic", "RDG_Ident", "Italic", "2"},
    {"ValueShowMode", "RDG_Value", "Show", "3"},
    {"ValueColourMode", "RDG_Value", "Color", "6"},
    {"DimensionShown", "RDG_Value", "Dim", "2"},
    {"HalfLifeUnits", "RDG_Value", "Sec", "2"},
    {"SecondAsS", "RDG_Value", "SecS", "2"},
    {"CellBorders", "RDG_Value", "CellBorder", "2"},
    {"Grids", "RDG_Value", "Grid", "2"},
    {"ProjectileLines", "RDG_Value", "Slits", "3"},
};

class ProgramChoice : public ProgramIni, public testing::WithParamInterface<ProgramChoiceCase> {};

TEST_P(ProgramChoice, BeyondItsCodesIsRefusedAndKeepsItsDefault) {
  const ProgramChoiceCase& c = GetParam();
  // The default as a read of an empty file and a write give it.
  WriteUserIni("");
  ReadProgramSettingsFile(UserIniPath());
  ASSERT_TRUE(WriteProgramSettings());
  const std::string byDefault = Key(c.section, c.key);

  WriteUserIni(std::string("[") + c.section + "]\n" + c.key + "=" + c.value + "\n");
  win::ScriptedMessageBox box;
  ReadProgramSettingsFile(UserIniPath());
  ASSERT_EQ(box.Messages().size(), 1u);
  const std::string named = std::string("line 2: [") + c.section + "] " + c.key + " = " + c.value;
  EXPECT_NE(box.Messages()[0].text.find(named), std::string::npos) << box.Messages()[0].text;
  ASSERT_TRUE(WriteProgramSettings());
  EXPECT_EQ(Key(c.section, c.key), byDefault);
}

INSTANTIATE_TEST_SUITE_P(ProgramIni, ProgramChoice, testing::ValuesIn(kProgramChoiceCases), CaseName());

TEST_F(ProgramIni, SecAndSecSKeepTheirOwnValues) {
  WriteUserIni("[RDG_Value]\nSec=0\nSecS=1\n");
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_EQ(DefaultCellLabelOptions.halfLifeUnits, 0);
  EXPECT_EQ(DefaultCellLabelOptions.secondAsS, 1);
  ASSERT_TRUE(WriteProgramSettings());
  DefaultCellLabelOptions = {};
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_EQ(DefaultCellLabelOptions.halfLifeUnits, 0);
  EXPECT_EQ(DefaultCellLabelOptions.secondAsS, 1);
}

TEST_F(ProgramIni, EveryValueComesBackThroughAWriteAndARead) {
  MechanismOptionsRecord& m = MechanismOptions;
  m.showBalls = 1;
  m.showNavigator = 0;
  m.sound = 1;
  m.showFitBlocks = 0;
  m.envelopeView = {1, 1, 1, 1, 1};
  m.showUnbound = 1;
  m.showUnknown = 0;
  m.discoveryHistory = 1;
  m.ionizationEnergy = 0;
  m.includeUnbound = 0;
  m.halfLifeThresholdUnbound = 2.5e-8;
  m.halfLifeThresholdStable = 3.25e15;
  m.decayBranchRatio = 12.5;
  m.decayModels = {0, 3, 4, 1.25, 2, 1, 3, 0, 8, 16, 1.15};
  ProgramSettings = {1234567, 0.25, 64};
  DefaultCellLabelOptions.identification = {1, 2, 1, 0, 1, 2, 3, 4};
  DefaultCellLabelOptions.values = {-1, 3, 0, 1, 1, 0, 5, -2};
  DefaultCellLabelOptions.showDimension = 0;
  DefaultCellLabelOptions.drawCellBorders = 1;
  DefaultCellLabelOptions.drawGrids = 0;
  DefaultCellLabelOptions.drawProjectileLines = 0;
  DefaultCellLabelOptions.borderColour = 255;
  for (int i = 0; i < kDecayClassCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    DecayColourTables.font[k] = 100u + k;
    DecayColourTables.background[k] = 200u + k;
    DecayColourTables.label[k] = 300u + k;
  }
  const MechanismOptionsRecord written = MechanismOptions;
  const CellLabelOptions labels = DefaultCellLabelOptions;
  const DecayColourTablesRecord colours = DecayColourTables;
  ASSERT_TRUE(WriteProgramSettings());

  ResetMechanismOptions();
  ResetDefaultCellLabelOptions();
  ResetDecayColourTables();
  ResetProgramSettings();
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_EQ(MechanismOptions.showBalls, written.showBalls);
  EXPECT_EQ(MechanismOptions.showNavigator, written.showNavigator);
  EXPECT_EQ(MechanismOptions.sound, written.sound);
  EXPECT_EQ(MechanismOptions.showFitBlocks, written.showFitBlocks);
  EXPECT_EQ(MechanismOptions.envelopeView.diagonal, 1);
  EXPECT_EQ(MechanismOptions.showUnbound, 1);
  EXPECT_EQ(MechanismOptions.showUnknown, 0);
  EXPECT_EQ(MechanismOptions.discoveryHistory, 1);
  EXPECT_EQ(MechanismOptions.ionizationEnergy, 0);
  EXPECT_EQ(MechanismOptions.includeUnbound, 0);
  EXPECT_DOUBLE_EQ(MechanismOptions.halfLifeThresholdUnbound, 2.5e-8);
  EXPECT_DOUBLE_EQ(MechanismOptions.halfLifeThresholdStable, 3.25e15);
  EXPECT_DOUBLE_EQ(MechanismOptions.decayBranchRatio, 12.5);
  EXPECT_EQ(MechanismOptions.decayModels.protonL2, 4);
  EXPECT_DOUBLE_EQ(MechanismOptions.decayModels.protonRadius, 1.25);
  EXPECT_EQ(MechanismOptions.decayModels.spontaneousFissionModel, 3);
  EXPECT_EQ(MechanismOptions.decayModels.clusterA, 16);
  EXPECT_DOUBLE_EQ(MechanismOptions.decayModels.clusterRadius, 1.15);
  EXPECT_EQ(ProgramSettings.chartBackground, 1234567u);
  EXPECT_DOUBLE_EQ(ProgramSettings.tweakPercentage, 0.25);
  EXPECT_EQ(ProgramSettings.fusionPlotPoints, 64);
  EXPECT_EQ(DefaultCellLabelOptions.identification.verticalShift, labels.identification.verticalShift);
  EXPECT_EQ(DefaultCellLabelOptions.values.colourMode, 5);
  EXPECT_EQ(DefaultCellLabelOptions.drawProjectileLines, 0);
  EXPECT_EQ(DefaultCellLabelOptions.borderColour, 255u);
  EXPECT_EQ(DecayColourTables.font, colours.font);
  EXPECT_EQ(DecayColourTables.background, colours.background);
  EXPECT_EQ(DecayColourTables.label, colours.label);
}

// Every setting back to its start, with the work and installation folders kept.
void FreshProgramSettings() {
  const std::string work = FileNameText(kSlotWorkFolder), installation = FileNameText(kSlotInstallationFolder);
  ResetMechanismOptions();
  ResetDefaultCellLabelOptions();
  ResetDecayColourTables();
  ResetProgramSettings();
  ResetExternalLinks();
  ResetFileNameTable();
  SetFileNameText(kSlotWorkFolder, work);
  SetFileNameText(kSlotInstallationFolder, installation);
  FillFileNameTable();
}

// The domain of a value key: its codes, else what its field holds.
std::pair<double, double> DomainOf(const ValueKey& row) {
  if (row.HasCodes()) return {row.lowest, row.highest};
  return std::visit(
      [](auto* target) {
        using Number = std::remove_pointer_t<decltype(target)>;
        return std::pair<double, double>(std::numeric_limits<Number>::lowest(), std::numeric_limits<Number>::max());
      },
      row.target);
}

class ProgramIniDomain : public ProgramIni, public testing::WithParamInterface<DomainPoint> {};

// Every value key at the ends of its domain and with many digits, every file name at the longest a
// name takes (259 characters) and of the characters a settings file could misread: a write and a
// read give back each, with no message.
TEST_P(ProgramIniDomain, EveryKeyReadsBackAsWrittenWithoutAMessage) {
  const DomainPoint point = GetParam();
  std::vector<double> written;
  for (const ValueKey& row : ValueKeys()) {
    const auto [lowest, highest] = DomainOf(row);
    const double value = DomainNumber(lowest, highest, point, row.kind != ValueKind::kReal);
    std::visit([value](auto* target) { *target = static_cast<std::remove_pointer_t<decltype(target)>>(value); },
               row.target);
    written.push_back(value);
  }
  std::vector<std::string> names;
  for (const FileKey& file : kFileKeys) {
    names.push_back(DomainText(259, point) + file.key);
    names.back().resize(259);
    SetFileNameText(file.slot, names.back());
  }
  ASSERT_TRUE(WriteProgramSettings());

  FreshProgramSettings();
  win::ScriptedMessageBox box;
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_TRUE(box.Messages().empty()) << box.Messages().front().text;
  std::size_t i = 0;
  for (const ValueKey& row : ValueKeys()) {
    SCOPED_TRACE(std::string(row.section) + " " + row.key);
    std::visit([&](auto* target) { EXPECT_EQ(static_cast<double>(*target), written[i]); }, row.target);
    ++i;
  }
  for (std::size_t k = 0; k < std::size(kFileKeys); ++k)
    EXPECT_EQ(FileNameText(kFileKeys[k].slot), names[k]) << kFileKeys[k].key;
}

INSTANTIATE_TEST_SUITE_P(Points, ProgramIniDomain, testing::ValuesIn(kDomainPoints), DomainPointName);

// A new file holds its sections in the writer's order, the file keys of "Mechanism" first in it.
TEST_F(ProgramIni, ANewFileHoldsItsSectionsInTheWritersOrder) {
  ASSERT_TRUE(WriteProgramSettings());
  EXPECT_EQ(win::GetPrivateProfileSectionNames(UserIniPath()),
            (std::vector<std::string>{"Version", "DefaultFiles", "Display", "MatrixEnvelope", "Mechanism",
                                      "Calculation", "Plot", "ProtonDecay", "AlphaDecay", "SpontaneousFission",
                                      "ClusterEmission", "RDG_Ident", "RDG_Value", "Decay_Font", "Decay_Background",
                                      "Decay_Label"}));
  EXPECT_EQ(win::GetPrivateProfileKeyNames("Mechanism", UserIniPath()),
            (std::vector<std::string>{"MassExcessFile", "IsomerDatabaseFile", "ionization_energy"}));
}

// Two programs at once: each writes what it changed onto the file as the other left it, so that
// neither loses the other's change; a write of nothing changed writes nothing.
TEST_F(ProgramIni, AProgramWritesWhatItChangedOntoTheFileAsItStands) {
  StartFlags.installationIniWritable = true;
  Write(Installation(), "zidova.ini", "[Version]\nWorkInROOT=0\n");
  ASSERT_TRUE(WriteProgramSettings());  // the file as a first run leaves it
  ReadProgramSettingsFile(UserIniPath());

  // Meanwhile the other program switches the navigator off and works in the installation.
  ASSERT_TRUE(win::WritePrivateProfileString("Display", "navigation", "0", UserIniPath()));
  ASSERT_TRUE(win::WritePrivateProfileString("Version", "WorkInROOT", "1", InstallationIniPath()));
  MechanismOptions.sound = 1;
  ASSERT_TRUE(WriteProgramSettings());
  EXPECT_EQ(Key("Display", "sound"), "1");
  EXPECT_EQ(Key("Display", "navigation"), "0");
  EXPECT_EQ(win::GetPrivateProfileInt("Version", "WorkInROOT", -1, InstallationIniPath()), 1);

  ASSERT_TRUE(win::WritePrivateProfileString("Display", "sound", "0", UserIniPath()));
  const std::string text = TemporaryFolder::ReadFile(UserIniPath());
  ASSERT_TRUE(WriteProgramSettings());
  EXPECT_EQ(TemporaryFolder::ReadFile(UserIniPath()), text) << "nothing changed here: the other's sound stays";
}

// A misspelt key or section is told by its line and sets nothing; the keys the program keeps for
// others (links, outside programs, recent files) are no strangers.
struct StrangerCase {
  const char* name;
  std::string text;
  const char* told;  // null: no message
};
PRINT_CASE_AS_NAME(StrangerCase)

const StrangerCase kStrangerCases[] = {
    {"MisspeltSection", "[Dsiplay]\nnavigation=0\n",
     "line 1: \"[Dsiplay]\" names no section of this file: its lines are not read."},
    {"MisspeltKey", "[Display]\nnavigaton=0\n", "line 2: \"navigaton\" names no setting of [Display]."},
    {"KeptForOthers",
     "[Links]\nWebSite=https://example.org\nNuclideCentre=https://example.org/{Z}\n[Programs]\nPACE4=/opt/pace4\n"
     "PACE4_arguments=orso\n[MRU]\nCount=10\nMRU0=/w/plan.zad\n[Version]\nORSO=10.0.10\nLast_revision=31-JAN-2017\n",
     nullptr},
};

class ProgramIniStranger : public ProgramIni, public testing::WithParamInterface<StrangerCase> {};

TEST_P(ProgramIniStranger, IsToldByItsLine) {
  const StrangerCase& c = GetParam();
  WriteUserIni(c.text);
  win::ScriptedMessageBox box;
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_EQ(MechanismOptions.showNavigator, 1);
  if (!c.told) {
    EXPECT_TRUE(box.Messages().empty()) << box.Messages().front().text;
    return;
  }
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_NE(box.Messages()[0].text.find(c.told), std::string::npos) << box.Messages()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramIniStranger, testing::ValuesIn(kStrangerCases), CaseName());

TEST_F(ProgramIni, VersionStampAndWorkInRootGoToBothFiles) {
  StartFlags.installationIniWritable = true;
  WorkInROOT = 0;
  Write(Installation(), "zidova.ini", "; the installation's\n[Version]\nWorkInROOT=1\n");
  ASSERT_TRUE(WriteProgramSettings());
  EXPECT_EQ(Key("Version", "ORSO"), "10.0.10");
  EXPECT_EQ(Key("Version", "Last_revision"), "31-JAN-2017");
  EXPECT_EQ(Key("Version", "WorkInROOT"), "0");
  EXPECT_EQ(win::GetPrivateProfileInt("Version", "WorkInROOT", -1, InstallationIniPath()), 0);
  EXPECT_NE(TemporaryFolder::ReadFile(InstallationIniPath()).find("; the installation's"),
            std::string::npos)
      << "the installation INI keeps its other lines";
}

TEST_F(ProgramIni, InstallationIniIsLeftAloneWhenItsWorkFolderChoiceStands) {
  StartFlags.installationIniWritable = true;
  WorkInROOT = 0;
  const std::string text = "; the installation's\n[Version]\nWorkInROOT=0\n";
  Write(Installation(), "zidova.ini", text);
  const auto written = fs::last_write_time(InstallationIniPath());
  ASSERT_TRUE(WriteProgramSettings());
  EXPECT_EQ(TemporaryFolder::ReadFile(InstallationIniPath()), text);
  EXPECT_EQ(fs::last_write_time(InstallationIniPath()), written);
}

TEST_F(ProgramIni, FailedWriteIsToldOnceAndLeavesNoFile) {
  fs::create_directories(UserIniPath());  // a folder where the file should be
  StartFlags.installationIniWritable = true;
  fs::create_directories(InstallationIniPath());
  win::ScriptedMessageBox box;
  EXPECT_FALSE(WriteProgramSettings());
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].caption, "Error!");
  EXPECT_NE(box.Messages()[0].text.find(UserIniPath().string()), std::string::npos);
}

// A settings file the program does not read: told once as it is read, naming the file and why,
// with every setting at its default; it is not written over, and its failed writes say nothing
// more; the end tells only a setting changed meanwhile, which is not saved.
class UnreadProgramIni : public ProgramIni, public testing::WithParamInterface<UnreadableSettingsCase> {};

TEST_P(UnreadProgramIni, IsToldOnceAsItIsReadAndNeverWrittenOver) {
  GetParam().make(UserIniPath());
  const std::uintmax_t size = SizeOfSettingsFile(UserIniPath());
  MechanismOptions.sound = 1;
  win::ScriptedMessageBox box;
  ReadProgramSettingsFile(UserIniPath());
  EXPECT_EQ(MechanismOptions.sound, 0) << "the default";
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].caption, "Program settings");
  EXPECT_EQ(box.Messages()[0].text, "The program settings file was not read:\n" + UserIniPath().string() + "\n" +
                                        GetParam().reason +
                                        "\n\nThe program starts with the default settings. The file "
                                        "is not written over, so that none of its keys is lost: the settings changed "
                                        "in this run and the list of recent files are not kept.");
  EXPECT_TRUE(IsSettingsFileUnreadSinceStart(UserIniPath()));

  EXPECT_FALSE(WriteProgramSettings());
  EXPECT_FALSE(WriteProgramSettingsAtEnd()) << "nothing changed: nothing to tell";
  EXPECT_EQ(box.Messages().size(), 1u) << box.Messages().back().text;

  MechanismOptions.sound = 1;
  EXPECT_FALSE(WriteProgramSettings());
  EXPECT_EQ(box.Messages().size(), 1u) << "a write in the run tells nothing new";
  EXPECT_FALSE(WriteProgramSettingsAtEnd());
  ASSERT_EQ(box.Messages().size(), 2u);
  EXPECT_EQ(box.Messages()[1].text,
            "These settings changed in this run are not saved:\n\nPreferences: \"Sound\"\n\nThe program settings "
            "file was not read at start and is not written over:\n" +
                UserIniPath().string());
  EXPECT_EQ(SizeOfSettingsFile(UserIniPath()), size) << "the file is not written over";
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadProgramIni, testing::ValuesIn(kUnreadableSettingsCases), CaseName());

// Once the user has taken the unread file away, the next write makes a new one, with the settings
// changed in the run.
TEST_F(ProgramIni, AFileUnreadAtStartAndTakenAwayIsWrittenAgain) {
  fs::create_directories(UserIniPath());
  win::ScriptedMessageBox box;
  ReadProgramSettingsFile(UserIniPath());
  fs::remove(UserIniPath());
  MechanismOptions.sound = 1;
  EXPECT_TRUE(WriteProgramSettingsAtEnd());
  EXPECT_EQ(Key("Display", "sound"), "1");
  EXPECT_FALSE(IsSettingsFileUnreadSinceStart(UserIniPath()));
  EXPECT_EQ(box.Messages().size(), 1u) << "the start's message only";
}

// A write refused on a file read at start (another program made it grow beyond what a settings
// file may hold, or the write would take it there) is told in one box: the settings changed in
// this run, which are not saved, in the words of the dialog that set them, the file and why, in
// the words of its own fault. A later refused write (the end's) names only a setting lost since;
// with none it says nothing.
struct RefusedSettingsWrite {
  const char* name;
  void (*change)(const fs::path& file);  // after the start read the file
  std::string reason;
};
PRINT_CASE_AS_NAME(RefusedSettingsWrite)

const RefusedSettingsWrite kRefusedSettingsWrites[] = {
    {"FileGrownBeyondTheLimit", MakeOversizedSettingsFile,
     "It is larger than the " + std::to_string(win::kLargestSettingsFile) +
         " bytes such a file can hold: it is not written over, so that none of its keys is lost."},
    {"FileMadeAFolder", MakeSettingsFolder,
     "It is a pipe, a device or a folder, not a file: it is not written over, so that none of its keys is lost."},
    // Near the limit, a write of the keys the file lacks would take it beyond.
    {"FileNearTheLimit",
     [](const fs::path& file) {
       std::ofstream(file, std::ios::binary)
           << "[Display]\nsound=0\n;" << std::string(win::kLargestSettingsFile - 64, 'x') << "\n";
     },
     "The file would grow beyond the " + std::to_string(win::kLargestSettingsFile) + " bytes or " +
         std::to_string(win::kMostSettingsFileLines) +
         " lines a settings file may hold, and would not be read again: it is kept as it was."},
};

class RefusedProgramIniWrite : public ProgramIni, public testing::WithParamInterface<RefusedSettingsWrite> {};

TEST_P(RefusedProgramIniWrite, NamesEachSettingNotSavedOnceInTheWordsOfItsDialog) {
  WriteUserIni("[Display]\nsound=0\n");
  win::ScriptedMessageBox box;
  ReadProgramSettingsFile(UserIniPath());
  GetParam().change(UserIniPath());
  EXPECT_FALSE(IsSettingsFileUnreadSinceStart(UserIniPath()));
  const std::string why =
      "\n\nThe program settings could not be written to\n" + UserIniPath().string() + "\n" + GetParam().reason;
  MechanismOptions.sound = 1;
  EXPECT_FALSE(WriteProgramSettings()) << "a preference's OK";
  EXPECT_FALSE(WriteProgramSettingsAtEnd());
  ASSERT_EQ(box.Messages().size(), 1u) << "the end loses nothing new: " << box.Messages().back().text;
  EXPECT_EQ(box.Messages()[0].caption, "Error!");
  EXPECT_EQ(box.Messages()[0].text, "These settings changed in this run are not saved:\n\nPreferences: \"Sound\"" + why);

  // Lost after the box: the end names that setting alone.
  MechanismOptions.showNavigator = 0;
  EXPECT_FALSE(WriteProgramSettingsAtEnd());
  ASSERT_EQ(box.Messages().size(), 2u);
  EXPECT_EQ(box.Messages()[1].text,
            "These settings changed in this run are not saved:\n\nPreferences: \"Navigation window\"" + why);
}

// The keys of one setting of a dialog (the eight of a label style, the colours of the decay
// modes) are named once, in the dialog's words; a key that no dialog sets keeps its file name.
TEST_F(ProgramIni, KeysOfOneDialogSettingAreNamedOnce) {
  WriteUserIni("[Display]\nsound=0\n");
  ReadProgramSettingsFile(UserIniPath());
  MakeSettingsFolder(UserIniPath());
  DefaultCellLabelOptions.identification.bold = 0;
  DefaultCellLabelOptions.identification.width = 3;
  DecayColourTables.background[1] = 0x123456;
  DecayColourTables.background[5] = 0x654321;
  ProgramSettings.fusionPlotPoints = 64;
  win::ScriptedMessageBox box;
  EXPECT_FALSE(WriteProgramSettings());
  ASSERT_EQ(box.Messages().size(), 1u);
  const std::string& text = box.Messages()[0].text;
  for (const std::string once :
       {"2D-plot: Identification, values: the \"settings\" of \"Identification labels  (A,Z)\"\n",
        "Isotopes: \"Colors: Fonts and background\", \"Background\"\n", "[Plot] NP_fusion_plot\n"}) {
    const std::size_t at = text.find(once);
    EXPECT_NE(at, std::string::npos) << once << "\n" << text;
    EXPECT_EQ(text.find(once, at + 1), std::string::npos) << once << "\n" << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedProgramIniWrite, testing::ValuesIn(kRefusedSettingsWrites), CaseName());

TEST_F(ProgramIni, StageFiveMakesTheMassObjectOnTheWorkBinFile) {
  WriteUserIni("[Mechanism]\nMassExcessFile=mine.vur\n");
  ReadProgramSettings();
  EXPECT_EQ(StartupStage, 5);
  ASSERT_TRUE(GlobalMass);
  EXPECT_EQ(GlobalMass->GetUserFilePath(), UserFolder() / "bin" / "mine.vur");
  EXPECT_TRUE(BetaHalfLifeTable && AlphaHalfLifeTable && DecayBranchingTable);
}

// An empty mass-table key means the default file at every start, without a message (the work
// "bin" folder itself is no table).
TEST_F(ProgramIni, AnEmptyMassTableKeyTakesTheDefaultFileWithoutAMessage) {
  WriteUserIni("[Mechanism]\nMassExcessFile=\n");
  win::ScriptedMessageBox box;
  ReadProgramSettings();
  ASSERT_TRUE(GlobalMass);
  EXPECT_EQ(GlobalMass->GetUserFilePath(), UserFolder() / "bin" / "ame2020.vur");
  EXPECT_TRUE(box.Messages().empty()) << box.Messages().front().text;
}

// The program settings file as an editor or a Windows tool leaves it: every ordinary edit reads
// as the original without a message; a key given again, a key before any section or a NUL before
// a section header is told in one message naming the line, and the settings are the original's.

// The settings as WriteProgramSettings writes them into a new user INI.
std::string WrittenProgramSettings() {
  fs::remove(UserIniPath());
  WriteProgramSettings();
  return TemporaryFolder::ReadFile(UserIniPath());
}

// Settings away from their defaults in each kind of key.
std::string ChangedProgramSettings() {
  FreshProgramSettings();
  MechanismOptions.showNavigator = 0;
  MechanismOptions.halfLifeThresholdStable = 3.25e15;
  DecayColourTables.font[3] = 123456;
  SetFileNameText(kSlotMassExcessFile, "hfb9.vur");
  return WrittenProgramSettings();
}

FileReading ReadProgramSettingsAsWritten(const fs::path& file) {
  FreshProgramSettings();
  ReadProgramSettingsFile(file);
  return {WrittenProgramSettings(), {}};
}

const std::vector<EditableFile>& ProgramSettingsFiles() {
  static const std::vector<EditableFile> files = {
      {"ProgramSettings", "zidova.ini", ChangedProgramSettings, ReadProgramSettingsAsWritten, true, 0},
  };
  return files;
}

class EditedProgramIni : public ProgramIni, public testing::WithParamInterface<EditedFileCase> {};

TEST_P(EditedProgramIni, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedProgramIni, testing::ValuesIn(EditedFileCases(ProgramSettingsFiles())),
                         EditedFileCaseName);

class ToldProgramIniEdit : public ProgramIni, public testing::WithParamInterface<ToldEditCase> {};

TEST_P(ToldProgramIniEdit, ReadsAsTheOriginalAndIsTold) { ExpectEditedFileReadsAsTheOriginalAndIsTold(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, ToldProgramIniEdit, testing::ValuesIn(ToldEditCases(ProgramSettingsFiles())),
                         ToldEditCaseName);

}  // namespace
