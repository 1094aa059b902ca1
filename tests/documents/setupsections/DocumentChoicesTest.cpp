// Every choice, switch and index a set-up document holds, one step beyond its codes: the value
// is refused with one message naming the line, the key and the value, and the setting keeps
// what it had. The codes at their limits are taken without a message.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "documents/setup/SetupFile.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFit.h"
#include "separator/BlockLine.h"
#include "separator/BlockSolenoid.h"
#include "settings/MechanismOptions.h"
#include "tests/documents/setupsections/SetupSectionsTestSupport.h"
#include "tests/support/ParamCases.h"

namespace {

constexpr std::string_view kVersionLine = "Version 10.0.10\n\n";

// One setting with a value that must be refused. The line is written as the message repeats it,
// with single blanks around the equal sign, because the test searches the message for this very
// text.
struct DocumentChoiceCase {
  const char* name;
  const char* blockLetter;  // the document's one block, whose section this is; null: a global one
  const char* section;
  const char* line;  // "key = value"
};
PRINT_CASE_AS_NAME(DocumentChoiceCase)

// The document of the case and the number of its line.
std::pair<std::string, int> DocumentOf(const DocumentChoiceCase& c) {
  std::string text(kVersionLine);
  // A block's section needs the block to exist, so the document first declares a line of that one
  // block. Letter "S" with section "DriftSettings" becomes "[S1_DriftSettings]", where 1 is the
  // block's number.
  if (c.blockLetter) {
    text.append("[general]\n BlockStructure = ").append(c.blockLetter).append("\n\n[");
    text.append(c.blockLetter).append("1_");
  } else {
    text.append("[");
  }
  text.append(c.section).append("]\n ").append(c.line).append("\n");
  return {text, c.blockLetter ? 7 : 4};
}

// Where a code has an upper and a lower limit, both sides may have a case, as with drift modes 4
// and -1. The values just inside some of these limits are taken in
// CodesAtTheirLimitsAreTakenWithoutMessage: drift mode 3, tuning parameter 27 and fit constraint
// 43 stand against 4, 28 and 44 here. A limit that is moved has to be moved in both places.
const DocumentChoiceCase kDocumentChoiceCases[] = {
    // Global sections.
    {"BeamShapeMode", nullptr, "OpticsBeam", "ShapeX = 3"},
    {"BeamShapeLink", nullptr, "OpticsBeam", "ShapeT = 28673"},
    {"SlitsBeforeTargetShape", nullptr, "SlitsBeforeTarget", "Shape = 2"},
    {"ApertureBeforeTarget", nullptr, "SlitsBeforeTarget", "ApertureShape = -1"},
    {"PrimaryBeamScattering", nullptr, "options", "Prim.beam scatter = 2"},
    {"DeltaPeak", nullptr, "options", "Delta peak = 2"},
    {"BrhoMaximumOrMean", nullptr, "options", "BrhoMeanMax = 2"},
    {"BrhoOfFission", nullptr, "options", "BrhoMeMaLeRi = 4"},
    {"TargetIngredientSlot", nullptr, "target", "Target contents = 5,6,1,12"},
    {"TargetThicknessUnit", nullptr, "target", "Target thickness = 8,100,1.85,0,0"},
    {"FusionCompoundSlot", nullptr, "target", "Target fusion compound = 5"},
    {"VelocityModel", nullptr, "mechanism", "V calculation = 6"},
    {"ChargeStateFormula", nullptr, "mechanism", "Charge method = 6"},
    {"NegativeFragmentationModel", nullptr, "mechanism", "EPAX Cross Section = -1"},
    {"FastAbrasion", nullptr, "mechanism", "AA_fast = 2"},
    {"CoulombCorrection", nullptr, "mechanism", "Sigma corr 0 = 2"},
    {"EnergyLoss", nullptr, "mechanism", "Energy Loss = 4"},
    {"FissionMomentumCut", nullptr, "fission", "FisMomCutForAngDist = 3"},
    {"StateDensity", nullptr, "evaporation", "StateDensityMode = 3"},
    {"NeutronChannel", nullptr, "evaporation", "mode_1n = 2"},
    {"FallbackBarrierModel", nullptr, "fission_barrier", "ModeForUser = 3"},
    {"BarrierColumn", nullptr, "fission_barrier", "FB_InOutMax = 3"},
    {"ExcitationFriction", nullptr, "excitation_energy", "Friction = 2"},
    {"SecondaryReactionModel", nullptr, "mechanism", "SR Cross Section = 3"},
    {"SecondaryTargetMethod", nullptr, "sec_target", "method = 3"},
    {"GammaEfficiencyMode", nullptr, "gamma_detection", "mode = 3"},
    {"PlotCondition", nullptr, "plot", "UseCondition = 2"},
    {"MonteCarloKindRadio", nullptr, "MC_options", "dXsel = 20"},
    {"MonteCarloIonParameter", nullptr, "MC_options", "dAZQ_X = 9"},
    {"MonteCarloVelocity", nullptr, "MC_options", "dVEL_Y = 5"},
    {"MonteCarloRunMode", nullptr, "MC_options", "dIso_mode = -1"},
    {"MonteCarloOpticsOrder", nullptr, "MC_options", "HighOrder = 6"},
    {"GateMode", nullptr, "MC_options", "G1_gate = 1 3 0.0000 1.0000"},
    {"GateQuantity", nullptr, "MC_options", "G2_component = 32 0,S1,S1,S1"},
    {"LevmarExample", nullptr, "Levmar_fit", "Example = 16"},
    {"CrossSectionListAppends", nullptr, "cs_file", "AppendOverwrite = 2"},
    {"CrossSectionListInside", nullptr, "cs_file", "AttachedInside = -1"},
    {"CrossSectionListPlotted", nullptr, "cs_file", "ShowCSinPlot = 2"},
    {"CrossSectionListChiSquare", nullptr, "cs_file", "Chi2 = 2"},
    // Choices of two words, and switches that once took any number.
    {"ChargeStatesNeitherNoNorYes", nullptr, "options", "Charge states = Maybe"},
    {"CrossSectionsNeitherFitNorFile", nullptr, "mechanism", "Cross section = Fitted"},
    {"CutEdgeEffectOfTwo", nullptr, "options", "CutEdgeEffect = 2"},
    {"TargetStateOfTwo", nullptr, "target", "Target thickness = 0,1800,1.85,0,2"},
    {"TargetUseForChargeStatesOfAHalf", nullptr, "target", "Targ use for Q-states = 0.5"},
    {"StripperUseForChargeStatesOfTwo", nullptr, "target", "Degra use for Q-states = 2"},
    {"TargetDefectMode", nullptr, "target", "Target Defect = 2,0.1"},
    {"SetOnTheBeam", nullptr, "settings", "ReglageOnBeam = 2"},
    {"SlitBeforeTargetInUse", nullptr, "SlitsBeforeTarget", "X_action = 2,0,1"},
    {"SlitBeforeTargetJoint", nullptr, "SlitsBeforeTarget", "Y_size = -1,-15,-50,15,50"},
    {"GateInUse", nullptr, "MC_options", "G1_gate = 2 1 0.0000 1.0000"},
    {"GateRfFlag", nullptr, "MC_options", "G2_component = 0 2,,,"},
    // Block sections.
    {"DriftModeBeyondTheElectricQuadrupole", "S", "DriftSettings", "Mode = 4"},
    {"NegativeDriftMode", "S", "DriftSettings", "Mode = -1"},
    {"DriftShownQuantity", "S", "DriftSettings", "ShowLength = 4"},
    {"EffectiveLengthMode", "S", "DriftSettings", "Leff_mode = 4"},
    {"CalculateAuto", "S", "General", "CalculateAuto = 3"},
    {"RemotePermission", "S", "General", "RemotePermission = 2"},
    {"SEMethod", "S", "General", "SE_method = 2"},
    {"SlitsShape", "S", "slits", "SlitsShape = 2"},
    {"ApertureShape", "S", "slits", "ApertureShape = -1"},
    {"AngularAcceptanceShape", "S", "AngAcceptance", "Shape = 2"},
    {"SolenoidDrivingState", "L", "SolenoidSettings", "Sstate = 7"},
    {"NegativeTuningParameter", "L", "SolenoidSettings", "TuningParameter = -1"},
    {"TuningParameterBeyondTheList", "L", "SolenoidSettings", "TuningParameter = 28"},
    {"SolenoidFieldSign", "L", "SolenoidSettings", "Direction = 0"},
    {"SolenoidSoftEdges", "L", "SolenoidSettings", "UseSoftCorrections = 2"},
    {"SolenoidDriftMode", "L", "SolenoidSettings", "Drift_mode = 2"},
    {"SolenoidGlobalMatrix", "L", "SolenoidSettings", "UseGlobalMatrix = 2"},
    {"NegativeFitConstraint", "F", "FitSettings", "Constraint = -6"},
    {"FitConstraintBeyondTheSecondOrder", "F", "FitSettings", "Constraint = 44"},
    {"FitOperand", "F", "FitSettings", "Operand = 3"},
    {"FitActive", "F", "FitSettings", "Active = 2"},
    {"FitSecondOrderElement", "F", "FitSettings", "SecOrder = 100"},
    {"FitSecondOrderCoordinateBeyondSix", "F", "FitSettings", "SecOrder = 170"},
    {"DipoleSecondOrder", "D", "DipoleTransport", "Calculate2Order = 2"},
    {"NegativeElectronCount", "D", "General", "ZmQ = -1"},
    {"ElectronCountBeyondTheElements", "D", "General", "ZmQ = 201"},
    {"CompensatingFace", "C", "D6_Settings", "FaceShape = 2"},
    {"CompensatedParameter", "C", "D6_Settings", "ParamToMinimize = 8"},
    {"WienPlane", "N", "WienSettings", "SelectionPla = 2"},
    {"WienKeptField", "N", "WienSettings", "KeepB = 3"},
    {"WienBending", "N", "WienSettings", "Bending = -1"},
    {"ElectricDipolePlane", "E", "ElectricDipoleSettings", "Direction = 2"},
    {"ElectrodeShape", "E", "ElectricDipoleSettings", "BendType = 3"},
    {"GasFilledAutomatic", "G", "GFS_Settings", "AutoCalculate = 2"},
    {"GasFilledMean", "G", "GFS_Settings", "OptionSetMean = 2"},
    {"GasFill", "G", "GFS_Settings", "GasFill = 2"},
    {"WedgeProfileMode", "W", "WedgeSettings", "ProfileMode = 4"},
    {"WedgeDesiredProfile", "W", "WedgeSettings", "PhysProfileDesirable = 3"},
    {"WedgeDirection", "W", "WedgeSettings", "Direction = 2"},
    {"WedgeReverse", "W", "WedgeSettings", "DirectReverse = 3"},
    {"WedgePolynomialOrder", "W", "WedgeSettings", "Porder = 5"},
    {"WedgePolynomialOfNoOrder", "W", "WedgeSettings", "Porder = 0"},
    {"KickerVoltageMode", "K", "KickerSettings", "EUmode = 2"},
    {"KickerFrequencyMode", "K", "KickerSettings", "RFmode = 2"},
    {"KickerPlane", "K", "KickerSettings", "XYdirection = 2"},
    {"KickerTuningMode", "K", "KickerSettings", "TuningMode = 2"},
    {"KickerTuningPosition", "K", "KickerSettings", "TuneOnPosition = 6"},
    {"KickerSlits", "K", "KickerSettings", "AutoSetSlits = 2"},
    {"BuncherTransitTime", "B", "BuncherSettings", "ttf_mode = 2"},
    {"BuncherCriterion", "B", "BuncherSettings", "tuning_mode = 4"},
    {"MaterialThicknessUnit", "M", "Compound", "thickness = -1,100,1,0,0"},
    {"MaterialIngredientSlot", "M", "Compound", "contents1 = 5,6,1,12"},
    {"MaterialResolutionMode", "M", "Compound", "ResolutionE = 2,0.5"},
    {"MaterialState", "M", "Compound", "thickness = 0,100,1,0,2"},
    {"MaterialUseForChargeStates", "M", "Compound", "Use for Q-states = 3"},
    {"BlockInUse", "S", "General", "Available = 2"},
    {"BlockNameHeld", "S", "General", "Name = Drift,2"},
    {"SecondOrderMatrix", "D", "General", "SecondOrder = 2"},
    {"FieldFitInUse", "D", "General", "B-fitting = 2 0 -10.000 10.000"},
    {"ProductionTarget", "M", "ProdTarget", "ProdTarget = 2"},
    {"CalibrationDirection", "M", "BlockCalibration", "TOF = 2,1,0,ns"},
};

// Runs the one test below for each row of the table, on top of the set-up that the other tests of
// set-up documents share.
class DocumentChoice : public SetupSectionsTest, public testing::WithParamInterface<DocumentChoiceCase> {};

// Writes the case's document, reads it and compares the one message with the case. The value that
// the setting keeps is not looked at here; RefusedCodesLeaveTheBlocksTheirOwnValues does that for
// a few of the settings.
TEST_P(DocumentChoice, BeyondItsCodesIsRefusedNamingKeyAndLine) {
  const DocumentChoiceCase& c = GetParam();
  const auto [text, line] = DocumentOf(c);
  // Stands before the read so that it is in place when the message comes.
  win::ScriptedMessageBox messages;
  const auto file = documents_.WriteFile("choice.zad", text);
  // Reading still returns 1: a refused value costs that setting alone and does not make the
  // document fail to open.
  ASSERT_EQ(ReadFile(file), 1);
  // Exactly one message is expected, and the assertion ends the test otherwise, since the lines
  // below take the first message.
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages().front().caption, file.string());
  const std::string named = "line " + std::to_string(line) + ": " + c.line;
  EXPECT_NE(messages.Messages().front().text.find(named), std::string::npos) << messages.Messages().front().text;
}

