// The configuration and option-file commands and the wedge editors' file choices.

#include "documents/commands/SettingsFileCommands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "documents/commands/StartupFiles.h"
#include "documents/options/OptionsFile.h"
#include "documents/setup/SetupFile.h"
#include "tests/documents/commands/DocumentCommandsFixture.h"

namespace {

using SettingsFileTest = DocumentCommandsTest;

// Where a loaded configuration's name is kept: relative in the configuration folder, else full.
TEST_F(SettingsFileTest, ConfigurationNameIsRelativeOnlyInTheConfigurationFolder) {
  // Both files are written from the same document, so only their folder can make the stored names
  // differ.
  SetupDocument.title = "two-dipole line";
  ASSERT_EQ(WriteSetupFile(PathOf("config/line.lcn"), kSetupModeConfiguration), 1);
  ASSERT_EQ(WriteSetupFile(PathOf("files/away.lcn"), kSetupModeConfiguration), 1);

  // Queued answers are used up in order, one for each file dialog. The path must be queued before
  // the command runs.
  files_.Answer(PathOf("config/line.lcn"));
  ASSERT_TRUE(CmLoadConfiguration(host_));
  EXPECT_EQ(DocumentState.configurationName, "line.lcn");
  EXPECT_EQ(SetupDocument.configuration, "line.lcn");
  EXPECT_EQ(ConfigurationTitle(), "line");
  // A load counts as a change to the set-up. The second load below therefore meets the question
  // about unsaved changes and needs an answer queued for it.
  EXPECT_TRUE(DocumentModified);

  messages_.Answer(win::IDNO);  // the set-up is modified now: lose the changes
  files_.Answer(PathOf("files/away.lcn"));
  ASSERT_TRUE(CmLoadConfiguration(host_));
  EXPECT_EQ(DocumentState.configurationName, PathOf("files/away.lcn"));
  EXPECT_EQ(files_.Requests()[0].data.filter, kLoadConfigurationFilter);
}

// The question about unsaved changes comes before the file dialog. Cancel there ends the command
// with no file request recorded and the old name still in place.
TEST_F(SettingsFileTest, CancelInTheQuestionLeavesTheConfigurationUnloaded) {
  DocumentModified = true;
  DocumentState.configurationName = "old.lcn";
  messages_.Answer(win::IDCANCEL);
  EXPECT_FALSE(CmLoadConfiguration(host_));
  EXPECT_TRUE(files_.Requests().empty());
  EXPECT_EQ(DocumentState.configurationName, "old.lcn");
}

// Two ways to be refused: a first line with version 3.0, told under the file's full path, and a
// first line that is no version at all, told under a fixed caption. Neither attempt marks the
// set-up as modified, so the second load reaches its file dialog without a question first.
TEST_F(SettingsFileTest, RefusedConfigurationKeepsTheName) {
  folder_.WriteFile("config/v3.lcn", "Version 3.0\n");
  folder_.WriteFile("config/text.lcn", "no version\n");
  DocumentState.configurationName = "old.lcn";
  files_.Answer(PathOf("config/v3.lcn"));
  files_.Answer(PathOf("config/text.lcn"));
  EXPECT_FALSE(CmLoadConfiguration(host_));
  EXPECT_FALSE(CmLoadConfiguration(host_));
  EXPECT_EQ(Captions(), (std::vector<std::string>{PathOf("config/v3.lcn"), "This is not ORSO's file!"}));
  EXPECT_EQ(DocumentState.configurationName, "old.lcn");
  EXPECT_FALSE(DocumentModified);
}

// A configuration's first line goes into the document comment before its "Title" replaces it:
// one without a "Title" names its version there. A refused configuration leaves the comment.
TEST_F(SettingsFileTest, AConfigurationsFirstLineIsTheCommentUntilItsTitle) {
  SetupDocument.title = "line for run 8";
  ASSERT_EQ(WriteSetupFile(PathOf("config/line.lcn"), kSetupModeConfiguration), 1);
  std::string untitled = TemporaryFolder::ReadFile(folder_ / "config/line.lcn");
  // Finds the start of the "Title =" line: the last line break before it, plus one. In "ab\nTitle
  // = x\n" the text is found at 3 and the break at 2, so the line starts at 3. The next break is
  // at 12, and 12 + 1 - 3 = 10 characters go, the break included, so no blank line stays behind.
  const std::size_t title = untitled.rfind('\n', untitled.find("Title =")) + 1;
  untitled.erase(title, untitled.find('\n', title) + 1 - title);
  folder_.WriteFile("config/untitled.lcn", untitled);
  folder_.WriteFile("config/v3.lcn", "Version 3.0\n");

  // Loads by name without a dialog; a bare name is looked up in the configuration folder. The
  // comment is set anew before each load, so what is found afterwards comes from that load and not
  // from the one before.
  const auto load = [this](const char* name) {
    SetupDocument.title = "document comment";
    DocumentState.configurationName = name;
    return LoadConfigurationFile(host_);
  };
  ASSERT_TRUE(load("line.lcn"));
  EXPECT_EQ(SetupDocument.title, "line for run 8");
  ASSERT_TRUE(load("untitled.lcn"));
  // This is the version line that WriteSetupFile put at the top of the file. With the title line
  // cut out, nothing replaces it.
  EXPECT_EQ(SetupDocument.title, "Version 10.0.10");
  EXPECT_FALSE(load("v3.lcn"));
  EXPECT_EQ(SetupDocument.title, "document comment");
}

TEST_F(SettingsFileTest, SavingAConfigurationShowsTheCommentsFirst) {
  // The text that the host's comment dialog hands back. It reaches the document even though the
  // file dialog after it is cancelled, because the comments are taken over before a file is
  // chosen.
  host_.newComment = "line for run 8";
  files_.Cancel();
  EXPECT_FALSE(CmSaveConfiguration(host_));
  EXPECT_EQ(host_.commentDialogs, 1);
  EXPECT_EQ(SetupDocument.title, "line for run 8");

  DocumentState.configurationName = "line.lcn";
  files_.Answer(PathOf("config/line2.lcn"));
  ASSERT_TRUE(CmSaveConfiguration(host_));
  // Request 0 was the cancelled dialog, so this one is request 1. It offers the current
  // configuration's name without its extension, "line" for "line.lcn", and opens in the
  // configuration folder.
  EXPECT_EQ(files_.Requests()[1].data.fileName, "line");
  EXPECT_EQ(files_.Requests()[1].data.initialFolder, PathOf("config"));
  EXPECT_EQ(DocumentState.configurationName, "line2.lcn");
  EXPECT_FALSE(DocumentModified);
  EXPECT_TRUE(std::filesystem::exists(PathOf("config/line2.lcn")));
}

// With loadDefaultOptions set, the load takes the default file without a dialog. As the file is
// missing, the load tells so, creates it, tells that too and still succeeds.
TEST_F(SettingsFileTest, StartUpWithoutDefaultOptionsCreatesThem) {
  DocumentState.loadDefaultOptions = true;
  EXPECT_TRUE(LoadOptionsFile(host_));
  const std::string created = PathOf("options/default.lopt");
  EXPECT_TRUE(std::filesystem::exists(created));
  EXPECT_EQ(DefaultOptionsFileName(), created);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Can't open file!", "The file has been created"}));
  // The flag serves one load only. Were it to stay set, the next load would take the default file
  // again instead of asking.
  EXPECT_FALSE(DocumentState.loadDefaultOptions);

  // Later loads ask for the file.
  files_.Answer(created);
  EXPECT_TRUE(LoadOptionsFile(host_));
  // One request after two loads shows that the first one opened no dialog.
  EXPECT_EQ(files_.Requests().size(), 1u);
  EXPECT_EQ(DocumentState.optionsName, "default.lopt");
  EXPECT_EQ(OptionsTitle(), "default");
  EXPECT_TRUE(DocumentModified);
}

// The first run after installation makes the default option file as a matter of course: it
// says neither that the file was missing nor that it has been made.
TEST_F(SettingsFileTest, TheFirstRunCreatesTheDefaultOptionsWithoutAWord) {
  // The only difference from the test before is this flag, which silences both messages about the
  // default file.
  StartFlags.programIniMissing = true;
  DocumentState.loadDefaultOptions = true;
  EXPECT_TRUE(LoadOptionsFile(host_));
  EXPECT_TRUE(std::filesystem::exists(PathOf("options/default.lopt")));
  EXPECT_TRUE(Texts().empty()) << Texts().front();
  EXPECT_EQ(DocumentState.optionsName, "default.lopt");

  // A file chosen later that cannot be read is told, on the first run too.
  files_.Answer(PathOf("options/gone.lopt"));
  // The default load has cleared its flag, so this load asks for a file. A chosen file that is
  // missing fails the load, and no message about a created file follows.
  EXPECT_FALSE(LoadOptionsFile(host_));
  EXPECT_EQ(Captions(), std::vector<std::string>{"Can't open file!"});
}

TEST_F(SettingsFileTest, SavedOptionsBecomeTheDocumentsOptionFile) {
  files_.Answer(PathOf("options/run.lopt"));
  ASSERT_TRUE(CmSaveOptions(host_));
  EXPECT_TRUE(std::filesystem::exists(PathOf("options/run.lopt")));
  EXPECT_EQ(SetupDocument.optionsFile, "run.lopt");
  EXPECT_FALSE(DocumentModified);

  // The folder in this path does not exist, so the write fails. The message joins the path and the
  // system's reason, and the document keeps the option file of the last successful save.
  files_.Answer(PathOf("no/folder/run.lopt"));
  EXPECT_FALSE(CmSaveOptions(host_));
  EXPECT_EQ(Texts().back(), "Writing Error!\n" + PathOf("no/folder/run.lopt") + "\nNo such file or directory");
  EXPECT_EQ(SetupDocument.optionsFile, "run.lopt");
}

TEST_F(SettingsFileTest, ProfileFileChoicesSetTheirFlagOnlyOnOk) {
  files_.Answer(PathOf("ramp.degra"));
  CmCurvedProfileOpenName(host_);
  EXPECT_TRUE(CurvedProfileFileChosen);
  EXPECT_EQ(FileNameText(kSlotCurvedDegraderFile), PathOf("ramp.degra"));
  files_.Cancel();
  CmCurvedProfileSaveName(host_);
  // The flag was true from the choice before, so Cancel has to clear it and not merely leave it
  // alone.
  EXPECT_FALSE(CurvedProfileFileChosen);

  files_.Answer(PathOf("shape.custom"));
  CmCustomProfileSaveName(host_);
  EXPECT_TRUE(CustomShapeFileChosen);
  EXPECT_EQ(FileNameText(kSlotCustomDegraderFile), PathOf("shape.custom"));
  // Index 2 is the third dialog of this test, after the curved profile's open dialog and its
  // cancelled save dialog.
  EXPECT_EQ(files_.Requests()[2].kind, win::FileChoiceKind::Save);
  EXPECT_EQ(files_.Requests()[2].data.filter, kCustomProfileFilter);
}

}  // namespace

