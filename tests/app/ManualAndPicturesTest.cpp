// The manual and the program's pictures: every help key of the manual's table, every menu
// command (context help) and every picture of the set-up panel finds its page and section in
// doc/; every picture the program can ask for loads and is not empty.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QTextBlock>
#include <QTextBrowser>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "BuildPaths.h"
#include "app/App.h"
#include "app/MainMenu.h"
#include "app/ProgramPictures.h"
#include "app/ShowBitWin.h"
#include "documents/startup/FileNameTable.h"
#include "platform/owl/HelpWindow.h"
#include "platform/owl/ManualPages.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/SvgPictures.h"
#include "platform/win/ScriptedMessageBox.h"

namespace {

// The manual as the build installs it beside the bin folder.
const std::filesystem::path kManualFolder = std::filesystem::path(ORSO_BIN_DIR).parent_path() / "doc";

// Empty when the page and its section exist, else what is missing.
std::string MissingPart(const std::string& page) {
  const std::size_t hash = page.find('#');
  const std::filesystem::path file = kManualFolder / page.substr(0, hash);
  if (!std::filesystem::is_regular_file(file)) return "no page " + file.string();
  if (hash == std::string::npos) return {};
  const std::string section = page.substr(hash + 1);
  const std::vector<std::string> sections = ManualSections(file.string());
  if (std::find(sections.begin(), sections.end(), section) == sections.end()) return "no section " + page;
  return {};
}

// The browser of the open window of the manual; null when there is none.
QTextBrowser* ManualBrowser() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowTitle() == "ORSO++ Manual") return window->findChild<QTextBrowser*>();
  return nullptr;
}

// Whether the heading is in the browser's view.
bool HeadingInView(QTextBrowser& browser, const QString& heading) {
  for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
    if (block.blockFormat().headingLevel() > 0 && block.text() == heading)
      return browser.viewport()->rect().contains(browser.cursorRect(QTextCursor(block)));
  return false;
}

TEST(Manual, SectionNamesFollowTheHeadings) {
  const std::pair<const char*, const char*> kCases[] = {
      {"Wien filter", "wien-filter"},
      {"1D-Plot", "1d-plot"},
      {"Rates, transmission, scans and optimisations", "rates-transmission-scans-and-optimisations"},
      {"Two-stage in-flight fragment separator", "two-stage-in-flight-fragment-separator"},
  };
  for (const auto& [heading, name] : kCases) EXPECT_EQ(SectionName(heading), name) << heading;
}

TEST(Manual, EveryHelpKeyAndContextOfTheTableFindsItsPageAndSection) {
  for (const ManualPageRow& row : ManualPageRows()) EXPECT_EQ(MissingPart(row.page), "") << row.key;
  EXPECT_EQ(MissingPart(kManualContentsPage), "");
  EXPECT_EQ(ManualPageOfContext(18851), "blocks.md#wien-filter");
  EXPECT_EQ(ManualPageOfContext(19705), "blocks.md#dipole");
  EXPECT_EQ(ManualPageOfContext(4711), kManualContentsPage) << "a context of no row opens the contents";
  EXPECT_EQ(ManualPageOf("blocks.md#wedge"), "blocks.md#wedge") << "a page of the manual is its own key";
}

TEST(Manual, EveryMenuCommandShowsTheSectionOfItsMenu) {
  const std::vector<int> commands = MainMenuCommands();
  ASSERT_GT(commands.size(), 200u);
  for (int id : commands) EXPECT_EQ(MissingPart(CommandHelpPage(id)), "") << "command " << id;
  EXPECT_EQ(CommandHelpPage(CM_HELPUSINGHELP), "menus.md#help");
  EXPECT_EQ(CommandHelpPage(32700), "menus.md") << "a command of no menu";
}

