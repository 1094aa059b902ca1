// The FORTRAN-to-C assistant: the converter's messages read with their lines, and small FORTRAN
// files converted with f2c (skipped when it is not installed; scripts/install-deps.sh installs
// it): one that converts, one with an error whose line is told, an existing C file replaced only
// after the question; and the dialog without the converter.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/owl/Controls.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "platform/win/Shell.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/utilities/fortran/FortranToC.h"
#include "tools/utilities/fortran/FortranToCDlg.h"

namespace {

// Checks the conversion at three levels: the parser alone on a fixed converter output,
// ConvertFortranFile running the real f2c, and the dialog on top of both. The fixture looks the
// converter up before each of its tests, skips the test when there is none, and gives it a fresh
// folder for sources and results. Its Convert stands in for the user by answering the replace
// question with a fixed yes or no. A good and a bad source are shared by the tests. The last test
// needs no f2c: it hides the converter to see the dialog without one.
constexpr const char* kGoodFortran =
    "      SUBROUTINE ADD(A, B, C)\n"
    "      REAL A, B, C\n"
    "      C = A + B\n"
    "      RETURN\n"
    "      END\n";
// Line 3 misses a parenthesis.
constexpr const char* kBadFortran =
    "      SUBROUTINE BAD(A)\n"
    "      REAL A\n"
    "      A = (A + 1\n"
    "      RETURN\n"
    "      END\n";

TEST(FortranConverterMessages, ErrorsAndWarningsWithTheirLines) {
  const std::string output =
      "w.f:\n"
      "   MAIN main:\n"
      "Warning on line 4 of w.f: statement cannot be reached\n"
      "Error on line 5 of w.f: impossible conversion\n"
      "Warning on line 7 of w.f: inconsistent calling sequences for foo,\n"
      "\targ 1: here real variable, previously integer variable.\n"
      "Warning on line 1: missing final end statement\n";
  // Seven lines of output give four messages, in the order they came. The tab line is joined to
  // its warning with one space, and the line numbers are not sorted: 4, 5, 7, 1.
  const struct {
    bool error;
    int line;
    const char* text;
  } expected[] = {{false, 4, "statement cannot be reached"},
                  {true, 5, "impossible conversion"},
                  {false, 7, "inconsistent calling sequences for foo, arg 1: here real variable, previously integer variable."},
                  {false, 1, "missing final end statement"}};
  const std::vector<FortranMessage> messages = ParseConverterMessages(output);
  ASSERT_EQ(messages.size(), std::size(expected));
  for (std::size_t i = 0; i < messages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(messages[i].error, expected[i].error);
    EXPECT_EQ(messages[i].line, expected[i].line);
    EXPECT_EQ(messages[i].text, expected[i].text);
  }
}

class FortranConversionTest : public testing::Test {
 protected:
  void SetUp() override {
    converter_ = FindFortranConverter();
    // A skip in SetUp also keeps the test body from running, so the bodies can rely on a converter
    // being there.
    if (converter_.empty()) GTEST_SKIP() << "the converter f2c is not installed (scripts/install-deps.sh installs it)";
  }
  // Runs one conversion, with replace as the answer to the question about an existing C file.
  // questions, when given, counts how often that was asked and is added to, not reset; an empty
  // outputFolder puts the C file beside the source.
  FortranConversion Convert(const std::filesystem::path& source, bool replace, int* questions = nullptr,
                            const std::filesystem::path& outputFolder = {}) {
    FortranOptions options;
    options.outputFolder = outputFolder;
    return ConvertFortranFile(converter_, source, options, [replace, questions](const std::filesystem::path&) {
      if (questions) ++*questions;
      return replace;
    });
  }
  std::filesystem::path converter_;
  TemporaryFolder folder_;
};

TEST_F(FortranConversionTest, AGoodFileBecomesAnAnsiCFileBesideIt) {
  const auto source = folder_.WriteFile("good.f", kGoodFortran);
  const FortranConversion c = Convert(source, false);
  EXPECT_EQ(c.outcome, FortranOutcome::kConverted) << c.output;
  EXPECT_EQ(c.cFile, folder_ / "good.c");
  const std::string text = TemporaryFolder::ReadFile(folder_ / "good.c");
  // f2c writes the name in lower case with an underscore behind it, and FORTRAN passes arguments
  // by reference, hence the pointers. The types inside the parentheses are the ANSI form.
  EXPECT_NE(text.find("int add_(real *a, real *b, real *c__)"), std::string::npos) << text;
  EXPECT_EQ(ConversionReport(c).front(), "good.f: converted to " + (folder_ / "good.c").string());
  // The C file is one a C compiler takes, with the converter's header.
  if (const std::filesystem::path cc = win::FindProgramOnPath("cc"); !cc.empty()) {
    const win::ProgramRun compiled = win::RunProgram(cc, {"-fsyntax-only", "-Wall", "good.c"}, folder_.Path());
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
  }
}

TEST_F(FortranConversionTest, AFileWithAnErrorIsToldWithItsLineAndWritesNothing) {
  const auto source = folder_.WriteFile("bad.f", kBadFortran);
  const FortranConversion c = Convert(source, true);
  EXPECT_EQ(c.outcome, FortranOutcome::kNotConverted);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "bad.c"));
  ASSERT_FALSE(c.messages.empty()) << c.output;
  EXPECT_TRUE(c.messages[0].error);
  EXPECT_EQ(c.messages[0].line, 3);
  // rfind from position 0 equals 0 just when the text starts with this; the rest is the
  // converter's own wording and is left open.
  EXPECT_EQ(ConversionReport(c).front().rfind("bad.f: not converted, error on line 3: ", 0), 0u)
      << ConversionReport(c).front();
}

