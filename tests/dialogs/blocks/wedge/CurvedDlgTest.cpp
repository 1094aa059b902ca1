// The curved-profile degrader dialog: the scan on request, the bent foil computed from the
// chosen angle, the current profile kept inside the set-up or in a profile file of the
// "degrader" folder, and OK handing the profile to the wedge.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/wedge/CurvedDlg.h"
#include "separator/CurvedProfile.h"
#include "tests/dialogs/blocks/wedge/WedgeDialogFixture.h"
#include "tests/support/ParamCases.h"

namespace {

class CurvedDlgTest : public WedgeDialogTest {
 protected:
  void SetUp() override {
    WedgeDialogTest::SetUp();
    wedge->SetCalculateForBlock(second);
    wedge->SetDesiredProfile(2);
    wedge->SetSlopeAngle(2.0);
    record = std::make_unique<BLOCK_Wedge_Dlg>(wedge);
    SetProfileClock([] {
      std::tm t{};
      t.tm_mday = 3, t.tm_mon = 4, t.tm_year = 124, t.tm_hour = 9, t.tm_min = 8, t.tm_sec = 7;
      return t;
    });
  }
  std::string Degrader(const std::string& name) const { return (folder.Path() / name).string(); }
  std::unique_ptr<BLOCK_Wedge_Dlg> record;
};

TEST_F(CurvedDlgTest, ANewProfileWaitsForRunOrCalculate) {
  TCurvedDlg d(nullptr, *record);
  Open(d);
  EXPECT_EQ(d.x0Edit->GetText(), "150");
  EXPECT_EQ(d.lengthEdit->GetText(), "300");
  EXPECT_DOUBLE_EQ(d.GetHeight(), 50.0);
  EXPECT_EQ(d.GetMode(), 2);
  EXPECT_EQ(probe->transports, 0);
  for (TStatic* field : {d.scanAchromatic, d.scanMonochromatic, d.formulaAchromatic, d.formulaMonochromatic})
    EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(d.runButton->IsWindowVisible());
  EXPECT_TRUE(d.calculateButton->IsWindowEnabled());
  EXPECT_FALSE(d.makeCurrentButton->IsWindowEnabled());
  EXPECT_TRUE(d.userAngleEdit->IsWindowEnabled());
  ClickOn(d.runButton);
  EXPECT_EQ(progress->titles, std::vector<std::string>{"Wedge calculation"});
  EXPECT_EQ(d.scanAchromatic->GetText(), "3.3");
  EXPECT_FALSE(d.runButton->IsWindowVisible());
  EXPECT_TRUE(d.plotButton->IsWindowEnabled());
  // A change afterwards makes the scan stale again.
  ClickOn(d.planeY);
  EXPECT_EQ(d.formulaMonochromatic->GetText(), "");
  EXPECT_TRUE(d.runButton->IsWindowVisible());
  EXPECT_FALSE(d.plotButton->IsWindowEnabled());
}

TEST_F(CurvedDlgTest, CalculateBendsTheFoilForTheChosenAngle) {
  TCurvedDlg d(nullptr, *record);
  Open(d);
  ChooseItem(d.modeList, 0);  // achromatic: scans first
  ClickOn(d.calculateButton);
  EXPECT_EQ(progress->titles.size(), 1u);
  EXPECT_DOUBLE_EQ(d.GetChosenAngle(), kAchromatic);
  // e0 at the thin end x = -150 mm: 1000 micron - tan(3.3 mrad) * 150 mm.
  EXPECT_NEAR(d.GetThinnest(), 1000.0 - std::tan(3.3e-3) * 150e3, 1e-6);
  EXPECT_EQ(d.thinnestText->GetText(), CellNumber("%.3f", d.GetThinnest()));
  EXPECT_GT(d.GetHeight(), 0.0);
  EXPECT_TRUE(d.makeCurrentButton->IsWindowEnabled());
  EXPECT_FALSE(d.calculateButton->IsWindowEnabled());
  TypeInto(d.x0Edit, "100");
  EXPECT_EQ(d.heightText->GetText(), " ");
  EXPECT_EQ(d.thinnestText->GetText(), " ");
  EXPECT_FALSE(d.makeCurrentButton->IsWindowEnabled());
}

TEST_F(CurvedDlgTest, ANegativeThinEndIsRefused) {
  TCurvedDlg d(nullptr, *record);
  Open(d);
  TypeInto(d.userAngleEdit, "20");  // 1 mm - tan(20 mrad) * 150 mm < 0
  ClickOn(d.calculateButton);
  EXPECT_EQ(MessageTexts().back(), "Settings are wrong! \nThickness (at X=0) \nis negative.");
  EXPECT_DOUBLE_EQ(d.GetHeight(), -777.0);
  EXPECT_EQ(d.heightText->GetText(), " ");
  EXPECT_FALSE(d.makeCurrentButton->IsWindowEnabled());
}

TEST_F(CurvedDlgTest, AWedgeWithoutThicknessCalculatesNothing) {
  wedge->SetThicknessInUnit(0.0, kMicron);
  BLOCK_Wedge_Dlg empty(wedge);
  TCurvedDlg d(nullptr, empty);
  Open(d);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"The wedge thickness\r\n is equal to 0 !"});
  d.ComputeProfile();
  EXPECT_EQ(probe->transports, 0);
  EXPECT_TRUE(d.IsDirty());
}

