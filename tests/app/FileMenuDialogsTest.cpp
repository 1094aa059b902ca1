// The small dialogs of the File and Utilities menus and the recent-files items of the File
// menu, driven as the user does.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include "app/AppendDlg.h"
#include "app/CommandIds.h"
#include "app/CommentsDlg.h"
#include "app/FileCommands.h"
#include "app/MyRecentFiles.h"
#include "app/QAMTisoDlg.h"
#include "separator/BlockFactory.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "documents/commands/DocumentState.h"
#include "platform/owl/Menu.h"
#include "platform/win/Profile.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "transport/RunState.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Drives small dialogs and the recent-files list through their real widgets and checks what
// reaches the caller. Each dialog is built on variables of the test; RunModal shows it and runs
// the lambda, which plays the user and ends with IDOK or IDCANCEL. The variables are read
// afterwards: OK has to write them and Cancel has to leave them. The recent-files tests share a
// three-item menu and a settings file in a temporary folder, and follow a name from AddFile into
// the menu or from a command id back to its path.
TEST(CommentsDlgTest, KeepsAtMostAThousandCharacters) {
  std::string text = "short";
  TCommentsDlg dialog(nullptr, text);
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       EXPECT_EQ(dialog.edit->GetText(), "short");
                       dialog.edit->TextEdit()->setPlainText(QString(1200, QChar('x')));
                       dialog.EvCommand(win::IDOK);
                     }),
            win::IDOK);
  EXPECT_EQ(text, std::string(1000, 'x'));

  TCommentsDlg quit(nullptr, text, kCommentsWithHintResource);
  RunModal(quit, [&] {
    quit.edit->TextEdit()->setPlainText("line one\nline two");
    quit.EvCommand(win::IDCANCEL);
  });
  EXPECT_EQ(text, std::string(1000, 'x'));
}

// Enter and Ctrl+Enter both begin a new line of the comment; neither closes the dialog. The
// comment keeps letters beyond ASCII, and a thousand characters of letters written with two
// UTF-16 units each are cut whole.
TEST(CommentsDlgTest, EnterAndCtrlEnterBeginNewLines) {
  std::string text;
  TCommentsDlg dialog(nullptr, text, kCommentsWithHintResource);
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       QPlainTextEdit* edit = dialog.edit->TextEdit();
                       edit->setFocus();
                       QTest::keyClicks(edit, "Run 7; ");
                       edit->insertPlainText(QString::fromUtf8("Größe"));
                       QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
                       QTest::keyClicks(edit, "second");
                       QTest::keyClick(edit, Qt::Key_Return);
                       QTest::keyClicks(edit, "third");
                       // Looked at after both kinds of Enter and before OK: had either pressed a
                       // default button, the dialog would be gone by now.
                       EXPECT_TRUE(dialog.GetWidget()->isVisible());
                       SavePicturesOfOpenWindows();
                       dialog.EvCommand(win::IDOK);
                     }),
            win::IDOK);
  EXPECT_EQ(text, "Run 7; Größe\nsecond\nthird");

  // One unit for the x and 1200 for the clefs make 1201. The x shifts each pair to an odd offset,
  // so a cut at 1000 units would fall between the two halves of the 500th clef.
  const QString clefs = "x" + QString::fromUtf8("\xF0\x9D\x84\x9E").repeated(600);  // each two units
  TCommentsDlg full(nullptr, text);
  RunModal(full, [&] {
    full.edit->TextEdit()->setPlainText(clefs);
    full.EvCommand(win::IDOK);
  });
  // 999 units are the x and 499 whole clefs; the lone first half of the next pair is dropped, as
  // it has no valid UTF-8 form.
  EXPECT_EQ(QString::fromStdString(text), clefs.left(999));
}

// Values typed into the isotope-location dialog and what OK keeps of them.
struct QamtInput {
  const char* days;
  const char* events;
  double keptDays;
  int keptEvents;
};

class QAMTisoDlgTest : public testing::TestWithParam<QamtInput> {};

TEST_P(QAMTisoDlgTest, InvalidNumbersBecomeOne) {
  const QamtInput& row = GetParam();
  // Starting values that no row expects, so a dialog that leaves the variables alone on OK fails
  // in every row.
  double days = 3.0;
  int events = 7;
  TQAMTisoDlg dialog(nullptr, days, events);
  RunModal(dialog, [&] {
    EXPECT_EQ(dialog.daysEdit->GetText(), "3");
    EXPECT_EQ(dialog.eventsEdit->GetText(), "7");
    Type(dialog.daysEdit, row.days);
    Type(dialog.eventsEdit, row.events);
    dialog.EvCommand(win::IDOK);
  });
  EXPECT_DOUBLE_EQ(days, row.keptDays);
  EXPECT_EQ(events, row.keptEvents);
}

