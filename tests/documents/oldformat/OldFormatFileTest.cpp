// Set-up files of the older program generation read into the fixed line they describe.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "documents/setup/OldFormatFile.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "models/CSfile.h"
#include "physics/Globals.h"
#include "physics/LeonChargeStates.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockDipole.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "separator/BlockWien.h"
#include "separator/LineOptics.h"
#include "settings/DisplayOptions.h"
#include "settings/DistributionSizes.h"
#include "settings/EvaporationSettings.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MechanismOptions.h"
#include "settings/StragglingSettings.h"
#include "tests/documents/setup/SetupTestFiles.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/OrdinaryEdits.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// A version 5 document with every section of the old generation. The first dipole disperses
// 20 mm/% behind an opening of 60 mm and the Wien filter's opening is 120 mm at the same
// dispersion: the line accepts 3 %.
constexpr const char* kVersion5Document = R"([options]
NP simple            = 64
NP charge states     = 48
Charge states        = No ; without charge states
Width Coef           = 1.25
Cross section        = Fit file
Target Q             = 2
Wedge  Q             = 3
Cross Section        = 4
Energy Loss          = 1
StragglingCoef1      = 0.5
Delta peak           = 1

[general]
Configuration        = old.lcn
Title                = Test of the old reader   

[beam]
A,Z,Q                = 48Ca20
Energy               = 140.5
Intensity            = 2.5 pnA

[target&wedge]
Target contents      = 0,4,1,9.012
Target thickness     = 1,500,1.848,0,0
Degrader contents    = 0,6,1
Wedge contents       = 0,13,1
Wedge thickness      = 1,300
Defect of Wedge      = 0,2.5
Angle Instr.Wedge    = 4.5

[settings]
Settings on A,Z      = 32Mg12
Brho1                = 3.1
Brho2                = 2.9

[mechanism]
V calculation        = 2
Sigma0               = 95.5

[evaporation]
G_FrictionCoef1      = 4.5
Friction             = 0
NP evaporation       = 24

[slits]
Slits intermediate   = -30,30,60
Slits first focus(wedge) = -10,10,20
Slits second focus(wien) = -60,60,120

[object]
X Slits before target = 1.5

[acceptances]
Maximal momentum accept = 1
Theta target acceptance = 40

[optics]
BX                   = 1.0
BD                   = 0.25
Dipole2              = 0
M1X                  = -0.5
D1X                  = 20

[wien_filter]
Wien filter          = Enabled
Selection plane      = X plane
E_F                  = 2000

[plot]
Start target         = RF
Fraction of RF trigger = 2

[materials]
#01 material Cont.   = 0,79,1
#01 thickness        = 1,1000
#03 defect           = 1,20

[cross sections]
  1 32Mg12 = 1.5e-6
  0 31Mg12 = 2.0e-6
  2 30Mg12 = 3.0e-6
)";

// A version 4 document: no Wien filter, evaporation or convolution sections yet; charge states
// on, and the user cross sections belong to the mechanism of the "mechanism" section.
constexpr const char* kVersion4Document = R"([options]
NP simple            = 64
NP charge states     = 48
Charge states        = Yes
Secondary reactions  = 1
[general]
Optionsfile          = old.opt
[beam]
A,Z,Q                = 238U92
Energy               = 950
Intensity            = 1e9 pps
[mechanism]
Reaction             = 1
[slits]
Slits second focus(wien) = -20,20,40
[cross sections]
  1 132Sn50 = 4.5e-3
)";

class OldFormatFileTest : public FreshLine {
 protected:
  void TearDown() override {
    ResetSetupDocument();
    ResetSetupIo();
    ResetMechanismOptions();
    ResetDistributionSizes();
    ResetEvaporationSettings();
    ResetStragglingSettings();
    ResetIdentPlotSettings();
    ResetDisplayOptions();
    ResetLeonCoefficients();
    ResetUserCrossSectionList();
    ResetLineOptics();
    FreshLine::TearDown();
  }

  static int Read(const std::string& text, int mode) {
    SetupFileReader in(text);
    return ReadOldFormatFile(in, mode, 5);
  }

