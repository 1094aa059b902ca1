// Every choice, switch and index of the option file, one step beyond its codes: the value is
// refused with a message naming the file's line, key and value, and the key keeps its default
// (the value in force for the keys that default to it).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/win/ScriptedMessageBox.h"
#include "tests/documents/options/FreshOptionSettings.h"
#include "tests/support/ParamCases.h"

namespace {

struct ChoiceCase {
  // Labels the test instance. GoogleTest wants these labels unique within the suite and free of
  // spaces, which the key cannot promise: "Turn Y-title" has a space, and "Method" occurs in four
  // sections.
  const char* name;
  // Needed with the key to find the row, because a key alone may be ambiguous: "ChargeState"
  // stands in both Display and Mechanism, with different ranges.
  const char* section;
  // Must match the option table letter for letter, odd spellings such as
  // "ChargeStateOptimimzation" included; otherwise ReadRowOf throws.
  const char* key;
  // Kept as text because it is pasted into the file and searched for in the message. It lies just
  // outside one end of the range: "6" for the Mechanism key ChargeState, whose code 5 is still
  // taken, or "0" for the ProtonPickup key mode, whose code 1 is still taken.
  const char* value;
};
PRINT_CASE_AS_NAME(ChoiceCase)

const ChoiceCase kChoiceCases[] = {
    {"ChartColumn", "Display", "display1", "-1"},
    {"SecondChartColumn", "Display", "display2", "-1"},
    {"TiltsHeldTogether", "Display", "AngleTargetStripper", "2"},
    {"ChargeStateMode", "Display", "ChargeState", "2"},
    {"CrossSectionSource", "Display", "CrossSection_FitFile", "-1"},
    {"CheckConfigurations", "Display", "CheckCfgFiles", "2"},
    {"CheckOptionFiles", "Display", "CheckOptFiles", "2"},
    {"BrhoMaximumOrMean", "Display", "BrhoMaxMean", "2"},
    {"BrhoOfFission", "Display", "BrhoMaxMeanLeftRight", "4"},
    {"ShowTime", "Display", "ShowTime", "-1"},
    {"SchemeAtStart", "Scheme", "Work", "2"},
    {"SchemeBackground", "Scheme", "bckgrnd", "2"},
    {"DefectMode", "Resolution", "Material defect procent or micron", "2"},
    {"EnergyResolutionMode", "Resolution", "Energy procent or MeV", "-1"},
    {"LogarithmicPlots", "Plots", "log", "2"},
    {"FilledPlots", "Plots", "fill", "2"},
    {"IdentificationPlot", "Plots", "ident", "-1"},
    {"MonteCarloCompression", "Plots", "MCtransform", "0"},
    {"MonteCarloPixel", "Plots", "MCpixel", "31"},
    {"TransmissionPixel", "Plots", "MCpixelTrans", "0"},
    {"PlottedChargeStates", "Plots", "ChargeStates", "3"},
    {"PlottedReactions", "Plots", "Reaction", "-1"},
    {"PrintTitleTurned", "Plots", "Turn Y-title", "2"},
    {"ScreenTitleTurned", "Plots", "Turn SCREEN Y-title", "2"},
    {"ElementRatesPrinted", "Plots", "Print Output for elements", "2"},
    {"ConditionUsed", "Plots", "UseCondition", "2"},
    {"AcquisitionStart", "Plots", "Acquisition start", "2"},
    {"HomePageSite", "Internet", "ORSO web-site", "-1"},
    {"VersionSite", "Internet", "ORSO version web-site", "-1"},
    {"DownloadSite", "Internet", "ORSO ftp-site", "-1"},
    {"CheckPeriodicity", "Internet", "periodicity", "8"},
    {"PrefragmentSearch", "Evaporation", "MethodSearchApf", "2"},
    {"FullCrossSectionFile", "Evaporation", "Make a full version of CS file", "2"},
    {"StateDensity", "Evaporation", "State density mode", "3"},
    {"UnstableNuclei", "Evaporation", "TakeAccountUnstable", "2"},
    {"GeometricalCorrection", "Evaporation", "GeomAA_Correction", "2"},
    {"Tunnelling", "Evaporation", "Tunnelling", "2"},
    {"UnboundCrossSections", "Evaporation", "AvoidUnboundCS", "2"},
    {"ProtectedChannels", "Evaporation", "ProtectedChannels", "2"},
    {"ManualPrefragment", "Evaporation", "Mode_manual", "2"},
    {"FastEvaporation", "Evaporation", "EvaporationVelocity", "-1"},
    {"Kramers", "Evaporation", "DissipationKramers", "2"},
    {"StepFunction", "Evaporation", "DissipationStepFunction", "2"},
    {"NeutronChannel", "Evaporation", "1n", "2"},
    {"GammaChannel", "Evaporation", "Gamma", "-1"},
    {"ExcitationModel", "Excitation", "Method", "4"},
    {"Thermalization", "Excitation", "Thermalization", "2"},
    {"Friction", "Excitation", "Friction", "2"},
    {"ParameterisedVariant", "Excitation", "EE_C_mode", "3"},
    {"PrimaryBeamScattering", "Mechanism", "Scattering", "2"},
    {"ChargeStateFormula", "Mechanism", "ChargeState", "6"},
    {"AngularStraggling", "Mechanism", "AngularStraggling", "4"},
    {"StragglingCalculation", "Mechanism", "EnerStrag_method", "2"},
    {"StragglingShape", "Mechanism", "EnerStrag_shape", "2"},
    {"EquilibriumThickness", "Mechanism", "equil_thickness", "2"},
    {"EquilibriumMode", "Mechanism", "EquilibriumMode", "2"},
    {"ChargeForEnergy", "Mechanism", "UseChargeForEnergy", "3"},
    {"ChargeStateOptimisation", "Mechanism", "ChargeStateOptimimzation", "2"},
    {"FragmentationModel", "Mechanism", "CrossSection", "5"},
    {"VelocityModel", "Velocity", "Method", "6"},
    {"VelocityExceed", "Velocity", "VelocityExceed", "2"},
    {"RamiPrefragment", "Velocity", "RamiPrefragment", "2"},
    {"VelocitySymmetry", "Velocity", "Symmetry", "2"},
    {"PickupShift", "Velocity", "Pfaff", "2"},
    {"ChargeExchangeShift", "Velocity", "ChargeExchange_Pfaff", "2"},
    {"MomentumModel", "Momentum", "Method", "4"},
    {"CoulombCorrection", "Momentum", "sigma_corr0", "2"},
    {"MassCorrection", "Momentum", "sigma_corr1", "-1"},
    {"FriedmanPrefragment", "Friedman", "Apf", "2"},
    {"FriedmanCoulomb", "Friedman", "Coulomb", "2"},
    {"FriedmanEnergy", "Friedman", "Mode", "3"},
    {"ConvolutionEnergy", "Convolution", "Method", "3"},
    {"BarrierShape", "Fusion", "BarrierShape", "2"},
    {"CompoundFormation", "Fusion", "P_CN", "2"},
    {"BarrierVanishing", "Fusion", "UseVanishing", "2"},
    {"VanishingModel", "Fusion", "VanishMode", "2"},
    {"NuclearPotential", "Fusion", "Potential", "2"},
    {"FissionAngularShape", "Fission", "FisAngDistShape", "2"},
    {"FissionMomentumCut", "Fission", "FisMomCutForAngDist", "3"},
    {"FissionOddEven", "Fission", "FisOddEvenCorrections", "2"},
    {"PostScission", "Fission", "FisPostScissionEvaporation", "2"},
    {"FissionExcitationMethod", "Fission", "FisTXEmethod", "2"},
    {"CoulombFissionPoints", "CoulombFission", "FisDeexcitFunctionPoints", "3"},
    {"AbrasionFissionVelocity", "AbrasionFission", "Velocity", "2"},
    {"AbrasionFissionRegions", "AbrasionFission", "HML", "8"},
    {"AppendOrOverwrite", "CSfile", "AppendOverwrite", "2"},
    {"AttachedInside", "CSfile", "AttachedInside", "2"},
    {"CrossSectionsInPlots", "CSfile", "ShowCSinPlot", "2"},
    {"ChiSquare", "CSfile", "Chi2", "2"},
    {"BarrierOddEven", "FissionBarrier", "OddEven", "2"},
    {"BarrierShell", "FissionBarrier", "Shell", "2"},
    {"BarrierColumn", "FissionBarrier", "InOutMax", "3"},
    {"FallbackTableModel", "FissionBarrier", "ModeForUser", "3"},
    {"NegativeFallback", "FissionBarrier", "ModeForUser", "-1"},
    {"SecondaryReactions", "SecReactions", "SecondaryReactions", "2"},
    {"SecondaryReactionModel", "SecReactions", "CrossSectionSR", "3"},
    {"FissionFilter", "SecReactions", "fiss_FilterUse0", "4"},
    {"FragmentationFilter", "SecReactions", "frag_FilterUse2", "-1"},
    {"DataFitDivide", "DataFit", "Divide", "2"},
    {"OptimumTargetSmoothing", "TargetOptimization", "Spline for Optimal Target plot", "2"},
    {"OptimisedQuantity", "TargetOptimization", "Mode", "4"},
    {"TwoWedgePrimaryBeam", "DataTW", "PrimaryBeam", "2"},
    {"TwoWedgeAngle", "DataTW", "WedgeAngle", "2"},
    {"GammaEfficiencyMode", "GammaDetector", "mode", "3"},
    {"GammaTimeOfFlight", "GammaDetector", "useTOFforZQ0", "2"},
    {"GammaEnergyEfficiency", "GammaDetector", "UseEnergy", "2"},
    {"GammaGeometricalEfficiency", "GammaDetector", "UseGeom", "-1"},
    {"TertiaryReactions", "SecTarget", "tertiary", "2"},
    {"SecondaryTargetMethod", "SecTarget", "method", "3"},
    {"MonteCarloOpticsOrder", "MC_options", "HighOrder", "6"},
    {"MonteCarloAngularStraggling", "MC_options", "strag_ang", "2"},
    {"MonteCarloEnergyStraggling", "MC_options", "strag_ene", "2"},
    {"MonteCarloLateralStraggling", "MC_options", "strag_lat", "2"},
    {"MonteCarloResolution", "MC_options", "resolution", "2"},
    {"MonteCarloXYResolution", "MC_options", "XYresolution", "2"},
    {"MonteCarloRadialSign", "MC_options", "MC_RadialSign", "2"},
    {"MonteCarloDefect", "MC_options", "defect", "2"},
    {"MonteCarloChargeStates", "MC_options", "charge", "2"},
    {"MonteCarloReactionLosses", "MC_options", "loss_reaction", "2"},
    {"MonteCarloAngularAcceptance", "MC_options", "ang_acceptance", "2"},
    {"MonteCarloReactionAngles", "MC_options", "reaction_ang", "2"},
    {"MonteCarloReactionMomenta", "MC_options", "reaction_mom", "2"},
    {"MonteCarloCrossSections", "MC_options", "CS_use", "2"},
    {"MonteCarloEnvelope", "MC_options", "Envelope_show", "2"},
    {"MonteCarloOrientation", "MC_options", "XY_orientation", "2"},
    {"MonteCarloBore", "MC_options", "Use_bore", "2"},
    {"RayFileRecycled", "MC_options", "outside_cikl", "2"},
    {"RayFileSigmas", "MC_options", "outside_sigma", "2"},
    {"RayFileMode", "RayFile", "Mode", "4"},
    {"RayFileUnit", "RayFile", "Unit", "2"},
    {"RayFileNumbering", "RayFile", "Ncolumn", "2"},
    {"RayFileLocations", "RayFile", "Nlocations", "11"},
    {"RayFileFields", "RayFile", "Nfields", "0"},
    {"RayFileRays", "RayFile", "Nrays", "1000001"},
    {"RayFileSeparator", "RayFile", "Separator", "4"},
    {"RayFileAllRays", "RayFile", "WriteRays", "2"},
    {"RayFileXAxis", "RayFile", "X_axis", "12"},
    {"RayFileYAxis", "RayFile", "Y_axis", "-1"},
    {"RayFileFieldKind", "RayFile", "order07", "33"},
    {"RayFileLocation", "RayFile", "locat03", "-1"},
    {"LevmarBounds", "Levmar", "Bounds", "2"},
    {"LevmarExample", "Levmar", "Example", "16"},
    {"RadiationIntegrator", "RadiationRes", "model", "5"},
    {"RadiationIsotopes", "RadiationRes", "IsotopesToPlot", "3"},
    {"RadiationChart", "RadiationRes", "plot2D", "-1"},
    {"RadiationConservation", "RadiationRes", "Conservation", "2"},
    {"PickupMode", "ProtonPickup", "mode", "0"},
    {"PickupCrossSection", "ProtonPickup", "CS", "2"},
};

// Finds the table row whose target and default the test compares against. Rows marked kNotRead are
// passed over, since a key that the reader ignores could neither be refused nor fall back to a
// default. The first match is returned.
const OptionKey& ReadRowOf(const ChoiceCase& c) {
  for (const OptionKey& row : OptionKeyTable())
    if (row.section == c.section && row.key == c.key && row.read != OptionRead::kNotRead) return row;
  // There is no row to refer to here, so a misspelt section or key stops the case with an
  // exception. GoogleTest reports that as a failure of this case, with the key in the text, and
  // goes on with the others.
  throw std::logic_error(std::string("no key ") + c.key);
}

// GoogleTest builds a new fixture for each row of kChoiceCases, so no case uses the files object
// of another.
class OptionsFileChoice : public ::testing::TestWithParam<ChoiceCase> {
 protected:
  // Constructed before the test body runs and destroyed after it. The result of its WriteOptions
  // is what ReadOptionsFile takes.
  FreshOptionFiles files;
};

// Writes a file holding the one bad key, reads it, and checks three things: exactly one message
// appeared, it names the place and the value, and the setting holds what it should after a
// refusal.
TEST_P(OptionsFileChoice, BeyondItsCodesIsRefusedAndKeepsItsDefault) {
  const ChoiceCase& c = GetParam();
  const OptionKey& row = ReadRowOf(c);
  // Has to be fetched before the read, which may overwrite the target. Afterwards the earlier
  // value could no longer be told from a default.
  const double inForce = GetOptionNumber(row);
  // Must exist before ReadOptionsFile runs, so that the refusal is collected in Messages() for the
  // checks below.
  win::ScriptedMessageBox messages;
  ReadOptionsFile(files.WriteOptions("choice.lopt", std::string("[") + c.section + "]\n" + c.key + "=" + c.value + "\n"));
  // An ASSERT, because front() below must not be called on an empty list. The exact count also
  // shows that the many keys absent from this file raise no message of their own.
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string named = std::string("line 2: [") + c.section + "] " + c.key + " = " + c.value;
  // Searches for a part of the message, so the wording around it may change without breaking the
  // cases. The full text is printed on failure.
  EXPECT_NE(messages.Messages().front().text.find(named), std::string::npos) << messages.Messages().front().text;
  // Two fallbacks exist. A row marked kValueInForce, such as the Evaporation key 1n, must still
  // hold the number fetched before the read; other rows must hold the default from the table.
  // Exact comparison suits these settings because small whole codes have no rounding error.
  EXPECT_EQ(GetOptionNumber(row), row.read == OptionRead::kValueInForce ? inForce : row.number);
}

// A new row in kChoiceCases becomes a test of its own without further code, provided its name is
// not yet used.
INSTANTIATE_TEST_SUITE_P(Keys, OptionsFileChoice, ::testing::ValuesIn(kChoiceCases), CaseName());

// A layer's thickness unit beyond the eight units: the line is refused and the default line
// stands for it.
TEST(OptionsFileChoices, LayerUnitBeyondTheUnitsReadsTheDefaultLine) {
  // Tested apart from the table above because a layer is a line of several fields, while
  // GetOptionNumber yields a single number.
  FreshOptionFiles files;
  win::ScriptedMessageBox messages;
  // The second field is the unit. With eight units counted from 0 the last is 7, so 8 is the first
  // one refused. The thickness 1000 differs from the default on purpose, to show what happens to
  // the rest of the line.
  ReadOptionsFile(files.WriteOptions("unit.lopt", "[MSP144]\ndetector=2,8,1000,0.001,0,1\n"));
  ASSERT_EQ(messages.Messages().size(), 1u);
  // The message quotes the whole line of fields, not just the unit that caused the refusal.
  EXPECT_NE(messages.Messages().front().text.find("line 2: [MSP144] detector = 2,8,1000,0.001,0,1"),
            std::string::npos);
  EXPECT_EQ(Msp144Settings().detector.GetUnit(), 0);  // the default line "2,0,500000,0.00012,0,1"
  // Had only the unit been replaced, 1000 would stand here. The value 500000 shows that the
  // refused line is dropped as a whole.
  EXPECT_DOUBLE_EQ(Msp144Settings().detector.GetThickness(), 500000);
}

// The codes at both ends of their ranges are taken without a message.
TEST(OptionsFileChoices, CodesAtTheirLimitsAreTaken) {
  // Counterpart of the refusals above: together they pin the limit from both sides, so that moving
  // a limit by one makes a test fail.
  FreshOptionFiles files;
  win::ScriptedMessageBox messages;
  // Nlocations=10 and Nrays=1000000 are one below the refused 11 and 1000001. AngularStraggling=0,
  // InOutMax=0 and mode=1 are lower ends, the last because ProtonPickup counts from 1.
  ReadOptionsFile(files.WriteOptions("limits.lopt",
                                     "[Mechanism]\nChargeState=5\nAngularStraggling=0\nCrossSection=4\n"
                                     "[Velocity]\nMethod=5\n[FissionBarrier]\nModeForUser=2\nInOutMax=0\n"
                                     "[RayFile]\nNlocations=10\nNrays=1000000\norder14=32\n"
                                     "[ProtonPickup]\nmode=1\n"));
  // Covers all keys of the file at once, including AngularStraggling, whose stored value is not
  // compared below.
  EXPECT_TRUE(messages.Messages().empty());
  // Silence alone would not prove that a code was used, so the stored values are compared as well.
  EXPECT_EQ(MechanismOptions.chargeStateFormula, 5);
  EXPECT_EQ(MechanismOptions.crossSectionModel, 4);
  // Sections and settings objects do not match one to one: the key Method of [Velocity] ends up in
  // MechanismOptions, as do the [FissionBarrier] and [ProtonPickup] keys.
  EXPECT_EQ(MechanismOptions.velocityModel, 5);
  EXPECT_EQ(MechanismOptions.fissionBarrierModeForUser, 2);
  EXPECT_EQ(MechanismOptions.fissionBarrierColumn, 0);
  EXPECT_EQ(RayFileData.locationCount, 10);
  EXPECT_EQ(RayFileData.rayCount, 1000000);
  // The digits in the key are the index into the array, so order14 fills element 14.
  EXPECT_EQ(RayFileData.fieldOrder[14], 32);
  EXPECT_EQ(MechanismOptions.pickupMode, 1);
}

}  // namespace
