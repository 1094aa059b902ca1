// The shared block sections ("General", "Compound", "slits", "BlockCalibration",
// "ProdTarget", the matrices and "AngAcceptance") and the order of a block's sections.

#include "documents/setup/BlockSections.h"

#include <cstdio>

#include "documents/setup/BackwardLayers.h"
#include "documents/setup/BlockSectionTables.h"
#include "documents/setup/BlockValueTypes.h"
#include "documents/setup/SetupLine.h"
#include "separator/BlockDrift.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockOptionRules.h"
#include "separator/BlockWedge.h"
#include "separator/LayerThickness.h"
#include "separator/SlitOne.h"

namespace {

// Entries of the shared "General" table each kind uses.
constexpr std::size_t kGeneralMatter = 3;
constexpr std::size_t kGeneralDriftLike = 11;
constexpr std::size_t kGeneralDriftWithQuads = 15;
// Entries of the shared "Compound" table: gas of a gas-filled dipole, wedge, material.
constexpr std::size_t kCompoundGas = 7;
constexpr std::size_t kCompoundWedge = 8;
constexpr std::size_t kCompoundMaterial = 10;

SetupIntAccess OpticInt(BLOCK_Optic& block, int (BLOCK_Optic::*get)() const,
                        void (BLOCK_Optic::*set)(int)) {
  return {[&block, get] { return (block.*get)(); }, [&block, set](int v) { (block.*set)(v); }};
}

std::size_t GeneralEntryCount(const BLOCK& block, bool writing) {
  if (block.IsMatter()) return kGeneralMatter;
  if (block.IsOpticKind()) return 17;
  if (block.GetType() != kBlockDrift) return kGeneralDriftLike;
  if (!writing) return kGeneralDriftWithQuads;
  const auto* drift = dynamic_cast<const BLOCK_Drift*>(&block);
  return drift && drift->GetMode() == kDriftBeamLine && drift->GetAfterQuad() > 0
             ? kGeneralDriftWithQuads
             : kGeneralDriftLike;
}

SetupSection GeneralSection(BLOCK& block, const std::string& prefix, bool writing) {
  SetupSection section{prefix + "General", kSectionConfiguration, {}};
  auto& e = section.entries;
  e.push_back(
      {"Name", kSetupBlockName, BlockNameValue(block), "", "", "Name of Block, Constant name 1/0"});
  e.push_back({"Available", kSetupBlockAvailable, BlockAvailableValue(block), "%d", "", "Use 1/0"});
  e.push_back({"Length", kSetupBlockLength, BlockLengthValue(block, "%f"), "%f", "m",
               "Length block for optical blocks"});
  if (auto* optic = dynamic_cast<BLOCK_Optic*>(&block)) {
    BLOCK_Optic& o = *optic;
    e.push_back(
        {"SE_method", kSetupSEMethod, SEMethodValue(o), "%d", "", "0: S-block, 1: E-block"});
    e.push_back(
        {"SecondOrder", kSetupSecondOrder, SecondOrderValue(o), "%d", "", "Exist - 1, Non - 0"});
    e.push_back({"ThirdOrder", kSetupThirdOrder, ThirdOrderValue(o), "%d", "", "Number of lines"});
    e.push_back({"COSY file", kSetupOuterMatrixFile, OuterMatrixFileValue(o, "%s"), "%s"});
    e.push_back(WithRange({"CalculateAuto", kSetupInt,
                           OpticInt(o, &BLOCK_Optic::GetCalculateAuto, &BLOCK_Optic::SetCalculateAuto),
                           "%d", "", "0/1/2  nothing, keep_matrix, keep_field"},
                          0, BLOCK_Optic::kLastCalculateAuto));
    e.push_back(Switch({"RemotePermission", kSetupInt,
                        OpticInt(o, &BLOCK_Optic::GetRemotePermission, &BLOCK_Optic::SetRemotePermission),
                        "%d", "", "0/1 -  no/yes"}));
    e.push_back({"B-fitting", kSetupFieldFit, FieldFitValue(o.BFitting()), "", "",
                 "B-field: Use, Gate, Bounds"});
    e.push_back({"S-fitting", kSetupFieldFit, FieldFitValue(o.SFitting()), "", "",
                 "S-field: Use, Gate, Bounds"});
    e.push_back(WithRange({"Before_Quad", kSetupInt,
                           SetupIntAccess{[&o] { return o.GetBeforeQuad(); },
                                          [&o](int n) { o.SetQuadrupolesDrawn(n, o.GetAfterQuad()); }},
                           "%d", "", "number of quadrupoles before optic device"},
                          0, kMaxQuadrupolesDrawn));
    e.push_back(WithRange({"After_Quad", kSetupInt,
                           SetupIntAccess{[&o] { return o.GetAfterQuad(); },
                                          [&o](int n) { o.SetQuadrupolesDrawn(o.GetBeforeQuad(), n); }},
                           "%d", "", "number of quadrupoles after  optic device"},
                          0, kMaxQuadrupolesDrawn));
    e.push_back({"QB_DontDraw", kSetupInt,
                 SetupIntAccess{[&o] { return o.GetQuadsBeforeHidden() ? 1 : 0; },
                                [&o](int v) { o.SetQuadsHidden(v != 0, o.GetQuadsAfterHidden()); }},
                 "%d"});
    e.push_back(
        {"QA_DontDraw", kSetupInt,
         SetupIntAccess{[&o] { return o.GetQuadsAfterHidden() ? 1 : 0; },
                        [&o](int v) { o.SetQuadsHidden(o.GetQuadsBeforeHidden(), v != 0); }},
         "%d"});
    e.push_back({"ZmQ", kSetupZmQ, ZmQValue(o, "%d"), "%d", "", " Z - Q  = charge state settings"});
    e.push_back({"Calibration file", kSetupCalibrationFile, CalibrationFileValue(o, "%s"), "%s"});
  }
  e.resize(std::min(e.size(), GeneralEntryCount(block, writing)));
  return section;
}

// The material of a matter block or the gas of a gas-filled dipole (whether it is on or not).
SetupSection CompoundSection(Compound& material, BLOCK_Compound* block, std::size_t count,
                             const std::string& prefix) {
  SetupSection section{prefix + "Compound", kSectionConfiguration, {}};
  auto& e = section.entries;
  for (const char* index : {"0", "1", "2", "3", "4"})
    e.push_back({std::string("contents") + static_cast<char>(index[0] + 1), kSetupIngredient,
                 &material, index, "", "Nomer,Z,Atoms,Mass"});
  // Crossed backwards, the layer of a wedge or a material block gives back the energy it takes, its
  // thickness negative (BackwardLayers.h says where a document may give one).
  if (block != nullptr && IsReversibleLayer(*block)) {
    e.push_back({"thickness", kSetupReversibleThickness, &material, "", "", "State,Thickness,density,angle,SolidGas",
                 [block] { JudgeBackwardThickness(*block); }});
  } else {
    e.push_back({"thickness", kSetupThickness, &material, "", "", "State,Thickness,density,angle,SolidGas"});
  }
  e.push_back({"Defect", kSetupThicknessDefect, &material, "", "",
               "[0] choice - % or micron at 0 degree,  [1]=value; "});
  if (block) {
    e.push_back({"Use for Q-states", kSetupChargeStateUse, block, "%d", "", "Use 1/0"});
    e.push_back({"ResolutionE", kSetupEnergyResolution, EnergyResolutionValue(material), "", "",
                 "[0] choice - % or MeV,  [1]=value; "});
    e.push_back({"Resolution2", kSetupResolutions, ResolutionsValue(material), "", "ns,mm,mm",
                 "Time&X&Y space"});
  }
  e.resize(std::min(e.size(), count));
  if (auto* material = dynamic_cast<BLOCK_M*>(block); material && block->GetType() == kBlockMaterial)
    e.push_back({"DirectReverse", kSetupReverseMode, ReverseModeValue(*material), "%d", "",
                 "0-direct, 1-ORSO reverse, 2-COSY"});
  return section;
}

SetupSection SlitsSection(BLOCK& block, const std::string& prefix) {
  SlitPair& slits = block.GetSlits();
  constexpr const char* kShapeComment = "0-slits, 1-ellipse";
  constexpr const char* kActionComment = "Use 1/0, Show 1/0, UseApp 1/0";
  return {
      prefix + "slits",
      kSectionConfiguration,
      {Switch({"SlitsShape", kSetupInt, &slits.SlitsShape, "%d", "", kShapeComment}),
       Switch({"ApertureShape", kSetupInt, &slits.ApertureShape, "%d", "", kShapeComment}),
       {"X_action", kSetupSlitSwitches, slits.xSlit, "", "", kActionComment},
       {"X_size", kSetupSlitInterval, slits.xSlit, "", "", "joint,Left,L-limit,Right,R-limit"},
       {"Y_action", kSetupSlitSwitches, slits.ySlit, "", "", kActionComment},
       {"Y_size", kSetupSlitInterval, slits.ySlit, "", "", "joint,Bottom,B-limit,Top,T-limit"}}};
}

SetupSection CalibrationSection(BLOCK_M& block, const std::string& prefix) {
  constexpr const char* kComment = "Input PV(0) or CH(1), A, B, dimension";
  return {
      prefix + "BlockCalibration",
      kSectionConfiguration,
      {{"TOF", kSetupCalibration, CalibrationValue(block.TimeOfFlightCalibration()), "", "",
        kComment},
       {"dE", kSetupCalibration, CalibrationValue(block.EnergyLossCalibration()), "", "", kComment},
       {"X", kSetupCalibration, CalibrationValue(block.XCalibration()), "", "", kComment},
       {"Y", kSetupCalibration, CalibrationValue(block.YCalibration()), "", "", kComment}}};
}

SetupSection ProductionTargetSection(BLOCK_Compound_CS& block, const std::string& prefix) {
  return {prefix + "ProdTarget",
          kSectionConfiguration,
          {{"ProdTarget", kSetupProductionTarget, ProductionTargetValue(block), "%d", "",
            "1 - Yes / 0 - No"}}};
}

// "row1" to "row6": the rows of the first-order matrix.
SetupSection FirstOrderSection(BLOCK_Optic& block, const std::string& prefix) {
  SetupSection section{prefix + "optics", kSectionConfiguration, {}};
  for (int i = 0; i < 6; ++i)
    section.entries.push_back(
        {"row" + std::to_string(i + 1), kSetupMatrixRow, SetupMatrixRow{block.OwnMatrix()[i]}});
  return section;
}

// "row<i><j>": row j of the second-order coefficients of coordinate i.
SetupSection SecondOrderSection(BLOCK_Optic& block, const std::string& prefix) {
  SetupSection section{prefix + "optics2", kSectionConfiguration, {}};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      section.entries.push_back({"row" + std::to_string(i + 1) + std::to_string(j + 1),
                                 kSetupMatrixRow, SetupMatrixRow{block.OwnSecondOrder()[i][j]}});
  return section;
}

SetupSection AngularAcceptanceSection(BLOCK_Optic& block, const std::string& prefix) {
  BLOCK_Component& x = block.GetComponentX();
  BLOCK_Component& y = block.GetComponentY();
  return {
      prefix + "AngAcceptance",
      kSectionConfiguration,
      {{"X-Use", kSetupFlagByte, &x.angularAcceptanceInUse, "%d", "", "Use 1/0"},
       {"X-Value", kSetupDouble, &x.angularAcceptance, "%f", "mrad", "acceptance"},
       {"Y-Use", kSetupFlagByte, &y.angularAcceptanceInUse, "%d", "", "Use 1/0"},
       {"Y-Value", kSetupDouble, &y.angularAcceptance, "%f", "mrad", "acceptance"},
       Switch({"Shape", kSetupInt,
               OpticInt(block, &BLOCK_Optic::GetAngAcceptanceShape, &BLOCK_Optic::SetAngAcceptanceShape),
               "%d", "", "0 - rectangle, 1- ellipse"})}};
}

bool HasSlitsSection(int type) {
  return type != kBlockFaradayCup && type != kBlockRotate && type != kBlockShift &&
         type != kBlockDelay && type != kBlockFit;
}

void AddOpticsSections(SetupSectionList& list, BLOCK_Optic& block, const std::string& prefix,
                       bool writing) {
  const int type = block.GetType();
  if (type == kBlockShift || type == kBlockDelay || type == kBlockFit) return;
  list.push_back(FirstOrderSection(block, prefix));
  if (!writing || block.HasSecondOrder()) list.push_back(SecondOrderSection(block, prefix));
  // Reading adds the high-order section once "ThirdOrder" has given the number of lines.
  if (writing && block.HasHighOrderLines() && !block.GetHighOrderList().empty())
    list.push_back(AddHighOrderSection(block, prefix, 0));
  if (type != kBlockRotate) list.push_back(AngularAcceptanceSection(block, prefix));
}

}  // namespace

