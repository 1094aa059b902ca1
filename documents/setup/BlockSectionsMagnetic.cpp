// Settings sections of the dipoles, the Wien filter, the drift, the beam rotation, the shift
// of the optical axis and the electrostatic and gas-filled dipoles.

#include "documents/setup/BlockSectionTables.h"
#include "documents/setup/BlockValueTypes.h"
#include "separator/BlockCompensatingDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockRotate.h"
#include "separator/BlockShift.h"
#include "separator/BlockWien.h"
#include "separator/IdealElement.h"
#include "separator/InclinationScan.h"

namespace {

template <class Block>
SetupDoubleAccess Number(Block& block, double (Block::*get)() const, void (Block::*set)(double)) {
  return {[&block, get] { return (block.*get)(); }, [&block, set](double v) { (block.*set)(v); }};
}

template <class Block>
SetupIntAccess Integer(Block& block, int (Block::*get)() const, void (Block::*set)(int)) {
  return {[&block, get] { return (block.*get)(); }, [&block, set](int v) { (block.*set)(v); }};
}

// The bending angle or radius of a dipole: beyond what its editor takes, the figure of the
// line could not show it.
SetupEntry BendEntry(const char* key, SetupDoubleAccess value, const char* format, const char* unit) {
  return WithRange({key, kSetupDouble, std::move(value), format, unit}, -kLargestBlockCellValue,
                   kLargestBlockCellValue);
}

SetupSection DipoleSettings(BLOCK_D& dipole, const std::string& prefix) {
  return {prefix + "DipoleSettings",
          kSectionConfiguration,
          {{"Brho", kSetupBrho, BrhoValue(dipole), "%.5f", "Tm", "magnetic rigidity"},
           BendEntry("Angle", Number(dipole, &BLOCK_D::GetAngle, &BLOCK_D::SetAngle), "%.5f",
                     "degrees"),
           BendEntry("Radius", Number(dipole, &BLOCK_D::GetRadius, &BLOCK_D::SetRadius), "%.5f",
                     "m")}};
}

SetupSection DipoleTransport(BLOCK_D& d, const std::string& prefix) {
  return {prefix + "DipoleTransport",
          kSectionConfiguration,
          {{"Code4_N", kSetupDouble, Number(d, &BLOCK_D::GetFieldIndex, &BLOCK_D::SetFieldIndex),
            "%.4g", "", "default 0. code 4. n"},
           {"Code4_B", kSetupDouble,
            Number(d, &BLOCK_D::GetSecondFieldIndex, &BLOCK_D::SetSecondFieldIndex), "%.4g", "",
            "default 0. code 4. b"},
           Switch({"Calculate2Order", kSetupInt,
                   Integer(d, &BLOCK_D::GetCalculate2Order, &BLOCK_D::SetCalculate2Order), "%d", "",
                   "Use 1/0"}),
           {"GapVert", kSetupDouble, Number(d, &BLOCK_D::GetGapVert, &BLOCK_D::SetGapVert), "%.4f",
            "cm", "code 16.5"},
           {"K1", kSetupDouble,
            SetupDoubleAccess{[&d] { return d.GetK1(); },
                              [&d](double k1) { d.SetFringeIntegrals(k1, d.GetK2()); }},
            "%.4f", "", "code 16.7"},
           {"K2", kSetupDouble,
            SetupDoubleAccess{[&d] { return d.GetK2(); },
                              [&d](double k2) { d.SetFringeIntegrals(d.GetK1(), k2); }},
            "%.4f", "", "code 16.8"},
           {"EntranceCurvature", kSetupDouble, &d.Entrance().curvature, "%.4f", "1/m",
            "1/R1 - code 16.12"},
           {"ExitCurvature", kSetupDouble, &d.Exit().curvature, "%.4f", "1/m", "1/R2 - code 16.13"},
           {"Beta1angle", kSetupDouble, &d.Entrance().angle, "%.4f", "deg", "code 2.0 - entrance"},
           {"Beta2angle", kSetupDouble, &d.Exit().angle, "%.4f", "deg", "code 2.0 - exit"},
           {"UseFringeField", kSetupInt,
            SetupIntAccess{[&d] { return d.GetUseFringeField() ? 1 : 0; },
                           [&d](int v) { d.SetEdgesUsed(v != 0, d.GetUseExitFringeField()); }},
            "%d", "", "Entrance Use 1/0"},
           {"UseExitFringeF", kSetupInt,
            SetupIntAccess{[&d] { return d.GetUseExitFringeField() ? 1 : 0; },
                           [&d](int v) { d.SetEdgesUsed(d.GetUseFringeField(), v != 0); }},
            "%d", "", "Exit Use 1/0"}}};
}

SetupSection CompensatingDipoleSettings(BLOCK_D6& c, const std::string& prefix) {
  return {prefix + "D6_Settings",
          kSectionConfiguration,
          {{"L1", kSetupDouble, &c.L1, "%.4f", "m"},
           {"L2", kSetupDouble, &c.L2, "%.4f", "m"},
           {"InclinationAngle", kSetupDouble, &c.InclinationAngle, "%.4f", "deg"},
           {"MinAngle", kSetupDouble, &c.MinAngle, "%.4f", "deg"},
           {"MaxAngle", kSetupDouble, &c.MaxAngle, "%.4f", "deg"},
           Switch({"FaceShape", kSetupInt, &c.FaceShape, "%d", "", "0-rectangle, 1-circle"}),
           WithRange({"ParamToMinimize", kSetupInt, &c.ParamToMinimize, "%d"}, 0,
                     kCompensationElementCount - 1),
           {"CalculateForBlock", kSetupCalculateFor, CalculateForValue(c, "%s"), "%s"}}};
}

SetupSection WienSettings(BLOCK_Wien& w, const std::string& prefix) {
  return {
      prefix + "WienSettings",
      kSectionConfiguration,
      {Switch({"SelectionPla", kSetupInt, &w.SelectionPla, "%d", "", "X (VAMOS) or Y (ORSO)"}),
       {"E_F", kSetupDouble, &w.E_F, "%f", "kV/m", "electric field"},
       {"B_F", kSetupDouble, &w.B_F, "%f", "G", "magnetic field"},
       {"DiC", kSetupDouble, &w.DiC, "%.7e", "mm/%", "dispersion coefficient"},
       {"EB_LenEff", kSetupDouble, &w.EB_LenEff, "%f", "m", "effect. elec/magnet length relations"},
       WithRange({"KeepB", kSetupInt, &w.KeepB, "%d"}, 0, BLOCK_Wien::kLastKeptQuantity),
       {"LengthJustFilter", kSetupDouble,
        Number<BLOCK_Optic>(w, &BLOCK_Optic::GetLengthJustFilter,
                            &BLOCK_Optic::SetLengthJustFilter),
        "%f", "", "coefficient of length"},
       Switch({"Bending", kSetupInt, &w.Bending, "%d", "", "Direction : 0 - ClockWise, 1 - counterCW"})}};
}

SetupSection DriftSettings(BLOCK_Drift& s, const std::string& prefix) {
  using D = BLOCK_Drift;
  return {
      prefix + "DriftSettings",
      kSectionConfiguration,
      {{"Mode", kSetupDriftMode, DriftModeValue(s, "%d"), "%d", "",
        "E-Quad 3, M Sext-Quad 2, Standard 1, Beamline 0"},
       {"ShowLength", kSetupShowLength, ShowLengthValue(s, "%d"), "%d", "",
        "I 3 / B 2 / Brho 1 / Length 0"},
       {"Length_effective", kSetupDouble, Number(s, &D::GetEffectiveLength, &D::SetEffectiveLength),
        "%f", "m"},
       {"Leff_coef", kSetupDouble,
        Number(s, &D::GetEffectiveLengthCoefficient, &D::SetEffectiveLengthCoefficient), "%f", "1"},
       WithRange({"Leff_mode", kSetupInt, Integer(s, &D::GetEffectiveLengthMode, &D::SetEffectiveLengthMode),
                  "%d", "", "file-3, calc-2, manually-1, keep-0"},
                 kEffectiveLengthKeep, kEffectiveLengthFile),
       {"MagneticField", kSetupDouble, Number(s, &D::GetMagneticField, &D::SetMagneticField), "%f",
        "KG"},
       {"Radius", kSetupDouble, Number(s, &D::GetRadius, &D::SetRadius), "%f", "cm",
        "half-aperture"},
       {"Include 2nd order", kSetupInt,
        SetupIntAccess{[&s] { return s.GetIncludeSecondOrder() ? 1 : 0; },
                       [&s](int v) { s.SetIncludeSecondOrder(v != 0); }},
        "%d", "", "1 - Yes / 0 - No"},
       {"CorrespondBrho", kSetupDouble, Number(s, &D::GetCorrespondBrho, &D::SetCorrespondBrho),
        "%f", "Tm"},
       {"CorrespondErho", kSetupDouble, Number(s, &D::GetCorrespondErho, &D::SetCorrespondErho),
        "%.7e", "J/c", "for e-quad"},
       {"Voltage", kSetupDouble, Number(s, &D::GetVoltage, &D::SetVoltage), "%f", "kV",
        "for e-quad"},
       {"sextMagnField", kSetupDouble, Number(s, &D::GetSextupoleField, &D::SetSextupoleField),
        "%f", "KG"},
       {"sextRad", kSetupDouble, Number(s, &D::GetSextupoleRadius, &D::SetSextupoleRadius), "%f",
        "cm", "half-aperture"},
       {"Calibration file", kSetupCalibrationFile, CalibrationFileValue(s, "%s"), "%s"}}};
}

SetupSection RotateSettings(BLOCK_Rotate& o, const std::string& prefix) {
  return {prefix + "RotateSettings",
          kSectionConfiguration,
          {{"Angle", kSetupRotationAngle, RotationAngleValue(o, "%.1f"), "%.1f", "",
            "Beam rotation angle (0,90,-90,180)"}}};
}

SetupSection ShiftSettings(BLOCK_Shift& h, const std::string& prefix) {
  BEAM& shift = h.Shift();
  return {prefix + "ShiftBlockSettings",
          kSectionConfiguration,
          {{"ShiftX", kSetupDouble, &shift[0][0], "%f", "mm"},
           {"AngleX", kSetupDouble, &shift[1][0], "%f", "mrad"},
           {"ShiftY", kSetupDouble, &shift[2][0], "%f", "mm"},
           {"AngleY", kSetupDouble, &shift[3][0], "%f", "mrad"}}};
}

SetupSection ElectricDipoleSettings(BLOCK_ED& e, const std::string& prefix) {
  return {prefix + "ElectricDipoleSettings",
          kSectionConfiguration,
          {{"E_F", kSetupDouble, &e.E_F, "%f", "KV/m", "electric field"},
           {"gap", kSetupDouble, &e.gap, "%f", "m", "distance between plates"},
           BendEntry("Angle", Number<BLOCK_D>(e, &BLOCK_D::GetAngle, &BLOCK_D::SetAngle), "%.2f",
                     "degrees"),
           BendEntry("Radius", Number<BLOCK_D>(e, &BLOCK_D::GetRadius, &BLOCK_D::SetRadius), "%.3f",
                     "m"),
           Switch({"Direction", kSetupInt, &e.Direction, "%d", "", "X=0 or Y=1"}),
           WithRange({"BendType", kSetupInt, &e.BendType, "%d", "", "0-cyl,1-sph,2-tor"}, 0, kElectrodesToroidal),
           {"TorRad", kSetupDouble, &e.TorRad, "%.4f", "m"},
           {"CorrespondErho", kSetupDouble,
            Number(e, &BLOCK_ED::GetCorrespondErho, &BLOCK_ED::SetCorrespondErho), "%.7e", "J/c"},
           Switch({"Calculate2Order", kSetupInt,
                   Integer<BLOCK_D>(e, &BLOCK_D::GetCalculate2Order, &BLOCK_D::SetCalculate2Order), "%d",
                   "", "Use 1/0"})}};
}

SetupSection GasFilledSettings(BLOCK_GFS& g, const std::string& prefix) {
  return {
      prefix + "GFS_Settings",
      kSectionConfiguration,
      {{"Brho", kSetupBrho, BrhoValue(g), "%.5f", "Tm", "magnetic rigidity"},
       BendEntry("Angle", Number<BLOCK_D>(g, &BLOCK_D::GetAngle, &BLOCK_D::SetAngle), "%.2f",
                 "degrees"),
       BendEntry("Radius", Number<BLOCK_D>(g, &BLOCK_D::GetRadius, &BLOCK_D::SetRadius), "%.3f",
                 "m"),
       // The gas is as thick as the block is long, which may be the arc.
       WithRange({"Length", kSetupDouble, &g.Length, "%.3f", "m"}, 0.0, kLongestBendArc),
       Switch({"AutoCalculate", kSetupInt, &g.AutoCalculate, "%d", "1/0", "1 - auto, 0-man"}),
       Switch({"OptionSetMean", kSetupInt, &g.OptionSetMean, "%d", "1/0", "1 - Mean, 0-Set"}),
       {"Presure", kSetupGasPressure, GasPressureValue(g, "%.3f"), "%.3f", "Torr"},
       {"Density", kSetupGasDensity, GasDensityValue(g, "%.5g"), "%.5g", "g/cm2", "for 760 Torr"},
       {"CoefExchange", kSetupDouble, &g.CoefExchange, "%.2f", "", "for dBrho/Brho"},
       {"GasFill", kSetupGasFill, GasFillValue(g, "%d"), "%d", "1/0", "Yes - 1 / No - 0"}}};
}

}  // namespace

