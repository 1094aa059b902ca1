/*
 * Builds everything the catcher plot shows around its events by walking once along the beam axis
 * from the source, through the front layers, the target, the remaining layers and the gap, to the
 * end of the catcher. Each step advances a real and a displayed z together and records the pair,
 * so the marks and the z map come from the same walk and agree. The order of the steps is
 * therefore the order of the geometry. Titles and header lines are then formatted from the same
 * settings.
 */
#include "montecarlo/catcher/CatcherPlotLayout.h"

#include <algorithm>

#include "montecarlo/catcher/IsolCatcher.h"
#include "physics/FormatText.h"

namespace {

constexpr int kCatcherSlices = 7;
constexpr const char* kSliceLabels[kCatcherSlices] = {"C", "A", "T", "C", "H", "E", "R"};
constexpr const char* kAxisTitles[] = {"Z  [mm]", "R(XY) [mm]", "R(XYZ) [mm]", "X  [mm]", "Y  [mm]"};
// Indices into kAxisTitles, horizontal axis first, one pair per plot option: option 1 is {0, 2}, Z
// against R(XYZ).
constexpr int kOptionAxes[5][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {3, 4}};

// Walks the geometry with the real position zr and the displayed one zd.
class LayoutWalk {
 public:
  // The origin is the first point, so both scales start at 0.
  explicit LayoutWalk(double minimumSize) : minimumSize_(minimumSize) { points_.push_back({0.0, 0.0}); }

  void Drift(double length) {
    zr_ += length;
    zd_ += length;
    points_.push_back({zr_, zd_});
  }
  // A piece of t mm across: displayed at least the minimum size wide.
  CatcherMark Piece(double t, int colour, std::string label, double halfHeight) {
    // With a minimum size of 2 mm, a 0.5 mm foil moves the real z by 0.5 but the displayed z by 2,
    // and everything behind it shifts by the extra 1.5. Pieces thicker than the minimum keep their
    // true width.
    const double w = std::max(t, minimumSize_);
    CatcherMark mark{colour, std::move(label), zd_, zd_ + w, -halfHeight, halfHeight};
    zr_ += t;
    zd_ += w;
    points_.push_back({zr_, zd_});
    return mark;
  }
  double Displayed() const { return zd_; }

  std::unique_ptr<distribution2> Map() const {
    // The last argument is the index of the last point, not their number. It cannot be negative,
    // as the constructor already stored one point.
    auto map = std::make_unique<distribution2>(0.0, 1.0, static_cast<int>(points_.size()) - 1);
    for (std::size_t i = 0; i < points_.size(); ++i) map->SetPoint(static_cast<int>(i), points_[i][0], points_[i][1]);
    return map;
  }

 private:
  double minimumSize_;
  double zr_ = 0, zd_ = 0;
  std::vector<std::array<double, 2>> points_;
};

}  // namespace

std::string CatcherModeName(int mode) {
  switch (mode) {
    case kCatcherReactionPlace: return "Reaction place";
    case kCatcherFragmentStop: return "Fragment stopping place";
    default: return "Projectile stopping place";
  }
}

CatcherPlotLayout BuildCatcherPlotLayout(const o_isol_catcher& s) {
  CatcherPlotLayout layout;
  LayoutWalk walk(s.minimumSize);
  walk.Drift(s.sourceTargetDistance);
  std::vector<CatcherMark> marks;
  const auto layers = [&](int first, int last) {
    for (int i = first; i < last; ++i) {
      const Compound& layer = s.layers[static_cast<std::size_t>(i)];
      // A skipped layer moves neither z. Labels keep the layer's own number, so with the second
      // layer unused the marks read 1, 3.
      if (s.layerInUse[static_cast<std::size_t>(i)] == 0 || layer.GetBeamThicknessMgCm2() <= 0.0) continue;
      marks.push_back(walk.Piece(layer.GetThicknessInUnit(kMillimetre), kCatcherLayerColour, FormatText("%d", i + 1),
                                 s.targetRadius));
    }
  };
  layers(0, kCatcherFrontLayerCount);
  const CatcherMark target =
      walk.Piece(s.target.GetThicknessInUnit(kMillimetre), kCatcherTargetColour, "T", s.targetRadius);
  marks.push_back(target);
  layout.targetCentre = (target.x1 + target.x2) / 2.0;
  layout.targetHalfWidth = (target.x2 - target.x1) / 2.0;
  layers(kCatcherFrontLayerCount, kCatcherLayerCount);
  walk.Drift(s.targetCatcherDistance);
  const double thickness = s.catcher.GetThicknessInUnit(kMillimetre);
  const double slice = thickness / kCatcherSlices;
  for (int k = 0; k < kCatcherSlices; ++k) {
    const double middle = (k + 0.5) * slice;
    // The radius is taken at the slice's middle on a straight line between the two end radii. For
    // radii 5 and 12 and a thickness of 7, the slices get 5.5, 6.5 and so on to 11.5. A catcher of
    // zero thickness would divide 0 by 0, so its slices all take the first radius.
    const double radius = s.catcherRadius1 + (s.catcherRadius2 - s.catcherRadius1) *
                                                 (thickness > 0.0 ? middle / thickness : 0.0);
    marks.push_back(walk.Piece(slice, kCatcherSliceColour, kSliceLabels[k], radius));
  }
  layout.displayMap = walk.Map();
  layout.xMax = walk.Displayed() + 2.0;
  if (s.plotOption != 4) layout.marks = std::move(marks);

  layout.title = CatcherModeName(s.mode);
  // Keeps the index inside kOptionAxes.
  const int option = std::clamp(s.plotOption, 0, 4);
  std::string zTitle = kAxisTitles[0];
  // Overwrites the first of the two blanks after Z, so "Z* [mm]" tells the reader that the scale
  // may be stretched.
  zTitle[1] = s.minimumSize > 0.0 ? '*' : ' ';
  const auto title = [&](int axis) { return axis == 0 ? zTitle : std::string(kAxisTitles[axis]); };
  layout.xTitle = title(kOptionAxes[option][0]);
  layout.yTitle = title(kOptionAxes[option][1]);

  const char* reaction = s.reaction == kCatcherFusionResidue ? "Fusion -> Residual" : "Projectile Fragmentation";
  layout.header[0] = FormatText("Projectile: %s", s.projectile.GetNameWithEnergy(1).c_str()) +
                     FormatText(";   Fragment: %s", s.product.GetName(0).c_str()) + FormatText(";   Reaction: %s", reaction);
  layout.header[1] = FormatText("Target : %s,  Radius : %.1f mm;  Source-Target distance: %.1f mm",
                            s.target.GetName(1).c_str(), s.targetRadius, s.sourceTargetDistance);
  layout.header[2] = FormatText("Catcher : %s,  Radius : %.1f-%.1f mm;  Target-Catcher distance: %.1f mm",
                            s.catcher.GetName(1).c_str(), s.catcherRadius1, s.catcherRadius2, s.targetCatcherDistance);
  return layout;
}
