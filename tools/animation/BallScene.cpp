/*
 * Turns a text list of balls into sprite positions for a rotating picture. Resize sets the zoom
 * and the corner limits that the later steps use, so it comes first. On each tick Advance adds one
 * turn and calls Project, which fills the screen positions and the drawing order; PlaceSprites
 * then moves the sprites there. Balls, sprites and screen positions share one index, and only the
 * order list is rearranged.
 */
#include "tools/animation/BallScene.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

constexpr double kAreaShare = 0.8;    // the scene area's share of the client size
constexpr double kZoomShare = 0.65;   // the share of the area the scene's extent fills
// Must stay the last index of kBallPictureSizes, because Size() looks that array up unchecked.
constexpr int kLargestSizeIndex = 9;
constexpr double kSizeIndexSpan = 16;  // size indexes over the area's width at zoom 1 ...
constexpr double kSizeIndexMiddle = 8;  // ... around this index

}  // namespace

std::vector<SceneBall> ParseBallScene(std::string_view text) {
  std::vector<SceneBall> balls;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string letter;
    SceneBall ball;
    // A row without a letter and three numbers, such as a blank one, is skipped.
    if (!(fields >> letter >> ball.position[0] >> ball.position[1] >> ball.position[2])) continue;
    ball.kind = letter == "c" ? 1 : 0;
    balls.push_back(ball);
  }
  return balls;
}

void BallSprite::Place(int screenX, int screenY, int screenZ) {
  // Size() still reflects the size index of the previous call: at size 23, half is 11 and screenX
  // 100 gives x = 89.
  const int half = Size() / 2;
  x = screenX - half;
  y = screenY - half;
  if (x > maxX) x = maxX; else if (x <= 0) x = 1;
  if (y > maxY) y = maxY; else if (y <= 0) y = 1;
  previousSizeIndex = sizeIndex;
  sizeIndex = std::clamp(screenZ, 0, kLargestSizeIndex);
}

BallScene::BallScene(std::string_view text) : balls_(ParseBallScene(text)) {
  for (const SceneBall& ball : balls_) {
    positions_.push_back(ball.position);
    BallSprite sprite;
    sprite.kind = ball.kind;
    sprites_.push_back(sprite);
  }
  screen_.resize(balls_.size());
  order_.resize(balls_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  if (!positions_.empty()) {
    // Starting from the first ball instead of 0 keeps the origin out of the bounds unless the
    // balls reach it.
    bounds_ = {positions_[0][0], positions_[0][0], positions_[0][1], positions_[0][1], positions_[0][2],
               positions_[0][2]};
    for (const auto& p : positions_)
      for (std::size_t axis = 0; axis < 3; ++axis) {
        bounds_[2 * axis] = std::min(bounds_[2 * axis], p[axis]);
        bounds_[2 * axis + 1] = std::max(bounds_[2 * axis + 1], p[axis]);
      }
  }
  // The turn of every tick [degrees].
  step_.RotateX(2.8);
  step_.RotateY(4.48);
  step_.RotateZ(1.2);
}

double BallScene::Extent() const {
  return std::max({bounds_[1] - bounds_[0], bounds_[3] - bounds_[2], bounds_[5] - bounds_[4]});
}

bool BallScene::Resize(int clientWidth, int clientHeight) {
  if (clientWidth == 0 || clientHeight == 0) return false;
  const double extent = Extent();
  area_.width = clientWidth * 8 / 10;
  area_.height = clientHeight * 8 / 10;
  // Extent 0 (no balls, or all at one point) would divide by zero. The built-in scene has extent
  // 2, so a client of 800 x 600 gives an area of 640 x 480 and a zoom of min(320, 240) * 0.65 =
  // 156.
  area_.zoom = extent > 0 ? std::min(area_.width / extent, area_.height / extent) * kZoomShare * zoomFactor_ : 0;
  area_.originX = area_.width / 8;
  area_.originY = area_.height / 8;
  const int smallest = kBallPictureSizes.back();
  for (BallSprite& sprite : sprites_) {
    sprite.maxX = area_.width - smallest;
    sprite.maxY = area_.height - smallest;
  }
  return true;
}

bool BallScene::Advance() {
  // Wrapping before the switch makes call 1601 run as tick 0 and start mode 3 again; the turn
  // carries on unreset.
  if (tick_ >= kTicksPerCycle) tick_ = 0;
  bool repaint = false;
  switch (tick_) {
    case 0: mode_ = 3; repaint = true; break;
    case kTicksPerMode: mode_ = 1; break;
    case 2 * kTicksPerMode: mode_ = 2; repaint = true; break;
    case 3 * kTicksPerMode: mode_ = 0; break;
    default: break;
  }
  ++tick_;
  attitude_.Compose(step_);
  Project();
  return repaint;
}

void BallScene::Project() {
  sceneMatrix_.SetIdentity();
  sceneMatrix_.Translate(-(bounds_[0] + bounds_[1]) / 2, -(bounds_[2] + bounds_[3]) / 2, -(bounds_[4] + bounds_[5]) / 2);
  sceneMatrix_.Compose(attitude_);
  // The width is 0 until the first Resize, and the depth scale divides by it.
  const int w = std::max(area_.width, 1);
  const int h = std::max(area_.height, 1);
  // Screen y grows downward; the depth becomes a picture size index.
  sceneMatrix_.ScaleAxes(area_.zoom, -area_.zoom, kSizeIndexSpan * area_.zoom / w);
  // The scene's middle gets size index 8. At width 640 and zoom 156, one unit of depth adds 16 *
  // 156 / 640 = 3.9; Place clamps the result.
  sceneMatrix_.Translate(w / 2, h / 2, kSizeIndexMiddle);
  sceneMatrix_.Apply(positions_, screen_);
  // From far to near: a bubble sort that keeps equal depths in their order.
  for (std::size_t pass = 0; pass + 1 < order_.size(); ++pass)
    for (std::size_t i = 0; i + 1 < order_.size() - pass; ++i)
      if (screen_[static_cast<std::size_t>(order_[i])][2] < screen_[static_cast<std::size_t>(order_[i + 1])][2])
        std::swap(order_[i], order_[i + 1]);
}

SceneRect BallScene::PlaceSprites() {
  SceneRect changed;
  // Without this flag the default rectangle at 0, 0 would stretch the union to the top-left
  // corner.
  bool empty = true;
  const auto add = [&](const SceneRect& r) {
    if (empty) {
      changed = r;
      empty = false;
      return;
    }
    changed = {std::min(changed.left, r.left), std::min(changed.top, r.top), std::max(changed.right, r.right),
               std::max(changed.bottom, r.bottom)};
  };
  for (int index : order_) {
    BallSprite& sprite = sprites_[static_cast<std::size_t>(index)];
    add(sprite.Rect());
    const auto& s = screen_[static_cast<std::size_t>(index)];
    sprite.Place(s[0], s[1], s[2]);
    add(sprite.Rect());
  }
  return changed;
}
