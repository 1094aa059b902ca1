// A dialog wider than the screen (a scaled one) is narrowed to it: a group box's title and the
// longest captions go into lines, a row of buttons too wide into rows; the program still sees
// the captions whole and moves its rows as before. A dialog that fits keeps its texts on one
// line.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <string>
#include <vector>

#include "platform/owl/CaptionLines.h"
#include "platform/owl/Dialog.h"
#include "tests/support/DialogTesting.h"

namespace {

// Words one after the other up to `width` pixels in the dialogs' font.
std::string WordsAsWideAs(int width, const std::string& word) {
  const QFontMetrics metrics(QApplication::font());
  std::string words = word;
  while (metrics.horizontalAdvance(QString::fromStdString(words)) < width) words += " " + word;
  return words;
}

int ScreenWidth() { return QGuiApplication::primaryScreen()->availableGeometry().width(); }

constexpr int kBox = 700;
constexpr int kOption = 701;
constexpr int kLabel = 702;
constexpr int kField = 703;
constexpr int kFirstButton = 710;
constexpr int kButtons = 8;

// A group box whose title, and the caption of a check box in it, are `width` pixels wide, above
// a label beside its field; a row of buttons, each an eighth of `width` wide.
class LongTextsDlg : public TDialog {
 public:
  explicit LongTextsDlg(int width) : TDialog(nullptr, "Long texts"), width_(width) {
    (new TGroupBox(this, kBox, WordsAsWideAs(width, "Title")))->SetLayoutCell({0, 0, 0});
    option = new TCheckBox(this, kOption, WordsAsWideAs(width, "option"));
    option->SetLayoutCell({kBox, 0, 0, 1, 2});
    (new TStatic(this, kLabel, "Thickness"))->SetLayoutCell({kBox, 1, 0});
    (new TEdit(this, kField, 10))->SetLayoutCell({kBox, 1, 1});
    for (int k = 0; k < kButtons; ++k) buttons.push_back(new TButton(this, kFirstButton + k, "Go"));
  }
  void SetupWindow() override {
    for (TButton* button : buttons) button->GetWidget()->setMinimumWidth(width_ / kButtons);
  }
  TCheckBox* option;
  std::vector<TButton*> buttons;

 private:
  int width_;
};

// The texts the user sees in the group box: its title on the frame or in its first line.
QString TitleShown(const QGroupBox& box) {
  QString shown = box.title();
  for (const QLabel* line : box.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (IsTitleLine(*line)) shown += line->text();
  return shown;
}

}  // namespace

TEST(DialogNarrowing, TextsInLinesBreakBetweenWordsAndKeepTheirOwnBreaks) {
  const QFontMetrics metrics(QApplication::font());
  const int word = metrics.horizontalAdvance("alpha");
  struct Case {
    const char* text;
    int width;
    const char* lines;
  } cases[] = {
      {"alpha beta gamma", 100 * word, "alpha beta gamma"},
      {"alpha beta gamma", word, "alpha\nbeta\ngamma"},
      {"alpha beta gamma", 3 * word, "alpha beta\ngamma"},
      {"alphabetagamma delta", word, "alphabetagamma\ndelta"},
      {"alpha\nbeta gamma", 100 * word, "alpha\nbeta gamma"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextInLines(c.text, metrics, c.width), c.lines);
  }
  EXPECT_EQ(WidestWord("alpha beta\nalphabeta", metrics), metrics.horizontalAdvance("alphabeta"));
}

TEST(DialogNarrowing, LongTitlesCaptionsAndButtonRowsGoIntoLinesOnlyWhereTheScreenIsTooNarrow) {
  const int screen = ScreenWidth();
  for (const bool tooWide : {false, true}) {
    SCOPED_TRACE(tooWide ? "wider than the screen" : "fits");
    LongTextsDlg d(tooWide ? 2 * screen : screen / 3);
    ASSERT_TRUE(d.Create());
    d.Dialog()->show();
    QApplication::processEvents();
    QWidget& dialog = *d.GetWidget();
    EXPECT_LE(dialog.width(), screen);
    for (const QScrollArea* area : dialog.findChildren<QScrollArea*>())
      EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    const auto* box = static_cast<QGroupBox*>(d.GetControl(kBox)->GetWidget());
    const auto* option = static_cast<QAbstractButton*>(d.option->GetWidget());
    EXPECT_EQ(option->text().contains('\n'), tooWide);
    EXPECT_EQ(TitleShown(*box).contains('\n') || box->title().isEmpty(), tooWide) << "the title goes into the box";
    EXPECT_EQ(d.option->GetText(), WordsAsWideAs(tooWide ? 2 * screen : screen / 3, "option"))
        << "the program reads the caption whole";
    const QRect label = PlaceOf(d, kLabel), field = PlaceOf(d, kField);
    EXPECT_LT(label.right(), field.left()) << "the label stays beside its field";
    EXPECT_LT(field.top(), label.bottom());
    std::vector<int> rows;
    for (int k = 0; k < kButtons; ++k) {
      const QRect button = PlaceOf(d, kFirstButton + k);
      EXPECT_TRUE(dialog.rect().contains(button)) << "button " << k;
      if (std::find(rows.begin(), rows.end(), button.top()) == rows.end()) rows.push_back(button.top());
    }
    EXPECT_EQ(rows.size() > 1, tooWide) << "the buttons go into rows";

    // The row of the label and its field moves down and back, under the check box.
    for (const int row : {2, 1}) {
      SCOPED_TRACE(row);
      d.MoveControl(kLabel, {kBox, row, 0});
      d.MoveControl(kField, {kBox, row, 1});
      QApplication::processEvents();
      const QRect moved = PlaceOf(d, kLabel), movedField = PlaceOf(d, kField);
      EXPECT_GT(moved.top(), PlaceOf(d, kOption).bottom());
      EXPECT_LT(moved.right(), movedField.left());
      EXPECT_LT(movedField.top(), moved.bottom());
    }

    // A caption or title the program sets later goes into lines as the first did.
    d.option->SetText("new option");
    static_cast<TGroupBox*>(d.GetControl(kBox))->SetText("New title");
    EXPECT_EQ(d.option->GetText(), "new option");
    EXPECT_EQ(TitleShown(*box), "New title");
  }
}