INSTANTIATE_TEST_SUITE_P(Keys, DocumentChoice, testing::ValuesIn(kDocumentChoiceCases), CaseName());

// Gives the block after the stripper, for documents that declare a line of one block. The cast to
// a reference throws std::bad_cast if the block is of another type, so a wrong line fails the test
// instead of being read as something else. Call it again after each ReadFile, as the line then
// holds another block.
template <class Block>
const Block& OnlyBlock() {
  return dynamic_cast<const Block&>(*BlockLine.stripper->GetNext());
}

// For the tests that take no case from a table. They need a fixture of their own because
// DocumentChoice is a parameterized one.
class DocumentChoices : public SetupSectionsTest {};

// A choice of two words reads as written whether or not an editor stripped the blanks that pad
// its word ("No ", "Fit "), and without a message.
struct TwoWordCase {
  const char* name;
  const char* section;
  const char* line;
  // Points at the field of MechanismOptions that the key sets, so one test can preset and check
  // fields of different sections.
  int* variable;
  int expected;
};
PRINT_CASE_AS_NAME(TwoWordCase)

const TwoWordCase kTwoWordCases[] = {
    {"NoWithoutItsBlank", "options", "Charge states = No", &MechanismOptions.chargeStateOption, 0},
    {"NoWithItsBlank", "options", "Charge states = No ", &MechanismOptions.chargeStateOption, 0},
    {"Yes", "options", "Charge states = Yes", &MechanismOptions.chargeStateOption, 1},
    {"FitWithoutItsBlank", "mechanism", "Cross section = Fit", &MechanismOptions.crossSectionFromFile, 0},
    {"FitWithItsBlank", "mechanism", "Cross section = Fit    ", &MechanismOptions.crossSectionFromFile, 0},
    {"File", "mechanism", "Cross section = File", &MechanismOptions.crossSectionFromFile, 1},
};

