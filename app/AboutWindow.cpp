#include "app/AboutWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <memory>

#include "app/App.h"
#include "app/AppResources.h"
#include "platform/owl/DeviceContext.h"
#include "platform/owl/Fonts.h"
#include "platform/owl/Module.h"
#include "platform/owl/Window.h"

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 250;
constexpr unsigned kCloseTimer = 1;
constexpr unsigned kStartupShowTime = 4000;  // [ms]

void DismissFromWithin();

class TAboutWindow final : public TWindow {
 public:
  TAboutWindow(std::string version, std::string revision, int mode)
      : TWindow(nullptr, "About ORSO++"), version_(std::move(version)), revision_(std::move(revision)), mode_(mode) {
    SetBkgndColor(TColor(24, 44, 84));
  }

  const std::string& Version() const { return version_; }
  const std::string& Revision() const { return revision_; }

  // Once the window is on the screen it may go: the start-up window's close timer runs from
  // then on. Showing a window can run the event loop (a slow start, a window manager that
  // answers late), and a close before the showing ended would pull the window away under it.
  void MarkShown() {
    shown_ = true;
    if (mode_ == kAboutAtStartup) SetTimer(kCloseTimer, kStartupShowTime);
  }
  void EvTimer(unsigned id) override {
    if (id == kCloseTimer) DismissFromWithin();
  }
  void EvLButtonUp(unsigned, const TPoint&) override {
    if (shown_) DismissFromWithin();
  }

  void Paint(TDC& dc, bool, const TRect&) override {
    dc.SetBkMode(TRANSPARENT);
    // The 32-pixel icon enlarged cell by cell.
    const QPixmap icon = TModule::LoadIcon(kIconFrameLarge).pixmap(32, 32);
    dc.BitBlt(28, 28, icon.scaled(72, 72, Qt::KeepAspectRatio, Qt::FastTransformation));
    dc.SetTextColor(TColor(255, 255, 255));
    dc.SelectObject(PointFont("Arial", 30, FW_BOLD));
    dc.TextOut(122, 26, "ORSO++");
    dc.SelectObject(PointFont("Arial", 10, FW_NORMAL));
    dc.SetTextColor(TColor(200, 214, 236));
    dc.TextOut(124, 80, "Radioactive beams made in flight:");
    dc.TextOut(124, 98, "production, transmission and rates");
    dc.SetTextColor(TColor(255, 214, 110));
    dc.SelectObject(PointFont("Arial", 11, FW_BOLD));
    dc.TextOut(28, 150, version_);
    dc.SelectObject(PointFont("Arial", 9, FW_NORMAL));
    dc.SetTextColor(TColor(200, 214, 236));
    dc.TextOut(28, 174, revision_);
    dc.SetTextColor(TColor(140, 160, 190));
    dc.TextOut(28, kHeight - 30, mode_ == kAboutAtStartup ? "Starting ..." : "Click to close");
  }

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override {
    QWidget* widget = TWindow::CreateWidget(parentWidget);
    widget->setWindowFlags(mode_ == kAboutAtStartup
                               ? Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                               : Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    widget->setFixedSize(kWidth, kHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      widget->move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
    return widget;
  }

 private:
  std::string version_;
  std::string revision_;
  int mode_;
  bool shown_ = false;
};

std::unique_ptr<TAboutWindow>& Current() {
  static std::unique_ptr<TAboutWindow> window;
  return window;
}

// The window closing on its own timer or click goes once its handler has returned.
void DismissFromWithin() {
  if (TAboutWindow* window = Current().release()) {
    window->Show(false);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [window] { delete window; }, Qt::QueuedConnection);
  }
}

}  // namespace

void ShowAboutWindow(const std::string& version, const std::string& revision, int mode) {
  Current() = std::make_unique<TAboutWindow>(version, revision, mode);
  TAboutWindow* window = Current().get();
  // The event loop that showing may run could also close or replace the window (the program's
  // end, the menu's About): then it is no more ours to go on with.
  const auto stillShown = [window] { return Current().get() == window; };
  window->Create();
  if (stillShown()) window->Show(true);
  if (stillShown()) window->UpdateWindow();
  if (stillShown()) window->MarkShown();
}

void RaiseAboutWindow() {
  if (Current() && Current()->IsCreated()) Current()->GetWidget()->raise();
}

void CloseAboutWindow() { Current().reset(); }

bool IsAboutWindowOpen() { return Current() != nullptr; }

std::string AboutWindowVersion() { return Current() ? Current()->Version() : std::string(); }

std::string AboutWindowRevision() { return Current() ? Current()->Revision() : std::string(); }
