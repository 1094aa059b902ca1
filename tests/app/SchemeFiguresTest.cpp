// The block figures of the separator scheme: the pen's moves and turns (fitting pass) and what
// the draw pass puts on an offscreen picture.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <memory>

#include "app/SchemeFigures.h"
#include "platform/owl/DeviceContext.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDelay.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFit.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockRotate.h"
#include "separator/BlockShift.h"
#include "separator/BlockWien.h"
#include "tests/separator/LineTestSupport.h"

namespace {

const TColor kBody(200, 0, 0);
const TColor kQuadro(0, 160, 0);

class SchemeFigures : public FreshLine {
 protected:
  // The fitting pass of one block from the pen at (0, 0) heading along +x; the bounds it
  // gathers, when asked.
  SchemePen Measure(BLOCK& block, double scale, SchemeBounds* gathered = nullptr, bool showFitBlocks = true) {
    SchemePen pen;
    pen.Update();
    SchemeBounds bounds;
    SchemeFigureContext context = Context(scale);
    context.bounds = &bounds;
    context.showFitBlocks = showFitBlocks;
    DrawSchemeBlock(block, pen, context);
    if (gathered) *gathered = bounds;
    return pen;
  }

  // The draw pass of one block on a white picture, entering at (10, 150) along +x.
  QImage Draw(BLOCK& block, double scale, TRect* rect = nullptr) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    TDC dc(image);
    SchemePen pen;
    pen.x0 = 10;
    pen.y0 = 150;
    pen.Update();
    dc.MoveTo(10, 150);
    TRect scratch;
    SchemeFigureContext context = Context(scale);
    context.dc = &dc;
    context.blockRect = rect ? rect : &scratch;
    DrawSchemeBlock(block, pen, context);
    return image;
  }

  static SchemeFigureContext Context(double scale) {
    SchemeFigureContext context;
    context.colour = kBody;
    context.quadrupoleFill = kQuadro;
    context.scale = scale;
    context.unit = SchemeUnit(scale);
    return context;
  }

  // The runs of pixels of the colour on row y between x = from and x = to (exclusive).
  static int Runs(const QImage& image, int y, int from, int to, TColor colour) {
    int runs = 0;
    bool inside = false;
    for (int x = from; x < to; ++x) {
      const QColor pixel = image.pixelColor(x, y);
      const bool hit = pixel.red() == colour.Red() && pixel.green() == colour.Green() && pixel.blue() == colour.Blue();
      if (hit && !inside) ++runs;
      inside = hit;
    }
    return runs;
  }

  // The first and last x of the colour on row y (-1, -1 when absent).
  static std::pair<int, int> Span(const QImage& image, int y, TColor colour) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.red() == colour.Red() && pixel.green() == colour.Green() && pixel.blue() == colour.Blue()) {
        if (first < 0) first = x;
        last = x;
      }
    }
    return {first, last};
  }

  BLOCK* After() { return LineStripper(); }
};

TEST_F(SchemeFigures, DipoleTurnsTheLineByItsAngleInNinetyDegreeSteps) {
  struct Row {
    const char* name;
    double angle;
    double expectedTurn;
  };
  const Row rows[] = {
      {"45 degrees clockwise", 45.0, 45.0},
      {"200 degrees", 200.0, 200.0},
      {"-30 degrees counter-clockwise", -30.0, -30.0},
      {"0.5 degree stub does not turn", 0.5, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* dipole = new BLOCK_D(kBlockDipole, "D", After());
    dipole->SetAngle(row.angle);
    const SchemePen pen = Measure(*dipole, 5.0);
    EXPECT_NEAR(pen.theta, row.expectedTurn, 1e-9);
    delete dipole;
  }
}

// Counts the pixels of a colour in the picture.
int CountPixels(const QImage& image, TColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      count += pixel.red() == colour.Red() && pixel.green() == colour.Green() && pixel.blue() == colour.Blue();
    }
  return count;
}

TEST_F(SchemeFigures, DipoleWithQuadrupolesBeforeShowsTheirMarksInTheFreeLength) {
  auto* dipole = new BLOCK_D(kBlockDipole, "D", After());
  dipole->SetAngle(45.0);
  dipole->SetRadius(1.0);
  dipole->SetLength(dipole->ArcLength() + 6.0, true);  // 6 m free length
  dipole->SetQuadrupolesDrawn(2, 0);
  const QImage image = Draw(*dipole, 10.0);
  // 60 px of free length: the row before takes 60 - 10/3 px, its two marks 18.9 px apart.
  EXPECT_EQ(Runs(image, 150 + 3, 10, 10 + 56, kQuadro), 2);
  EXPECT_GT(CountPixels(image, kBody), 100) << "the edges and the arc band are drawn";
}

