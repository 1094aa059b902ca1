#include "app/BlockTileTexts.h"

#include <algorithm>
#include <cmath>

#include "physics/FormatText.h"
#include "physics/NumberText.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockFit.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockKicker.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockRotate.h"
#include "separator/BlockShift.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWien.h"

namespace {

BlockTileTexts MatterTexts(BLOCK& block) {
  const auto& matter = static_cast<const BLOCK_Compound&>(block).GetMaterial();
  const double thickness = matter.GetThicknessInUnit(matter.GetUnit());
  if (thickness == 0.0) return {};
  // A target of one element is named by its element (a gas target of "N2" reads "N").
  const bool element = block.GetType() == kBlockTarget && !matter.IsMixture();
  return {element ? matter.GetMainSymbol() : matter.GetFormula(), FormatText("%6g", thickness),
          matter.GetUnitName(0)};
}

// The drift's show mode after the fall-backs: a calibration is needed for the current, the
// field-free modes show no field, and a zero-length drift no more than its rigidity.
int DriftShowMode(const BLOCK_Drift& drift) {
  int mode = drift.GetShowLength();
  const int kind = drift.MultipoleKind();
  if (mode == 3 && !((kind == 1 || kind == 3) && drift.GetCalibrationFile())) mode = 2;
  if (mode == 2 && (drift.GetMode() == kDriftBeamLine || drift.GetMode() == kDriftStandard)) mode = 0;
  if (drift.IsZeroLengthDrift()) mode = std::min(mode, 1);
  return mode;
}

BlockTileTexts DriftTexts(BLOCK& block) {
  auto& drift = static_cast<BLOCK_Drift&>(block);
  if (drift.IsZeroLengthDrift()) return {"slits", "", ""};
  static const char* const kKinds[] = {"m-drift", "QUADrupole", "SEXTupole", "MULTipole"};
  static const char* const kModes[] = {"beam-line", "standard", "multipole", "e-quadrupole", "m-drift"};
  BlockTileTexts texts;
  const int kind = drift.MultipoleKind();
  if (kind >= 0 && kind <= 3)
    texts.text1 = std::string(kKinds[kind], 4);
  else
    texts.text1 = kModes[std::clamp(drift.GetMode(), 0, 4)];
  const double metres = drift.GetLength(true);
  switch (DriftShowMode(drift)) {
    case 0:
      if (metres < 1.0) {
        texts.text2 = FormatText("%.2f", metres * 100.0);
        texts.text3 = " cm";
      } else {
        texts.text2 = FormatText("%.2f", metres);
        texts.text3 = "m";
      }
      break;
    case 1:
      texts.text2 = FormatText("%.4f", drift.GetBrho());
      texts.text3 = "Tm";
      break;
    default:
      if (drift.GetMode() == kDriftElectricQuadrupole) {
        texts.text2 = FormatText("%.4f", drift.GetVoltage());
        texts.text3 = "kV";
      } else if (kind == 2) {
        texts.text2 = FormatText("%.4f", drift.GetSextupoleField());
        texts.text3 = "kG6";
      } else {
        texts.text2 = FormatText("%.4f", drift.GetMagneticField());
        texts.text3 = "kG";
      }
      break;
  }
  return texts;
}

BlockTileTexts ShiftTexts(BLOCK& block) {
  const auto& shift = static_cast<BLOCK_Shift&>(block).Shift();
  static const struct {
    int row;
    char name;
    const char* unit;
  } kShifts[] = {{0, 'X', "mm"}, {1, 'T', "mrad"}, {2, 'Y', "mm"}, {3, 'P', "mrad"}};
  std::vector<std::string> lines;
  for (const auto& s : kShifts) {
    const double value = shift[s.row][0];
    if (value != 0.0 && lines.size() < 3) lines.push_back(FormatText("d %c = %+.1f %s", s.name, value, s.unit));
  }
  if (lines.empty()) lines.push_back("   no shifts");
  while (lines.size() < 3) lines.push_back(" ");
  return {lines[0], lines[1], lines[2]};
}

BlockTileTexts FitTexts(BLOCK& block) {
  const auto& fit = static_cast<const BLOCK_Fit&>(block);
  const int i = fit.Constraint;
  std::string quantity;
  if (i <= 35)
    quantity = FormatText("R %d%d", i / 6 + 1, i % 6 + 1);
  else if (i <= 42)
    quantity = FormatText("s %c", "XTYPLDR"[i - 36]);
  else
    quantity = FormatText("T%d", fit.SecOrder);
  static const char kRelations[] = {'=', '>', '<'};
  return {"constraint", quantity, FormatText(" %c %g", kRelations[std::clamp(fit.Operand, 0, 2)], fit.Value)};
}

}  // namespace

