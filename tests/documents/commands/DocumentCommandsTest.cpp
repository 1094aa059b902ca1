// The set-up document commands: the save-changes question, open with its version rules and
// questions, save and save as, and that a file which does not open or save loses nothing.

#include "documents/commands/DocumentCommands.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>
#include <string>
#include <sys/stat.h>

#include "documents/commands/SettingsFileCommands.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/NewDocumentValues.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupFileText.h"
#include "physics/Globals.h"
#include "platform/win/UserFileReading.h"
#include "platform/win/WriteFailure.h"
#include "tests/documents/commands/DocumentCommandsFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ParamCases.h"
#include "transport/records/CalcList.h"

namespace {

namespace fs = std::filesystem;
using DocumentFileTest = DocumentCommandsTest;

// A stored result of a nuclide with a mechanism.
void StoreResult(int Z, int N, int mechanism) {
  Ccalc record(Z, N);
  record.SetReactionMechanism(mechanism);
  record.SetResult(0, 1.0e3);
  CalcList.Append(record);
}

// A document written by the program, with its version line replaced.
std::string WithVersion(const std::string& text, const std::string& version) {
  return "Version " + version + text.substr(text.find('\n'));
}

TEST_F(DocumentFileTest, SaveChangesQuestionFollowsTheAnswers) {
  // Not modified: nothing is asked.
  EXPECT_EQ(AskSaveChanges(host_), win::IDNO);
  EXPECT_TRUE(messages_.Messages().empty());

  DocumentModified = true;
  messages_.Answer(win::IDCANCEL);
  EXPECT_EQ(AskSaveChanges(host_), win::IDCANCEL);
  messages_.Answer(win::IDNO);
  EXPECT_EQ(AskSaveChanges(host_), win::IDNO);
  EXPECT_TRUE(DocumentModified);  // No goes on and loses the changes, it does not save them

  // Yes with a cancelled Save As asks again.
  messages_.Clear();
  messages_.Answer(win::IDYES);
  files_.Cancel();
  messages_.Answer(win::IDCANCEL);
  EXPECT_EQ(AskSaveChanges(host_), win::IDCANCEL);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Save changes in file?", "Save changes in file?"}));
  EXPECT_EQ(Captions()[0], kAttentionCaption);

  // Yes with a name saves, and the question ends.
  messages_.Answer(win::IDYES);
  files_.Answer(PathOf("saved.zad"));
  EXPECT_EQ(AskSaveChanges(host_), win::IDNO);
  EXPECT_FALSE(DocumentModified);
  EXPECT_TRUE(std::filesystem::exists(PathOf("saved.zad")));
  EXPECT_EQ(DocumentState.documentPath, PathOf("saved.zad"));
  EXPECT_FALSE(DocumentState.unnamed);
}

TEST_F(DocumentFileTest, SavedDocumentOpensAgainAndIsListedOnce) {
  SetupDocument.title = "Run 7";
  DocumentModified = true;
  files_.Answer(PathOf("run.zad"));
  ASSERT_TRUE(CmFileSaveAs(host_));
  EXPECT_EQ(files_.Requests()[0].data.filter, kSaveDocumentFilter);
  EXPECT_EQ(host_.recentFiles, std::vector<std::string>{PathOf("run.zad")});

  SetupDocument.title = "changed";
  DocumentModified = true;
  messages_.Answer(win::IDNO);  // lose the change
  files_.Answer(PathOf("run.zad"));
  ASSERT_TRUE(CmFileOpen(host_));
  EXPECT_EQ(files_.Requests()[1].data.filter, kOpenDocumentFilter);
  EXPECT_EQ(SetupDocument.title, "Run 7");
  EXPECT_FALSE(DocumentModified);
  EXPECT_EQ(host_.recentFiles.size(), 2u);

  // From the recent list: not added again.
  ASSERT_TRUE(OpenNamedFile(host_, PathOf("run.zad")));
  EXPECT_EQ(host_.recentFiles.size(), 2u);
  EXPECT_FALSE(DocumentState.openedFromRecentList);
}

// The comment of File > Comments comes back as it was typed, whatever it holds (it came back cut
// at its first line, its ";" or its 99th character, with the document counted as changed); a
// document that this program's or an older one's writer wrote with the further lines of its
// comment bare below "Title" gives them back, also the lines that hold "=" (they were read as keys
// of no setting and told), and a comment left empty stays empty (it came back as its mark "***").
struct CommentCase {
  const char* name;
  std::string typed;
  std::string opened;  // as the document opens
  std::string titleLines = {};  // the "Title" line as the file holds it instead of the writer's
};
PRINT_CASE_AS_NAME(CommentCase)

const CommentCase kCommentCases[] = {
    {"ThreeLines", "Run 7\nslits of Dipole 2 at 10 mm\n  third, indented",
     "Run 7\nslits of Dipole 2 at 10 mm\n  third, indented"},
    {"Semicolon", "Run 7; slits of Dipole 2 at 10 mm", "Run 7; slits of Dipole 2 at 10 mm"},
    {"AThousandCharacters", std::string(999, 'x') + "\u00e9", std::string(999, 'x') + "\u00e9"},
    {"Empty", "", ""},
    {"OneCharacter", "7", "7"},
    {"OlderBareLines", "", "Run 7\nslits of Dipole 2 at 10 mm\n\nafter an empty line",
     "                   Title = Run 7\nslits of Dipole 2 at 10 mm\n\nafter an empty line\n\n"},
    {"OlderLinesOfCarriageReturns", "", "Run 7\nsecond", "                   Title = Run 7\rsecond\r"},
    {"OlderLinesHoldingEquals", "", "Run 7\nBrho = 3.2 Tm at Dipole 1\n  slits; x = 2 mm\nEnergy = 140 MeV/u",
     "                   Title = Run 7\nBrho = 3.2 Tm at Dipole 1\n  slits; x = 2 mm\nEnergy = 140 MeV/u\n"},
};

class DocumentCommentTest : public DocumentCommandsTest, public testing::WithParamInterface<CommentCase> {};

TEST_P(DocumentCommentTest, ComesBackAsTypedWithoutAWord) {
  const CommentCase& c = GetParam();
  SetupDocument.title = c.typed;
  ASSERT_EQ(WriteSetupFile(PathOf("run.zad"), kSetupModeDocument), 1);
  if (!c.titleLines.empty()) {
    std::string text = TemporaryFolder::ReadFile(folder_ / "run.zad");
    const std::size_t title = text.find("                   Title = ");
    text.replace(title, text.find('\n', title) + 1 - title, c.titleLines);
    folder_.WriteFile("run.zad", text);
  }
  SetupDocument.title = "other";
  ASSERT_TRUE(OpenNamedFile(host_, PathOf("run.zad")));
  EXPECT_TRUE(Texts().empty()) << Texts().front();
  EXPECT_EQ(SetupDocument.title, c.opened);
  EXPECT_FALSE(DocumentModified);
}

INSTANTIATE_TEST_SUITE_P(Comments, DocumentCommentTest, testing::ValuesIn(kCommentCases), CaseName());

// A comment left empty stays empty through File > Save and a second opening (it was saved as
// "Title = ***").
TEST_F(DocumentCommandsTest, AnEmptyCommentStaysEmptyThroughSaveAndReopen) {
  SetupDocument.title.clear();
  ASSERT_EQ(WriteSetupFile(PathOf("run.zad"), kSetupModeDocument), 1);
  ASSERT_TRUE(OpenNamedFile(host_, PathOf("run.zad")));
  EXPECT_EQ(SetupDocument.title, "");
  ASSERT_TRUE(CmFileSave(host_));
  const std::string saved = TemporaryFolder::ReadFile(folder_ / "run.zad");
  EXPECT_EQ(saved.find("***"), std::string::npos) << saved;
  EXPECT_NE(saved.find("                   Title = \n"), std::string::npos) << saved;
  SetupDocument.title = "other";
  ASSERT_TRUE(OpenNamedFile(host_, PathOf("run.zad")));
  EXPECT_EQ(SetupDocument.title, "");
  EXPECT_TRUE(Texts().empty()) << Texts().front();
}

// A document of an instrument PC's editor, carriage returns for its line ends and a tab for the
// blank of its first line, opens as written and unchanged: it once opened as a new document, and
// a Save wrote that over it.
TEST_F(DocumentFileTest, ADocumentOfCarriageReturnsAndATabInItsVersionLineOpensAsWritten) {
  SetupDocument.title = "Run 7";
  ASSERT_EQ(WriteSetupFile(PathOf("run.zad"), kSetupModeDocument), 1);
  std::string text = TemporaryFolder::ReadFile(folder_ / "run.zad");
  std::replace(text.begin(), text.end(), '\n', '\r');
  text.replace(text.find("Version "), 8, "Version\t");
  folder_.WriteFile("run.zad", text);
  SetupDocument.title = "other";
  ASSERT_TRUE(OpenNamedFile(host_, PathOf("run.zad")));
  EXPECT_TRUE(Texts().empty()) << Texts().front();
  EXPECT_EQ(SetupDocument.title, "Run 7");
  EXPECT_FALSE(DocumentModified);
}

// A document opened with a refused value holds a new document's value in its place, never the
// one of the document open before; it counts as changed, so that Save is asked for and writes
// none of the other document's values.
TEST_F(DocumentFileTest, ADocumentWithARefusedValueHoldsNoneOfTheDocumentBeforeAndCountsAsChanged) {
  const Cproj savedBeam = GlobalProjectile;
  GlobalProjectile.SetEnergy(140.0);
  CaptureNewDocumentValues();
  GlobalProjectile.SetEnergy(345.0);
  ASSERT_EQ(WriteSetupFile(PathOf("before.zad"), kSetupModeDocument), 1);
  std::string plan = TemporaryFolder::ReadFile(folder_ / "before.zad");
  const std::size_t energy = plan.find("Energy = 345 ");
  ASSERT_NE(energy, std::string::npos) << plan;
  folder_.WriteFile("plan.zad", plan.replace(energy, 13, "Energy = 140,5"));
  files_.Answer(PathOf("before.zad"));
  ASSERT_TRUE(CmFileOpen(host_));
  ASSERT_EQ(GlobalProjectile.GetEnergy(), 345.0);
  EXPECT_FALSE(DocumentModified);

  files_.Answer(PathOf("plan.zad"));
  ASSERT_TRUE(CmFileOpen(host_));
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find("Energy = 140,5"), std::string::npos) << Texts()[0];
  EXPECT_EQ(GlobalProjectile.GetEnergy(), 140.0);
  EXPECT_TRUE(DocumentModified);
  EXPECT_EQ(DocumentState.documentPath, PathOf("plan.zad"));