  // The rebuilt line after the stripper, block by block.
  static BLOCK* After(int n) {
    BLOCK* b = BlockLine.stripper;
    for (int i = 0; i < n && b; ++i) b = b->GetNext();
    return b;
  }
  static BLOCK_D* Dipole1() { return dynamic_cast<BLOCK_D*>(After(1)); }
  static BLOCK_Wedge* Wedge() { return dynamic_cast<BLOCK_Wedge*>(After(2)); }
  static BLOCK_D* Dipole2() { return dynamic_cast<BLOCK_D*>(After(3)); }
  static BLOCK_Wien* Wien() { return dynamic_cast<BLOCK_Wien*>(After(4)); }
  static BLOCK_M* Material(int n) { return dynamic_cast<BLOCK_M*>(After(4 + n)); }

  win::ScriptedMessageBox messages_;
};

TEST_F(OldFormatFileTest, WholeDocumentRebuildsTheFixedLineAndReadsEverySection) {
  ASSERT_EQ(Read(kVersion5Document, kSetupModeDocument), 1);

  EXPECT_EQ(BuildBlockStructure(), "DWDNMMMMMMM");
  ASSERT_TRUE(Dipole1() && Wedge() && Dipole2() && Wien() && Material(7));
  EXPECT_EQ(Wedge()->GetName(), "Wedge");
  EXPECT_EQ(Wien()->GetName(), "Wien");

  // options
  EXPECT_EQ(DistributionSizes.chargeStates, 48);
  EXPECT_EQ(MechanismOptions.chargeStateOption, 0);
  EXPECT_EQ(NP, 64);
  EXPECT_DOUBLE_EQ(G_LeonD, 1.25);
  EXPECT_EQ(MechanismOptions.crossSectionFromFile, 0);
  EXPECT_EQ(MechanismOptions.energyLossMethod, 1);
  EXPECT_DOUBLE_EQ(CoefStraggK1, 0.5);
  EXPECT_EQ(SetupDocument.deltaPeak, 1);
  EXPECT_EQ(Dipole1()->GetZmQ(), 2);
  // general: trailing blanks removed
  EXPECT_EQ(SetupDocument.configuration, "old.lcn");
  EXPECT_EQ(SetupDocument.title, "Test of the old reader");
  // beam
  EXPECT_EQ(GlobalProjectile.GetZ(), 20);
  EXPECT_EQ(GlobalProjectile.GetN(), 28);
  EXPECT_DOUBLE_EQ(GlobalProjectile.GetEnergy(), 140.5);
  EXPECT_EQ(GlobalProjectile.GetIntensityUnit(), 1);
  // target&wedge
  EXPECT_EQ(BlockLine.target->GetIngredientZ(0), 4);
  EXPECT_EQ(BlockLine.stripper->GetIngredientZ(0), 6);
  EXPECT_EQ(Wedge()->GetIngredientZ(0), 13);
  EXPECT_DOUBLE_EQ(Wedge()->GetSlopeAngle(), 4.5);
  // settings
  EXPECT_EQ(SettingFragment.GetZ(), 12);
  // mechanism and evaporation: "Friction" goes to its own entry, not the coefficient's
  EXPECT_EQ(MechanismOptions.velocityModel, 2);
  EXPECT_DOUBLE_EQ(MechanismOptions.goldhaberSigma0, 95.5);
  EXPECT_DOUBLE_EQ(MechanismOptions.excitation.frictionCoef1, 4.5);
  EXPECT_EQ(MechanismOptions.excitation.friction, 0);
  EXPECT_EQ(EvaporationSettings.pointCount, 24);
  // slits: symmetric about 0
  const s_slit_one& slit1 = Dipole1()->GetComponentX().slit;
  EXPECT_DOUBLE_EQ(slit1.GetLeft(), -30.0);
  EXPECT_DOUBLE_EQ(slit1.GetRight(), 30.0);
  EXPECT_DOUBLE_EQ(slit1.GetRightLimit(), 500.0);
  EXPECT_DOUBLE_EQ(LineTarget()->GetComponentX().slit.GetHalfWidth(), 1.5);
  EXPECT_DOUBLE_EQ(Dipole1()->GetComponentX().angularAcceptance, 40.0);
  // optics
  EXPECT_DOUBLE_EQ(LineInitialBeam[0][0], 1.0);
  EXPECT_DOUBLE_EQ(LineInitialBeam[5][0], 0.25);
  // wien_filter
  EXPECT_TRUE(Wien()->IsAvailable());
  EXPECT_EQ(Wien()->SelectionPla, 0);
  EXPECT_DOUBLE_EQ(Wien()->E_F, 2000.0);
  // plot
  EXPECT_EQ(IdentPlotSettings.acquisitionStart, 1);
  EXPECT_EQ(IdentPlotSettings.hfDivider, 2);
  // materials
  EXPECT_EQ(Material(1)->GetIngredientZ(0), 79);
  // cross sections: the line counted 0 is left out
  EXPECT_EQ(UserCrossSectionList.GetRowCount(), 2);
  EXPECT_DOUBLE_EQ(UserCrossSectionList.ValueOf(Celement(12, 20), 0), 1.5e-6);
}

