// The file choice: scripted answers fill the dialog data, Cancel keeps it, no handler cancels.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/win/FileChoice.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

win::FileDialogData TextFiles() {
  win::FileDialogData data;
  data.filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*|";
  data.defaultExtension = "txt";
  data.initialFolder = "/work/files";
  data.fileName = "old.txt";
  return data;
}

TEST(FileChoice, SaveTakesThePathAndItsFolderAndAddsTheDefaultExtension) {
  win::ScriptedFileChoice script;
  script.Answer("/data/results/run7");
  win::FileDialogData data = TextFiles();
  ASSERT_TRUE(win::ChooseFileToSave(nullptr, data, "Save"));
  EXPECT_EQ(data.fileName, "/data/results/run7.txt");
  EXPECT_EQ(data.initialFolder, "/data/results");
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].kind, win::FileChoiceKind::Save);
  EXPECT_EQ(script.Requests()[0].data.fileName, "old.txt");
  EXPECT_EQ(script.Requests()[0].title, "Save");
}

// A folder is taken as it is: no extension, and the dialog opens in it the next time.
TEST(FileChoice, AChosenFolderIsTheNameAndTheNextStart) {
  win::ScriptedFileChoice script;
  script.Answer("/data/c-files");
  win::FileDialogData data = TextFiles();
  ASSERT_TRUE(win::ChooseFolder(nullptr, data, "Folder"));
  EXPECT_EQ(data.fileName, "/data/c-files");
  EXPECT_EQ(data.initialFolder, "/data/c-files");
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].kind, win::FileChoiceKind::Folder);
  script.Cancel();
  EXPECT_FALSE(win::ChooseFolder(nullptr, data));
  EXPECT_EQ(data.fileName, "/data/c-files");
}

// A name to save without an extension takes the one of the file type chosen in the dialog; a
// type without one ("*.*") leaves the default extension, and a default of "*" adds nothing.
TEST(FileChoice, SaveAddsTheExtensionOfTheChosenFileType) {
  win::FileDialogData spectra;
  spectra.filter = "2D: VEDR ASCII  (*.spa)|*.spa|2D: ASCII text  (*.dat)|*.dat|All files (*.*)|*.*|";
  spectra.defaultExtension = "*";
  struct Row {
    const char* name;
    int chosenFilter;  // 0: the dialog did not tell
    int dataFilter;
    const char* path;
    int storedFilter;
  };
  const Row rows[] = {
      {"DatChosen", 2, 1, "/d/run.dat", 2},
      {"NotTold", 0, 2, "/d/run.dat", 2},
      {"AllFiles", 3, 1, "/d/run", 3},
  };
  for (const Row& row : rows) {
    win::ScriptedFileChoice script;
    script.Answer("/d/run", row.chosenFilter);
    spectra.filterIndex = row.dataFilter;
    ASSERT_TRUE(win::ChooseFileToSave(nullptr, spectra)) << row.name;
    EXPECT_EQ(spectra.fileName, row.path) << row.name;
    EXPECT_EQ(spectra.filterIndex, row.storedFilter) << row.name;
  }
  win::FileDialogData text = TextFiles();
  win::ScriptedFileChoice script;
  script.Answer("/d/notes", 2);  // "All files (*.*)"
  ASSERT_TRUE(win::ChooseFileToSave(nullptr, text));
  EXPECT_EQ(text.fileName, "/d/notes.txt");
}

TEST(FileChoice, OpenKeepsTheNameAsChosen) {
  win::ScriptedFileChoice script;
  script.Answer("/data/list");
  win::FileDialogData data = TextFiles();
  ASSERT_TRUE(win::ChooseFileToOpen(nullptr, data));
  EXPECT_EQ(data.fileName, "/data/list");
  EXPECT_EQ(script.Requests()[0].kind, win::FileChoiceKind::Open);
}

