// Modeless dialogs beside their parent, bitmaps read from BMP files, blits from memory device
// contexts, and the menu bar of scroll windows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>

#include "platform/owl/DeviceContext.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/Dib.h"
#include "platform/owl/ScrollWindow.h"
#include "tests/platform/owl/OffscreenImage.h"

namespace {

class CountedDialog : public TDialog {
 public:
  CountedDialog(TWindow* parent, int& alive) : TDialog(parent, "Tool"), alive_(alive) { ++alive_; }
  ~CountedDialog() override { --alive_; }

 private:
  int& alive_;
};

TEST(ModelessDialog, SeveralStandBesideTheParentAndClosingOneDestroysOnlyItsWindow) {
  TWindow parent(nullptr, "Main");
  parent.Create();
  int alive = 0;
  auto* first = new CountedDialog(&parent, alive);
  auto* second = new CountedDialog(&parent, alive);
  ASSERT_TRUE(first->CreateModeless());
  ASSERT_TRUE(second->CreateModeless());
  EXPECT_TRUE(first->Dialog()->isVisible());
  EXPECT_TRUE(second->Dialog()->isVisible());
  EXPECT_FALSE(first->Dialog()->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the parent takes input meanwhile";

  first->CmCancel();
  QApplication::processEvents();
  EXPECT_FALSE(first->IsCreated()) << "its window is gone";
  EXPECT_EQ(alive, 2) << "without delete-on-close the opener keeps the object";
  EXPECT_TRUE(second->IsCreated());
  EXPECT_TRUE(second->Dialog()->isVisible());
}

// Enter with the OK button hidden: nothing, unless the dialog routes it to CmOk.
TEST(ModelessDialog, EnterReachesCmOkOnlyWhenRouted) {
  class EnterCounter : public TDialog {
   public:
    using TDialog::TDialog;
    void SetupWindow() override {
      TDialog::SetupWindow();
      GetControl(win::IDOK)->Show(false);
    }
    void CmOk() override { ++oks; }
    int oks = 0;
  };
  for (bool routed : {false, true}) {
    EnterCounter dialog(nullptr, "Tool");
    dialog.SetEnterRoutedToOk(routed);
    ASSERT_TRUE(dialog.CreateModeless());
    QTest::keyClick(dialog.Dialog(), Qt::Key_Return);
    EXPECT_EQ(dialog.oks, routed ? 1 : 0);
    EXPECT_TRUE(dialog.Dialog()->isVisible());
  }
}

TEST(ModelessDialog, DeleteOnCloseDeletesTheDialogOnceTheCloseIsHandled) {
  TWindow parent(nullptr, "Main");
  parent.Create();
  int alive = 0;
  auto* dialog = new CountedDialog(&parent, alive);
  dialog->SetDeleteOnClose(true);
  ASSERT_TRUE(dialog->CreateModeless());
  dialog->Dialog()->reject();  // Esc or the close box
  EXPECT_EQ(alive, 1) << "not while the close is under way";
  QApplication::processEvents();
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(parent.Children().empty());
}

TEST(ModelessDialog, ModalDialogsKeepTheirWindowAfterClosing) {
  TWindow parent(nullptr, "Main");
  parent.Create();
  int alive = 0;
  CountedDialog dialog(&parent, alive);
  ASSERT_TRUE(dialog.Create());
  dialog.Destroy(win::IDOK);
  QApplication::processEvents();
  EXPECT_TRUE(dialog.IsCreated()) << "a dialog not opened modeless is not destroyed";
}

class BmpFiles : public testing::Test {
 protected:
  std::string Path(const char* name) const { return folder_.filePath(name).toStdString(); }
  QTemporaryDir folder_;
};

TEST_F(BmpFiles, ABmpFileReadsWithItsSizeAndPixels) {
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  picture.setPixelColor(2, 1, Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(Path("p.bmp")), "BMP"));
  const TDib dib(Path("p.bmp"));
  ASSERT_TRUE(dib.IsOK());
  EXPECT_EQ(dib.Width(), 3);
  EXPECT_EQ(dib.Height(), 2);
  EXPECT_EQ(dib.Image().pixelColor(2, 1), QColor(Qt::red));
}

TEST_F(BmpFiles, MissingAndNonBmpFilesGiveNoBitmap) {
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(QString::fromStdString(Path("png.bmp")), "PNG"));
  EXPECT_FALSE(TDib(Path("png.bmp")).IsOK()) << "only the BMP reader is asked";
  EXPECT_FALSE(TDib(Path("missing.bmp")).IsOK());
}

TEST(MemoryDC, StretchBltScalesTheSourcePartOntoTheTargetRectangle) {
  QImage source(2, 2, QImage::Format_ARGB32_Premultiplied);
  source.setPixelColor(0, 0, Qt::red);
  source.setPixelColor(1, 0, Qt::green);
  source.setPixelColor(0, 1, Qt::blue);
  source.setPixelColor(1, 1, Qt::black);
  QImage target = WhiteImage(20, 20);
  {
    TMemoryDC memory(source);
    TDC dc(target);
    ASSERT_TRUE(dc.StretchBlt(4, 4, 8, 8, memory, 0, 0, 2, 2));
    ASSERT_TRUE(dc.BitBlt(16, 16, 1, 1, memory, 1, 0));
  }
  EXPECT_TRUE(IsColor(target, 5, 5, TColor(255, 0, 0)));
  EXPECT_TRUE(IsColor(target, 10, 5, TColor(0, 255, 0)));
  EXPECT_TRUE(IsColor(target, 5, 10, TColor(0, 0, 255)));
  EXPECT_TRUE(IsColor(target, 10, 10, TColor(0, 0, 0)));
  EXPECT_TRUE(IsColor(target, 13, 13, TColor(255, 255, 255))) << "nothing outside the rectangle";
  EXPECT_TRUE(IsColor(target, 16, 16, TColor(0, 255, 0)));
}

class MenuWindow : public TScrollWindow {
 public:
  MenuWindow() : TScrollWindow(nullptr, "Picture") {
    AddMenuItem(18700, "Zoom &In");
    SetCommandHandler(18700, [this] { ++chosen; });
  }
  int chosen = 0;
};

TEST(ScrollWindowMenu, AChosenItemReachesTheWindowAndTheClientAreaLiesBelowTheBar) {
  MenuWindow window;
  window.MoveWindow(0, 0, 300, 200);
  window.Create();
  window.AddMenuItem(18701, "Zoom &Out");
  EXPECT_TRUE(window.ChooseMenuItem(18700));
  EXPECT_EQ(window.chosen, 1);
  EXPECT_FALSE(window.ChooseMenuItem(99));
  EXPECT_GT(window.ClientWidget()->geometry().top(), 0) << "the bar is above the client area";
}

}  // namespace