TEST_F(SchemeFigures, HalfDegreeDipoleDrawsAStubOfRadiusS) {
  auto* dipole = new BLOCK_D(kBlockDipole, "D", After());
  dipole->SetAngle(0.5);
  dipole->SetLength(dipole->ArcLength(), true);
  TRect rect;
  const QImage image = Draw(*dipole, 40.0, &rect);
  EXPECT_GT(CountPixels(image, kBody), 0);
  // A 1 degree arc of radius S = 40 px between edges of half-width 0.8 S.
  EXPECT_LE(rect.Width(), 3);
  EXPECT_NEAR(rect.Height(), 2 * 32, 2);
}

TEST_F(SchemeFigures, WienFilterBodyTakesItsShareBetweenTheQuadrupoleRows) {
  auto* wien = new BLOCK_Wien("W", After());
  wien->SetLength(20.0, true);
  wien->SetLengthJustFilter(0.6);
  wien->SetQuadrupolesDrawn(2, 2);
  const QImage image = Draw(*wien, 10.0);  // 200 px: 40 before, 120 body, 40 after
  const auto [first, last] = Span(image, 150 + 9, kBody);
  EXPECT_NEAR(first, 10 + 40 + 1, 1);
  EXPECT_NEAR(last, 10 + 160 - 1, 1);
  EXPECT_EQ(Runs(image, 150 + 3, 10, 10 + 40, kQuadro), 2);
  EXPECT_EQ(Runs(image, 150 + 3, 10 + 160, 10 + 200, kQuadro), 2);
  const SchemePen pen = Measure(*wien, 10.0);
  EXPECT_NEAR(pen.x, 200.0, 1e-9);
}

TEST_F(SchemeFigures, QuadrupoleMarksNarrowerThanTwoPixelsBecomeALine) {
  auto* wien = new BLOCK_Wien("W", After());
  wien->SetLength(1.0, true);
  wien->SetLengthJustFilter(0.6);
  wien->SetQuadrupolesDrawn(2, 2);
  const QImage image = Draw(*wien, 20.0);  // rows of 4 px: marks of g / 4 = 0.33 px
  EXPECT_EQ(Runs(image, 150 + 5, 0, 400, kQuadro), 0);
  EXPECT_NE(Span(image, 150, kBody).first, -1) << "the rows are single lines";
}

TEST_F(SchemeFigures, BeamLineDriftWithQuadrupolesShowsOnlyTheirRow) {
  auto* drift = new BLOCK_Drift("Q", After());
  drift->SetMode(kDriftBeamLine);
  drift->SetLength(2.0, true);
  drift->SetQuadrupolesDrawn(1, 1);
  const QImage image = Draw(*drift, 100.0);
  EXPECT_EQ(Span(image, 150 + 90, kBody).first, -1) << "no body";
  EXPECT_EQ(Runs(image, 150 + 30, 0, 400, kQuadro), 2) << "both marks in one row over the length";
}

TEST_F(SchemeFigures, ZeroThicknessMaterialDrawsNothingAndKeepsThePen) {
  auto* material = new BLOCK_M(kBlockMaterial, "M", 6, After());
  material->SetThickness(0.0);
  TRect rect(1, 2, 3, 4);
  const QImage image = Draw(*material, 10.0, &rect);
  EXPECT_EQ(rect, TRect(1, 2, 3, 4));
  EXPECT_EQ(Span(image, 150, kBody).first, -1);
  const SchemePen pen = Measure(*material, 10.0);
  EXPECT_EQ(pen.x, 0.0);
  EXPECT_EQ(pen.y, 0.0);
}

// Bends far beyond a turn (the editor takes up to 30 digits): a bounded number of quarter
// turns, and the line leaves in the dipole's direction modulo a turn.
TEST_F(SchemeFigures, HugeBendsTurnInBoundedStepsModuloATurn) {
  for (const double angle : {765.0, 2147483647.0, 1e300, -1e29}) {
    SCOPED_TRACE(angle);
    auto* dipole = new BLOCK_D(kBlockDipole, "D", After());
    dipole->SetAngle(angle);
    const SchemePen pen = Measure(*dipole, 5.0);
    EXPECT_NEAR(pen.theta, std::fmod(angle, 360.0), 1e-6);
    EXPECT_GT(CountPixels(Draw(*dipole, 5.0), kBody), 0);
    delete dipole;
  }
}

