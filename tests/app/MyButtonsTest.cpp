// The program's own buttons: placement of glyph and text, clicks, the hover highlight and
// the button messages, checked on the painted face.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include "app/MyButtons.h"
#include "platform/owl/VirtualKeys.h"
#include "tests/platform/owl/OffscreenImage.h"
#include "tests/support/ParamCases.h"

namespace {

// The parent notes the commands its buttons send.
class Parent : public TWindow {
 public:
  Parent() : TWindow(nullptr, "parent") {}
  void EvCommand(int id) override { commands.push_back(id); }
  std::vector<int> commands;
};

constexpr int kId = 4711;

QPixmap Square(int size, QColor color) {
  QPixmap pixmap(size, size);
  pixmap.fill(color);
  return pixmap;
}

// The face of the button as it paints itself, on a white face colour.
QImage Face(TMyGlyphButton& button) {
  const TRect client = button.GetClientRect();
  QImage image = WhiteImage(client.Width(), client.Height());
  {
    TDC dc(image);
    TRect rect = client;
    button.Paint(dc, false, rect);
  }
  return image;
}

InkBox InkOfColour(const QImage& image, QColor colour) {
  InkBox box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

class GlyphButton : public ::testing::Test {
 protected:
  void SetUp() override {
    button_ = new TMyGlyphButton(&parent_, kId, "", 10, 10, 80, 40, false);
    button_->SetFaceColor(TColor::White);
    parent_.Show();
  }
  Parent parent_;
  TMyGlyphButton* button_ = nullptr;
};

TEST_F(GlyphButton, TextWithoutGlyphIsCentred) {
  button_->SetCaption("Go");
  const InkBox ink = FindInk(Face(*button_));
  ASSERT_FALSE(ink.Empty());
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 40, 3);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20, 4);
}

TEST_F(GlyphButton, UpGlyphIsCentredAndShiftedWhilePushed) {
  button_->SetGlyph(Square(10, Qt::red), kGlyphUp);
  InkBox glyph = InkOfColour(Face(*button_), Qt::red);
  EXPECT_EQ(glyph.left, 35);
  EXPECT_EQ(glyph.top, 15);
  button_->SendMessage(BM_SETSTATE, 1);
  glyph = InkOfColour(Face(*button_), Qt::red);
  EXPECT_EQ(glyph.left, 36);
  EXPECT_EQ(glyph.top, 16);
}

TEST_F(GlyphButton, DownGlyphIsDrawnWithoutShift) {
  button_->SetGlyph(Square(10, Qt::red), kGlyphUp);
  button_->SetGlyph(Square(10, Qt::green), kGlyphDown);
  button_->SendMessage(BM_SETSTATE, 1);
  const QImage face = Face(*button_);
  EXPECT_TRUE(InkOfColour(face, Qt::red).Empty());
  const InkBox glyph = InkOfColour(face, Qt::green);
  EXPECT_EQ(glyph.left, 35);
  EXPECT_EQ(glyph.top, 15);
}

TEST_F(GlyphButton, GlyphKindsOneAndTwoChangeNothing) {
  button_->SetGlyph(Square(10, Qt::red), 1);
  button_->SetGlyph(Square(10, Qt::red), 2);
  EXPECT_FALSE(button_->HasGlyph(1));
  EXPECT_FALSE(button_->GetStateFlags() & TMyGlyphButton::kShowGlyph);
  EXPECT_TRUE(FindInk(Face(*button_)).Empty());
  button_->SetGlyph(Square(10, Qt::red), kGlyphUp);
  EXPECT_TRUE(button_->GetStateFlags() & TMyGlyphButton::kShowGlyph);
  button_->SetGlyph(QPixmap(), kGlyphUp);
  EXPECT_FALSE(button_->GetStateFlags() & TMyGlyphButton::kShowGlyph);
}

TEST_F(GlyphButton, ReleaseInsideNotifiesOnceReleaseOutsideNever) {
  QWidget* widget = button_->GetWidget();
  QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_TRUE(parent_.commands.empty());
  QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(30, 25));
  EXPECT_EQ(parent_.commands, std::vector<int>{kId});
  // A release without a press before it is not a click.
  button_->SendMessage(WM_LBUTTONUP, 0, MakePointParam(5, 5));
  EXPECT_EQ(parent_.commands.size(), 1u);
}