TEST_F(CurvedDlgTest, MadeCurrentInsideItBecomesTheModeAndOkGivesItTheWedge) {
  wedge->SetProfileReadInternal(1);
  BLOCK_Wedge_Dlg inside(wedge);
  TCurvedDlg d(nullptr, inside);
  RunModalWith(d, [&] {
    ClickOn(d.calculateButton);
    ClickOn(d.makeCurrentButton);
    EXPECT_EQ(d.GetMode(), kCurrentProfileMode);
    EXPECT_EQ(d.modeList->GetCount(), 4);
    EXPECT_TRUE(d.x0Edit->IsReadOnly());
    EXPECT_TRUE(d.lengthEdit->IsReadOnly());
    EXPECT_EQ(d.currentAngleText->GetText(), "2");
    EXPECT_EQ(d.fileName->GetText(), "= internal profile =");
    const std::string* line0 = d.GetCurrentProfile().GetComment(0);
    ASSERT_NE(line0, nullptr);
    EXPECT_NE(line0->find("03-05-2024   09:08:07"), std::string::npos);
    ClickOn(d.ControlById<TButton>(win::IDOK));
  });
  ASSERT_TRUE(wedge->HasCurvedProfileData());
  // Scaled to the wedge, its slope at the centre is the angle it was made for.
  wedge->GetCurvedProfile()->SetThickness(1000.0);
  EXPECT_NEAR(wedge->GetCurvedProfile()->GetSlopeAngle(), 2.0, 1e-4);
  EXPECT_TRUE(wedge->GetProfileReadInternal());
  EXPECT_EQ(wedge->GetProfileFileName(), "");
  EXPECT_TRUE(mainWindow.Ids().empty()) << "the wedge editor tells the main window at its own OK";
}

TEST_F(CurvedDlgTest, AttachedFilesAreSavedLoadedAndACancelledChoiceChangesNothing) {
  wedge->SetProfileReadInternal(0);
  BLOCK_Wedge_Dlg attached(wedge);
  TCurvedDlg d(nullptr, attached);
  Open(d);
  ClickOn(d.calculateButton);
  // A cancelled save dialog: no current profile.
  mainWindow.ChooseFile(std::nullopt);
  ClickOn(d.makeCurrentButton);
  EXPECT_FALSE(d.GetCurrentProfile().HasData());
  EXPECT_EQ(d.modeList->GetCount(), 3);
  // A relative name goes into the degrader folder and stays relative in the slot.
  mainWindow.ChooseFile("bent.prf");
  ClickOn(d.makeCurrentButton);
  ASSERT_TRUE(d.GetCurrentProfile().HasData());
  EXPECT_TRUE(std::filesystem::exists(Degrader("bent.prf")));
  EXPECT_EQ(FileNameText(kSlotCurvedDegraderFile), "bent.prf");
  EXPECT_EQ(d.fileName->GetText(), "bent.prf");
  // The file reads back as the profile that was written.
  CurvedProfile read;
  ASSERT_EQ(read.LoadFile(nullptr, Degrader("bent.prf"), nullptr), kProfileLoaded);
  EXPECT_DOUBLE_EQ(read.GetX0(), 150.0);
  EXPECT_EQ(*read.GetComment(6), "comments here: ");
  // Browse with a cancelled choice erases the current profile.
  mainWindow.ChooseFile(std::nullopt);
  ClickOn(d.browseButton);
  EXPECT_FALSE(d.GetCurrentProfile().HasData());
  EXPECT_EQ(FileNameText(kSlotCurvedDegraderFile), "no attached file!");
  EXPECT_EQ(d.GetMode(), 0);
  // Loading by an absolute path.
  mainWindow.ChooseFile(Degrader("bent.prf"));
  ClickOn(d.browseButton);
  ASSERT_TRUE(d.GetCurrentProfile().HasData());
  EXPECT_EQ(d.GetMode(), kCurrentProfileMode);
  EXPECT_EQ(mainWindow.FileDialogsLeft(), 0);
}