void AddMagneticSections(SetupSectionList& list, BLOCK& block, const std::string& prefix) {
  // Blocks are looked at by class: a stand-in block of another class gets no settings.
  const int type = block.GetType();
  if (auto* c = dynamic_cast<BLOCK_D6*>(&block); c && type == kBlockCompDipole) {
    list.push_back(DipoleSettings(*c, prefix));
    list.push_back(DipoleTransport(*c, prefix));
    list.push_back(CompensatingDipoleSettings(*c, prefix));
  } else if (auto* d = dynamic_cast<BLOCK_D*>(&block); d && type == kBlockDipole) {
    list.push_back(DipoleSettings(*d, prefix));
    list.push_back(DipoleTransport(*d, prefix));
  } else if (auto* w = dynamic_cast<BLOCK_Wien*>(&block)) {
    list.push_back(WienSettings(*w, prefix));
  } else if (auto* s = dynamic_cast<BLOCK_Drift*>(&block)) {
    list.push_back(DriftSettings(*s, prefix));
  } else if (auto* o = dynamic_cast<BLOCK_Rotate*>(&block)) {
    list.push_back(RotateSettings(*o, prefix));
  } else if (auto* h = dynamic_cast<BLOCK_Shift*>(&block)) {
    list.push_back(ShiftSettings(*h, prefix));
  } else if (auto* e = dynamic_cast<BLOCK_ED*>(&block)) {
    list.push_back(ElectricDipoleSettings(*e, prefix));
  } else if (auto* g = dynamic_cast<BLOCK_GFS*>(&block)) {
    list.push_back(GasFilledSettings(*g, prefix));
  }
}
