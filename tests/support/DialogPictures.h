#pragma once
// Pictures of dialogs for a look at their layout: with ORSO_DIALOG_PICTURES naming a folder,
// the dialog is rendered offscreen into a PNG file there. Without it the dialog is still built
// and laid out, and must come out with a sensible size.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/owl/Dialog.h"

inline void DialogPicture(TDialog& dialog, const std::string& name) {
  ASSERT_TRUE(dialog.Create());
  QDialog* widget = dialog.Dialog();
  widget->adjustSize();
  EXPECT_GT(widget->width(), 100) << name;
  EXPECT_LT(widget->height(), 1000) << name;
  EXPECT_LT(widget->width(), 1600) << name;
  if (const char* folder = std::getenv("ORSO_DIALOG_PICTURES"))
    widget->grab().save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
}

// With ORSO_DIALOG_PICTURES set, a picture of the window as it stands (a window in the middle
// of its calculation, say).
inline void SaveWindowPicture(QWidget& window, const std::string& name) {
  if (const char* folder = std::getenv("ORSO_DIALOG_PICTURES"))
    window.grab().save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
}

// With ORSO_DIALOG_PICTURES set, a picture of every window the running test left open, named
// after the test.
inline void SavePicturesOfOpenWindows() {
  const char* folder = std::getenv("ORSO_DIALOG_PICTURES");
  if (folder == nullptr) return;
  std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : test)
    if (c == '/') c = '_';
  int n = 0;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible())
      window->grab().save(QString::fromStdString(std::string(folder) + "/" + test + "_" + std::to_string(n++) + ".png"));
}