class TwoWordChoice : public SetupSectionsTest, public testing::WithParamInterface<TwoWordCase> {};

// The field is first set to the opposite of what is expected, 1 where 0 is due. A word that was
// not understood would leave it there, and the check would fail even though the expected value may
// be the usual one.
TEST_P(TwoWordChoice, ReadsItsWordWithOrWithoutTheBlanks) {
  const TwoWordCase& c = GetParam();
  *c.variable = 1 - c.expected;
  win::ScriptedMessageBox messages;
  // The two-word case is turned into a DocumentChoiceCase without a block, to reuse DocumentOf;
  // its name stays empty and the line number that comes with the text is not needed.
  ASSERT_EQ(ReadFile(documents_.WriteFile("choice.zad", DocumentOf({"", nullptr, c.section, c.line}).first)), 1);
  EXPECT_EQ(*c.variable, c.expected);
  // The document gives a single setting, so messages about settings it does not give are set
  // aside, and what remains must be empty.
  const std::vector<win::MessageRequest> told = MessagesBesideSettingsNotGiven(messages);
  EXPECT_TRUE(told.empty()) << told.front().text;
}

INSTANTIATE_TEST_SUITE_P(Words, TwoWordChoice, testing::ValuesIn(kTwoWordCases), CaseName());

// The values that once reached a dialog or a calculation beyond their tables keep the block's
// own.
TEST_F(DocumentChoices, RefusedCodesLeaveTheBlocksTheirOwnValues) {
  // One message box serves all four reads, so the count at the end covers the whole test.
  win::ScriptedMessageBox messages;
  ASSERT_EQ(ReadFile(documents_.WriteFile("drift.zad", DocumentOf({"", "S", "DriftSettings", "Mode = 4"}).first)), 1);
  EXPECT_EQ(OnlyBlock<BLOCK_Drift>().GetMode(), kDriftStandard);
  // Written out in full because DocumentOf makes a document with one setting, and this one has two
  // refused values in the same section.
  ASSERT_EQ(ReadFile(documents_.WriteFile("sol.zad", "Version 10.0.10\n\n[general]\n BlockStructure = L\n\n"
                                                     "[L1_SolenoidSettings]\n Sstate = 7\n TuningParameter = -1\n")),
            1);
  // Both values of the section are checked, so a refusal of the first must not let the second slip
  // through.
  EXPECT_EQ(OnlyBlock<BLOCK_Sol>().Model().Sstate, kSolenoidFieldDrives);
  EXPECT_EQ(OnlyBlock<BLOCK_Sol>().TuningParameter, 0);
  ASSERT_EQ(ReadFile(documents_.WriteFile("fit.zad", DocumentOf({"", "F", "FitSettings", "Constraint = -6"}).first)), 1);
  EXPECT_EQ(OnlyBlock<BLOCK_Fit>().Constraint, 1);
  // This setting belongs to no block and is not made anew with the line, so it is given a known
  // value first. The refused 3 must leave this 1 in place.
  MechanismOptions.fissionBarrierModeForUser = 1;
  ASSERT_EQ(ReadFile(documents_.WriteFile("barrier.zad",
                                          DocumentOf({"", nullptr, "fission_barrier", "ModeForUser = 3"}).first)),
            1);
  EXPECT_EQ(MechanismOptions.fissionBarrierModeForUser, 1);
  // Four documents give four messages although five values were refused: the solenoid's two share
  // one message, as refusals are told once for each read.
  EXPECT_EQ(messages.Messages().size(), 4u);
}

