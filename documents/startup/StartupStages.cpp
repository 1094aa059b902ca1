#include "documents/startup/StartupStages.h"

#include "distributions/DistributionDefaults.h"
#include "documents/options/Msp144Settings.h"
#include "documents/options/OptionsFile.h"
#include "documents/setup/NewDocumentValues.h"
#include "documents/setup/SetupDocument.h"
#include "documents/startup/ChoiceTables.h"
#include "documents/startup/FileNameTable.h"
#include "models/AbrasionFissionRegion.h"
#include "models/CSfile.h"
#include "models/DecayBranching.h"
#include "models/Fireball.h"
#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"
#include "models/ReactionModelObjects.h"
#include "models/VelocityConvolutionModel.h"
#include "montecarlo/MonteCarloSettings.h"
#include "physics/ChargeStates.h"
#include "physics/DecayTables.h"
#include "physics/DefaultMaterialRecord.h"
#include "physics/ElementTables.h"
#include "physics/FileNameEntries.h"
#include "physics/Globals.h"
#include "physics/IonizationTable.h"
#include "physics/MassTables.h"
#include "physics/matter/RangeTables.h"
#include "physics/matter/StragglingSamplers.h"
#include "physics/reactions/FissionBarrierTable.h"
#include "physics/reactions/FusionBarrier.h"
#include "physics/reactions/FusionCompound.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WriteFailure.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/DefaultLine.h"
#include "separator/LineBeam.h"
#include "separator/LineOptics.h"
#include "separator/SlitOne.h"
#include "separator/TransportServices.h"
#include "settings/CalculatorSettings.h"
#include "settings/CellLabelOptions.h"
#include "settings/DecayColourTables.h"
#include "settings/DisplayOptions.h"
#include "settings/DistributionSizes.h"
#include "settings/EvaporationSettings.h"
#include "settings/IdentPlotSettings.h"
#include "settings/InternetSettings.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "settings/OptimisationSettings.h"
#include "settings/ProgramSettings.h"
#include "settings/SchemeOptions.h"
#include "settings/SecondaryReactionSettings.h"
#include "settings/StragglingSettings.h"
#include "transport/CalcListOperations.h"
#include "transport/InstalledServices.h"
#include "transport/RunState.h"
#include "transport/SecondaryReactionTables.h"
#include "transport/SecondaryReactionsCalculation.h"
#include "transport/TargetComponentSets.h"
#include "transport/TransportSettings.h"
#include "transport/records/CalcList.h"

std::string ConfigurationNameBuffer;
std::string OptionsNameBuffer;

namespace {

constexpr int kFreshPointCount = 64;

void StorePointCount(int points) {
  NP = points;
  GetDistributionDefaults().pointCount = points;
}

// Every settings record as in a fresh start.
void ResetSettingsRecords() {
  ResetMechanismOptions();
  ResetSchemeOptions();
  ResetDecayColourTables();
  ResetDefaultCellLabelOptions();
  ResetProgramSettings();
  ResetTransportSettings();
  ResetOptimisationSettings();
  ResetCalculatorSettings();
  ResetMonteCarloSettings();
  ResetIdentPlotSettings();
  ResetDefaultMaterialRecord();
  ResetDistributionSizes();
  ResetEvaporationSettings();
  ResetSecondaryReactionSettings();
  ResetStragglingSettings();
  ResetDisplayOptions();
  ResetInternetSettings();
  ResetMsp144Settings();
  ResetSetupDocument();
  ResetMakeDefaultMask();
}

// The block names of the identification plots and the start of the time of flight.
void SetIdentPlotStartValues() {
  IdentPlotSettings.energyLossDetector = "M1";
  IdentPlotSettings.energyLossDetector2 = "M2";
  IdentPlotSettings.tofStart = "T1";
  IdentPlotSettings.tofStop = "M1";
  IdentPlotSettings.brhoPlot = "D1";
  IdentPlotSettings.wedgePlot = "D2";
  IdentPlotSettings.xDetector = "M1";
  IdentPlotSettings.xDetector2 = "M1";
  IdentPlotSettings.yDetector = "M1";
  IdentPlotSettings.tkeDetector = "M1";
  IdentPlotSettings.acquisitionStart = 0;
  IdentPlotSettings.hfDivider = 1;
  DisplayOptions.rfTimeOffset = 0.0;  // the time-of-flight delay of a new line
}

// The beam at the target and the target's slits, then the line's optics.
void SetLineStartValues() {
  if (BLOCK* target = LineTarget()) {
    target->GetComponentX().slit.SetHalfWidth(15, kEdgeExchange);
    target->GetComponentY().slit.SetHalfWidth(15, kEdgeExchange);
  }
  LineInitialBeam.Assign(BEAM(1.5, 3.3, 1.5, 3.3, 0, 0.15));  // "BX" .. "BD"
  SetupDocument.opticsBeam.Assign(BEAM(1, 30, 1, 30, 0, 1.5));  // "OptBeam_X" .. "OptBeam_D"
  LineBeamOffsets.Zero();                                      // "ShiftX" .. "AngleY"
  LineDispersionWrong = false;
  RecomputeLineOptics();
}

// Stage 6 and beyond: the objects made with the start values.
void FreeStartValueObjects() {
  ForgetNewDocumentValues();
  ResetStartupNuclides();
  GlobalFusionCompound.reset();
  ReleaseRangeTableStore();
  ResetChargeStates();
  ReleaseAbrasionFissionRegions();
}

// Stage 5 and beyond: the tables read with the program settings.
void FreeProgramSettingsTables() {
  GlobalMass.reset();
  ReleaseFissionBarrierTables();
  ReleaseDecayTables();
  GlobalIonization.reset();
}

// Stage 1 and beyond.
void FreeStageOneObjects() {
  ConfigurationNameBuffer.clear();
  OptionsNameBuffer.clear();
  ResetBlockLine();
  InitMCGates();
  ResetLineOptics();
  ResetUserCrossSectionList();
  ClearAllCalculations();
  ClearSecondCalcList();
  ResetTargetComponentSets();
  ResetTransportRunState();
  ResetTransportServices();
  SetNuclideTableCodeLookup({});
}

}  // namespace