TEST_F(CurvedDlgTest, SwitchingToAnAttachedFileAsksAtOnceAndACancelErases) {
  auto profile = std::make_unique<CurvedProfile>();
  profile->Create(16, 20.0, 40.0, true);
  for (int i = 0; i <= 16; ++i) profile->GetThicknessDistribution()->SetBinValue(i, 1000.0);
  wedge->SetCurvedProfile(std::move(profile));
  wedge->SetProfileReadInternal(1);
  BLOCK_Wedge_Dlg inside(wedge);
  TCurvedDlg d(nullptr, inside);
  Open(d);
  EXPECT_EQ(d.GetMode(), kCurrentProfileMode);
  EXPECT_EQ(d.x0Edit->GetText(), "20");
  mainWindow.ChooseFile(std::nullopt);
  ClickOn(d.keepAttached);
  EXPECT_EQ(mainWindow.Ids(), std::vector<int>{kCmCurvedProfileOpenName});
  EXPECT_FALSE(d.GetCurrentProfile().HasData());
  EXPECT_EQ(d.modeList->GetCount(), 3);
  EXPECT_EQ(d.fileName->GetText(), "no attached file!");
}

TEST_F(CurvedDlgTest, AnUnreadableFileIsReportedAndErased) {
  std::ofstream(Degrader("broken.prf")) << "; Version 1\n";
  wedge->SetProfileReadInternal(1);
  BLOCK_Wedge_Dlg inside(wedge);
  TCurvedDlg d(nullptr, inside);
  Open(d);
  mainWindow.ChooseFile("broken.prf");
  ClickOn(d.loadButton);
  ASSERT_FALSE(messages.Messages().empty());
  EXPECT_EQ(messages.Messages().back().caption, "The profile file could not be read");
  EXPECT_EQ(messages.Messages().back().text.rfind("Error = -", 0), 0u);
  EXPECT_FALSE(d.GetCurrentProfile().HasData());
}

TEST_F(CurvedDlgTest, ShowWritesTheTemporaryFileAndListsIt) {
  wedge->SetProfileReadInternal(1);
  BLOCK_Wedge_Dlg inside(wedge);
  TCurvedDlg d(nullptr, inside);
  Open(d);
  ClickOn(d.calculateButton);
  ClickOn(d.makeCurrentButton);
  ClickOn(d.showButton);
  EXPECT_TRUE(std::filesystem::exists(Degrader("current_temp")));
  const ShownText* shown = texts.Last();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->lines.at(0).rfind(";", 0), 0u);
}

TEST_F(CurvedDlgTest, EditedCommentsAreWrittenBackToTheAttachedFile) {
  wedge->SetProfileReadInternal(0);
  BLOCK_Wedge_Dlg attached(wedge);
  TCurvedDlg d(nullptr, attached);
  Open(d);
  ClickOn(d.calculateButton);
  mainWindow.ChooseFile("bent.prf");
  ClickOn(d.makeCurrentButton);
  const CommentsEditor previous = SetCommentsEditor([](TWindow*, std::string& line) {
    line = "foil from the spare stock " + std::string(400, '.');
    return true;
  });
  ClickOn(d.commentsButton);
  SetCommentsEditor(previous);
  CurvedProfile read;
  ASSERT_EQ(read.LoadFile(nullptr, Degrader("bent.prf"), nullptr), kProfileLoaded);
  // The line keeps its 299 characters.
  EXPECT_EQ(read.GetComment(6)->size(), 299u);
  EXPECT_EQ(read.GetComment(6)->rfind("foil from the spare stock ", 0), 0u);
}

// A profile file named by the set-up document (a colleague's, or one from an archive) chooses
// no other file to be written by a comment edit: a link at its name is replaced, not written
// through, and a name outside the degrader folder is written only when the user says Yes. A
// file the user chose in the save dialog is written where it is.
struct CommentTargetCase {
  const char* name;
  // The file name the document gives; may plant links in the degrader folder.
  std::string (*place)(const TemporaryFolder& degrader, const TemporaryFolder& elsewhere);
  bool chosenInTheSaveDialog;
  int answer;            // to the question, when one is asked
  bool asked;
  bool elsewhereWritten;  // the file of the other folder got the comment
};
PRINT_CASE_AS_NAME(CommentTargetCase)

std::string PathBetween(const TemporaryFolder&, const TemporaryFolder& elsewhere) {
  return "../" + elsewhere.Path().filename().string() + "/victim.prf";
}