namespace {

using StartupFilesTest = DocumentCommandsTest;

TEST_F(StartupFilesTest, DefaultFilesOrTheStartFile) {
  SetupDocument.title = "default line";
  ASSERT_EQ(WriteSetupFile(PathOf("config/default.lcn"), kSetupModeConfiguration), 1);
  // The slot holds the bare name, which the start-up load looks up in the configuration folder.
  SetFileNameText(kSlotDefaultConfiguration, "default.lcn");
  LoadStartupDefaults(host_, StartKind::Default);
  OpenStartFile(host_, StartKind::Default, "");
  EXPECT_TRUE(files_.Requests().empty());  // no dialog at start-up
  EXPECT_EQ(DocumentState.configurationName, "default.lcn");
  EXPECT_EQ(DefaultOptionsFileName(), PathOf("options/default.lopt"));
  // Unlike a load by command, loading the defaults at start-up does not count as a change, so a
  // fresh start has nothing to save.
  EXPECT_FALSE(DocumentModified);
  EXPECT_TRUE(DocumentState.unnamed);

  // A start document that does not open leaves the set-up unnamed.
  LoadStartupDefaults(host_, StartKind::SetupDocument);
  OpenStartFile(host_, StartKind::SetupDocument, PathOf("missing.zad"));
  EXPECT_TRUE(DocumentState.unnamed);
  EXPECT_EQ(Texts().back(), "Can't open file!\nNo such file or directory");

  ASSERT_EQ(WriteSetupFile(PathOf("files/run.zad"), kSetupModeDocument), 1);
  // Only a start document that opens gives the set-up a name and a path. It too leaves the set-up
  // unmodified.
  OpenStartFile(host_, StartKind::SetupDocument, PathOf("files/run.zad"));
  EXPECT_FALSE(DocumentState.unnamed);
  EXPECT_EQ(DocumentState.documentPath, PathOf("files/run.zad"));
  EXPECT_FALSE(DocumentModified);
}

// Default files and a start document that are pipes hold up nothing: the start reads past them
// at once, tells why, and leaves the set-up unnamed.
TEST_F(StartupFilesTest, PipesInThePlaceOfTheStartFilesHoldUpNothing) {
  // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
  // here, so a plain open in the start-up code would hang this test instead of failing it.
  for (const char* name : {"config/default.lcn", "options/default.lopt", "files/run.zad"})
    ASSERT_EQ(::mkfifo(PathOf(name).c_str(), 0600), 0) << name;
  SetFileNameText(kSlotDefaultConfiguration, "default.lcn");
  LoadStartupDefaults(host_, StartKind::Default);
  EXPECT_NE(DocumentState.configurationName, "default.lcn");
  OpenStartFile(host_, StartKind::SetupDocument, PathOf("files/run.zad"));
  EXPECT_TRUE(DocumentState.unnamed);
  EXPECT_EQ(Texts().back(), "Can't open file!\nIt is a pipe, a device or a folder, not a file: it is not read.");
}

}  // namespace