TEST_F(FortranConversionTest, AnExistingCFileIsReplacedOnlyAfterTheQuestionSaysYes) {
  const auto source = folder_.WriteFile("good.f", kGoodFortran);
  folder_.WriteFile("good.c", "/* my own */\n");
  // Runs on over the three conversions: 1 after the no, 2 after the yes, and still 2 after the
  // file that fails.
  int questions = 0;
  FortranConversion c = Convert(source, false, &questions);
  EXPECT_EQ(c.outcome, FortranOutcome::kKept);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(TemporaryFolder::ReadFile(folder_ / "good.c"), "/* my own */\n");
  c = Convert(source, true, &questions);
  EXPECT_EQ(c.outcome, FortranOutcome::kConverted);
  EXPECT_EQ(questions, 2);
  EXPECT_NE(TemporaryFolder::ReadFile(folder_ / "good.c"), "/* my own */\n");
  // A file that does not convert asks nothing and leaves the C file as it is.
  folder_.WriteFile("bad.f", kBadFortran);
  folder_.WriteFile("bad.c", "/* kept */\n");
  // The answer would be yes, so it is the failed conversion that saves the old file and not a
  // refusal.
  c = Convert(folder_ / "bad.f", true, &questions);
  EXPECT_EQ(c.outcome, FortranOutcome::kNotConverted);
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(TemporaryFolder::ReadFile(folder_ / "bad.c"), "/* kept */\n");
}

// A ".for" file is handed to the converter under a ".f" name; its INCLUDE files are still found
// beside it, and the C file goes into the folder chosen.
TEST_F(FortranConversionTest, AForFileWithAnIncludeConvertsIntoAnotherFolder) {
  std::filesystem::create_directory(folder_ / "sources");
  std::filesystem::create_directory(folder_ / "c");
  folder_.WriteFile("sources/common.inc", "      REAL TOTAL\n      COMMON /SUMS/ TOTAL\n");
  // The leading dash is a case of its own: handed over bare, such a name could be read as an
  // option of the converter.
  const auto source = folder_.WriteFile(
      "sources/-sum.for", "      SUBROUTINE ACC(X)\n      INCLUDE 'common.inc'\n      TOTAL = TOTAL + X\n      END\n");
  const FortranConversion c = Convert(source, false, nullptr, folder_ / "c");
  EXPECT_EQ(c.outcome, FortranOutcome::kConverted) << c.output;
  EXPECT_TRUE(std::filesystem::exists(folder_ / "c" / "-sum.c"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "sources" / "-sum.c"));
  EXPECT_EQ(c.output.find("orso-f2c-"), std::string::npos) << "messages name the file, not its copy: " << c.output;
}