// Zero is already invalid for both fields: days "0" and events "-5" give 1.0 and 1, and so do an
// empty field and "0". The last row shows that valid numbers, a fraction of a day included, pass
// unchanged.
INSTANTIATE_TEST_SUITE_P(Inputs, QAMTisoDlgTest,
                         testing::Values(QamtInput{"0", "-5", 1.0, 1}, QamtInput{"", "0", 1.0, 1},
                                         QamtInput{"2.5", "40", 2.5, 40}));

TEST(QAMTisoDlgShowTest, DaysAreShownWithoutTrailingZeros) {
  double days = 2.5;
  int events = 1;
  TQAMTisoDlg dialog(nullptr, days, events);
  RunModal(dialog, [&] {
    EXPECT_EQ(dialog.daysEdit->GetText(), "2.5");
    dialog.EvCommand(win::IDCANCEL);
  });
}

using AppendDlgTest = FreshLine;

TEST_F(AppendDlgTest, ProposesTheLastActiveBlock) {
  BLOCK* after = nullptr;
  {
    TAppendDlg dialog(nullptr, after);
    RunModal(dialog, [&] {
      ASSERT_EQ(dialog.list->GetCount(), 1);
      EXPECT_EQ(dialog.list->GetSelIndex(), 0);
      dialog.EvCommand(win::IDOK);
    });
    EXPECT_EQ(after, BlockLine.stripper);
  }
  BLOCK* drift = CreateBlock(kBlockDrift, "D1", nullptr);
  BLOCK* dipole = CreateBlock(kBlockDipole, "Dipole1", nullptr);
  TAppendDlg dialog(nullptr, after);
  RunModal(dialog, [&] {
    // The stripper, D1 and Dipole1. The variable still holds the stripper from the first dialog,
    // yet the last entry is selected, so the proposal comes from the line and not from the value
    // passed in.
    ASSERT_EQ(dialog.list->GetCount(), 3);
    EXPECT_EQ(dialog.list->GetSelIndex(), 2);
    dialog.list->SetSelIndex(1);
    dialog.EvCommand(win::IDOK);
  });
  EXPECT_EQ(after, drift);
  EXPECT_NE(after, dipole);

  BLOCK* untouched = nullptr;
  TAppendDlg quit(nullptr, untouched);
  EXPECT_EQ(RunModal(quit, [&] { quit.EvCommand(win::IDCANCEL); }), win::IDCANCEL);
  EXPECT_EQ(untouched, nullptr);
}

// Gives each test a File menu of Open, a separator and Exit, and a recent list bound to a settings
// file of its own, so that no test reads names another has saved.
class MyRecentFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    menu_.AppendMenu(MF_STRING, kCmFileOpen, "&Open...");
    menu_.AppendMenu(MF_SEPARATOR);
    menu_.AppendMenu(MF_STRING, kCmExit, "E&xit\tAlt+F4");
    recent_.BindProfile(folder_ / "zidova.ini");
  }
  // The items as "text" or "-", each with its command id.
  std::vector<std::pair<std::string, int>> Items() const {
    std::vector<std::pair<std::string, int>> items;
    for (int k = 0; k < menu_.GetMenuItemCount(); ++k) {
      const int id = menu_.GetMenuItemID(k);
      items.emplace_back(id == 0 ? "-" : menu_.GetMenuString(k, MF_BYPOSITION), id);
    }
    return items;
  }
  // The order of the members matters: menu_ is built on popup_, which has to exist first and to be
  // destroyed after it.
  TemporaryFolder folder_;
  QMenu popup_;
  TMenu menu_{&popup_};
  TMyRecentFiles recent_;
};

