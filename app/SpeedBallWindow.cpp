#include "app/SpeedBallWindow.h"

#include <QImage>
#include <QPainter>

#include "app/BallPictures.h"
#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "platform/owl/DeviceContext.h"
#include "platform/owl/Messages.h"

namespace {

constexpr std::uint8_t kBlack = 0;  // palette index 0

}  // namespace

TWindow* MakeSpeedBallWindow(TMainWindow& main) { return new TSpeedBallWindow(&main); }

// --- TSpeedCourt

TSpeedCourt::TSpeedCourt(const std::array<std::unique_ptr<TDiBitmap>, kSpeedBallPictureCount>& pictures)
    : pictures_(pictures), palette_(pictures[0]->GetPalette()) {}

void TSpeedCourt::SetArea(int width, int height, const TPoint& origin) {
  if (width > 0 && height > 0) picture_.emplace(width, height, palette_);
  origin_ = origin;
}

const TDiBitmap& TSpeedCourt::SpritePicture(const BallSprite& sprite) const {
  const int first = sprite.kind == 1 ? kSpeedBallPictureCount / 2 : 0;
  return *pictures_[static_cast<std::size_t>(first + sprite.sizeIndex)];
}

TRect TSpeedCourt::Render() {
  if (!picture_) return {};
  const int mode = scene_.Mode();
  if (mode == 3) picture_->Fill(kBlack);
  if (mode == 2)
    for (int index : scene_.Order()) {
      const SceneRect r = scene_.Sprites()[static_cast<std::size_t>(index)].Rect();
      picture_->FillRect(TRect(r.left, r.top, r.right, r.bottom), kBlack);
    }
  const SceneRect changed = scene_.PlaceSprites();
  const int type = mode == 0 ? kMultiBltOpaque : kMultiBltTransparent;
  for (int index : scene_.Order()) {
    const BallSprite& sprite = scene_.Sprites()[static_cast<std::size_t>(index)];
    picture_->MultiBlt(sprite.x, sprite.y, SpritePicture(sprite), type);
  }
  return TRect(changed.left, changed.top, changed.right, changed.bottom);
}

void TSpeedCourt::Paint(TDC& dc) const {
  if (picture_) dc.BitBlt(origin_.x, origin_.y, QPixmap::fromImage(picture_->ToImage()));
}

// --- TSpeedBallWindow

TSpeedBallWindow::TSpeedBallWindow(TWindow* parent) : TWindow(parent) {
  MoveWindow(TRect(400, 300, 500, 400));
}

TSpeedBallWindow::~TSpeedBallWindow() { KillTimer(kSpeedBallTimer); }

void TSpeedBallWindow::SetupWindow() {
  TWindow::SetupWindow();
  GetWidget()->setCursor(Qt::PointingHandCursor);
  for (int i = 0; i < kSpeedBallPictureCount; ++i) {
    const int id = i < kSpeedBallPictureCount / 2 ? kBallPicturesLightBlue + i : kBallPicturesPink + i - 10;
    ballPictures_[static_cast<std::size_t>(i)] = std::make_unique<TDiBitmap>(BallPicture(id));
  }
  court_ = std::make_unique<TSpeedCourt>(ballPictures_);
  SetBkgndColor(TColor::Black);
  const TRect client = GetClientRect();
  EvSize(SIZE_RESTORED, TSize{client.Width(), client.Height()});
  SetTimer(kSpeedBallTimer, kSpeedBallPeriodMs);
}

void TSpeedBallWindow::EvSize(unsigned sizeType, const TSize& size) {
  TWindow::EvSize(sizeType, size);
  if (!court_ || size.cx == 0 || size.cy == 0) return;
  background_ = QPixmap::fromImage(
      BallPanelPicture().scaled(size.cx, size.cy, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  BallScene& scene = court_->Scene();
  scene.Resize(size.cx, size.cy);
  const SceneArea& area = scene.Area();
  court_->SetArea(area.width, area.height, TPoint{area.originX, area.originY});
  Invalidate(true);
}

void TSpeedBallWindow::EvTimer(unsigned id) {
  if (id != kSpeedBallTimer || !court_) return;
  const bool repaintWhole = court_->Scene().Advance();
  court_->Render();
  // The window is small: the whole picture is shown again every frame.
  Invalidate(repaintWhole);
}

void TSpeedBallWindow::Paint(TDC& dc, bool, const TRect&) {
  if (!background_.isNull()) dc.BitBlt(0, 0, background_);
  if (court_) court_->Paint(dc);
}

void TSpeedBallWindow::EvLButtonDown(unsigned, const TPoint&) {
  if (TWindow* parent = GetParentO()) parent->EvCommand(kCmAbout);
}

void TSpeedBallWindow::EvRButtonDown(unsigned, const TPoint&) {
  if (TWindow* parent = GetParentO()) parent->EvCommand(kCmAbout);
}
