#pragma once
// The fresh start of the File-menu tests: a line of target and stripper, a work folder with its
// "config" and "options" folders in a temporary folder, scripted message boxes and file
// choices, and a main window stand-in that records what the commands ask of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/commands/DocumentCommandHost.h"
#include "documents/commands/DocumentState.h"
#include "documents/setup/NewDocumentValues.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ProfileFileChoice.h"
#include "physics/FileNameEntries.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/DistributionSizes.h"
#include "settings/MechanismOptions.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/TemporaryFolder.h"
#include "transport/CalcListOperations.h"
#include "transport/RunState.h"

// The main window as the commands see it: CmSetupChanged, CmRefreshAll and CmClearAllRates
// clear the results and mark the set-up modified, as the real handlers do after a read;
// everything else is recorded.
class RecordingHost : public DocumentCommandHost {
 public:
  void SendCommand(int command) override {
    commands.push_back(command);
    if (command == kCmSetupChanged || command == kCmRefreshAll || command == kCmClearAllRates) {
      ClearAllCalculations();
      DocumentModified = true;
    }
  }
  void PostCommandAfterPause(int command, int pauseMs) override {
    posted.push_back(command);
    lastPauseMs = pauseMs;
  }
  void AddRecentFile(const std::string& path) override { recentFiles.push_back(path); }
  void ShowStatus(const std::string& text) override { statusLines.push_back(text); }
  void ShowTextFile(const std::string& path) override { shownFiles.push_back(path); }
  void PrintTextFile(const std::string& path) override { printedFiles.push_back(path); }
  bool EditComments(std::string& text) override {
    ++commentDialogs;
    if (!newComment.empty()) text = newComment;
    return !newComment.empty();
  }
  bool ChooseAppendPoint(BLOCK*& after) override {
    ++appendDialogs;
    if (!appendAfter) return false;
    after = appendAfter;
    return true;
  }

  std::vector<int> commands;
  std::vector<int> posted;
  int lastPauseMs = 0;
  std::vector<std::string> recentFiles;
  std::vector<std::string> statusLines;
  std::vector<std::string> shownFiles;
  std::vector<std::string> printedFiles;
  std::string newComment;
  int commentDialogs = 0;
  BLOCK* appendAfter = nullptr;
  int appendDialogs = 0;
};

class DocumentCommandsTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetAll();
    std::filesystem::create_directories(folder_ / "config");
    std::filesystem::create_directories(folder_ / "options");
    std::filesystem::create_directories(folder_ / "files");
    SetUserWorkFolder(folder_.Path().string());
    SetFileNameText(kSlotConfigurationFolder, (folder_ / "config").string());
    SetFileNameText(kSlotDocumentsFolder, (folder_ / "files").string());
  }
  void TearDown() override {
    ResetAll();
    FreshLine::TearDown();
  }

  static void ResetAll() {
    ForgetNewDocumentValues();
    ResetSetupDocument();
    ResetSetupIo();
    ResetDistributionSizes();
    ResetMechanismOptions();
    ResetDocumentState();
    ResetFileNameTable();
    ResetProfileFileChoice();
    SetUserWorkFolder("");
    SetDefaultOptionsFileName(kDefaultOptionsFileName);
    ClearAllCalculations();
    DocumentModified = false;
  }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  // The work a refused file must leave open: the named document current.zad, "current work".
  void OpenCurrentWork() const {
    DocumentState.documentPath = PathOf("current.zad");
    DocumentState.unnamed = false;
    SetupDocument.title = "current work";
  }

  // Names of the blocks behind the stripper, in line order.
  static std::vector<std::string> BlockNames() {
    std::vector<std::string> names;
    for (BLOCK* block = BlockLine.stripper->GetNext(); block; block = block->GetNext()) {
      names.push_back(block->GetName());
    }
    return names;
  }
  // The block of that name on the line, or none.
  static BLOCK* Find(const std::string& name) {
    for (BLOCK* block = BlockLine.first; block; block = block->GetNext()) {
      if (block->GetName() == name) return block;
    }
    return nullptr;
  }

  // Texts of the messages shown so far.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const win::MessageRequest& message : messages_.Messages()) texts.push_back(message.text);
    return texts;
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const win::MessageRequest& message : messages_.Messages()) {
      captions.push_back(message.caption);
    }
    return captions;
  }

  TemporaryFolder folder_;
  win::ScriptedMessageBox messages_;
  win::ScriptedFileChoice files_;
  RecordingHost host_;
};