// What an editor does to an old document changes nothing it says: keys in another case (the
// options' "Cross section" and "Cross Section" differ only in case: in lower case the lines give
// them in their order), a section moved to the end, carriage returns for the line ends.
struct OldEditCase {
  const char* name;
  std::string (*edit)(const std::string& text);
};
PRINT_CASE_AS_NAME(OldEditCase)

std::string SectionMovedToTheEnd(std::string text, const std::string& name) {
  const std::size_t start = text.find("[" + name + "]\n");
  const std::size_t end = text.find("\n[", start) + 1;
  const std::string section = text.substr(start, end - start);
  return text.erase(start, end - start) + section;
}

const OldEditCase kOldEditCases[] = {
    {"LowerCaseKeys", ordinary_edits::LowerCaseKeys},
    {"BeamMovedToTheEnd", [](const std::string& t) { return SectionMovedToTheEnd(t, "beam"); }},
    {"OptionsMovedToTheEnd", [](const std::string& t) { return SectionMovedToTheEnd(t, "options"); }},
    {"CarriageReturnsOnly",
     [](const std::string& t) {
       std::string text = t;
       std::replace(text.begin(), text.end(), '\n', '\r');
       return text;
     }},
};

class EditedOldDocument : public OldFormatFileTest, public testing::WithParamInterface<OldEditCase> {
 protected:
  // The document read, as the program writes it (without the lines of the moment and the place of
  // writing), and the messages of the read.
  std::string ReadAsWritten(const std::string& text) {
    messages_.Clear();
    CreateLineHead();
    EXPECT_EQ(Read(text, kSetupModeDocument), 1);
    const auto file = folder_ / "read.zad";
    EXPECT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
    std::string read = WithoutLinesHolding(TemporaryFolder::ReadFile(file), {"  Date = ", "  Time = ", "  File = "});
    for (const win::MessageRequest& message : messages_.Messages()) read += message.text + "\n";
    return read;
  }

  TemporaryFolder folder_;
};

TEST_P(EditedOldDocument, ReadsAsTheOriginal) {
  const std::string original = ReadAsWritten(kVersion5Document);
  ResetUserCrossSectionList();
  const std::string edited = GetParam().edit(kVersion5Document);
  ASSERT_NE(edited, kVersion5Document);
  EXPECT_EQ(ReadAsWritten(edited), original);
}

INSTANTIATE_TEST_SUITE_P(Edits, EditedOldDocument, testing::ValuesIn(kOldEditCases), CaseName());

// A key in another case is the key (it kept the new document's 140 MeV/u once); a row given again
// is told with both lines, and its later line holds, as the lines are read one after the other.
TEST_F(OldFormatFileTest, KeysInAnyCaseAndARowGivenAgainIsTold) {
  ASSERT_EQ(Read("[beam]\nenergy = 950\nA,Z,Q = 238U92\nENERGY = 100\n", kSetupModeDocument), 1);
  EXPECT_DOUBLE_EQ(GlobalProjectile.GetEnergy(), 100.0);
  EXPECT_EQ(GlobalProjectile.GetZ(), 92);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_NE(messages_.Messages()[0].text.find(
                "line 4: \"ENERGY\" is given again (first on line 2); the value of line 4 holds."),
            std::string::npos)
      << messages_.Messages()[0].text;
}

