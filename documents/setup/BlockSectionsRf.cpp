// Settings sections of the RF separator, the RF buncher, the solenoid, the delay block and
// the fit constraints.

#include "documents/setup/BlockSectionTables.h"
#include "documents/setup/BlockValueTypes.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockDelay.h"
#include "separator/BlockFit.h"
#include "separator/BlockKicker.h"
#include "separator/BlockSolenoid.h"
#include "separator/BuncherScan.h"

namespace {

// The entries of the RF values both RF blocks share, in the order of their tables.
template <class RfBlock>
void AddRfEntries(std::vector<SetupEntry>& e, RfBlock& block, const char* gapUnit) {
  e.push_back({"PhaseShift", kSetupDouble, &block.PhaseShift, "%f", "deg", "Phase shift"});
  e.push_back({"EUmode", kSetupRfVoltageMode, RfValue(block, kSetupRfVoltageMode, "%d"), "%d", "",
               "0-ElectrField, 1-Voltage"});
  e.push_back(Switch({"RFmode", kSetupInt, &block.RFmode, "%d", "", "0-beam, 1-manually"}));
  e.push_back(
      {"RFmanual", kSetupRfFrequency, RfValue(block, kSetupRfFrequency, "%.3f"), "%.3f", "MHz"});
  e.push_back({"Gap", kSetupRfGap, RfValue(block, kSetupRfGap, "%.3f"), "%.3f", gapUnit,
               "gap between electrodes"});
  e.push_back({"ElecField", kSetupRfField, RfValue(block, kSetupRfField, "%.3f"), "%.3f", "KV/m"});
  e.push_back({"Voltage", kSetupRfVoltage, RfValue(block, kSetupRfVoltage, "%.3f"), "%.3f", "KV"});
}

SetupSection KickerSettings(BLOCK_Kicker& k, const std::string& prefix) {
  SetupSection section{prefix + "KickerSettings", kSectionConfiguration, {}};
  auto& e = section.entries;
  e.push_back({"La", kSetupDouble, &k.La, "%f", "m", "distance before electrodes"});
  e.push_back({"Lelectrode", kSetupDouble, &k.Lelectrode, "%f", "m", "electrodes length"});
  e.push_back({"Lb", kSetupDouble, &k.Lb, "%f", "m", "distance after electrodes"});
  AddRfEntries(e, k, "mm");
  e.push_back(Switch({"XYdirection", kSetupInt, &k.XYdirection, "%d", "", "0 - x, 1 -y"}));
  e.push_back(Switch({"TuningMode", kSetupInt, &k.TuningMode, "%d", "",
                      "0 - find Position, 1 - find Phase shift"}));
  e.push_back(WithRange({"TuneOnPosition", kSetupInt, &k.TuneOnPosition, "%d", "", "0-5"}, 0,
                        BLOCK_Kicker::kLastTuningPosition));
  e.push_back(Switch({"AutoSetSlits", kSetupInt, &k.AutoSetSlits, "%d", "", "1-automatically/0-not"}));
  return section;
}

SetupSection BuncherSettings(BLOCK_Buncher& b, const std::string& prefix) {
  SetupSection section{prefix + "BuncherSettings", kSectionConfiguration, {}};
  auto& e = section.entries;
  e.push_back({"La", kSetupDouble, &b.La, "%f", "m", "distance before electrodes"});
  e.push_back({"Lb", kSetupDouble, &b.Lb, "%f", "m", "distance after electrodes"});
  AddRfEntries(e, b, "m");
  e.push_back(Switch({"ttf_mode", kSetupInt, &b.ttf_mode, "%d", "", "0-calc, 1-manually"}));
  e.push_back({"ttf_manual", kSetupTransitTimeFactor, TransitTimeFactorValue(b, "%.4f"), "%.4f"});
  e.push_back(WithRange({"tuning_mode", kSetupInt, &b.tuning_mode, "%d", "", "d3 , d3m, d5, d5m"}, 0,
                        kBuncherCriterionCount - 1));
  return section;
}

SetupSection SolenoidSettings(BLOCK_Sol& l, const std::string& prefix) {
  o_solenoid& coil = l.Model();
  return {prefix + "SolenoidSettings",
          kSectionConfiguration,
          {Switch({"UseSoftCorrections", kSetupInt, &l.UseSoftCorrections, "%d", "", "1 - Yes / 0 - No"}),
           {"Direction", kSetupInt, FieldSignValue(l.Direction), "%d", "", "+1 positive, -1 negative"},
           WithRange({"Sstate", kSetupInt, &coil.Sstate, "%d", "", "0-B_field_max, 1-Current"}, 0,
                     kSolenoidCurrentDrives),
           Switch({"Drift_mode", kSetupInt, &l.Drift_mode, "%d", "",
                   "0-non_drift, modern, 1-with drift, classic"}),
           {"Current", kSetupDouble, &coil.Current, "%f", "A"},
           {"BfieldMax", kSetupDouble, &coil.BfieldMax, "%f", "T"},
           {"CoilLength", kSetupDouble, &coil.CoilLength, "%f", "m"},
           {"EffRadius", kSetupDouble, &coil.EffRadius, "%f", "m"},
           {"LengthDraw", kSetupDouble, &coil.LengthDraw, "%f", "m"},
           {"Bore", kSetupDouble, &coil.Bore, "%f", "m"},
           {"FirstHalf", kSetupDouble, &coil.FirstHalf, "%f", "m"},
           {"SecondHalf", kSetupDouble, &coil.SecondHalf, "%f", "m"},
           {"MAconstant", kSetupDouble, &coil.MAconstant, "%f", "T/A"},
           WithRange({"TuningParameter", kSetupInt, &l.TuningParameter, "%d"}, 0, kTuningParameterCount - 1),
           Switch({"UseGlobalMatrix", kSetupInt, &l.UseGlobalMatrix, "%d"}),
           {"CalculateForBlock", kSetupCalculateFor, CalculateForValue(l, "%s"), "%s"}}};
}

// One of the delay block's three efficiency sets: whether it is used and three regions of
// upper mass number, value and file.
SetupSection EfficiencySection(EfficiensyStruct& set, const std::string& prefix, const char* name,
                               int kind) {
  SetupSection section{prefix + "EffStruct_" + name, kind, {}};
  auto& e = section.entries;
  e.push_back({"Available", kSetupFlagByte, &set.Available, "%d", "", "Use 1/0"});
  for (int r = 0; r < EfficiensyStruct::kRegions; ++r) {
    EfficiensyRegion& region = set.Region(r);
    const std::string reg = "Reg" + std::to_string(r) + "_";
    e.push_back({reg + "A", kSetupInt, &region.A, "%d", "", "A-Mass "});
    e.push_back({reg + "v", kSetupDouble, &region.v, "%g", "sec or %", "Drift time or efficiency"});
    e.push_back({reg + "f", kSetupRegionFile, RegionFileValue(region.file), "%s"});
  }
  return section;
}

SetupSection FitSettings(BLOCK_Fit& f, const std::string& prefix) {
  return {prefix + "FitSettings",
          kSectionConfiguration,
          {WithRange({"Constraint", kSetupInt, &f.Constraint, "%d", "", "0-41"}, 0, BLOCK_Fit::kSecondOrderCode),
           WithRange({"Operand", kSetupInt, &f.Operand, "%d", "", "0-2"}, 0, BLOCK_Fit::kLastOperand),
           {"Value", kSetupDouble, &f.Value, "%f"},
           {"Precision", kSetupDouble, &f.Precision, "%f"},
           Switch({"Active", kSetupInt, &f.Active, "%d", "", "Use 1/0"}),
           {"SecOrder", kSetupInt, SecondOrderCodeValue(f.SecOrder), "%d", "", "T***"}}};
}

}  // namespace

void AddRfAndOtherSections(SetupSectionList& list, BLOCK& block, const std::string& prefix) {
  if (auto* k = dynamic_cast<BLOCK_Kicker*>(&block)) {
    list.push_back(KickerSettings(*k, prefix));
  } else if (auto* b = dynamic_cast<BLOCK_Buncher*>(&block)) {
    list.push_back(BuncherSettings(*b, prefix));
  } else if (auto* l = dynamic_cast<BLOCK_Sol*>(&block)) {
    list.push_back(SolenoidSettings(*l, prefix));
  } else if (auto* z = dynamic_cast<BLOCK_Delay*>(&block)) {
    list.push_back(EfficiencySection(z->TimeSet(), prefix, "Time", kSectionDocument));
    list.push_back(EfficiencySection(z->EfficiencySet(), prefix, "Eff", kSectionDocument));
    list.push_back(EfficiencySection(z->RateSet(), prefix, "Rate", kSectionConfiguration));
  } else if (auto* f = dynamic_cast<BLOCK_Fit*>(&block)) {
    list.push_back(FitSettings(*f, prefix));
  }
}