  messages_.Answer(win::IDYES);
  files_.Answer(PathOf("plan.zad"));
  EXPECT_EQ(AskSaveChanges(host_), win::IDNO);
  EXPECT_NE(Texts().back().find("Save changes"), std::string::npos) << Texts().back();
  const std::string saved = TemporaryFolder::ReadFile(folder_ / "plan.zad");
  EXPECT_NE(saved.find("Energy = 140 "), std::string::npos) << saved;
  EXPECT_EQ(saved.find("345"), std::string::npos) << saved;
  GlobalProjectile = savedBeam;
}

TEST_F(DocumentFileTest, CancelInTheQuestionEndsOpenWithNothingChanged) {
  DocumentModified = true;
  DocumentState.documentPath = PathOf("current.zad");
  messages_.Answer(win::IDCANCEL);
  files_.Answer(PathOf("other.zad"));
  EXPECT_FALSE(CmFileOpen(host_));
  EXPECT_TRUE(files_.Requests().empty());
  EXPECT_TRUE(DocumentModified);
  EXPECT_EQ(DocumentState.documentPath, PathOf("current.zad"));
}

// Files that do not open: the document, its results and its name stay.
struct RefusedFile {
  const char* name;
  const char* text;  // null: no file
  std::vector<std::string> texts;
  std::vector<std::string> captions;  // "@" stands for the path
};