TEST_F(GlyphButton, SpaceBarClicks) {
  button_->SendMessage(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(button_->SendMessage(BM_GETSTATE) & 4, 4);
  button_->SendMessage(WM_KEYUP, VK_SPACE);
  EXPECT_EQ(parent_.commands, std::vector<int>{kId});
}

TEST_F(GlyphButton, PushedAndFocusedAnswers12) {
  EXPECT_EQ(button_->SendMessage(BM_GETSTATE), 0);
  button_->SendMessage(BM_SETSTATE, 1);
  button_->SendMessage(WM_SETFOCUS);
  EXPECT_EQ(button_->SendMessage(BM_GETSTATE), 12);
  EXPECT_EQ(button_->SendMessage(WM_GETDLGCODE), 0x2020);
}

TEST_F(GlyphButton, HoverDrawsBlueTextAndFocusFrame) {
  button_->SetCaption("Hover");
  QImage face = Face(*button_);
  EXPECT_TRUE(InkOfColour(face, QColor(0, 0, 255)).Empty());
  button_->SendMessage(WM_MOUSEMOVE, 0, MakePointParam(40, 20));
  face = Face(*button_);
  EXPECT_FALSE(InkOfColour(face, QColor(0, 0, 255)).Empty());
  const InkBox frame = InkOfColour(face, Qt::black);
  EXPECT_EQ(frame.left, 1);
  EXPECT_EQ(frame.top, 1);
  button_->SendMessage(WM_MOUSEMOVE, 0, MakePointParam(-5, 20));
  EXPECT_FALSE(button_->GetStateFlags() & TMyGlyphButton::kFocused);
}

TEST_F(GlyphButton, DisablingReleasesThePush) {
  button_->SendMessage(WM_LBUTTONDOWN, 0, MakePointParam(5, 5));
  button_->SendMessage(WM_ENABLE, 0);
  EXPECT_EQ(button_->SendMessage(BM_GETSTATE) & 4, 0);
  EXPECT_TRUE(button_->GetStateFlags() & TMyGlyphButton::kDisabled);
  button_->SendMessage(WM_LBUTTONUP, 0, MakePointParam(5, 5));
  EXPECT_TRUE(parent_.commands.empty());
}

struct LayoutCase {
  const char* name;
  int style;
  int textWidth, glyphWidth;
  int textLeft, glyphLeft;
};
PRINT_CASE_AS_NAME(LayoutCase)

class LayoutTextGlyph : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTextGlyph, FreeWidthIsSharedByTheStyle) {
  const LayoutCase& c = GetParam();
  const TRect face(0, 0, 100, 30);
  TRect text(0, 0, c.textWidth, 10);
  TRect glyph(0, 0, c.glyphWidth, 16);
  TMyGlyphButton::LayoutTextGlyph(c.style, face, text, glyph);
  EXPECT_EQ(text.left, c.textLeft);
  EXPECT_EQ(glyph.left, c.glyphLeft);
  if (c.style == 1 || c.style == 2) {
    EXPECT_EQ(text.top, 10);
    EXPECT_EQ(glyph.top, 7);
  }
}

// Free width s = 100 - 16 - 40 = 44; with a 100-wide text s = -16.
INSTANTIATE_TEST_SUITE_P(Styles, LayoutTextGlyph,
                         ::testing::Values(LayoutCase{"ThreeGaps", 1, 40, 16, 14 + 14 + 16, 14},
                                           LayoutCase{"GlyphLeftTextCentred", 2, 40, 16, 22 + 16, 0},
                                           LayoutCase{"GlyphLeftWideText", 2, 100, 16, -8 + 16, -8},
                                           LayoutCase{"ThreeGapsWideText", 1, 100, 16, -8 + 16, -8},
                                           LayoutCase{"OtherStyleTopLeft", 0, 40, 16, 0, 0}),
                         CaseName());

TEST(MyButton, PlacedAndClickedLikeAPushButton) {
  Parent parent;
  auto* button = new TMyButton(&parent, 12038, "Print", 30, 2, 125, 25, true);
  parent.Show();
  EXPECT_EQ(button->GetWindowRect(), TRect(30, 2, 155, 27));
  EXPECT_TRUE(button->IsDefault());
  button->Click();
  EXPECT_EQ(parent.commands, std::vector<int>{12038});
  button->MoveWindow(50, 2, 125, 25);
  EXPECT_EQ(button->GetWidget()->x(), 50);
}

}  // namespace
