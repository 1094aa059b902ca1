#pragma once
// The main window as the document commands see it, without windows: commands, titles and
// questions go nowhere, the recent list is not kept.

#include "documents/commands/DocumentCommandHost.h"

class QuietDocumentHost : public DocumentCommandHost {
 public:
  void SendCommand(int) override {}
  void PostCommandAfterPause(int, int) override {}
  void AddRecentFile(const std::string&) override {}
  void ShowTextFile(const std::string&) override {}
  void PrintTextFile(const std::string&) override {}
  bool EditComments(std::string&) override { return false; }
  bool ChooseAppendPoint(BLOCK*&) override { return false; }
};
