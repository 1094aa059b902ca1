#include "separator/LineAcceptance.h"

#include <algorithm>
#include <cmath>

#include "physics/Creglage.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "separator/LineBeam.h"

namespace {

constexpr int kDelta = 5;  // the momentum coordinate (0-based)
constexpr double kNoAcceptance = 1e50;

// The cumulative matrix of the nearest available optical block at or before b, or null.
const OPTICAL_MATRIX* CumulativeAt(const BLOCK* b) {
  const auto* optic = dynamic_cast<const BLOCK_Optic*>(FindOpticalBlockBack(b));
  return optic != nullptr ? &optic->CumulativeMatrix() : nullptr;
}

double ElementOrZero(const OPTICAL_MATRIX* m, int row, int column) {
  return m != nullptr ? (*m)[row][column] : 0.0;
}

// The dispersions [mm/%, mrad/%] of a plane where the block's elements act: its slits at its
// exit (behind its own optics), its angular acceptance at its entrance (behind the optics
// before it), as both engines apply them. The first dipole's own angular dispersion therefore
// selects no momentum at its angular acceptance.
struct DispersionsWhereApplied {
  double atSlits = 0;
  double atAngularAcceptance = 0;
};

DispersionsWhereApplied DispersionsOfPlane(const BLOCK* b, int plane) {
  return {ElementOrZero(CumulativeAt(b), 2 * plane, kDelta),
          ElementOrZero(CumulativeAt(PrevActiveBlock(b)), 2 * plane + 1, kDelta)};
}

// Blocks behind which the ion's momentum is no longer the one it left the stripper with.
bool ChangesMomentum(const BLOCK* b) {
  switch (b->GetType()) {
    case kBlockGasFilled:
    case kBlockRFSeparator:
    case kBlockBuncher:
      return true;
    default:
      break;
  }
  const auto* matter = dynamic_cast<const BLOCK_Compound*>(b);
  return matter != nullptr && matter->GetThickness() > 0;
}

}  // namespace

std::optional<MomentumRange> BlockMomentumWindow(BLOCK* b, const Creglage& ion, double E) {
  if (b->GetType() == kBlockRFSeparator) return std::nullopt;
  // Relative momentum deviations [%] that pass, and whether any element selects.
  double lowest = -kNoAcceptance;
  double highest = kNoAcceptance;
  bool selects = false;
  for (int plane = 0; plane < 2; ++plane) {
    const BLOCK_Component& c = b->GetComponent(plane);
    const DispersionsWhereApplied d = DispersionsOfPlane(b, plane);
    const double dispersion = d.atSlits;
    if (c.slit.GetUse() && std::fabs(dispersion) > 1e-20) {
      const double a = c.slit.GetLeft() / dispersion;
      const double z = c.slit.GetRight() / dispersion;
      lowest = std::max(lowest, std::min(a, z));
      highest = std::min(highest, std::max(a, z));
      selects = true;
    }
    const double angularDispersion = std::fabs(d.atAngularAcceptance);
    if (c.angularAcceptanceInUse && angularDispersion > 1e-20) {
      const double half = c.angularAcceptance / angularDispersion;
      lowest = std::max(lowest, -half);
      highest = std::min(highest, half);
      selects = true;
    }
  }
  if (!selects) return std::nullopt;
  const double p = b->ReferenceMomentum2(ion, E, false);
  return MomentumRange{std::max(0.0, p * (1 + lowest / 100)), p * (1 + highest / 100)};
}

std::optional<MomentumRange> FirstSelectionMomentumWindow(const Creglage& ion, double E) {
  std::optional<MomentumRange> common;
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr; b = NextActiveBlock(b)) {
    if (b->IsFaradayCup() || ChangesMomentum(b)) break;
    const std::optional<MomentumRange> window = BlockMomentumWindow(b, ion, E);
    if (!window) continue;
    if (!common) {
      common = window;
    } else {
      common->low = std::max(common->low, window->low);
      common->high = std::min(common->high, window->high);
    }
  }
  if (common && !(common->high > common->low)) return std::nullopt;
  return common;
}

double LineMomentumAcceptance() {
  double acceptance = 100.0;
  const BLOCK* stripper = LineStripper();
  for (const BLOCK* b = NextActiveBlock(stripper); b != nullptr; b = NextActiveBlock(b)) {
    if (IsBehindFaradayCup(b)) break;
    if (b->GetType() == kBlockRFSeparator) continue;
    for (int plane = 0; plane < 2; ++plane) {
      const BLOCK_Component& c = b->GetComponent(plane);
      const DispersionsWhereApplied d = DispersionsOfPlane(b, plane);
      const double dispersion = std::fabs(d.atSlits);
      if (c.slit.GetUse() && dispersion > 1e-20) {
        acceptance = std::min(acceptance, c.slit.GetWidth() / dispersion);
      }
      const double angularDispersion = std::fabs(d.atAngularAcceptance);
      if (c.angularAcceptanceInUse && angularDispersion > 1e-20) {
        acceptance =
            std::min(acceptance, std::fabs(2 * c.angularAcceptance / angularDispersion));
      }
    }
  }
  return acceptance;
}

bool LineAngularAcceptance(double angles[2], double magnifications[2]) {
  angles[0] = angles[1] = kNoAcceptance;
  bool found = false;
  const BLOCK_Optic* previous = nullptr;
  for (const BLOCK* q = FindFirstSectionStart(true); q != nullptr && !IsBehindFaradayCup(q);
       q = FindNextOpticalBlock(NextActiveBlock(q), false)) {
    for (int plane = 0; plane < 2; ++plane) {
      const int angle = 2 * plane + 1;
      const double g =
          previous != nullptr ? std::fabs(previous->CumulativeMatrix()[angle][angle]) : 1.0;
      const BLOCK_Component& c = q->GetComponent(plane);
      if (!c.angularAcceptanceInUse || g < 1e-5) continue;
      const double v = c.angularAcceptance / g;
      if (v < angles[plane]) {
        angles[plane] = v;
        magnifications[plane] = g;
        found = true;
      }
    }
    previous = dynamic_cast<const BLOCK_Optic*>(q);
  }
  return found;
}

double GetDispersionBefore(const BLOCK* b, int axis) {
  return ElementOrZero(CumulativeAt(PrevActiveBlock(b)), axis == 0 ? 0 : 2, kDelta);
}

const MATRIX* GetCumulativeMatrixAt(const BLOCK* b, OPTICAL_MATRIX* out) {
  const OPTICAL_MATRIX* m = CumulativeAt(b);
  if (out == nullptr) return m;
  if (m != nullptr) out->Assign(*m);
  else out->Allocate(OPTICAL_MATRIX::kSize, OPTICAL_MATRIX::kSize, out->GetUnits());
  return out;
}

double BeamParameterBefore(const BLOCK* b, int index) {
  const OPTICAL_MATRIX* m = CumulativeAt(PrevActiveBlock(b));
  if (m == nullptr) return LineInitialBeam[index][0];
  BEAM transported;
  MATRIX::MultiplyBeam(transported, *m, LineInitialBeam);
  return transported[index][0];
}