TEST(Manual, ShowingAPageOpensTheWindowAtItsSectionAndTellsAMissingOne) {
  const std::string page = (kManualFolder / "blocks.md").string();
  EXPECT_TRUE(ShowManualPage(page, "electrostatic-dipole"));
  EXPECT_EQ(ShownManualPage(), "blocks.md#electrostatic-dipole");
  EXPECT_FALSE(ShowManualPage(page, "no-such-section")) << "shown at its top";
  EXPECT_EQ(ShownManualPage(), "blocks.md");
  CloseManualWindow();
  EXPECT_EQ(ShownManualPage(), "");
}

// The section asked for is in view, also when Back returns to it from another page.
TEST(Manual, BackReturnsToThePreviousPageAtItsSection) {
  ShowManualPage((kManualFolder / "blocks.md").string(), "wien-filter");
  QTextBrowser* browser = ManualBrowser();
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(HeadingInView(*browser, "Wien filter"));
  EXPECT_FALSE(HeadingInView(*browser, "Target, stripper and materials")) << "the top of the page";
  ShowManualPage((kManualFolder / "models.md").string(), "fission-barriers");
  EXPECT_TRUE(HeadingInView(*browser, "Fission barriers"));
  browser->backward();
  EXPECT_EQ(ShownManualPage(), "blocks.md#wien-filter");
  EXPECT_TRUE(HeadingInView(*browser, "Wien filter"));
  CloseManualWindow();
}

// The manual's figures name the program's drawings ("qrc:/pictures/....svg").
TEST(Manual, EveryFigureOfTheManualIsADrawingOfTheProgram) {
  const std::regex figure(R"(\]\(qrc:(/pictures/[\w.-]+)\))");
  int figures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kManualFolder)) {
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), figure); it != std::sregex_iterator(); ++it, ++figures)
      EXPECT_FALSE(SvgPictureSize(QString(":") + QString::fromStdString((*it)[1])).isEmpty())
          << entry.path().filename() << ": " << (*it)[1];
  }
  EXPECT_GT(figures, 10);
}

TEST(ProgramPictures, EveryDialogPictureLoadsAndIsNotEmpty) {
  RegisterProgramPictures();
  const std::vector<int> ids = ProgramPictureIds();
  ASSERT_FALSE(ids.empty());
  for (int id : ids) {
    const QPixmap picture = PictureById(id);
    EXPECT_FALSE(picture.isNull()) << id;
    EXPECT_GT(picture.width(), 20) << id;
  }
}

TEST(ProgramPictures, EverySetupPanelPictureLoadsAndLeadsToItsManualSection) {
  for (int i = 0; i < kSetupPanelPictureCount; ++i) {
    const SetupPanelPicture& picture = SetupPanelPictureAt(i);
    EXPECT_FALSE(SvgPartBounds(picture.file, kSetupPanelPart).isEmpty()) << picture.file;
    EXPECT_EQ(MissingPart(picture.manualPage), "") << picture.file;
  }
  EXPECT_EQ(SetupPanelPictureAt(kSetupPanelPictureCount).file, SetupPanelPictureAt(0).file);
}

TEST(ProgramPictures, EveryPictureWindowKindTheProgramOpensShowsItsDrawing) {
  SetFileNameText(kSlotWorkFolder, "/w/ORSO/");
  SetFileNameText(kSlotInstallationFolder, "/opt/orso/");
  FillFileNameTable();
  win::ScriptedMessageBox box;
  // The seven separators of the Help menu, the two solenoids, the deflector and the typical
  // constraints of the optics fit.
  for (int kind : {0, 1, 2, 3, 14, 15, 16, 5, 7, 8}) {
    TShowBitWin window(nullptr, "Picture", kind);
    EXPECT_TRUE(window.HasPicture()) << "kind " << kind;
    EXPECT_GT(window.PictureSize().cx, 300) << "kind " << kind;
  }
  EXPECT_TRUE(box.Messages().empty());
  FreeFileNameTable();
  SetFileNameText(kSlotWorkFolder, "");
  SetFileNameText(kSlotInstallationFolder, "");
}

}  // namespace