void CreateGlobalObjects() {
  ConfigurationNameBuffer = "*";
  OptionsNameBuffer.clear();
  ResetSettingsRecords();
  ResetBlockLine();
  StartupStage = 1;
  StorePointCount(kFreshPointCount);
  CreateDefaultLine();
  InitMCGates();
  ScratchCalc = Ccalc(14, 14);
  RegionKeptCalc = Ccalc(14, 14);
  ResetUserCrossSectionList();
  ClearAllCalculations();
  ClearSecondCalcList();
  ResetTargetComponentSets();
  InstallTransportServices();
  SetNuclideTableCodeLookup(GetIsoTableCodeZN);
}

int LoadIsotopeTables() {
  ResetNuclideCodeTables();
  StartupStage = 2;
  if (ReadIsoTable() < 0) return -1;
  ReadDiscoveryIso();
  // Without the branching file every branch share reads 50/50.
  BranchingRatioTable.Read(FileNameText(kSlotBranchingFile));
  return 1;
}

void SetStartupDefaults() {
  ClearAllCalculations();
  ReadOptionsFile(DefaultOptionsFileName());
  ResetMakeDefaultMask();
  RefreshElementTables();
  StorePointCount(DistributionSizes.simple);

  // Start values: they replace what the option file gave for the same settings.
  GetDistributionDefaults().cutEdgeEffect = true;
  SetupDocument.deltaPeak = 0;
  if (!MechanismOptions.sectionElectrons.empty()) MechanismOptions.sectionElectrons[0] = 0;
  EnvelopeRun = false;  // no transport mode left over
  StragglingDecrease = 1.0;
  SetIdentPlotStartValues();

  ResetStartupNuclides();
  GlobalFusionCompound = std::make_unique<C_fusion_compound>(GlobalProjectile, *BlockLine.target);
  CreateRangeTableStore();
  SetupDocument.lowestCorner = Celement(18, 21);
  SetupDocument.highestCorner = Celement(18, 10);
  SetLineStartValues();
  SetupDocument.schemeAngle = 270;
  DocumentModified = false;
  ResetChargeStates();
  if (!AbrasionFissionRegions) CreateAbrasionFissionRegions();
  // What a document read later does not give, or gives in a refused form, takes these values.
  CaptureNewDocumentValues();
  // Set last, after the optics: the first look at the line asks for a full recalculation.
  LineChangedFlag = true;
  StartupStage = 6;
}

void CreateDistributionObjects() {
  CreateStragglingSamplers();
  // The fireballs: the first time with the other reaction-model objects, later on their own.
  if (AbrasionFireball())
    RenewFireballs();
  else
    CreateReactionModelObjects();
  StartupStage = 7;
}

void FreeDistributionObjects() { ReleaseStragglingSamplers(); }

void CreateSecondaryReactionObjects(bool withReactionObjects) {
  if (withReactionObjects) CreateSecondaryReactionTables();
  ResetSecondaryReactionCurves();  // made with the current number of points on first use
  StartupStage = 8;
}

void FreeSecondaryReactionObjects(bool withReactionObjects) {
  ResetSecondaryReactionCurves();
  if (withReactionObjects) ResetSecondaryReactionTables();
}

void CreateChoiceTables() {
  MakeChoiceTables();
  StartupStage = 9;
}

void WriteMarkedDefaultOptions() {
  if (StartupStage < 9 || WriteOptionsFile(std::nullopt, false)) return;
  win::MessageBox(nullptr,
                  win::WriteFailureText("The settings marked as default could not be written to",
                                        DefaultOptionsFilePath()),
                  "Error!", win::MB_OK | win::MB_ICONERROR);
  // Told once: a later try (the teardown's) finds nothing marked.
  ResetMakeDefaultMask();
}

void ReleaseGlobalObjects() {
  ReleaseBassCurves();
  ReleaseVelocityModelDistribution();
  if (StartupStage >= 9) {
    WriteMarkedDefaultOptions();
    ClearAllCalculations();
    ClearSecondCalcList();
    FreeChoiceTables();
  }
  if (StartupStage >= 8) FreeSecondaryReactionObjects(true);
  if (StartupStage >= 7) {
    FreeDistributionObjects();
    ReleaseReactionModelObjects();
  }
  if (StartupStage >= 6) FreeStartValueObjects();
  if (StartupStage >= 5) FreeProgramSettingsTables();
  if (StartupStage >= 2) {
    ResetNuclideCodeTables();
    BranchingRatioTable.Clear();
  }
  if (StartupStage >= 1) FreeStageOneObjects();
  StartupStage = 0;
}

void SetDistributionPoints(int points) {
  const int stage = StartupStage;
  if (stage >= 7) FreeDistributionObjects();
  StorePointCount(points);
  for (BLOCK* block = LineTarget(); block != nullptr; block = block->GetNext()) block->ResetCalculation();
  if (stage >= 7) CreateDistributionObjects();
  if (stage >= 8) {
    FreeSecondaryReactionObjects(true);
    CreateSecondaryReactionObjects(true);
  }
  StartupStage = stage;
}

void InstallDistributionPointsService() { SetDistributionPointsService(SetDistributionPoints); }
