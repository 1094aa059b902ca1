#pragma once
// The application started on the shipped example document (48Ca on 9Be, tuned on 42S), and the
// first calculation a user makes there.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <string>
#include <vector>

#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"

#include "physics/Globals.h"
#include "platform/win/MainWindowCommands.h"
#include "tests/app/AppFixture.h"
#include "tests/documents/setup/SetupTestFiles.h"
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
    return WrittenSetupText(Home() / "kept.txt", mode, {"Date", "Time", "File"});
  }

  static constexpr int kCmOneNucleus = 18869;
};
