// The global sections of set-up documents for the document, the beam and the targets, in
// file order, bound to the program's values.

#include "distributions/DistributionDefaults.h"
#include "documents/setup/BlockValueTypes.h"
#include "documents/setup/CrossSectionSections.h"
#include "documents/setup/ModelSections.h"
#include "documents/setup/OptionBoundEntries.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/ToolSections.h"
#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/LineBeam.h"
#include "separator/SlitOne.h"
#include "settings/DistributionSizes.h"
#include "settings/MechanismOptions.h"
#include "transport/TransportSettings.h"

namespace {

constexpr const char* kNucleusComment = "Mass ElementName Charge+ Beam";
constexpr const char* kAxisComment = "beam respect to the spectrometer axis";
constexpr const char* kSlitShapeComment = "0-slits, 1-ellipse";
constexpr const char* kSlitActionComment = "Use 1/0, Show 1/0, UseApp 1/0";
constexpr const char* kPointsComment = "Number of points in distribution";
constexpr const char* kContentsComment = "Nomer,Z,Atoms,Mass";
constexpr const char* kThicknessComment = "State,Thickness,density,angle,SolidGas";
constexpr const char* kDefectComment = "[0] choice - % or micron at 0 degree,  [1]=value; ";

// The charge-state switch as written: "No " or "Yes".
TwoChoice ChargeStateChoice{&MechanismOptions.chargeStateOption, 0, 1, "No ", "Yes"};

double* Coordinate(BEAM& beam, int i) { return &beam[i][0]; }

// An entry for the same setting as an option-file key: bound to its field, with its range.
SetupEntry OptionEntry(const SetupEntryRow& row) {
  return EntryOfRow(row, [](const SetupEntryRow&) { return SetupTarget{}; });
}

SetupDoubleAccess ProjectileValue(double (Cproj::*get)() const, void (Cproj::*set)(double)) {
  return {[get] { return (GlobalProjectile.*get)(); },
          [set](double v) { (GlobalProjectile.*set)(v); }};
}

// A quantity that only a value above 0 describes (a frequency, a length of time).
SetupEntry AboveZero(SetupEntry entry) {
  entry.range = {0.0, SetupRange{}.maximum, true};
  return entry;
}

SetupSection GeneralSection() {
  SetupDocumentRecord& d = SetupDocument;
  return {"general",
          kSectionConfiguration,
          {{"File", kSetupText, SetupText{&d.file, kFileTextCapacity}, "%s"},
           {"Date", kSetupText, SetupText{&d.date, kDateTextCapacity}, "%10s"},
           {"Time", kSetupText, SetupText{&d.time, kTimeTextCapacity}, "%8s"},
           {"Configuration", kSetupText, SetupText{&d.configuration, kAttachedFileCapacity}, "%s"},
           {"Optionsfile", kSetupText, SetupText{&d.optionsFile, kAttachedFileCapacity}, "%s"},
           {"Title", kSetupText, SetupText{&d.title, kTitleCapacity, true}, "%s"},
           // An empty structure reads as the text "NULL", whose letters must not become blocks.
           {"BlockStructure", kSetupText, SetupText{&d.blockStructure, kBlockStructureCapacity},
            "%s", "", "", [] {
              if (SetupDocument.blockStructure == "NULL") SetupDocument.blockStructure.clear();
            }}}};
}

SetupSection SettingsSection() {
  return {"settings",
          kSectionDocument,
          // A new projectile resets the window of the nuclei followed in secondary targets (the
          // section "sec_target", read later, may set it again).
          {{"A,Z,Q", kSetupNucleus, &GlobalProjectile, "", "", kNucleusComment, &SetSecTargetWindowFromProjectile},
           WithRange({"Energy", kSetupDouble, ProjectileValue(&Cproj::GetEnergy, &Cproj::SetEnergy), "%.9f",
                      "MeV/u"},
                     0.0, SetupRange{}.maximum),
           {"Intensity", kSetupIntensity, &GlobalProjectile, "%g", "", "enA,pna,pps,kW"},
           AboveZero({"RF frequency", kSetupDouble,
                      ProjectileValue(&Cproj::GetRFFrequency, &Cproj::SetRFFrequency), "%f", "MHz"}),
           AboveZero({"Bunch length", kSetupDouble,
                      ProjectileValue(&Cproj::GetBunchLength, &Cproj::SetBunchLength), "%f", "ns"}),
           {"Settings on A,Z", kSetupSettingFragment, &SettingFragment, "", "", kNucleusComment},
           {"ReglageOnBeam", kSetupBeamSetting, &SettingFragment, "", "", "1-Yes, 0-No"}}};
}

SetupSection OpticsBeamSection() {
  static constexpr const char* kCoordinates = "XTYFLD";
  static constexpr const char* kUnits[6] = {"(±)mm",   "(±)mrad", "(±)mm",
                                            "(±)mrad", "(±)mm",   "(±)%"};
  static constexpr const char* kHalfSizeComments[6] = {
      "one-half the horisontal beam extent (x)",
      "one-half the horisontal beam divergence(x')",
      "one-half the vertical beam extent (y)",
      "one-half the vertical beam divergence (y')",
      "",
      "one-half of the momentum spread (dp/p)"};
  SetupSection section{"OpticsBeam", kSectionConfiguration, {}};
  for (int i = 0; i < 6; ++i)
    section.entries.push_back({std::string("B") + kCoordinates[i], kSetupDouble,
                               Coordinate(LineInitialBeam, i), "%f", kUnits[i],
                               kHalfSizeComments[i]});
  section.entries.push_back(
      {"ShiftX", kSetupDouble, Coordinate(LineBeamOffsets, 0), "%f", "mm", kAxisComment});
  section.entries.push_back(
      {"AngleX", kSetupDouble, Coordinate(LineBeamOffsets, 1), "%f", "mrad", kAxisComment});
  section.entries.push_back(
      {"ShiftY", kSetupDouble, Coordinate(LineBeamOffsets, 2), "%f", "mm", kAxisComment});
  section.entries.push_back(
      {"AngleY", kSetupDouble, Coordinate(LineBeamOffsets, 3), "%f", "mrad", kAxisComment});
  section.entries.push_back(
      {"Scheme Angle", kSetupDouble, &SetupDocument.schemeAngle, "%f", "degrees"});
  for (int i = 0; i < 6; ++i)
    section.entries.push_back(
        {std::string("Shape") + kCoordinates[i], kSetupWord, &LineInitialBeam.Shape(i), "%d"});
  for (int i = 0; i < 6; ++i)
    section.entries.push_back({std::string("OptBeam_") + kCoordinates[i], kSetupDouble,
                               Coordinate(SetupDocument.opticsBeam, i), "%f", kUnits[i]});
  return section;
}

SetupSection SlitsBeforeTargetSection() {
  SetupSection section{"SlitsBeforeTarget", kSectionConfiguration, {}};
  BLOCK* target = LineTarget();
  if (!target) return section;
  SlitPair& slits = target->GetSlits();
  section.entries = {
      Switch({"Shape", kSetupInt, &slits.SlitsShape, "%d", "", kSlitShapeComment}),
      Switch({"ApertureShape", kSetupInt, &slits.ApertureShape, "%d", "", kSlitShapeComment}),
      {"X_action", kSetupSlitSwitches, slits.xSlit, "", "", kSlitActionComment},
      {"X_size", kSetupSlitInterval, slits.xSlit, "", "", "joint,Left,L-limit,Right,R-limit"},
      {"Y_action", kSetupSlitSwitches, slits.ySlit, "", "", kSlitActionComment},
      {"Y_size", kSetupSlitInterval, slits.ySlit, "", "", "joint,Bottom,B-limit,Top,T-limit"}};
  return section;
}

// A point count of the distributions: counts the calculations cannot use are refused.
SetupEntry PointCountEntry(const char* key, int* count) {
  SetupEntry entry{key, kSetupInt, count, "%d", "", kPointsComment};
  entry.range = {kFewestDistributionPoints, kMostDistributionPoints};
  return entry;
}

SetupSection OptionsSection() {
  SetupDocumentRecord& d = SetupDocument;
  return {"options",
          kSectionDocument,
          {PointCountEntry("NP simple", &DistributionSizes.simple),
           PointCountEntry("NP charge states", &DistributionSizes.chargeStates),
           PointCountEntry("NP wedge", &DistributionSizes.wedge),
           {"Charge states", kSetupTwoChoice, &ChargeStateChoice},
           {"CutEdgeEffect", kSetupInt, &GetDistributionDefaults().cutEdgeEffect, "%d", "",
            "1-Yes. Default, 0-no - for extended configurations"},
           OptionEntry({"Prim.beam scatter", kSetupInt, "%d", "", "0-without, 1-with", "Mechanism", "Scattering"}),
           Switch({"Delta peak", kSetupInt, &d.deltaPeak, "%d", "", "0-without, 1-with"}),
           OptionEntry({"BrhoMeanMax", kSetupInt, "%d", "", "0-Max, 1-Mean", "Display", "BrhoMaxMean"}),
           OptionEntry({"BrhoMeMaLeRi", kSetupInt, "%d", "", "0-Max, 1-Mean, 2-Left, 3-Right /for fission/",
                        "Display", "BrhoMaxMeanLeftRight"})}};
}

// The material entries of one of the two fixed matter blocks ("Target" or "Degrader").
void AddLayerEntries(SetupSection& section, BLOCK_Compound* block, const std::string& name,
                     const std::string& chargeStateKey, bool withFusionCompound) {
  for (const char* index : {"0", "1", "2", "3", "4"})
    section.entries.push_back({name + " contents", kSetupIngredient, static_cast<Compound*>(block),
                               index, "", kContentsComment});
  section.entries.push_back({name + " thickness", kSetupThickness, static_cast<Compound*>(block),
                             "", "", kThicknessComment});
  if (withFusionCompound)
    section.entries.push_back(
        {name + " fusion compound", kSetupMainIngredient, static_cast<Compound*>(block)});
  section.entries.push_back({chargeStateKey, kSetupChargeStateUse, block, "%d"});
  section.entries.push_back({name + " Defect", kSetupThicknessDefect, static_cast<Compound*>(block),
                             "", "", kDefectComment});
}

SetupSection TargetSection() {
  SetupSection section{"target", kSectionDocument, {}};
  if (BlockLine.target)
    AddLayerEntries(section, BlockLine.target, "Target", "Targ use for Q-states", true);
  if (BlockLine.stripper)
    AddLayerEntries(section, BlockLine.stripper, "Degrader", "Degra use for Q-states", false);
  return section;
}

SetupSection PreviousSection() {
  return {"previous",
          kSectionDocument,
          {{"Lowerst", kSetupNucleus, &SetupDocument.lowestCorner, "", "", kNucleusComment},
           {"Highest", kSetupNucleus, &SetupDocument.highestCorner, "", "", kNucleusComment}}};
}

}  // namespace

SetupSectionList BuildSectionTable(int purpose) {
  switch (purpose) {
    case kPurposeConfiguration:
      return {GeneralSection()};
    case kPurposeReduced:
      return ReducedModelSections();
    default: {
      SetupSectionList list = {GeneralSection(),           SettingsSection(), OpticsBeamSection(),
                               SlitsBeforeTargetSection(), OptionsSection(),  TargetSection()};
      for (SetupSection& section : ModelSections()) list.push_back(std::move(section));
      for (SetupSection (*make)() :
           {PlotSection, CrossSectionFileSection, SecondaryReactionsSection,
            AbrasionFissionSection, GammaDetectionSection, SecondaryTargetSection,
            CrossSectionRowsSection, PreviousSection, MonteCarloSection, LevmarFitSection})
        list.push_back(make());
      return list;
    }
  }
}

SetupSectionList BuildHeadBlockSections() { return {SlitsBeforeTargetSection(), TargetSection()}; }
