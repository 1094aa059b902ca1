#pragma once
// Shared ground of the line dialog tests: a fresh program state with a line of target and
// stripper, the line dialogs registered with the opener, scripted message boxes and the
// main window's commands recorded.

#include <gtest/gtest.h>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/line/LineDialogs.h"
#include "dialogs/blocks/line/LineEditorFlags.h"
#include "platform/owl/CommandRecorder.h"
#include "platform/owl/PostedMessages.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockFactory.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/LineBeam.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/matter/FreshMatterState.h"
#include "tests/support/DialogTesting.h"

inline void ResetLineDialogState() {
  ResetMatterState();
  ClearBlockDialogRegistry();
  ResetBlockLine();
  ResetLineInitialBeam();
  ResetLineEditorFlags();
}

class LineDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetLineDialogState();
    CreateLineHead();
    RegisterLineDialogs();
  }
  void TearDown() override {
    FlushPostedMessages();
    ResetLineDialogState();
  }

  // A block of the type at the end of the line.
  static BLOCK* Add(int type, const char* name = nullptr) { return CreateBlock(type, name, nullptr); }
  static BLOCK_Optic* AddOptic(int type, const char* name = nullptr) {
    return static_cast<BLOCK_Optic*>(Add(type, name));
  }
  // The main window's commands given so far, posted ones included.
  std::vector<int> Commands() {
    FlushPostedMessages();
    return commands_.Ids();
  }
  // The names of the line's blocks in beam order.
  static std::vector<std::string> LineNames() {
    std::vector<std::string> names;
    for (const BLOCK* b = BlockLine.first; b; b = b->GetNext()) names.push_back(b->GetName());
    return names;
  }

  win::ScriptedMessageBox messages_;
  CommandRecorder commands_;
};
