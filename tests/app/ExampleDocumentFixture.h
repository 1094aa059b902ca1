#pragma once
// The application started on the shipped example document (48Ca on 9Be, tuned on 42S), and the
// first calculation a user makes there.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"

#include "physics/Globals.h"
#include "platform/win/MainWindowCommands.h"
#include "tests/app/AppFixture.h"
#include "transport/records/CalcList.h"

// "One nucleus" on the setting fragment of the started application, its nucleus dialog
// accepted; the record kept for it, null when none was.
inline const Ccalc* CalculateSettingFragment() {
  constexpr int kCmOneNucleus = 18869;
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
  SendMainWindowCommand(kCmOneNucleus);
  for (int i = 0; i <= CalcList.Last(); ++i)
    if (CalcList.At(i)->IsSameNuclide(SettingFragment)) return CalcList.At(i);
  return nullptr;
}

class ExampleDocumentApp : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    MakeApp(CopyFromBuild("files/examples/48Ca_9Be_42S.zad").string());
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(box_->Messages().empty()) << Texts()[0];
  }

  // "One nucleus" on the setting fragment, its nucleus dialog accepted; the record kept for it,
  // null when none was.
  static const Ccalc* CalculateSettingFragment() {
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    SendMainWindowCommand(kCmOneNucleus);
    for (int i = 0; i <= CalcList.Last(); ++i)
      if (CalcList.At(i)->IsSameNuclide(SettingFragment)) return CalcList.At(i);
    return nullptr;
  }

  // The set-up as a file of that mode would hold it, without the lines that tell when and where
  // it was written.
  std::string SetupText(int mode) const {
    const fs::path path = Home() / "kept.txt";
    EXPECT_GE(WriteSetupFile(path, mode), 0);
    std::ifstream in(path);
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);) {
      const std::string key = line.substr(0, line.find('='));
      if (key.find("Date") == std::string::npos && key.find("Time") == std::string::npos &&
          key.find("File") == std::string::npos)
        kept << line << '\n';
    }
    return kept.str();
  }

  // The lines of `after` that differ from those of `before` at the same place, each with the one
  // it replaced.
  static std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
    std::istringstream a(before), b(after);
    std::vector<std::string> changed;
    while (true) {
      std::string was, is;
      const bool inBefore = static_cast<bool>(std::getline(a, was));
      const bool inAfter = static_cast<bool>(std::getline(b, is));
      if (!inBefore && !inAfter) return changed;
      if (was != is) changed.push_back(was + "  ->  " + is);
    }
  }

  static constexpr int kCmOneNucleus = 18869;
};
