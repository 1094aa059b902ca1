// Controls laid out by cells move to another row of their group's grid while the dialog is
// shown, and glyph buttons change their pictures at run time.

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "platform/owl/Dialog.h"
#include "platform/owl/Pictures.h"

namespace {

constexpr int kGroup = 200;
constexpr int kFirst = 201;
constexpr int kSecond = 202;
constexpr int kGlyph = 203;

class RowsDlg : public TDialog {
 public:
  RowsDlg() : TDialog(nullptr, "Rows") {
    (new TGroupBox(this, kGroup, "Rows"))->SetLayoutCell({0, 0, 0});
    (new TStatic(this, kFirst, "first"))->SetLayoutCell({kGroup, 0, 0});
    (new TStatic(this, kSecond, "second"))->SetLayoutCell({kGroup, 2, 0});
    glyph = new TGlyphButton(this, kGlyph, "Next", kPictureOk);
    glyph->SetLayoutCell({0, 1, 0});
  }
  TGlyphButton* glyph;
};

// The grid row in which a control's widget stands.
int GridRow(RowsDlg& d, int id) {
  auto* grid = qobject_cast<QGridLayout*>(d.ControlById<TGroupBox>(kGroup)->GetWidget()->layout());
  const int index = grid->indexOf(d.GetControl(id)->GetWidget());
  int row = -1, column = 0, rowSpan = 0, columnSpan = 0;
  if (index >= 0) grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
  return row;
}

TEST(DialogRowMoves, ControlTakesTheRowItIsMovedTo) {
  RowsDlg d;
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(GridRow(d, kSecond), 2);
  d.MoveControl(kSecond, {kGroup, 1, 0});
  EXPECT_EQ(GridRow(d, kSecond), 1);
  EXPECT_EQ(d.GetControl(kSecond)->GetLayoutCell().row, 1);
  d.MoveControl(kSecond, {kGroup, 2, 0});
  EXPECT_EQ(GridRow(d, kSecond), 2);
  EXPECT_EQ(GridRow(d, kFirst), 0);
}

TEST(DialogRowMoves, GlyphButtonTakesANewPicture) {
  RowsDlg d;
  ASSERT_TRUE(d.Create());
  auto* button = static_cast<QPushButton*>(d.glyph->GetWidget());
  const qint64 before = button->icon().cacheKey();
  d.glyph->SetPicture(kPictureCancel);
  EXPECT_EQ(d.glyph->GetPicture(), kPictureCancel);
  EXPECT_NE(button->icon().cacheKey(), before);
}

}  // namespace
