// The principal characteristics of a block in the configuration table of the results report.

#include <array>

#include "documents/commands/ReportText.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWedge.h"
#include "separator/BlockWien.h"

namespace {

using report::Format;
using report::WriteAt;

// Columns of the row.
constexpr std::size_t kCharacteristicsColumn = 39;
constexpr std::size_t kThicknessColumn = 56;
constexpr std::size_t kUnitColumn = 64;
constexpr std::size_t kWedgeAngleColumn = 72;

constexpr std::array<const char*, 4> kDriftModeNames = {"beam-line", "standard", "multipole", "e-quadrupole"};

// A block of zero thickness leaves the row as it was. The fields are written from left to right,
// so a later one covers the tail of a longer earlier one: the material name has 17 columns (39 to
// 55) before the thickness begins.
void WriteMatter(std::string& row, const BLOCK_Compound& matter) {
  if (matter.GetThickness() == 0.0) return;
  const Compound& material = matter.GetMaterial();
  WriteAt(row, kCharacteristicsColumn, material.GetName(0));
  // The thickness in the unit the user chose for the block.
  WriteAt(row, kThicknessColumn, Format("%-6g", material.GetThicknessInUnit(material.GetUnit())));
  WriteAt(row, kUnitColumn, material.GetUnitName(0));
  if (const auto* wedge = dynamic_cast<const BLOCK_Wedge*>(&matter))
    WriteAt(row, kWedgeAngleColumn, Format("Angle=%.1fmrad ", wedge->GetShapeParameter()));
}

}  // namespace

namespace report {

void WriteBlockCharacteristics(std::string& row, BLOCK& block) {
  // The class alone does not decide: a BLOCK_D whose type is not kBlockDipole goes on to the tests
  // below.
  if (auto* dipole = dynamic_cast<BLOCK_D*>(&block); dipole && block.GetType() == kBlockDipole) {
    const double brho = dipole->GetBrho();  // [T m]
    const double radius = dipole->GetRadius();  // [m]
    // B is Brho over the radius: 3.2 T m at 2 m prints B=1.6000 T. A radius of 0 prints 0 instead
    // of dividing by it.
    WriteAt(row, kCharacteristicsColumn, Format("Brho=%.4f Tm   (B=%.4f T)", brho, radius > 0.0 ? brho / radius : 0.0));
  } else if (const auto* wien = dynamic_cast<const BLOCK_Wien*>(&block)) {
    WriteAt(row, kCharacteristicsColumn, Format("E=%-6g kV/m     B=%-6g G", wien->E_F, wien->B_F));
  } else if (const auto* drift = dynamic_cast<const BLOCK_Drift*>(&block)) {
    const int mode = drift->GetMode();
    // A mode outside 0 to 3 gives an empty text, which leaves the columns untouched. Zero length
    // is asked first below, so such a drift reads "slits" whatever its mode.
    const bool known = mode >= 0 && mode < static_cast<int>(kDriftModeNames.size());
    WriteAt(row, kCharacteristicsColumn,
            block.IsZeroLengthDrift() ? "slits" : (known ? kDriftModeNames[static_cast<std::size_t>(mode)] : ""));
  } else if (const auto* matter = dynamic_cast<const BLOCK_Compound*>(&block)) {
    WriteMatter(row, *matter);
  }
}

}  // namespace report
