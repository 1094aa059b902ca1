// The animated ball window headless: its scene area, the balls drawn into the scene picture
// as the modes say, the click that opens the About window, and the ball pictures.

#include <gtest/gtest.h>

#include <QTest>

#include "app/BallPictures.h"
#include "app/CommandIds.h"
#include "app/SpeedBallWindow.h"

namespace {

// The pixels of the scene picture that are not black.
int LitPixels(const TDiBitmap& picture) {
  int count = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) count += picture.GetPixel(x, y) != 0;
  return count;
}

class SpeedBallWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    owner_.SetCommandHandler(kCmAbout, [this] { ++aboutCommands_; });
    ASSERT_TRUE(owner_.Create());
    balls_ = new TSpeedBallWindow(&owner_);
    balls_->MoveWindow(TRect(0, 0, 200, 150));
    balls_->Create();
    balls_->Show(true);
  }
  // Runs the timer ticks up to (not including) tick `last`.
  void TickUntil(int last) {
    while (balls_->Court()->Scene().Tick() < last) balls_->EvTimer(kSpeedBallTimer);
  }

  TWindow owner_{nullptr};
  TSpeedBallWindow* balls_ = nullptr;
  int aboutCommands_ = 0;
};

TEST_F(SpeedBallWindowTest, SceneAreaIsFourFifthsOfTheWindow) {
  TSpeedCourt* court = balls_->Court();
  ASSERT_NE(court, nullptr);
  ASSERT_NE(court->Picture(), nullptr);
  EXPECT_EQ(court->Picture()->Width(), 160);
  EXPECT_EQ(court->Picture()->Height(), 120);
  EXPECT_EQ(court->Origin(), (TPoint{20, 15}));
  EXPECT_DOUBLE_EQ(court->Scene().Area().zoom, 39);
}

TEST_F(SpeedBallWindowTest, BallsLeaveTrailsOnlyInTheirModes) {
  TickUntil(1);
  const int oneFrame = LitPixels(*balls_->Court()->Picture());
  EXPECT_GT(oneFrame, 0);
  TickUntil(300);  // mode 3: every frame on a black picture
  EXPECT_LT(LitPixels(*balls_->Court()->Picture()), 3 * oneFrame);
  TickUntil(800);  // modes 1: trails
  const int trails = LitPixels(*balls_->Court()->Picture());
  EXPECT_GT(trails, 3 * oneFrame);
  TickUntil(900);  // mode 2: each ball erased before it is drawn again; the trails stay
  EXPECT_EQ(balls_->Court()->Scene().Mode(), 2);
}

TEST_F(SpeedBallWindowTest, TimerRunsWithTheWindow) {
  const int before = balls_->Court()->Scene().Tick();
  QTest::qWait(3 * static_cast<int>(kSpeedBallPeriodMs));
  EXPECT_GT(balls_->Court()->Scene().Tick(), before);
}

TEST_F(SpeedBallWindowTest, EitherButtonOpensTheAboutWindow) {
  balls_->EvLButtonDown(0, TPoint{5, 5});
  balls_->EvRButtonDown(0, TPoint{5, 5});
  EXPECT_EQ(aboutCommands_, 2);
}

TEST(BallPictures, SpheresOnBlackInTenSizes) {
  for (int i = 0; i < 10; ++i) {
    for (int first : {kBallPicturesLightBlue, kBallPicturesPink}) {
      const TDiBitmap picture = BallPicture(first + i);
      const int size = kBallPictureSizes[static_cast<std::size_t>(i)];
      ASSERT_EQ(picture.Width(), size);
      EXPECT_EQ(picture.GetPixel(0, 0), 0) << "transparent corner";
      const int centre = picture.GetPixel(size / 2, size / 2);
      EXPECT_NE(centre, 0);
      EXPECT_EQ(centre >= 128, first == kBallPicturesPink);  // the colour table halves
    }
  }
  EXPECT_EQ(BallPicture(12345).Width(), 1);
  EXPECT_EQ(BallPanelPicture().size(), QSize(kBallPanelWidth, kBallPanelHeight));
}

}  // namespace
