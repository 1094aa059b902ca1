#include "plot/pane/PaneButton.h"

#include <QIcon>
#include <QToolButton>

#include "platform/owl/MouseGestures.h"
#include "platform/owl/Pictures.h"
#include "plot/pane/PanePictures.h"

TPaneButton::TPaneButton(TWindow* parent, int commandId) : TWindow(parent), id_(commandId) {
  RegisterPanePictures();
}

QWidget* TPaneButton::CreateWidget(QWidget* parentWidget) {
  auto* button = new QToolButton(parentWidget);
  QIcon icon(PictureById(kPicturePaneButton));
  icon.addPixmap(PictureById(kPicturePaneButtonFocus), QIcon::Active);
  icon.addPixmap(PictureById(kPicturePaneButtonPressed), QIcon::Selected);
  button->setIcon(icon);
  button->setIconSize(QSize(13, 13));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::StrongFocus);
  // A double or triple click opens the pane's window once.
  TakeGestureAsOneClick(*button);
  QObject::connect(button, &QToolButton::clicked, [this] {
    if (GetParentO()) GetParentO()->EvCommand(id_);
  });
  return button;
}

void TPaneButton::DropFocus() {
  if (IsCreated()) GetWidget()->clearFocus();
}
