// The file choice: scripted answers fill the dialog data, Cancel keeps it, no handler cancels.

#include <gtest/gtest.h>

#include "platform/win/FileChoice.h"
#include "platform/win/ScriptedFileChoice.h"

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

TEST(FileChoice, FilterSplitsIntoDescriptionAndPatternPairs) {
  const auto pairs = win::SplitFileFilter("Set-ups (*.zad;*.lpp)|*.zad;*.lpp|All files (*.*)|*.*|");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].description, "Set-ups (*.zad;*.lpp)");
  EXPECT_EQ(pairs[0].patterns, "*.zad;*.lpp");
  EXPECT_EQ(pairs[1].patterns, "*.*");
  EXPECT_TRUE(win::SplitFileFilter("").empty());
}

}  // namespace
