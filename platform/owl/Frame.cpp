#include "platform/owl/Frame.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

namespace {

class OwlFrameWidget final : public QMainWindow {
 public:
  explicit OwlFrameWidget(TFrameWindow& owner, QWidget* parent) : QMainWindow(parent), owner_(owner) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (owner_.QueryClose())
      event->accept();
    else
      event->ignore();
  }

 private:
  TFrameWindow& owner_;
};

}  // namespace

TFrameWindow::TFrameWindow(TWindow* parent, const std::string& title, TWindow* clientWindow)
    : TWindow(parent, title), client_(nullptr) {
  if (clientWindow) SetClientWindow(clientWindow);
}

void TFrameWindow::SetClientWindow(TWindow* clientWindow) {
  clientWindow->SetParentO(this);  // created and deleted with the frame
  client_ = clientWindow;
  if (IsCreated()) {
    client_->Create();
    MainWindow()->setCentralWidget(client_->GetWidget());
  }
}

QWidget* TFrameWindow::CreateWidget(QWidget* parentWidget) { return new OwlFrameWidget(*this, parentWidget); }

QMainWindow* TFrameWindow::MainWindow() const { return static_cast<QMainWindow*>(GetWidget()); }

void TFrameWindow::LayoutChildren() {
  if (client_) MainWindow()->setCentralWidget(client_->GetWidget());
}

TDecoratedFrame::TDecoratedFrame(TWindow* parent, const std::string& title, TWindow* clientWindow)
    : TFrameWindow(parent, title, clientWindow) {}

void TDecoratedFrame::LayoutChildren() {
  TFrameWindow::LayoutChildren();
  MainWindow()->menuBar();
  MainWindow()->statusBar();
}

QMenuBar* TDecoratedFrame::MenuBar() const { return MainWindow()->menuBar(); }

QStatusBar* TDecoratedFrame::StatusBar() const { return MainWindow()->statusBar(); }

void TDecoratedFrame::SetStatusText(const std::string& text) {
  if (IsCreated()) StatusBar()->showMessage(QString::fromStdString(text));
}