TEST(FileChoice, CancelAndMissingHandlerLeaveTheDataAsItWas) {
  win::FileDialogData data = TextFiles();
  {
    win::ScriptedFileChoice script;
    script.Cancel();
    EXPECT_FALSE(win::ChooseFileToSave(nullptr, data));
    EXPECT_FALSE(win::ChooseFileToOpen(nullptr, data));  // unscripted: cancelled
  }
  EXPECT_FALSE(win::ChooseFileToSave(nullptr, data));
  EXPECT_EQ(data.fileName, "old.txt");
  EXPECT_EQ(data.initialFolder, "/work/files");
}

// A file picked to be read is checked as a file named by a document: a pipe (whose reader would
// wait for a writer for ever), an endless device or a folder is refused at once with the reason,
// as a Cancel; a plain file, also behind a link, and a name without a file pass to the reader.
struct PickedPlace {
  const char* name;
  std::filesystem::path (*make)(const TemporaryFolder& folder);
  bool chosen;
};
PRINT_CASE_AS_NAME(PickedPlace)

const PickedPlace kPickedPlaces[] = {
    {"Pipe",
     [](const TemporaryFolder& f) {
       ::mkfifo((f / "rays.txt").c_str(), 0600);
       return f / "rays.txt";
     },
     false},
    {"LinkToAPipe",
     [](const TemporaryFolder& f) {
       ::mkfifo((f / "pipe").c_str(), 0600);
       std::filesystem::create_symlink(f / "pipe", f / "rays.txt");
       return f / "rays.txt";
     },
     false},
    {"EndlessDevice", [](const TemporaryFolder&) { return std::filesystem::path("/dev/zero"); }, false},
    {"Folder", [](const TemporaryFolder& f) { return f.Path(); }, false},
    {"PlainFile", [](const TemporaryFolder& f) { return f.WriteFile("rays.txt", "1 2 3\n"); }, true},
    {"LinkToAPlainFile",
     [](const TemporaryFolder& f) {
       std::filesystem::create_symlink(f.WriteFile("plain.txt", "1\n"), f / "rays.txt");
       return f / "rays.txt";
     },
     true},
    {"NoFile", [](const TemporaryFolder& f) { return f / "new.txt"; }, true},
};

class PickedFile : public testing::TestWithParam<PickedPlace> {};

TEST_P(PickedFile, ToOpenIsRefusedAtOnceWhenItIsNoPlainFile) {
  const PickedPlace& c = GetParam();
  TemporaryFolder folder;
  const std::string path = c.make(folder).string();
  win::ScriptedMessageBox messages;
  win::ScriptedFileChoice script;
  script.Answer(path);
  win::FileDialogData data = TextFiles();
  EXPECT_EQ(win::ChooseFileToOpen(nullptr, data), c.chosen);
  EXPECT_EQ(data.fileName, c.chosen ? path : "old.txt");
  if (c.chosen) {
    EXPECT_TRUE(messages.Messages().empty());
  } else {
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              "Can't open file!\nIt is a pipe, a device or a folder, not a file: it is not read.");
    EXPECT_EQ(messages.Messages()[0].caption, path);
  }
  // A file to be written may take the place of whatever stands there.
  script.Answer(path);
  EXPECT_TRUE(win::ChooseFileToSave(nullptr, data));
}

INSTANTIATE_TEST_SUITE_P(Places, PickedFile, testing::ValuesIn(kPickedPlaces), CaseName());

TEST(FileChoice, FilterSplitsIntoDescriptionAndPatternPairs) {
  const auto pairs = win::SplitFileFilter("Set-ups (*.zad;*.lpp)|*.zad;*.lpp|All files (*.*)|*.*|");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].description, "Set-ups (*.zad;*.lpp)");
  EXPECT_EQ(pairs[0].patterns, "*.zad;*.lpp");
  EXPECT_EQ(pairs[1].patterns, "*.*");
  EXPECT_TRUE(win::SplitFileFilter("").empty());
}

}  // namespace
