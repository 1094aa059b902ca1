#pragma once
// The application started in a temporary installation and home folder: the build's bin files,
// default option file and default configuration in the installation, message boxes scripted,
// sounds and process ends recorded instead of played and taken.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/ProcessEnd.h"
#include "montecarlo/MonteCarloRecords.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/owl/Frame.h"
#include "platform/win/ScriptedMessageBox.h"
#include "platform/win/Sound.h"
#include "tests/documents/startup/StartupFixture.h"

class AppFixture : public StartupFolders {
 protected:
  void SetUp() override {
    StartupFolders::SetUp();
    LinkProgramData();
    Write(Installation(), "options/FragSepDefault.lopt", "[Internet]\nperiodicity=0\n");
    CopyFromBuild("config/VEDR/FragSepDefault.lcn");
    previousEnd_ = SetProcessEndHandler([this](int code) { exitCodes_.push_back(code); });
    MakeApp({});
    win::SetSoundPlayer([this](const std::string& path, unsigned) {
      sounds_.push_back(fs::path(path).filename().string());
      return true;
    });
  }
  void TearDown() override {
    box_.reset();
    app_.reset();
    TakeLeftoverLoopExit();
    win::SetSoundPlayer({});
    SetProcessEndHandler(previousEnd_);
    StartupFolders::TearDown();
  }

  // "Close ORSO++" asks Qt's loop to end; with no loop running Qt keeps the request, and every
  // modal dialog of a later test in this process would return at once. An empty loop takes it.
  static void TakeLeftoverLoopExit() {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  }

  // A file the build installs (relative to the build folder), copied into the installation.
  fs::path CopyFromBuild(const std::string& relative) const {
    const fs::path target = Installation() / relative;
    fs::create_directories(target.parent_path());
    fs::copy_file(fs::path(ORSO_BIN_DIR).parent_path() / relative, target, fs::copy_options::overwrite_existing);
    return target;
  }

  // The application object again, with a command-line argument (empty: none), and the script
  // of the message boxes, which takes over from the application's boxes.
  void MakeApp(const std::string& argument) {
    box_.reset();
    app_.reset();
    argument_ = argument;
    argv_[1] = argument_.empty() ? nullptr : argument_.data();
    argc_ = argument_.empty() ? 1 : 2;
    app_ = std::make_unique<TApp>(argc_, argv_);
    RecordCommandLine(argc_, argv_);
    box_ = std::make_unique<win::ScriptedMessageBox>();
  }

  // InitMainWindow and the windows made, as Run does before its loop, then the first turn of
  // the loop, which finishes the start-up.
  TFrameWindow* Start() {
    app_->InitMainWindow();
    TFrameWindow* frame = app_->GetMainWindow();
    if (frame) frame->Create();
    QApplication::processEvents();
    return frame;
  }
  TMainWindow* Main() const { return app_->GetMainClient(); }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : box_->Messages()) texts.push_back(m.text);
    return texts;
  }
  bool Shown(const std::string& text) const {
    const std::vector<std::string> texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  int argc_ = 1;
  char program_[5] = "orso";
  std::string argument_;
  char* argv_[3] = {program_, nullptr, nullptr};
  std::unique_ptr<TApp> app_;
  std::unique_ptr<win::ScriptedMessageBox> box_;
  std::vector<int> exitCodes_;
  std::vector<std::string> sounds_;
  std::function<void(int)> previousEnd_;
};

// A started application with its main window, frame and menus.
class StartedAppFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    frame_ = dynamic_cast<TDecoratedFrame*>(Start());
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    MCDialogChoices.open = false;
    AppFixture::TearDown();
  }

  // The main window on the screen, where the user's input arrives.
  void ShowFrame() {
    frame_->Show();
    QApplication::processEvents();
  }
  std::string MenuText(int id) const { return frame_->GetMenu().GetMenuString(id, MF_BYCOMMAND); }
  bool Enabled(int id) const {
    TCommandEnabler enabler(id);
    Main()->EvCommandEnable(enabler);
    return enabler.IsEnabled();
  }

  TDecoratedFrame* frame_ = nullptr;
};

// The application started on the shipped example document (48Ca on 9Be, tuned on 42S), the
// events of its start-up handled; the Monte Carlo dialog's mark cleared after each test.
class ExampleAppFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    MakeApp(CopyFromBuild("files/examples/48Ca_9Be_42S.zad").string());
    ASSERT_NE(Start(), nullptr);
    QApplication::processEvents();
  }
  void TearDown() override {
    MCDialogChoices.open = false;
    AppFixture::TearDown();
  }
};