std::string BlockSectionPrefix(const BLOCK& block, const BLOCK* numberingStart) {
  return std::string(1, block.GetLetter()) +
         std::to_string(block.CountSameTypeUpTo(numberingStart)) + "_";
}

std::string BlockBanner(const BLOCK& block, const BLOCK* numberingStart) {
  return "\n" + std::string(kBannerStart) + "BLOCK " + block.GetLetter() +
         std::to_string(block.CountSameTypeUpTo(numberingStart)) + " - " + block.GetTypeName() +
         kBannerEnd + "\n\n";
}

SetupSection AddHighOrderSection(BLOCK_Optic& block, const std::string& prefix, int count) {
  SetupSection section{prefix + "optics3", kSectionConfiguration, {}};
  const int lines = count > 0 ? count : static_cast<int>(block.GetHighOrderList().size());
  for (int i = 0; i < lines; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "Line%04d", i);
    section.entries.push_back({key, kSetupHighOrderLine, HighOrderLineValue(block, i)});
  }
  return section;
}

SetupSectionList BuildBlockSections(BLOCK& block, const BLOCK* numberingStart, bool writing) {
  const std::string prefix = BlockSectionPrefix(block, numberingStart);
  const int type = block.GetType();
  SetupSectionList list;
  list.push_back(GeneralSection(block, prefix, writing));

  if (auto* gas = dynamic_cast<BLOCK_GFS*>(&block)) {
    list.push_back(CompoundSection(*gas, nullptr, kCompoundGas, prefix));
  } else if (auto* matter = dynamic_cast<BLOCK_Compound*>(&block)) {
    list.push_back(CompoundSection(
        *matter, matter, type == kBlockWedge ? kCompoundWedge : kCompoundMaterial, prefix));
  }
  if (HasSlitsSection(type)) list.push_back(SlitsSection(block, prefix));
  if (auto* material = dynamic_cast<BLOCK_M*>(&block))
    list.push_back(CalibrationSection(*material, prefix));
  if (auto* target = dynamic_cast<BLOCK_Compound_CS*>(&block);
      target && (type == kBlockWedge || type == kBlockMaterial))
    list.push_back(ProductionTargetSection(*target, prefix));

  if (auto* optic = dynamic_cast<BLOCK_Optic*>(&block)) {
    AddOpticsSections(list, *optic, prefix, writing);
    AddMagneticSections(list, block, prefix);
    AddRfAndOtherSections(list, block, prefix);
  } else if (auto* wedge = dynamic_cast<BLOCK_Wedge*>(&block)) {
    AddWedgeSections(list, *wedge, prefix, writing);
  }
  // A number without limits of its own is refused beyond what a cell of the block's editor holds
  // (BlockValueTypes.h).
  for (SetupSection& section : list)
    for (SetupEntry& entry : section.entries)
      if (entry.type == kSetupDouble && entry.range.minimum == SetupRange{}.minimum &&
          entry.range.maximum == SetupRange{}.maximum)
        entry.range = {-kLargestBlockCellValue, kLargestBlockCellValue};
  return list;
}
