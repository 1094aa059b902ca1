// The cells of the optics list (the fast optics editing). A "*" in a text marks a value of a
// dipole-type block, the second name in the column header.
#include <algorithm>
#include <cmath>

#include "physics/FormatText.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockFit.h"
#include "separator/BlockSolenoid.h"
#include "separator/editing/LineColumns.h"

namespace {

// What a row shows: the kinds of the table.
enum class Shown {
  kOther,
  kDrift,      // a drift that is neither a quadrupole nor an electric quadrupole
  kQuad,       // a magnetic multipole drift of some length
  kSextQuad,   // ... whose multipole is a sextupole only
  kEQuad,      // an electric quadrupole drift of some length
  kDipole,     // a dipole or a compensating dipole
  kElecDipole,
  kSolenoid,
  kFit,
};

// The type code chooses the static casts in the cell functions below, so a kind returned here must
// match the block's real class.
Shown ShownAs(const BLOCK& block) {
  switch (block.GetType()) {
    case kBlockDrift: {
      const auto& drift = static_cast<const BLOCK_Drift&>(block);
      // A drift without length counts as a plain drift whatever its mode, which leaves its field,
      // rigidity and radius cells empty.
      if (!(block.GetLength(false) > 0)) return Shown::kDrift;
      // Only kind 2 is split off, because its field and radius come from the sextupole getters;
      // other kinds show the quadrupole values.
      if (drift.GetMode() == kDriftMagneticMultipole) return drift.MultipoleKind() == 2 ? Shown::kSextQuad : Shown::kQuad;
      if (drift.GetMode() == kDriftElectricQuadrupole) return Shown::kEQuad;
      return Shown::kDrift;
    }
    case kBlockDipole:
    case kBlockCompDipole: return Shown::kDipole;
    case kBlockElecDipole: return Shown::kElecDipole;
    case kBlockSolenoid: return Shown::kSolenoid;
    case kBlockFit: return Shown::kFit;
    default: return Shown::kOther;
  }
}

bool IsQuadLike(Shown s) { return s == Shown::kQuad || s == Shown::kSextQuad || s == Shown::kEQuad; }
// A solenoid is not included, so the cells that show one handle it separately.
bool IsDipoleLike(Shown s) { return s == Shown::kDipole || s == Shown::kElecDipole; }

// The voltage between the plates of an electrostatic dipole [kV]; a gap below 0.1 mm counts as
// 0.1 mm.
double PlateVoltage(const BLOCK_ED& ed) { return ed.E_F * std::max(ed.gap, 0.0001); }

// 10 x the field [kG], negative for a dipole that bends to negative angles.
double DipoleFieldKiloGauss(BLOCK_D& dipole) {
  // UpdateField refreshes the dipole as it returns the field, which is why this function takes a
  // non-const block.
  const double b = 10 * dipole.UpdateField();
  // Taking the magnitude first makes the result negative whatever sign the field had: 0.85 at -30
  // degrees gives -8.5.
  return dipole.GetAngle() < 0 ? -std::fabs(b) : b;
}

std::string FieldCell(BLOCK& block, Shown shown) {
  switch (shown) {
    case Shown::kSextQuad: return FormatText("%+9.4f", static_cast<BLOCK_Drift&>(block).GetSextupoleField());
    case Shown::kQuad: return FormatText("%+9.4f", static_cast<BLOCK_Drift&>(block).GetMagneticField());
    case Shown::kEQuad: return FormatText("%+7.3fkV", static_cast<BLOCK_Drift&>(block).GetVoltage());
    case Shown::kDipole: return FormatText("%+9.4f", DipoleFieldKiloGauss(static_cast<BLOCK_D&>(block)));
    case Shown::kElecDipole: return FormatText("*%.1fkV", PlateVoltage(static_cast<BLOCK_ED&>(block)));
    case Shown::kSolenoid: return FormatText("%.4f T", static_cast<BLOCK_Sol&>(block).Model().BfieldMax);
    default: return {};
  }
}

std::string RigidityCell(BLOCK& block, Shown shown) {
  switch (shown) {
    case Shown::kQuad:
    case Shown::kSextQuad: return FormatText("  %.4f", static_cast<BLOCK_Drift&>(block).GetCorrespondBrho());
    // The factor 1e-6 turns J/C into MJ/C, so 3200000 is shown as "Er3.200".
    case Shown::kEQuad: return FormatText("Er%.3f", static_cast<BLOCK_Drift&>(block).GetCorrespondErho() * 1e-6);
    case Shown::kDipole: return FormatText("* %.4f", static_cast<BLOCK_D&>(block).GetBrho());
    case Shown::kElecDipole:
    case Shown::kSolenoid: return FormatText("  %.4f", static_cast<BLOCK_Optic&>(block).GetBrho());
    default: return {};
  }
}

std::string DriftModeText(const BLOCK_Drift& drift) {
  // This test precedes the mode, in step with ShownAs: a multipole of zero length reads "SLITS"
  // and not "QUAD".
  if (drift.GetLength(false) == 0) return "SLITS";
  switch (drift.GetMode()) {
    case kDriftMagneticMultipole: {
      static const char* const kMultipoles[] = {"m-dr", "QUAD", "SEXT", "MULT"};
      const int kind = drift.MultipoleKind();
      // The range check guards the table; a kind outside 0 to 3 gives an empty text.
      return kind >= 0 && kind <= 3 ? kMultipoles[kind] : "";
    }
    case kDriftBeamLine: return "beam-line";
    case kDriftElectricQuadrupole: return "e-quadrupole";
    default: return "standard";
  }
}

std::string ModeCell(BLOCK& block, Shown shown) {
  // Drifts are caught by type rather than by kind, so plain drifts, quadrupoles and slits all get
  // a mode text.
  if (block.GetType() == kBlockDrift) return DriftModeText(static_cast<const BLOCK_Drift&>(block));
  if (IsDipoleLike(shown)) return FormatText("*  %+.1f", static_cast<BLOCK_D&>(block).GetAngle());
  return {};
}

std::string RadiusCell(BLOCK& block, Shown shown) {
  switch (shown) {
    case Shown::kSextQuad: return FormatText("  %.4f", static_cast<BLOCK_Drift&>(block).GetSextupoleRadius());
    case Shown::kQuad:
    case Shown::kEQuad: return FormatText("  %.4f", static_cast<BLOCK_Drift&>(block).GetRadius());
    case Shown::kDipole:
    case Shown::kElecDipole: return FormatText("* %.4f", static_cast<BLOCK_D&>(block).GetRadius());
    case Shown::kSolenoid: return FormatText("Eff %.3f", static_cast<BLOCK_Sol&>(block).Model().EffRadius);
    default: return {};
  }
}

std::string EffectiveLengthCell(BLOCK& block, Shown shown) {
  if (block.GetType() == kBlockDrift) {
    const auto& drift = static_cast<const BLOCK_Drift&>(block);
    const double leff = drift.GetEffectiveLength();
    // The calculated mode is tested before the quadrupole kinds, so a plain drift in that mode
    // shows its length too. A length of 0.56 reads "c_0.5600"; a negative one is flagged, as in "N
    // -0.1200 !!!!".
    if (drift.GetEffectiveLengthMode() == kEffectiveLengthCalc)
      return leff >= 0 ? FormatText("c_%.4f", leff) : FormatText("N  %.4f !!!!", leff);
    if (IsQuadLike(shown)) return FormatText("  %.4f", leff);
    return {};
  }
  // An electrostatic dipole is read through BLOCK_D here, as in the angle and radius cells, so
  // both dipole kinds share one path.
  if (IsDipoleLike(shown)) return FormatText("* %.4f", static_cast<BLOCK_D&>(block).ArcLength());
  if (shown == Shown::kSolenoid) return FormatText("Coil %.3f", static_cast<BLOCK_Sol&>(block).Model().CoilLength);
  return {};
}

std::string OrderCell(const BLOCK_Optic& optic, Shown shown) {
  std::string text;
  if (IsQuadLike(shown)) {
    // For quadrupoles either the request for second order or second-order terms already present
    // gives "yes"; dipoles and solenoids are judged by the terms alone.
    const bool second = static_cast<const BLOCK_Drift&>(optic).GetIncludeSecondOrder() || optic.HasSecondOrder();
    text = second ? "yes" : "no";
  } else if (IsDipoleLike(shown) || shown == Shown::kSolenoid) {
    text = optic.HasSecondOrder() ? "yes" : "-";
  } else {
    return {};
  }
  // Reached only by quadrupoles, dipoles and solenoids, since other kinds have returned. A
  // quadrupole with second order and a maximum order of 5 shows "yes (5)".
  if (optic.HasHighOrderLines()) text += FormatText(" (%d)", optic.GetMaxOrder());
  return text;
}

std::string ChargeOrMatrixCell(const BLOCK_Optic& optic, Shown shown) {
  std::string text;
  // Elements with their own field come first and show Z - Q after a star; quadrupoles show their
  // calculation setting as a bare number.
  if (optic.IsOpticKind())
    text = FormatText("* %d", optic.GetZmQ());
  else if (IsQuadLike(shown))
    text = FormatText("%d", optic.GetCalculateAuto());
  else
    return {};
  // The mark follows either number, as in "* 3 R"; blocks that show neither have already returned
  // without it.
  if (optic.IsMatrixComputed()) text += " R";
  return text;
}

char Flag(bool on, char letter) { return on ? letter : '-'; }

std::string CutsCell(const BLOCK& block) {
  const BLOCK_Component& x = block.GetComponentX();
  const BLOCK_Component& y = block.GetComponentY();
  // The three pairs follow the header's order: angular acceptance, apertures, slits, with x before
  // y in each. "H-   --   HV" means that the horizontal angular acceptance and both slits are in
  // use.
  return FormatText("%c%c   %c%c   %c%c", Flag(x.angularAcceptanceInUse, 'H'), Flag(y.angularAcceptanceInUse, 'V'),
                    Flag(x.slit.GetUseAperture(), 'H'), Flag(y.slit.GetUseAperture(), 'V'),
                    Flag(x.slit.GetUse(), 'H'), Flag(y.slit.GetUse(), 'V'));
}

std::string CosyFitCell(const BLOCK_Optic& optic) {
  // A COSY file takes precedence, so fit settings on the same block are not shown.
  if (optic.GetCosyFile()) return "cosy";
  // The count for 2 opens the branch, and the counts for 0 and 1 then add their letters
  // independently, so "fit - QS" is possible.
  if (optic.FitUseCount(2) > 0) {
    std::string text = "fit - ";
    if (optic.FitUseCount(0) > 0) text += "Q";
    if (optic.FitUseCount(1) > 0) text += "S";
    return text;
  }
  // A fit block shows its constraint only when neither a COSY file nor a fit count has claimed the
  // cell.
  if (const auto* fit = dynamic_cast<const BLOCK_Fit*>(&optic)) return fit->ConstraintText();
  return "-";
}

std::string MatrixKindCell(const BLOCK_Optic& optic) {
  // A fit block shows whether it is active in place of a matrix letter.
  if (const auto* fit = dynamic_cast<const BLOCK_Fit*>(&optic)) return fit->Active ? "e" : "no";
  return std::string(1, optic.MatrixLetter());
}

}  // namespace

std::string OpticsCellText(BLOCK& block, int column) {
  auto* optic = dynamic_cast<BLOCK_Optic*>(&block);
  // A block that is not a BLOCK_Optic still gets its label; its other cells stay empty because the
  // functions below need the optic pointer.
  if (!optic) return column == 0 ? RowLabel(LineList::kOptics, block) : std::string();
  // The kind is worked out once per call and handed to the cell functions, so they agree on how
  // the block is treated.
  const Shown shown = ShownAs(block);
  switch (column) {
    case 0: return RowLabel(LineList::kOptics, block);
    case 1: return block.GetName();
    case 2: return FormatText("%.3f", block.GetEntrancePosition());
    case 3: return FormatText("%.4f", block.GetLength(false));
    case 4: return FieldCell(block, shown);
    case 5: return RigidityCell(block, shown);
    case 6: return ModeCell(block, shown);
    case 7: return RadiusCell(block, shown);
    case 8: return EffectiveLengthCell(block, shown);
    case 9: return OrderCell(*optic, shown);
    case 10: return ChargeOrMatrixCell(*optic, shown);
    case 11: return CutsCell(block);
    case 12: return CosyFitCell(*optic);
    case 13: return MatrixKindCell(*optic);
    default: return {};
  }
}