class RefusedFileTest : public DocumentCommandsTest,
                        public testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedFileTest, KeepsTheOpenWork) {
  const RefusedFile& row = GetParam();
  const std::string path = PathOf(row.name);
  if (row.text) folder_.WriteFile(row.name, row.text);
  OpenCurrentWork();
  StoreResult(50, 82, 0);

  files_.Answer(path);
  EXPECT_FALSE(CmFileOpen(host_));

  // "@" at the start of a text stands for the path.
  auto expand = [&](std::vector<std::string> texts) {
    for (std::string& text : texts)
      if (text.rfind('@', 0) == 0) text = path + text.substr(1);
    return texts;
  };
  EXPECT_EQ(Texts(), expand(row.texts));
  EXPECT_EQ(Captions(), expand(row.captions));
  EXPECT_EQ(DocumentState.documentPath, PathOf("current.zad"));
  EXPECT_FALSE(DocumentState.unnamed);
  EXPECT_EQ(SetupDocument.title, "current work");
  EXPECT_EQ(CalcList.Last(), 0);
  EXPECT_TRUE(host_.recentFiles.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    testing::Values(
        RefusedFile{"missing.zad", nullptr, {"Can't open file!\nNo such file or directory"}, {"@"}},
        RefusedFile{"v3.zad", "Version 3.2\n\n[general]\n  Title = old\n",
                    {"ORSO++ doesn't support old\nORSO version (2&&3) files!\nSorry.. Try to use "
                     "the ORSO \"classic\" code",
                     "@"},
                    {"@", "This is not Orso's file!"}},
        RefusedFile{"notes.txt", "Beam time notes\n", {"@\n\n" + VersionLineRule()}, {"This is not Orso's file!"}}));

TEST_F(DocumentFileTest, FailedSaveKeepsTheNameAndTheModifiedFlag) {
  DocumentState.documentPath = PathOf("current.zad");
  DocumentState.unnamed = false;
  DocumentModified = true;
  const std::string unwritable = PathOf("no/such/folder/run.zad");
  files_.Answer(unwritable);
  EXPECT_FALSE(CmFileSaveAs(host_));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Can't open ORSO file!\n" + unwritable + "\nNo such file or directory"});
  EXPECT_EQ(Captions(), std::vector<std::string>{unwritable});
  EXPECT_EQ(DocumentState.documentPath, PathOf("current.zad"));
  EXPECT_TRUE(DocumentModified);
  EXPECT_TRUE(host_.recentFiles.empty());
}

// Two programs on one document: a Save asks before it replaces what another program wrote into
// the file since it was opened or saved here, also a change of the same size; No, the default,
// writes nothing. A file rewritten with the same bytes, or deleted, is saved without a question.
TEST_F(DocumentFileTest, SaveAsksBeforeReplacingWhatAnotherProgramWrote) {
  const fs::path file = folder_ / "run.zad";
  SetupDocument.title = "Run 7";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  ASSERT_TRUE(OpenNamedFile(host_, file.string()));
  const auto otherProgramWrites = [&](const std::string& from, const std::string& to) {
    std::string text = TemporaryFolder::ReadFile(file);
    folder_.WriteFile("run.zad", text.replace(text.find(from), from.size(), to));
  };
  SetupDocument.title = "Run 9";
  DocumentModified = true;
  otherProgramWrites("Run 7", "Run 8");
  EXPECT_FALSE(CmFileSave(host_));
  ASSERT_EQ(Captions(), std::vector<std::string>{file.string()});
  EXPECT_NE(Texts()[0].find("Another program has changed this document"), std::string::npos) << Texts()[0];
  EXPECT_EQ(messages_.Messages()[0].style & 0xF, win::MB_YESNO);
  EXPECT_NE(TemporaryFolder::ReadFile(file).find("Title = Run 8"), std::string::npos);
  EXPECT_TRUE(DocumentModified);

  messages_.Clear();
  messages_.Answer(win::IDYES);
  EXPECT_TRUE(CmFileSave(host_));
  EXPECT_EQ(Texts().size(), 1u);
  EXPECT_NE(TemporaryFolder::ReadFile(file).find("Title = Run 9"), std::string::npos);

  // Its own file again, or the same bytes written anew: no question.
  messages_.Clear();
  EXPECT_TRUE(CmFileSave(host_));
  otherProgramWrites("Run 9", "Run 9");
  EXPECT_TRUE(CmFileSave(host_));
  fs::remove(file);
  EXPECT_TRUE(CmFileSave(host_));
  EXPECT_TRUE(Texts().empty()) << Texts().front();
  EXPECT_TRUE(fs::exists(file));
}

// Every save of a user file that fails names the file and the system's reason after its own
// text: a file that cannot be made at its place has a text of its own, one whose writing fails
// "Writing Error!". Permissions do not stop the superuser, who runs the tests in CI: the places
// are a folder that is a plain file, and a link to a device that is always full (a file name of
// the file kind's extension, which the file dialog would add).
struct FailedSave {
  const char* name;
  bool (*save)(DocumentCommandHost& host);
  const char* cannotOpenText;  // the command's own texts
  const char* writingText;
  const char* extension;  // of the file kind
  bool settingsFile;      // an INI file, which is read before it is written
};
PRINT_CASE_AS_NAME(FailedSave)

const FailedSave kFailedSaves[] = {
    {"Document", CmFileSaveAs, "Can't open ORSO file!", "Writing Error!", ".zad", false},
    {"Configuration", CmSaveConfiguration, "Can't open configuration file!", "Writing Error!", ".lcn", false},
    {"Options", CmSaveOptions, "Writing Error!", "Writing Error!", ".lopt", true},
};

struct UnwritablePlace {
  const char* name;
  fs::path (*path)(const TemporaryFolder& folder, const std::string& name);
  bool opens;  // the file can be made there; its writing fails
  const char* reason;
  std::string settingsReason;  // for an INI file there
};

const UnwritablePlace kUnwritablePlaces[] = {
    {"FolderIsAFile", [](const TemporaryFolder& f, const std::string& name) { return f.WriteFile("plain", "x") / name; },
     false, "Not a directory", "Not a directory"},
    // A device is no settings file that could be read: it is never written over.
    {"FullDevice",
     [](const TemporaryFolder& f, const std::string& name) {
       fs::create_symlink("/dev/full", f / name);
       return f / name;
     },
     true, "No space left on device", win::UnreadableSettingsReason(win::kNotAPlainFileReason)},
};

class SaveFailure : public DocumentCommandsTest,
                    public testing::WithParamInterface<std::tuple<FailedSave, UnwritablePlace>> {};

TEST_P(SaveFailure, NamesTheFileAndTheReason) {
  const auto& [command, place] = GetParam();
  if (std::string(place.name) == "FullDevice" && !fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string path = place.path(folder_, std::string("run") + command.extension).string();
  files_.Answer(path);
  EXPECT_FALSE(command.save(host_));
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), std::string(place.opens ? command.writingText : command.cannotOpenText) + "\n" + path +
                               "\n" + (command.settingsFile ? place.settingsReason : place.reason));
}