TEST_F(OldFormatFileTest, VersionFourDocumentWithChargeStates) {
  SetupFileReader in(kVersion4Document);
  ASSERT_EQ(ReadOldFormatFile(in, kSetupModeDocument, 4), 1);
  EXPECT_EQ(NP, 48);  // the charge-state size, charge states being on
  EXPECT_EQ(DistributionSizes.chargeStates, 48);
  EXPECT_EQ(TransportServices.secondaryReactionsOption, 1);
  EXPECT_EQ(SetupDocument.optionsFile, "old.opt");
  EXPECT_EQ(GlobalProjectile.GetZ(), 92);
  EXPECT_EQ(GlobalProjectile.GetIntensityUnit(), 2);
  // The Wien filter's Y interval takes the half-width of its X interval.
  EXPECT_DOUBLE_EQ(Wien()->GetComponentY().slit.GetLeft(), -20.0);
  EXPECT_DOUBLE_EQ(Wien()->GetComponentY().slit.GetRight(), 20.0);
  ASSERT_EQ(UserCrossSectionList.GetRowCount(), 1);
  EXPECT_EQ(UserCrossSectionList.GetTag(0), 1);
  EXPECT_EQ(UserCrossSectionList.GetZ(0), 50);
  EXPECT_DOUBLE_EQ(UserCrossSectionList.GetCrossSection(0), 4.5e-3);
  // What every old document starts from.
  EXPECT_EQ(MechanismOptions.primaryBeamScattering, 1);
  EXPECT_DOUBLE_EQ(MechanismOptions.borrelBindingEnergy, 8.0);
}

TEST_F(OldFormatFileTest, ConfigurationReadsOnlyTheSpectrometerSections) {
  GlobalProjectile.SetNuclide(18, 22, 18);
  MechanismOptions.velocityModel = 3;
  const double sigma0 = MechanismOptions.goldhaberSigma0;
  ASSERT_EQ(Read(kVersion5Document, kSetupModeConfiguration), 1);

  // Read: options, general, slits, object, acceptances, optics, wien_filter.
  EXPECT_EQ(MechanismOptions.energyLossMethod, 1);
  EXPECT_EQ(SetupDocument.title, "Test of the old reader");
  EXPECT_DOUBLE_EQ(Dipole1()->GetComponentX().slit.GetRight(), 30.0);
  EXPECT_DOUBLE_EQ(LineTarget()->GetComponentX().slit.GetHalfWidth(), 1.5);
  EXPECT_DOUBLE_EQ(Dipole1()->GetComponentX().angularAcceptance, 40.0);
  EXPECT_DOUBLE_EQ(LineInitialBeam[0][0], 1.0);
  EXPECT_DOUBLE_EQ(Wien()->E_F, 2000.0);
  // Kept: beam, model options, materials, user cross sections.
  EXPECT_EQ(GlobalProjectile.GetZ(), 18);
  EXPECT_EQ(MechanismOptions.velocityModel, 3);
  EXPECT_DOUBLE_EQ(MechanismOptions.goldhaberSigma0, sigma0);
  EXPECT_NE(Material(1)->GetIngredientZ(0), 79);
  EXPECT_NE(BlockLine.target->GetIngredientZ(0), 14);
  EXPECT_EQ(IdentPlotSettings.hfDivider, 1);
  EXPECT_EQ(UserCrossSectionList.GetRowCount(), 0);
}

struct ChargeRow {
  const char* name;
  const char* options;
  int dipole1;
  int dipole2AndWien;
};

class OldFormatChargeTest : public OldFormatFileTest,
                            public testing::WithParamInterface<ChargeRow> {};

TEST_P(OldFormatChargeTest, TargetAndWedgeChargeGoToTheirDipoles) {
  // The values of freshly made blocks, for the rows that give none.
  ASSERT_EQ(Read("", kSetupModeDocument), 1);
  const int fresh1 = Dipole1()->GetZmQ();
  const int fresh2 = Dipole2()->GetZmQ();
  const int freshWien = Wien()->GetZmQ();
  ASSERT_EQ(Read(std::string("[options]\n") + GetParam().options, kSetupModeDocument), 1);
  const ChargeRow& row = GetParam();
  EXPECT_EQ(Dipole1()->GetZmQ(), row.dipole1 < 0 ? fresh1 : row.dipole1);
  EXPECT_EQ(Dipole2()->GetZmQ(), row.dipole2AndWien < 0 ? fresh2 : row.dipole2AndWien);
  EXPECT_EQ(Wien()->GetZmQ(), row.dipole2AndWien < 0 ? freshWien : row.dipole2AndWien);
}

