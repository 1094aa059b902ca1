#pragma once
// A fresh line of target and stripper for the block-section tests, with helpers that write
// the set-up into a file's text and read a text back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupFolders.h"
#include "documents/setup/SetupIo.h"
#include "physics/FileNameEntries.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockFactory.h"
#include "tests/documents/setup/SetupTestFiles.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/TemporaryFolder.h"

class BlockSectionFixture : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetSetupDocument();
    ResetSetupIo();
    SetUserWorkFolder(folder_.Path().string());
    SetDegraderFolder("");
    // An empty title reads back as "NULL": give the documents of these tests one.
    SetupDocument.title = "Block sections";
  }
  void TearDown() override {
    ResetSetupDocument();
    ResetSetupIo();
    ResetFileNameEntries();
    FreshLine::TearDown();
  }

  // A block of the type appended to the line.
  template <class Block>
  static Block& Append(int type) {
    return dynamic_cast<Block&>(*CreateBlock(type, nullptr, nullptr));
  }

  // The file written in the mode, without its "File", "Date" and "Time" lines.
  std::string Written(int mode) {
    const auto file = folder_ / "written.zad";
    EXPECT_EQ(WriteSetupFile(file, mode), 1);
    return WithoutStamps(TemporaryFolder::ReadFile(file));
  }

  // Reads a file's text (its first line the version line) in the mode.
  static int Read(const std::string& text, int mode) {
    SetupFileReader in(text);
    return ReadSetupFromVersionLine(in, mode);
  }

  static std::string WithoutStamps(const std::string& text) {
    return WithoutLinesHolding(text, {"  File = ", "  Date = ", "  Time = "});
  }

  static bool HasSection(const std::string& text, const std::string& name) {
    return text.find("\n[" + name + "]\n") != std::string::npos;
  }

  // The lines of a section (up to its empty end line).
  static std::string SectionText(const std::string& text, const std::string& name) {
    const std::size_t header = text.find("\n[" + name + "]\n");
    if (header == std::string::npos) return {};
    const std::size_t start = header + name.size() + 4;
    const std::size_t end = text.find("\n\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
  }

  static int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }

  TemporaryFolder folder_;
  win::ScriptedMessageBox messages_;
};