TEST_F(FortranConversionTest, TheDialogConvertsItsFilesAndReportsEach) {
  const auto good = folder_.WriteFile("good.f", kGoodFortran);
  const auto bad = folder_.WriteFile("bad.f", kBadFortran);
  folder_.WriteFile("good.c", "/* my own */\n");
  win::ScriptedMessageBox box;
  // The one answer goes to good.f, whose C file exists; bad.f fails before there is anything to
  // replace.
  box.Answer(win::IDNO);
  TFortranToCDlg dialog(nullptr, converter_);
  ASSERT_TRUE(dialog.Create());
  dialog.AddFile(good);
  dialog.AddFile(bad);
  dialog.AddFile(good);  // listed once
  ASSERT_EQ(dialog.Files().size(), 2u);
  // True says that the run took place, not that a file was converted; the report below counts 0 of
  // 2.
  EXPECT_TRUE(dialog.CmConvert());
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "The C file\n" + (folder_ / "good.c").string() + "\nexists already. Replace it?");
  EXPECT_EQ(TemporaryFolder::ReadFile(folder_ / "good.c"), "/* my own */\n");
  const std::string text = dialog.MessagesText();
  EXPECT_NE(text.find("good.f: not written, " + (folder_ / "good.c").string() + " exists and was kept"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("bad.f: not converted, error on line 3: "), std::string::npos) << text;
  EXPECT_NE(text.find("0 of 2 files converted."), std::string::npos) << text;
  DialogPicture(dialog, "FortranToC");
}

// The C files go into the folder chosen; a folder that does not exist is told and nothing is
// converted.
TEST_F(FortranConversionTest, TheDialogWritesIntoTheFolderChosen) {
  const auto good = folder_.WriteFile("good.f", kGoodFortran);
  std::filesystem::create_directory(folder_ / "c");
  win::ScriptedFileChoice files;
  win::ScriptedMessageBox box;
  TFortranToCDlg dialog(nullptr, converter_);
  ASSERT_TRUE(dialog.Create());
  files.Answer(good.string());
  dialog.CmAdd();
  ASSERT_EQ(dialog.Files(), std::vector<std::filesystem::path>{good});
  // The buttons are set in code, so the command a click would send follows by hand; after it
  // Browse is enabled.
  dialog.ControlById<TRadioButton>(IDC_F2C_BESIDE)->SetChecked(false);
  dialog.ControlById<TRadioButton>(IDC_F2C_INTO_FOLDER)->SetChecked(true);
  dialog.EvCommand(IDC_F2C_INTO_FOLDER);
  EXPECT_TRUE(dialog.GetControl(IDC_F2C_FOLDER_BROWSE)->IsWindowEnabled());
  dialog.ControlById<TEdit>(IDC_F2C_FOLDER)->SetText((folder_ / "missing").string());
  // No conversion is started for a missing folder: false comes back, in contrast to a run in which
  // no file converts.
  EXPECT_FALSE(dialog.CmConvert());
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "The folder\n" + (folder_ / "missing").string() + "\ndoes not exist.");
  files.Answer((folder_ / "c").string());
  dialog.CmBrowseFolder();
  EXPECT_EQ(files.Requests().back().kind, win::FileChoiceKind::Folder);
  EXPECT_EQ(dialog.ControlById<TEdit>(IDC_F2C_FOLDER)->GetText(), (folder_ / "c").string());
  EXPECT_TRUE(dialog.CmConvert());
  EXPECT_TRUE(std::filesystem::exists(folder_ / "c" / "good.c"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "good.c"));
  EXPECT_NE(dialog.MessagesText().find("1 of 1 files converted."), std::string::npos) << dialog.MessagesText();
}

// Without the converter the dialog says so in plain words and converts nothing.
TEST(FortranToCDlg, WithoutTheConverterItSaysHowToInstallIt) {
  const TemporaryFolder empty;
  // Copied into a string, because setenv may change the memory that getenv points to.
  const std::string saved = std::getenv("PATH");
  ::setenv("PATH", empty.Path().c_str(), 1);
  // Built without a converter path, the dialog has to find one itself. PATH is put back straight
  // after the constructor and the texts below still report none, so the lookup happens here and
  // not in Create.
  TFortranToCDlg dialog(nullptr);
  ::setenv("PATH", saved.c_str(), 1);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_F2C_CONVERTER)->GetText(), kFortranConverterMissingText);
  dialog.AddFile(empty.WriteFile("good.f", kGoodFortran));
  EXPECT_FALSE(dialog.GetControl(IDC_F2C_CONVERT)->IsWindowEnabled());
  win::ScriptedMessageBox box;
  // Called past the disabled button: the command has its own check and answers with the same text.
  EXPECT_FALSE(dialog.CmConvert());
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, kFortranConverterMissingText);
  EXPECT_FALSE(std::filesystem::exists(empty / "good.c"));
  DialogPicture(dialog, "FortranToC_NoConverter");
}

}  // namespace