// -1: not given, the block keeps its own value.
INSTANTIATE_TEST_SUITE_P(
    Rows, OldFormatChargeTest,
    testing::Values(ChargeRow{"WedgeTwoBlanks", "Wedge  Q = 3\n", -1, 3},
                    ChargeRow{"WedgeOneBlankIgnored", "Wedge Q = 3\n", -1, -1},
                    ChargeRow{"TargetOnly", "Target Q = 1\n", 1, -1},
                    ChargeRow{"NegativeIsNotGiven", "Target Q = -1\nWedge  Q = 2\n", -1, 2},
                    ChargeRow{"EmptyValueIgnored", "Wedge  Q =   \n", -1, -1}),
    [](const testing::TestParamInfo<ChargeRow>& info) { return info.param.name; });

TEST_F(OldFormatFileTest, SecondDipoleIsUsedUnlessSwitchedOff) {
  ASSERT_EQ(Read("[optics]\nBX = 1\n", kSetupModeDocument), 1);
  EXPECT_TRUE(Dipole2()->IsAvailable());
  ASSERT_EQ(Read("[optics]\nDipole2 = 0\n", kSetupModeDocument), 1);
  EXPECT_FALSE(Dipole2()->IsAvailable());
  ASSERT_EQ(Read("[optics]\nDipole2 = 1\n", kSetupModeDocument), 1);
  EXPECT_TRUE(Dipole2()->IsAvailable());
}

TEST_F(OldFormatFileTest, FragmentationModelsAboveTwoBecomeTwo) {
  for (const auto& [given, expected] : {std::pair{4, 2}, {3, 2}, {1, 1}, {0, 0}}) {
    ASSERT_EQ(Read("[options]\nCross Section = " + std::to_string(given) + "\n",
                   kSetupModeDocument),
              1);
    EXPECT_EQ(MechanismOptions.crossSectionModel, expected) << given;
  }
}

// Point counts the calculations cannot use and unknown model codes are refused in one
// message; the counts keep the old documents' 128 points.
TEST_F(OldFormatFileTest, UnusablePointCountsAndCodesAreRefused) {
  ASSERT_EQ(Read("[options]\nNP simple = 2147483647\nNP charge states = 0\nEnergy straggling = 2147483648\n",
                 kSetupModeDocument),
            1);
  EXPECT_EQ(DistributionSizes.simple, 128);
  EXPECT_EQ(DistributionSizes.chargeStates, 128);
  EXPECT_EQ(MechanismOptions.energyStragglingModel, 1);
  EXPECT_EQ(NP, 128);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  const std::string& text = messages_.Messages()[0].text;
  for (const char* refused : {"line 2: NP simple = 2147483647", "line 3: NP charge states = 0",
                              "line 4: Energy straggling = 2147483648"})
    EXPECT_NE(text.find(refused), std::string::npos) << refused << "\n" << text;
}

TEST_F(OldFormatFileTest, GrownMomentumAcceptanceIsReported) {
  ASSERT_EQ(Read(kVersion5Document, kSetupModeDocument), 1);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  const win::MessageRequest& message = messages_.Messages()[0];
  EXPECT_EQ(message.text,
            "The new momentum acceptance\n\ris equal to 3.00% instead\n\rof 2.00% (old "
            "value).\n\rPlease check momentum slits!");
  EXPECT_EQ(message.caption, kOldFormatCaption);
  EXPECT_EQ(message.style, win::MB_OK | win::MB_ICONINFORMATION);
}

TEST_F(OldFormatFileTest, AcceptanceWithinTwiceTheOldOneIsNotReported) {
  std::string text = kVersion5Document;
  text.replace(text.find("accept = 1"), 10, "accept = 1.5");
  ASSERT_EQ(Read(text, kSetupModeDocument), 1);
  EXPECT_TRUE(messages_.Messages().empty());
}

// A file cut anywhere, or with broken lines, is read as far as it goes: no crash, no message
// other than the acceptance one, and the fixed line is always rebuilt.
TEST_F(OldFormatFileTest, CutAndBrokenFilesAreReadAsFarAsTheyGo) {
  const std::string text = kVersion5Document;
  for (std::size_t cut = 0; cut <= text.size(); cut += 7) {
    ASSERT_EQ(Read(text.substr(0, cut), cut % 2), 1) << cut;
    EXPECT_EQ(BuildBlockStructure(), "DWDNMMMMMMM") << cut;
  }
  ResetUserCrossSectionList();
  const char* broken =
      "[options\nNP simple 64\n= 3\nCross Section =\n[slits]\nSlits intermediate = 5\n"
      "Slits intermediate = ,,\n[materials]\n#01 material Cont. = 9,79,1\n#01 thickness = 1\n"
      "[target&wedge]\nTarget contents = 0\nTarget thickness = x,y,z\n[cross sections]\n"
      "=\n  \n999\n  5 = 1\n[beam]\nA,Z,Q = ???\nIntensity = 5 xyz\n";
  ASSERT_EQ(Read(broken, kSetupModeDocument), 1);
  EXPECT_EQ(BuildBlockStructure(), "DWDNMMMMMMM");
  EXPECT_EQ(BlockLine.target->GetIngredientZ(0), 14);  // the reset's silicon stays
  EXPECT_NE(Material(1)->GetIngredientZ(0), 79);      // slot 9 does not exist
  EXPECT_EQ(UserCrossSectionList.GetRowCount(), 0);
}