TEST_F(DocumentChoices, CodesAtTheirLimitsAreTakenWithoutMessage) {
  win::ScriptedMessageBox messages;
  // The line has three blocks in the order of the letters, and each setting stands at an end of
  // its range. Direction takes -1 although the table above refuses 0, so its codes are not a plain
  // range from zero. SecOrder = 666 has the highest digit in every place, where 170 is refused for
  // its 7.
  ASSERT_EQ(ReadFile(documents_.WriteFile(
                "limits.zad", "Version 10.0.10\n\n[general]\n BlockStructure = SLF\n\n"
                              "[S1_DriftSettings]\n Mode = 3\n ShowLength = 3\n"
                              "[L1_SolenoidSettings]\n Sstate = 1\n TuningParameter = 27\n Direction = -1\n"
                              "[F1_FitSettings]\n Constraint = 43\n Operand = 2\n SecOrder = 666\n")),
            1);
  const std::vector<win::MessageRequest> told = MessagesBesideSettingsNotGiven(messages);
  EXPECT_TRUE(told.empty()) << told.front().text;
  // The blocks are reached in the order "SLF": the first is the drift, the next the solenoid and
  // the one after it the fit. Each cast to a reference throws if the line was built in another
  // order.
  const BLOCK* block = BlockLine.stripper->GetNext();
  EXPECT_EQ(dynamic_cast<const BLOCK_Drift&>(*block).GetMode(), kDriftElectricQuadrupole);
  const auto& solenoid = dynamic_cast<const BLOCK_Sol&>(*block->GetNext());
  EXPECT_EQ(solenoid.Model().Sstate, kSolenoidCurrentDrives);
  EXPECT_EQ(solenoid.TuningParameter, 27);
  EXPECT_EQ(solenoid.Direction, -1);
  // Ties the number 43 in the text to the program's constant, so a change of the constant shows up
  // here.
  EXPECT_EQ(dynamic_cast<const BLOCK_Fit&>(*block->GetNext()->GetNext()).Constraint, BLOCK_Fit::kSecondOrderCode);
}

// Files before 9.8.10 numbered the electric quadrupole 4: their drifts still read.
TEST_F(DocumentChoices, OldFilesKeepTheirOwnDriftModes) {
  // Mode 4, refused in a document of version 10.0.10, must here give the electric quadrupole,
  // which newer files write as 3, and without a message about the value.
  win::ScriptedMessageBox messages;
  // 9.8.9 is the closest version below 9.8.10. It also needs the parts compared as numbers, where
  // 9 is less than 10; compared as text, "9.8.9" would come after "9.8.10" and the file would be
  // taken for a new one.
  ASSERT_EQ(ReadFile(documents_.WriteFile("old.zad", "Version 9.8.9\n\n[general]\n BlockStructure = S\n\n"
                                                     "[S1_DriftSettings]\n Mode = 4\n")),
            1);
  const std::vector<win::MessageRequest> told = MessagesBesideSettingsNotGiven(messages);
  EXPECT_TRUE(told.empty()) << told.front().text;
  EXPECT_EQ(OnlyBlock<BLOCK_Drift>().GetMode(), kDriftElectricQuadrupole);
}

}  // namespace