const CommentTargetCase kCommentTargetCases[] = {
    {"FileInTheFolder", [](const TemporaryFolder&, const TemporaryFolder&) { return std::string("bent.prf"); }, false,
     win::IDNO, false, false},
    {"LinkInTheFolder",
     [](const TemporaryFolder& d, const TemporaryFolder& e) {
       std::filesystem::create_symlink(e / "victim.prf", d / "bent.prf");
       return std::string("bent.prf");
     },
     false, win::IDNO, false, false},
    {"ClimbingOutRefused", PathBetween, false, win::IDNO, true, false},
    {"ClimbingOutAgreed", PathBetween, false, win::IDYES, true, true},
    {"AbsoluteOutside", [](const TemporaryFolder&, const TemporaryFolder& e) { return (e / "victim.prf").string(); },
     false, win::IDNO, true, false},
    {"ThroughALinkedFolder",
     [](const TemporaryFolder& d, const TemporaryFolder& e) {
       std::filesystem::create_directory_symlink(e.Path(), d / "stock");
       return std::string("stock/victim.prf");
     },
     false, win::IDNO, true, false},
    {"ChosenInTheSaveDialog",
     [](const TemporaryFolder&, const TemporaryFolder& e) { return (e / "victim.prf").string(); }, true, win::IDNO,
     false, true},
};

class CurvedDlgCommentTarget : public CurvedDlgTest, public testing::WithParamInterface<CommentTargetCase> {};

TEST_P(CurvedDlgCommentTarget, IsWrittenOnlyWhereTheUserChose) {
  const CommentTargetCase& c = GetParam();
  TemporaryFolder elsewhere;
  const auto victim = elsewhere.WriteFile("victim.prf", "keep me\n");
  const std::string name = c.place(folder, elsewhere);
  wedge->SetProfileReadInternal(0);
  if (!c.chosenInTheSaveDialog) {
    auto profile = std::make_unique<CurvedProfile>();
    profile->Create(16, 20.0, 40.0, true);
    for (int i = 0; i <= 16; ++i) profile->GetThicknessDistribution()->SetBinValue(i, 1000.0);
    profile->SetComment(CurvedProfileBase::kEditableComment, "as received");
    wedge->SetCurvedProfile(std::move(profile));
    wedge->SetCurvedFileName(name.c_str());
  }
  BLOCK_Wedge_Dlg attached(wedge);
  TCurvedDlg d(nullptr, attached);
  Open(d);
  if (c.chosenInTheSaveDialog) {
    ClickOn(d.calculateButton);
    mainWindow.ChooseFile(name);
    ClickOn(d.makeCurrentButton);
  }
  messages.Clear();
  messages.Answer(c.answer);
  const CommentsEditor previous = SetCommentsEditor([](TWindow*, std::string& line) {
    line = "edited";
    return true;
  });
  ClickOn(d.commentsButton);
  SetCommentsEditor(previous);

  ASSERT_EQ(MessageTexts().size(), c.asked ? 1u : 0u);
  if (c.asked) {
    EXPECT_NE(MessageTexts()[0].find("outside the folder"), std::string::npos);
  }
  // The comment lines are written "; text".
  if (c.elsewhereWritten) {
    EXPECT_NE(TemporaryFolder::ReadFile(victim).find("\n; edited\n"), std::string::npos);
  } else {
    EXPECT_EQ(TemporaryFolder::ReadFile(victim), "keep me\n");
  }
  // A name in the folder holds the comment in a file of its own.
  if (!c.asked && !c.chosenInTheSaveDialog) {
    EXPECT_FALSE(std::filesystem::is_symlink(folder / name));
    EXPECT_NE(TemporaryFolder::ReadFile(folder / name).find("\n; edited\n"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CurvedDlgCommentTarget, testing::ValuesIn(kCommentTargetCases), CaseName());

TEST_F(CurvedDlgTest, QuitLeavesTheWedgeAsItWas) {
  TCurvedDlg d(nullptr, *record);
  Open(d);
  ClickOn(d.calculateButton);
  ClickOn(d.makeCurrentButton);
  ClickOn(d.planeY);
  d.CmCancel();
  EXPECT_FALSE(wedge->HasCurvedProfileData());
  EXPECT_EQ(wedge->GetDesiredProfile(), 2);
  EXPECT_EQ(wedge->GetDirection(), 0);
  EXPECT_EQ(wedge->GetCalculateForBlock(), second);
  EXPECT_TRUE(mainWindow.Ids().empty());
}

}  // namespace