// Every choice, switch and index of the old form one step beyond its codes, and every number
// that is not the whole field, misses a field or lies out of its range: refused with a message
// naming line, key and value; the setting keeps what the reader's resets gave it.
struct OldChoiceCase {
  const char* name;
  const char* section;
  const char* line;          // "key = value"
  const char* named = line;  // as the message names it
};
PRINT_CASE_AS_NAME(OldChoiceCase)

const OldChoiceCase kOldChoiceCases[] = {
    {"ChargeStateFormula", "options", "Charge method = 6"},
    {"NegativeFragmentationModel", "options", "Cross Section = -1"},
    {"EnergyLoss", "options", "Energy Loss = 4"},
    {"StragglingCalculation", "options", "EnergyStragMethod = 2"},
    {"SecondaryReactions", "options", "Secondary reactions = 2"},
    {"PrimaryBeamScattering", "options", "Prim.beam scatter = 2"},
    {"DeltaPeak", "options", "Delta peak = -1"},
    {"Mechanism", "mechanism", "Reaction = 12"},
    {"VelocityModel", "mechanism", "V calculation = 6"},
    {"MomentumModel", "mechanism", "Method v-sigma = 4"},
    {"CoulombCorrection", "mechanism", "Sigma corr 0 = 2"},
    {"FriedmanEnergy", "mechanism", "Friedman mode = 3"},
    {"ConvolutionEnergy", "convolution", "Convolution mode = 3"},
    {"ExcitationModel", "evaporation", "EvapMethod = 4"},
    {"StateDensity", "evaporation", "StateDensityMode = 3"},
    {"Friction", "evaporation", "Friction = 2"},
    {"ManualPrefragment", "evaporation", "Mode_Apf_manual = 2"},
    {"TargetIngredientSlot", "target&wedge", "Target contents = 5,4,1"},
    {"WedgeThicknessUnit", "target&wedge", "Wedge thickness = 8,300"},
    {"ChargeStatesNeitherNoNorYes", "options", "Charge states = Maybe"},
    {"CrossSectionsNeitherFitNorFile", "options", "Cross section = Maybe"},
    {"WedgeAngleWithLetters", "target&wedge", "Angle Instr.Wedge = 4.5abc"},
    {"RigidityThatIsNoNumber", "settings", "Brho1 = nan"},
    {"SlitWithoutItsWidth", "slits", "Slits first focus(wedge) = -10,10"},
    {"SlitOfDecimalComma", "slits", "Slits intermediate = -30,5,30,60"},
    {"SlitEdgesInTheWrongOrder", "slits", "Slits intermediate = 30,-30,60"},
    {"CrossSectionOfDecimalComma", "cross sections", "  1 32Mg12 = 1,5e-6", "32Mg12 = 1,5e-6"},
    {"CrossSectionThatIsNoNumber", "cross sections", "  1 32Mg12 = nan", "32Mg12 = nan"},
    {"NegativeCrossSection", "cross sections", "  1 32Mg12 = -1e-6", "32Mg12 = -1e-6"},
};

class OldFormatChoice : public OldFormatFileTest, public testing::WithParamInterface<OldChoiceCase> {};

TEST_P(OldFormatChoice, BeyondItsCodesIsRefusedNamingKeyAndLine) {
  const OldChoiceCase& c = GetParam();
  ASSERT_EQ(Read(std::string("[") + c.section + "]\n" + c.line + "\n", kSetupModeDocument), 1);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  const std::string named = std::string("line 2: ") + c.named;
  EXPECT_NE(messages_.Messages()[0].text.find(named), std::string::npos) << messages_.Messages()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Keys, OldFormatChoice, testing::ValuesIn(kOldChoiceCases), CaseName());

}  // namespace