INSTANTIATE_TEST_SUITE_P(Commands, SaveFailure,
                         testing::Combine(testing::ValuesIn(kFailedSaves), testing::ValuesIn(kUnwritablePlaces)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

TEST_F(DocumentFileTest, OldFormatDocumentIsConvertedAndOfferedForSaving) {
  folder_.WriteFile("classic.vrz", "Version 5.1.3\n\n[general]\nTitle                = classic run\n");
  files_.Answer(PathOf("classic.vrz"));
  messages_.Answer(win::IDYES);  // convert
  files_.Answer(PathOf("classic.zad"));
  ASSERT_TRUE(CmFileOpen(host_));
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Captions().back(), "This is \"classic\" ORSO file");
  ASSERT_EQ(files_.Requests().size(), 2u);
  EXPECT_EQ(files_.Requests()[1].data.fileName, PathOf("classic"));
  EXPECT_EQ(DocumentState.documentPath, PathOf("classic.zad"));
  EXPECT_TRUE(std::filesystem::exists(PathOf("classic.zad")));
}

// The questions about stored results, by the version that wrote them.
struct StoredResults {
  const char* version;
  int mechanism;
  const char* caption;  // null: no question
};
// Printed by its case, not by its bytes (padding included).
void PrintTo(const StoredResults& c, std::ostream* out) { *out << c.version << ", mechanism " << c.mechanism; }

class StoredResultsTest : public DocumentCommandsTest,
                          public testing::WithParamInterface<StoredResults> {};

TEST_P(StoredResultsTest, AskTheRightQuestion) {
  const StoredResults& row = GetParam();
  StoreResult(50, 82, row.mechanism);
  StoreResult(48, 80, row.mechanism);
  ASSERT_EQ(WriteSetupFile(PathOf("results.zad"), kSetupModeDocument), 1);
  const std::string written = TemporaryFolder::ReadFile(PathOf("results.zad"));
  folder_.WriteFile("results.zad", WithVersion(written, row.version));
  ClearAllCalculations();

  DocumentState.documentPath = PathOf("results.zad");
  messages_.Answer(win::IDYES);
  ASSERT_TRUE(OpenSetupFile(host_));
  if (!row.caption) {
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_FALSE(DocumentModified);
    EXPECT_EQ(CalcList.Last(), 1);
    return;
  }
  EXPECT_EQ(Captions(), std::vector<std::string>{row.caption});
  EXPECT_TRUE(DocumentModified);  // Yes clears the results
  EXPECT_EQ(CalcList.Last(), -1);
  if (std::string(row.caption) == "Repeat calculations???") {
    EXPECT_EQ(host_.posted, std::vector<int>{kCmPreviousArea});
    EXPECT_EQ(host_.lastPauseMs, 1000);
    EXPECT_EQ(SetupDocument.lowestCorner.GetZ(), 48);
    EXPECT_EQ(SetupDocument.lowestCorner.GetN(), 80);
    EXPECT_EQ(SetupDocument.highestCorner.GetZ(), 50);
    EXPECT_EQ(SetupDocument.highestCorner.GetN(), 82);
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, StoredResultsTest,
                         testing::Values(StoredResults{"9.3.7", 0, "Repeat calculations???"},
                                         StoredResults{"9.4.0", 10, "Clear all calculations???"},
                                         StoredResults{"10.0.10", 0, nullptr}));

TEST_F(DocumentFileTest, MissingAttachedConfigurationIsReportedAndForgotten) {
  SetupDocument.configuration = "gone.lcn";
  ASSERT_EQ(WriteSetupFile(PathOf("attached.zad"), kSetupModeDocument), 1);
  MechanismOptions.checkConfigurationFiles = 1;
  DocumentState.documentPath = PathOf("attached.zad");
  ASSERT_TRUE(OpenSetupFile(host_));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Configuration file indicated in the VRZ-file is absent!"});
  EXPECT_EQ(SetupDocument.configuration, "???");
  EXPECT_EQ(ConfigurationTitle(), "???");
}

TEST_F(DocumentFileTest, ViewNeedsANameAndRfFitNameFollowsTheDocument) {
  CmFileView(host_);
  EXPECT_EQ(Captions(), std::vector<std::string>{"It's necessary to Save a Config-File before!"});
  CmMakeRfFitName();
  EXPECT_EQ(FileNameText(kSlotRfOptimizationLog), "");

  DocumentState.documentPath = PathOf("beam.old.zad");
  DocumentState.unnamed = false;
  CmFileView(host_);
  EXPECT_EQ(host_.shownFiles, std::vector<std::string>{PathOf("beam.old.zad")});
  CmMakeRfFitName();
  EXPECT_EQ(FileNameText(kSlotRfOptimizationLog), "beam.old_RFopt.fit");
  EXPECT_EQ(DocumentNameOrNoname(), PathOf("beam.old.zad"));
}

// A document, or a recent-file entry, that names a pipe (whose reader would wait for a writer
// for ever), an endless device or a folder is refused at once with the reason, and the open
// work stays.
struct NoDocumentPlace {
  const char* name;
  fs::path (*make)(const TemporaryFolder& folder);
};
PRINT_CASE_AS_NAME(NoDocumentPlace)

const NoDocumentPlace kNoDocumentPlaces[] = {
    {"Pipe",
     [](const TemporaryFolder& folder) {
       ::mkfifo((folder / "plan.zad").c_str(), 0600);
       return folder / "plan.zad";
     }},
    {"EndlessDevice", [](const TemporaryFolder&) { return fs::path("/dev/zero"); }},
    {"Folder",
     [](const TemporaryFolder& folder) {
       fs::create_directory(folder / "plan.zad");
       return folder / "plan.zad";
     }},
};

class NoDocument : public DocumentCommandsTest, public testing::WithParamInterface<NoDocumentPlace> {};

TEST_P(NoDocument, IsRefusedAtOnceFromTheDialogAndFromTheRecentFiles) {
  const std::string path = GetParam().make(folder_).string();
  OpenCurrentWork();
  files_.Answer(path);
  EXPECT_FALSE(CmFileOpen(host_));
  EXPECT_FALSE(OpenNamedFile(host_, path));
  const std::string told = "Can't open file!\nIt is a pipe, a device or a folder, not a file: it is not read.";
  EXPECT_EQ(Texts(), (std::vector<std::string>{told, told}));
  EXPECT_EQ(Captions(), (std::vector<std::string>{path, path}));
  EXPECT_EQ(DocumentState.documentPath, PathOf("current.zad"));
  EXPECT_EQ(SetupDocument.title, "current work");
  EXPECT_TRUE(host_.recentFiles.empty());
}

INSTANTIATE_TEST_SUITE_P(Places, NoDocument, testing::ValuesIn(kNoDocumentPlaces), CaseName());

// A document of nothing but line ends (it fits in a mail) is refused with a plain message before
// its lines are stored, and an empty one, which has no version line, at once; the open work stays.
TEST_F(DocumentCommandsTest, ADocumentOfLineEndsOrOfNothingIsRefusedAtOnce) {
  const std::string lineEnds = folder_.WriteFile("mailed.zad", std::string(kMostSetupFileLines + 1, '\n')).string();
  const std::string empty = folder_.WriteFile("empty.zad", "").string();
  OpenCurrentWork();
  files_.Answer(lineEnds);
  EXPECT_FALSE(CmFileOpen(host_));
  EXPECT_FALSE(OpenNamedFile(host_, empty));
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Can't open file!\nIt holds more than the 1000000 lines such a file can hold: it is not read.",
                         empty + "\n\n" + VersionLineRule()}));
  EXPECT_EQ(Captions(), (std::vector<std::string>{lineEnds, "This is not Orso's file!"}));
  EXPECT_EQ(DocumentState.documentPath, PathOf("current.zad"));
  EXPECT_EQ(SetupDocument.title, "current work");
}

