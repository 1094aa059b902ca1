#include "platform/owl/Window.h"

#include <algorithm>

TWindow::TWindow(TWindow* parent, const std::string& title) : parent_(parent), title_(title) {
  if (parent_) parent_->children_.push_back(this);
}

TWindow::~TWindow() {
  // Children first: they delete their widgets while ours still exists.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    (*it)->parent_ = nullptr;
    delete *it;
  }
  children_.clear();
  if (parent_) std::erase(parent_->children_, this);
  delete widget_.data();
}

void TWindow::SetParentO(TWindow* parent) {
  if (parent == parent_) return;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (IsCreated()) widget_->setParent(parent_ ? parent_->GetWidget() : nullptr);
}

bool TWindow::Create() {
  if (IsCreated()) return true;
  QWidget* parentWidget = parent_ ? parent_->GetWidget() : nullptr;
  widget_ = CreateWidget(parentWidget);
  if (!widget_) return false;
  widget_->setWindowTitle(QString::fromStdString(title_));
  widget_->setEnabled(enabled_);
  if (hiddenAtCreation_) widget_->hide();
  for (TWindow* child : children_)
    if (!child->Create()) return false;
  LayoutChildren();
  if (!setupDone_) {
    setupDone_ = true;
    SetupWindow();
  }
  return true;
}

void TWindow::Show(bool show) {
  if (!IsCreated() && parent_ && !parent_->IsCreated()) {
    hiddenAtCreation_ = !show;
    return;
  }
  if (!IsCreated()) Create();
  widget_->setVisible(show);
}

void TWindow::CloseWindow(int) {
  if (IsCreated() && CanClose()) widget_->close();
}

bool TWindow::CanClose() {
  return std::all_of(children_.begin(), children_.end(), [](TWindow* child) { return child->CanClose(); });
}

void TWindow::SetCaption(const std::string& caption) {
  title_ = caption;
  if (IsCreated()) widget_->setWindowTitle(QString::fromStdString(caption));
}

std::string TWindow::GetCaption() const {
  return IsCreated() ? widget_->windowTitle().toStdString() : title_;
}

void TWindow::EnableWindow(bool enable) {
  enabled_ = enable;
  if (IsCreated()) widget_->setEnabled(enable);
}

bool TWindow::IsWindowEnabled() const { return IsCreated() ? widget_->isEnabled() : enabled_; }

void TWindow::SetChangeHandler(int id, std::function<void()> handler) { changeHandlers_[id] = std::move(handler); }

void TWindow::EvChange(int id) {
  if (auto it = changeHandlers_.find(id); it != changeHandlers_.end()) it->second();
}

void TWindow::SetCommandHandler(int id, std::function<void()> handler) {
  commandHandlers_[id] = std::move(handler);
}

void TWindow::EvCommand(int id) {
  if (auto it = commandHandlers_.find(id); it != commandHandlers_.end()) {
    it->second();
  } else if (parent_) {
    parent_->EvCommand(id);  // unhandled commands go up, as menu commands do
  }
}

int TWindow::MessageBox(const std::string& text, const std::string& caption, unsigned style) {
  return win::MessageBox(GetHandle(), text, caption, style);
}

QWidget* TWindow::CreateWidget(QWidget* parentWidget) { return new QWidget(parentWidget); }