// Radii, lengths and quadrupole counts far beyond the window: each figure is drawn in bounded
// work, its marks no more than the editor offers, its rectangle inside the screen coordinates.
TEST_F(SchemeFigures, HugeRadiiLengthsAndCountsDrawInBoundedWork) {
  auto* dipole = new BLOCK_D(kBlockDipole, "D", After());
  dipole->SetAngle(30);
  dipole->SetRadius(1e29);
  auto* wien = new BLOCK_Wien("W", After());
  for (BLOCK_Optic* block : std::initializer_list<BLOCK_Optic*>{dipole, wien}) {
    block->SetLength(1e29, true);
    block->SetQuadrupolesDrawn(2147483647, 2147483647);
    TRect rect;
    Draw(*block, 5.0, &rect);
    for (const int side : {rect.left, rect.right, rect.top, rect.bottom}) EXPECT_LE(std::abs(side), 10000000);
    Measure(*block, 5.0);
  }
  delete wien;
  delete dipole;
}

TEST_F(SchemeFigures, ShiftBlockAngleTurnsTheFollowingBlocks) {
  auto* shift = new BLOCK_Shift("S", After());
  shift->Shift()[1][0] = 10.0;  // mrad
  const SchemePen pen = Measure(*shift, 5.0);
  EXPECT_NEAR(pen.theta, 0.5729578, 1e-6);
  TRect rect;
  const QImage image = Draw(*shift, 5.0, &rect);
  EXPECT_EQ(rect.top, 150 - 2) << "no jump across the beam; a rhombus of half-width max(0.4 S, 2)";
}

// The fitting pass measures matter, rotations, delays and blocks of no length more simply than
// it draws them: an advance along the beam and two points across it there. At S = 10 (U = 2):
// matter 4U by S; a rotation (a = 0.05 S + U = 2.5) and a delay (a = 0.1 S + U = 3) 6a by 4a; a
// drift and a Wien filter of no length 4U by S, an active fit block of no length U by S. A fit
// block the scheme does not show (inactive, or fit blocks hidden) measures nothing, as it draws
// nothing.
TEST_F(SchemeFigures, TheFittingPassGivesMatterRoundAndZeroLengthBlocksTheirSimplerMeasures) {
  constexpr double kScale = 10.0, kUnit = 2.0;
  auto* material = new BLOCK_M(kBlockMaterial, "M", 6, After());
  material->SetThickness(100.0);
  auto* rotation = new BLOCK_Rotate("R", material);
  auto* delay = new BLOCK_Delay("D", rotation);
  auto* drift = new BLOCK_Drift("Slits", delay);
  drift->SetLength(0.0, true);
  auto* wien = new BLOCK_Wien("W", drift);
  wien->SetLength(0.0, true);
  auto* fit = new BLOCK_Fit("F", wien);
  fit->SetLength(0.0, true);
  auto* inactive = new BLOCK_Fit("F2", fit);
  inactive->SetLength(0.0, true);
  inactive->Active = 0;
  struct Row {
    const char* block;
    BLOCK* measured;
    bool showFitBlocks;
    double along, across;  // [pixels]
  };
  const Row rows[] = {{"matter", material, true, 4 * kUnit, kScale},
                      {"rotation", rotation, true, 6 * 2.5, 4 * 2.5},
                      {"delay", delay, true, 6 * 3.0, 4 * 3.0},
                      {"drift of no length", drift, true, 4 * kUnit, kScale},
                      {"Wien filter of no length", wien, true, 4 * kUnit, kScale},
                      {"fit block of no length", fit, true, kUnit, kScale},
                      {"hidden fit block", fit, false, 0, 0},
                      {"inactive fit block", inactive, true, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.block);
    SchemeBounds bounds;
    const SchemePen pen = Measure(*row.measured, kScale, &bounds, row.showFitBlocks);
    EXPECT_NEAR(pen.x, row.along, 1e-9);
    EXPECT_NEAR(pen.y, 0.0, 1e-9);
    EXPECT_NEAR(bounds.xmax, row.along, 1e-9);
    EXPECT_NEAR(bounds.ymin, -row.across, 1e-9);
    EXPECT_NEAR(bounds.ymax, row.across, 1e-9);
  }
}

}  // namespace
