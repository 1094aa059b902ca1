// The application started with a bad set-up document as its argument: whatever the file holds,
// the program comes up, tells the user what it refused, and goes on with a usable set-up. Every
// window repaints while a message stands, as the message's own event loop repaints them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <regex>
#include <string>

#include "app/App.h"
#include "app/MainWindow.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/StartupStages.h"
#include "separator/BlockFactory.h"
#include "separator/BlockTypes.h"
#include "tests/app/AppFixture.h"
#include "tests/app/linereplacement/RepaintEveryWindow.h"
#include "tests/app/linereplacement/UnreadableBlockFileDocument.h"
#include "tests/support/ParamCases.h"

namespace {

// A document of one block of every type whose every number is the given one (the version line
// stays).
template <const char* kValue>
std::string DocumentOfEveryValue(const fs::path& folder) {
  CreateGlobalObjects();
  for (int type = kBlockWedge; type < kBlockTypeCount; ++type) CreateBlock(type, nullptr, nullptr);
  const fs::path written = folder / "every-block.zad";
  WriteSetupFile(written, kSetupModeDocument);
  ReleaseGlobalObjects();
  const std::string text = TemporaryFolder::ReadFile(written);
  const std::size_t body = text.find('\n');
  static const std::regex number(R"([-+]?[0-9]+(\.[0-9]*)?([eE][-+]?[0-9]+)?)");
  return text.substr(0, body) + std::regex_replace(text.substr(body), number, kValue);
}
constexpr char kInfinite[] = "inf";
constexpr char kHuge[] = "1e300";
constexpr char kIntMax[] = "2147483647";

struct BadDocumentCase {
  const char* name;
  std::string (*text)(const fs::path& folder);
  const char* shown;  // part of a message the user sees
};
PRINT_CASE_AS_NAME(BadDocumentCase)

const BadDocumentCase kBadDocuments[] = {
    {"EveryValueInfinite", DocumentOfEveryValue<kInfinite>, "were refused"},
    // Angles and lengths far beyond a turn or the window: refused, or drawn in bounded time.
    {"EveryValueHuge", DocumentOfEveryValue<kHuge>, "were refused"},
    {"EveryValueIntMax", DocumentOfEveryValue<kIntMax>, "were refused"},
    {"DipoleAngleHuge",
     [](const fs::path&) {
       return std::string("Version 10.0.10\n\n[general]\n BlockStructure = D\n\n[D1_DipoleSettings]\n Angle = 1e300\n");
     },
     "Angle = 1e300"},
    // Codes that once reached the block editors and the calculations beyond their tables.
    {"ChoicesBeyondTheirCodes",
     [](const fs::path&) {
       return std::string(
           "Version 10.0.10\n\n[general]\n BlockStructure = SLF\n\n[fission_barrier]\n ModeForUser = 3\n"
           "[S1_DriftSettings]\n Mode = 4\n[L1_SolenoidSettings]\n Sstate = 7\n TuningParameter = -1\n"
           "[F1_FitSettings]\n Constraint = -6\n");
     },
     "Mode = 4"},
    {"Empty", [](const fs::path&) { return std::string(); }, "bad.zad"},
    {"Binary", [](const fs::path&) { return std::string("\x7f" "ELF\x02\x01\x01\x00\x00\x00\xff\xfe", 12); },
     "bad.zad"},
    {"NulBytesInALine",
     [](const fs::path&) { return std::string("Version 10.0.10\n\n[settings]\n Energy = 1\0\0\0 00\n", 46); },
     "Energy = 1??? 00"},
    {"CutInTheMiddleOfALine", [](const fs::path&) { return std::string("Version 10.0.10\n\n[options]\n NP sim"); },
     "NP sim"},
    {"HugeVersion", [](const fs::path&) { return std::string("Version 99999999999999999999\n\n[options]\n"); },
     "bad.zad"},
    {"HugeCounts",
     [](const fs::path&) {
       return std::string("Version 10.0.10\n\n[cs_file]\n UserDiffCS = 2000000000\n AttachedInside = 1\n");
     },
     "were refused"},
    // The message stands while the line is half read: the windows must not paint the old blocks.
    {"ABlockFileThatCannotBeRead",
     [](const fs::path& folder) { return TemporaryFolder::ReadFile(WriteDocumentWithUnreadableBlockFile(folder)); },
     kUnreadableBlockFileMessage},
};

class StartWithBadDocument : public AppFixture, public testing::WithParamInterface<BadDocumentCase> {};

TEST_P(StartWithBadDocument, StaysUpAndTellsTheUser) {
  const BadDocumentCase& c = GetParam();
  TemporaryFolder documents;
  const std::string text = c.text(documents.Path());
  MakeApp(documents.WriteFile("bad.zad", text).string());
  box_->WhileShown(RepaintEveryWindow);
  TFrameWindow* frame = Start();
  ASSERT_NE(frame, nullptr);
  frame->Show();
  frame->MainWindow()->grab();  // every window painted
  // What the start posts for later (the first drawing, delayed commands) runs too.
  QTest::qWait(3000);
  EXPECT_TRUE(exitCodes_.empty());
  EXPECT_EQ(StartupStage, 9);
  bool shown = false;
  for (const std::string& message : Texts()) shown = shown || message.find(c.shown) != std::string::npos;
  EXPECT_TRUE(shown) << (Texts().empty() ? "no message" : Texts().front());
}

INSTANTIATE_TEST_SUITE_P(Cases, StartWithBadDocument, testing::ValuesIn(kBadDocuments), CaseName());

}  // namespace
