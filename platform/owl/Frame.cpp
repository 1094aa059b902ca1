#include "platform/owl/Frame.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "platform/owl/CommandEnabler.h"
#include "platform/owl/MenuKeys.h"
#include "platform/owl/StatusBar.h"

namespace {

class OwlFrameWidget final : public QMainWindow {
 public:
  explicit OwlFrameWidget(TFrameWindow& owner, QWidget* parent) : QMainWindow(parent), owner_(owner) {}
  TFrameWindow& Owner() const { return owner_; }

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

// A key chooses its item without opening the menu, which would ask the item's enabler first.
void UpdateKeyedMenuItems(TDecoratedFrame& frame) {
  for (QAction* item : KeyedMenuItems(*frame.MenuBar())) {
    if (const int id = CommandIdOf(*item); id != 0) {
      TActionEnabler enabler(*item, id);
      frame.EvCommandEnable(enabler);
    }
  }
}

}  // namespace

TFrameWindow* FrameOfWidget(QWidget* widget) {
  auto* frame = dynamic_cast<OwlFrameWidget*>(widget);
  return frame ? &frame->Owner() : nullptr;
}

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

void TFrameWindow::CloseWindow(int) {
  if (IsCreated()) GetWidget()->close();
}

QMainWindow* TFrameWindow::MainWindow() const { return static_cast<QMainWindow*>(GetWidget()); }

void TFrameWindow::LayoutChildren() {
  if (client_) MainWindow()->setCentralWidget(client_->GetWidget());
}

void TFrameWindow::EvCommand(int id) {
  // The client's commands first; what it leaves comes back here through its parent.
  if (client_ && client_->HandlesCommand(id))
    client_->EvCommand(id);
  else
    TWindow::EvCommand(id);
}

void TFrameWindow::EvCommandEnable(TCommandEnabler& enabler) {
  if (client_) client_->EvCommandEnable(enabler);
}

TDecoratedFrame::TDecoratedFrame(TWindow* parent, const std::string& title, TWindow* clientWindow)
    : TFrameWindow(parent, title, clientWindow) {}

// The enablers stop first: the windows' teardown that follows (the client's, the base's) may
// still see the program wait for input, and this frame's part is gone then.
TDecoratedFrame::~TDecoratedFrame() { QObject::disconnect(idleUpdate_); }

void TDecoratedFrame::AssignMenu(std::function<void(TMenu&)> build) {
  buildMenu_ = std::move(build);
  if (!IsCreated()) return;
  MenuBar()->clear();
  TMenu bar(MenuBar());
  buildMenu_(bar);
  EnableMenuItems(*MenuBar());
}

TMenu TDecoratedFrame::GetMenu() const { return TMenu(IsCreated() ? MenuBar() : nullptr); }

void TDecoratedFrame::Insert(TWindow& decoration, TLocation location) {
  decorations_.emplace_back(&decoration, location);
  if (IsCreated() && decoration.IsCreated()) PlaceDecoration(decoration, location);
}

void TDecoratedFrame::PlaceDecoration(TWindow& decoration, TLocation location) {
  QWidget* widget = decoration.GetWidget();
  if (auto* statusBar = qobject_cast<QStatusBar*>(widget); statusBar && location == TLocation::kBottom) {
    MainWindow()->setStatusBar(statusBar);
  } else if (auto* toolBar = qobject_cast<QToolBar*>(widget)) {
    MainWindow()->addToolBar(location == TLocation::kTop ? Qt::TopToolBarArea : Qt::BottomToolBarArea, toolBar);
  }
}

// Every popup of the menu asks the enablers of its items before it opens.
void TDecoratedFrame::EnableMenuItems(QWidget& menu) {
  for (QAction* item : menu.actions()) {
    QMenu* popup = item->menu();
    if (!popup) continue;
    QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] {
      for (QAction* entry : popup->actions()) {
        if (const int id = CommandIdOf(*entry); id != 0) {
          TActionEnabler enabler(*entry, id);
          EvCommandEnable(enabler);
        }
      }
    });
    EnableMenuItems(*popup);
  }
}

void TDecoratedFrame::UpdateToolBarButtons() {
  for (const auto& [decoration, location] : decorations_) {
    auto* toolBar = qobject_cast<QToolBar*>(decoration->GetWidget());
    if (!toolBar) continue;
    for (QAction* button : toolBar->actions()) {
      if (const int id = CommandIdOf(*button); id != 0) {
        TActionEnabler enabler(*button, id);
        EvCommandEnable(enabler);
      }
    }
  }
}

void TDecoratedFrame::LayoutChildren() {
  TFrameWindow::LayoutChildren();
  for (const auto& [decoration, location] : decorations_) PlaceDecoration(*decoration, location);
  MainWindow()->menuBar();
  MainWindow()->statusBar();
  if (buildMenu_) {
    TMenu bar(MenuBar());
    buildMenu_(bar);
    EnableMenuItems(*MenuBar());
  }
  QObject::disconnect(idleUpdate_);
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
    idleUpdate_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, MainWindow(), [this] {
      UpdateToolBarButtons();
      UpdateKeyedMenuItems(*this);
    });
}

QMenuBar* TDecoratedFrame::MenuBar() const { return MainWindow()->menuBar(); }

QStatusBar* TDecoratedFrame::StatusBar() const { return MainWindow()->statusBar(); }

void TDecoratedFrame::SetStatusText(const std::string& text) {
  if (!IsCreated()) return;
  for (const auto& [decoration, location] : decorations_) {
    if (auto* statusBar = dynamic_cast<TStatusBar*>(decoration)) {
      statusBar->SetText(text);
      return;
    }
  }
  StatusBar()->showMessage(QString::fromStdString(text));
}