// A save beyond the file-size limit (ulimit -f) says why; the old file, the name and the
// modified flag stay, and no temporary file is left.
TEST_F(DocumentFileTest, SaveBeyondTheFileSizeLimitSaysWhyAndKeepsTheOldFile) {
  const std::string path = PathOf("files/run.zad");
  ASSERT_EQ(WriteSetupFile(path, kSetupModeDocument), 1);
  const std::string old = TemporaryFolder::ReadFile(path);
  DocumentState.documentPath = path;
  DocumentState.unnamed = false;
  DocumentModified = true;
  SetupDocument.title = "a title the old file does not hold";
  {
    const FileSizeLimit limit(old.size() / 2);
    EXPECT_FALSE(CmFileSave(host_));
  }
  EXPECT_EQ(Texts(), std::vector<std::string>{"Writing Error!\n" + path + "\nFile too large"});
  EXPECT_EQ(TemporaryFolder::ReadFile(path), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("files")), fs::directory_iterator()), 1);
  EXPECT_EQ(DocumentState.documentPath, path);
  EXPECT_TRUE(DocumentModified);
}

// A document or configuration whose line holds more blocks than the program holds (299) is
// refused with the line and the count, before anything of the open work changes, instead of
// being cut (and saved cut).
TEST_F(DocumentFileTest, ALineLongerThanTheProgramHoldsIsRefusedNotCut) {
  const std::string text = "Version 10.0.10\n\n[general]\n BlockStructure = " + std::string(300, 'S') + "\n";
  folder_.WriteFile("long.zad", text);
  folder_.WriteFile("config/long.lcn", text);
  OpenCurrentWork();
  StoreResult(50, 82, 0);
  files_.Answer(PathOf("long.zad"));
  EXPECT_FALSE(CmFileOpen(host_));
  DocumentState.configurationName = "long.lcn";
  EXPECT_FALSE(LoadConfigurationFile(host_));
  ASSERT_EQ(Texts().size(), 2u);
  for (const std::string& told : Texts()) {
    EXPECT_NE(told.find("line 4: BlockStructure = SSS"), std::string::npos) << told;
    EXPECT_NE(told.find("at most 299 blocks, not 300"), std::string::npos) << told;
  }
  EXPECT_EQ(Captions(), (std::vector<std::string>{PathOf("long.zad"), PathOf("config/long.lcn")}));
  EXPECT_EQ(DocumentState.documentPath, PathOf("current.zad"));
  EXPECT_EQ(SetupDocument.title, "current work");
  EXPECT_EQ(CalcList.Last(), 0);
  EXPECT_EQ(BlockNames().size(), 0u);
}

}  // namespace
