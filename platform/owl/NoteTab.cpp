#include "platform/owl/NoteTab.h"

#include <QSignalBlocker>
#include <QTabBar>

#include "platform/owl/Dialog.h"

TNoteTab::TNoteTab(TWindow* parent, int id) : TControl(parent, id, {}) {}

QWidget* TNoteTab::CreateWidget(QWidget* parentWidget) {
  auto* bar = new QTabBar(parentWidget);
  bar->setExpanding(false);
  bar->setUsesScrollButtons(false);  // every tab stays readable
  for (const Tab& tab : tabs_) bar->addTab(QString::fromStdString(tab.text));
  bar->setCurrentIndex(selection_);
  QObject::connect(bar, &QTabBar::currentChanged, [this](int index) {
    selection_ = index;
    ShowSelectedControls();
    if (GetParentO()) GetParentO()->EvCommand(GetId());
  });
  return bar;
}

QTabBar* TNoteTab::Bar() const { return static_cast<QTabBar*>(GetWidget()); }

int TNoteTab::Add(const std::string& text) {
  tabs_.push_back({text, {}});
  if (IsCreated()) {
    const QSignalBlocker quiet(Bar());
    Bar()->addTab(QString::fromStdString(text));
  }
  if (selection_ < 0) selection_ = 0;
  return GetCount() - 1;
}

std::string TNoteTab::GetText(int index) const {
  return index >= 0 && index < GetCount() ? tabs_[static_cast<std::size_t>(index)].text : std::string();
}

void TNoteTab::SetSel(int index) {
  if (index < 0 || index >= GetCount()) return;
  selection_ = index;
  if (IsCreated()) {
    const QSignalBlocker quiet(Bar());
    Bar()->setCurrentIndex(index);
  }
  ShowSelectedControls();
}

void TNoteTab::AssignControls(int index, std::vector<int> controlIds) {
  if (index < 0 || index >= GetCount()) return;
  tabs_[static_cast<std::size_t>(index)].controls = std::move(controlIds);
}

void TNoteTab::ShowSelectedControls() {
  auto* dialog = dynamic_cast<TDialog*>(GetParentO());
  if (!dialog) return;
  for (int index = 0; index < GetCount(); ++index)
    for (int id : tabs_[static_cast<std::size_t>(index)].controls)
      if (TControl* control = dialog->GetControl(id)) control->Show(index == selection_);
}