TEST_F(MyRecentFilesTest, ItemsStandAboveExitWithOneSeparator) {
  using ItemList = std::vector<std::pair<std::string, int>>;
  recent_.RefreshMenu(menu_);
  EXPECT_EQ(Items(), (ItemList{{"&Open...", kCmFileOpen}, {"-", 0}, {"E&xit\tAlt+F4", kCmExit}}));

  recent_.AddFile("/w/a.zad");
  recent_.RefreshMenu(menu_);
  recent_.AddFile("/w/b.zad");
  recent_.RefreshMenu(menu_);
  recent_.RefreshMenu(menu_);
  EXPECT_EQ(Items(), (ItemList{{"&Open...", kCmFileOpen},
                            {"-", 0},
                            {"&1 /w/b.zad", 31990},
                            {"&2 /w/a.zad", 31991},
                            {"-", 0},
                            {"E&xit\tAlt+F4", kCmExit}}));
  // Command ids count from 31990 at the top, newest name first, so 31991 is the file added before
  // the last one. The name comes back without the "&2 " of the menu text.
  EXPECT_EQ(recent_.GetRecentName(31991), "/w/a.zad");
}

TEST_F(MyRecentFilesTest, OpeningTheFileMenuRebuildsTheItems) {
  recent_.AttachToFileMenu(menu_);
  recent_.AddFile("/w/a.zad");
  // Stands for the user opening the menu. The name was added after AttachToFileMenu and
  // RefreshMenu is not called here, so the signal has to bring the item: three items, one name and
  // one more separator make five.
  emit popup_.aboutToShow();
  ASSERT_EQ(menu_.GetMenuItemCount(), 5);
  EXPECT_EQ(menu_.GetMenuString(2, MF_BYPOSITION), "&1 /w/a.zad");
}

TEST_F(MyRecentFilesTest, CancelInTheQuestionKeepsTheModifiedDocument) {
  recent_.AddFile("/w/a.zad");
  ResetDocumentState();
  DocumentState.documentPath = "/w/current.zad";
  DocumentState.unnamed = false;
  DocumentModified = true;
  TWindow main(nullptr);
  TFileCommands commands(main, &recent_);
  win::ScriptedMessageBox messages;
  messages.Answer(win::IDCANCEL);
  commands.OpenRecentFile(31990);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Save changes in file?");
  EXPECT_EQ(DocumentState.documentPath, "/w/current.zad");
  EXPECT_TRUE(DocumentModified);
  DocumentModified = false;
  ResetDocumentState();
}

// A full disk: the list stays as it was and the user is told once, not at every document.
TEST_F(MyRecentFilesTest, AListThatCannotBeWrittenIsToldOnce) {
  recent_.AddFile("/w/a.zad");
  TWindow main(nullptr);
  TFileCommands commands(main, &recent_);
  win::ScriptedMessageBox messages;
  {
    // Holds inside this block: both writes fail, and the second has to stay silent.
    const FileSizeLimit fullDisk(0);
    commands.AddRecentFile("/w/b.zad");
    commands.AddRecentFile("/w/c.zad");
  }
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Messages()[0].text.find((folder_ / "zidova.ini").string()), std::string::npos)
      << messages.Messages()[0].text;
  EXPECT_EQ(recent_.GetRecentName(31990), "/w/a.zad");
}

// A list that would take the settings file beyond the size its reader reads (the next start would
// read none of it): the file stays as it was, and the user is told once, with the file and why.
TEST_F(MyRecentFilesTest, AListThatWouldMakeTheSettingsFileUnreadableKeepsTheFileAndIsToldOnce) {
  recent_.AddFile("/w/a.zad");
  const std::filesystem::path ini = folder_ / "zidova.ini";
  // Just under the limit: a long comment above the list.
  folder_.WriteFile("zidova.ini", "; " + std::string(win::kLargestSettingsFile - 200, 'x') + "\n" +
                                      TemporaryFolder::ReadFile(ini));
  // Read after the padding, so it is the full text that must survive. The comment line takes all
  // but 197 bytes of the limit and the old list part of the rest, so a path of 157 characters with
  // its entry no longer fits.
  const std::string before = TemporaryFolder::ReadFile(ini);
  TWindow main(nullptr);
  TFileCommands commands(main, &recent_);
  win::ScriptedMessageBox messages;
  commands.AddRecentFile("/w/" + std::string(150, 'b') + ".zad");
  commands.AddRecentFile("/w/" + std::string(150, 'c') + ".zad");
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  EXPECT_NE(text.find(ini.string()), std::string::npos) << text;
  EXPECT_NE(text.find("would not be read again"), std::string::npos) << text;
  // Compared inside EXPECT_TRUE so that a failure does not print two texts of nearly the largest
  // size.
  EXPECT_TRUE(TemporaryFolder::ReadFile(ini) == before) << "the settings file was written";
  EXPECT_EQ(recent_.GetRecentName(31990), "/w/a.zad");
}

}  // namespace
