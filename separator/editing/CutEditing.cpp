/*
 * Converts between slit values and slider positions, reads the line's dispersions at a block, and
 * polices elliptical shapes and typed bounds. EllipticalCutsConflict tests choices before they are
 * stored and only reports, while CorrectUnmatchedShapes changes a block that already holds them;
 * both rest on OnlyOneOf.
 */
#include "separator/editing/CutEditing.h"

#include <cmath>

#include "physics/FormatText.h"
#include "physics/NumberText.h"
#include "separator/AcceptanceGeometry.h"
#include "separator/BlockOptic.h"
#include "separator/LineAcceptance.h"

namespace {

constexpr double kNoDispersion = 0.001;
constexpr const char* kBoundPrompt = "Check the input value!\nShould be: \"Value\"";

double Dispersion(const MATRIX& m, int row) {
  const double d = m[row][5];
  return std::fabs(d) < kNoDispersion ? 0.0 : d;
}

}  // namespace

SliderRange SlitSliderRange(const s_slit_one& slit) {
  return {static_cast<int>(slit.GetLeftLimit()), static_cast<int>(slit.GetRightLimit())};
}

int SlitSliderTick(const s_slit_one& slit) {
  return SliderTickStep(std::fabs(slit.GetRightLimit() - slit.GetLeftLimit()) / 2);
}

int SliderPositionOf(double value, const s_slit_one& slit, bool upsideDown) {
  // The cast truncates towards zero, so 0.9 and -0.9 both stand at 0.
  const int v = static_cast<int>(value);
  if (!upsideDown) return v;
  const SliderRange r = SlitSliderRange(slit);
  return r.min + r.max - v;
}

int SliderValueAt(int position, const s_slit_one& slit, bool upsideDown) {
  if (!upsideDown) return position;
  const SliderRange r = SlitSliderRange(slit);
  // The mirror is its own inverse: with limits -50 and 30, value 20 stands at -40, and -40 gives
  // 20 again.
  return r.min + r.max - position;
}

BlockDispersions DispersionsAtBlock(const BLOCK& block) {
  const MATRIX* m = GetCumulativeMatrixAt(&block, nullptr);
  if (!m) return {};
  // The rows run 0, 2, 1, 3 because the struct lists both position terms before the angular ones.
  return {Dispersion(*m, 0), Dispersion(*m, 2), Dispersion(*m, 1), Dispersion(*m, 3)};
}

bool OnlyOneOf(bool a, bool b) { return a != b; }

// The order of the tests decides which caption is returned when several shapes conflict.
const char* EllipticalCutsConflict(const CutChoice& c) {
  if (c.slitsEllipse && OnlyOneOf(c.xSlitUsed, c.ySlitUsed)) return "frame: Slits";
  if (c.hasAngularShape && c.angularEllipse && OnlyOneOf(c.horizontalAngleUsed, c.verticalAngleUsed))
    return "frame: Angular Acceptance";
  if (c.aperturesEllipse && OnlyOneOf(c.xApertureUsed, c.yApertureUsed)) return "frame: Apertures";
  return nullptr;
}

void CorrectUnmatchedShapes(BLOCK& block) {
  const BLOCK_Component& x = block.GetComponentX();
  const BLOCK_Component& y = block.GetComponentY();
  // The cast yields null for a block without optics, which has no angular shape to correct.
  if (auto* optic = dynamic_cast<BLOCK_Optic*>(&block);
      optic && optic->GetAngAcceptanceShape() == kShapeEllipse &&
      OnlyOneOf(x.angularAcceptanceInUse, y.angularAcceptanceInUse))
    optic->SetAngAcceptanceShape(0);
  SlitPair& slits = block.GetSlits();
  if (slits.ApertureShape == kShapeEllipse && OnlyOneOf(x.slit.GetUseAperture(), y.slit.GetUseAperture()))
    slits.ApertureShape = kShapeSlits;
  if (slits.SlitsShape == kShapeEllipse && OnlyOneOf(x.slit.GetUse(), y.slit.GetUse())) slits.SlitsShape = kShapeSlits;
}

std::optional<std::string> BoundedValueRefusal(double v, double lower, double upper) {
  // An exact -777 switches the test off, so it cannot serve as a real bound.
  if (lower != kNoBound && lower > v) return FormatText("%s >= %s", kBoundPrompt, TrimmedNumber("%.2f", lower).c_str());
  if (upper != kNoBound && upper < v) return FormatText("%s <= %s", kBoundPrompt, TrimmedNumber("%.2f", upper).c_str());
  return std::nullopt;
}