BlockTileTexts TileTextsOf(BLOCK& block) {
  switch (block.GetType()) {
    case kBlockTarget:
    case kBlockStripper:
    case kBlockWedge:
    case kBlockMaterial: return MatterTexts(block);
    case kBlockFaradayCup: return {" ", block.IsAvailable() ? "enable" : "disable", " "};
    case kBlockDipole: return {"Brho", FormatText("%.4f", static_cast<BLOCK_D&>(block).GetBrho()), "Tm"};
    case kBlockDrift: return DriftTexts(block);
    case kBlockRotate: return {"Angle", FormatText("%.0f", static_cast<const BLOCK_Rotate&>(block).GetAngle()), "deg"};
    case kBlockShift: return ShiftTexts(block);
    case kBlockSolenoid: return {"B", FormatText("%.4f", static_cast<BLOCK_Sol&>(block).Model().BfieldMax), "T"};
    case kBlockFit: return FitTexts(block);
    default: return {};
  }
}

bool HasTileValueLines(const BLOCK& block) {
  switch (block.GetType()) {
    case kBlockWien:
    case kBlockElecDipole:
    case kBlockGasFilled:
    case kBlockCompDipole:
    case kBlockRFSeparator:
    case kBlockBuncher: return true;
    default: return false;
  }
}

std::vector<BlockTileValueLine> TileValueLinesOf(BLOCK& block) {
  switch (block.GetType()) {
    case kBlockWien: {
      auto& wien = static_cast<BLOCK_Wien&>(block);
      // The dispersion is known once the filter was tuned; before that it shows no number.
      return {{"E", ShownNumber("%.1f", wien.E_F), "KV/m"},
              {"B", ShownNumber("%.2f", wien.B_F), "G"},
              {"DL", ShownNumber("%.2f", wien.GetCachedDispersion()), "mm/%"}};
    }
    case kBlockElecDipole: {
      auto& dipole = static_cast<BLOCK_ED&>(block);
      // The voltage is that of the field across the gap (UpdateVoltage).
      return {{"E", ShownNumber("%.1f", dipole.E_F), "KV/m"},
              {"U", ShownNumber("%.1f", dipole.Voltage), "KV"},
              {"Er", ShownNumber("%.2f", dipole.GetElectricRigidity() * 1e-6), "MJ/C"}};
    }
    case kBlockGasFilled: {
      // Without gas the block is a plain dipole: the tile says so and gives the section's
      // fixed charge (Z-Q) instead of the mean charge in the gas.
      auto& gas = static_cast<BLOCK_GFS&>(block);
      const BlockTileValueLine rigidity{"Br", ShownNumber("%.4f", gas.GetBrho()), "Tm"};
      const BlockTileValueLine fixedCharge{"Z-Q", ShownNumber("%.1f", gas.GetZmQ()), " "};
      if (!gas.IsGasOn()) return {rigidity, {"no gas", "", ""}, fixedCharge};
      const BlockTileValueLine charge =
          gas.OptionSetMean == 1 ? BlockTileValueLine{"<Q>", ShownNumber("%.1f", gas.GetMeanCharge()), " "}
                                 : fixedCharge;
      return {rigidity, {gas.GetFormula(), ShownNumber("%.1f", gas.GetPressure()), "Torr"}, charge};
    }
    case kBlockCompDipole: {
      auto& dipole = static_cast<BLOCK_D&>(block);
      return {{"Br", ShownNumber("%.4f", dipole.GetBrho()), "Tm"}, {"Angle", ShownNumber("%.2f", dipole.GetAngle()), "deg"}};
    }
    case kBlockRFSeparator: {
      auto& separator = static_cast<BLOCK_Kicker&>(block);
      return {{"U", ShownNumber("%.1f", separator.GetVoltage()), "kV"},
              {"Ph", ShownNumber("%.1f", separator.PhaseShift), "deg"}};
    }
    case kBlockBuncher: {
      auto& buncher = static_cast<BLOCK_Buncher&>(block);
      return {{"U", ShownNumber("%.1f", buncher.GetVoltage()), "kV"}, {"Ph", ShownNumber("%.1f", buncher.PhaseShift), "deg"}};
    }
    default: return {};
  }
}
