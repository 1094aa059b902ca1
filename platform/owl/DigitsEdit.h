#pragma once
// An edit that admits digits only, as the edit control's number style does: the user's keys
// other than 0-9 are refused by the control itself (no validator object); the program's writes
// are taken as they are.

#include "platform/owl/Controls.h"

class TDigitsEdit : public TEdit {
 public:
  TDigitsEdit(TWindow* parent, int id, std::size_t textLimit = 0) : TEdit(parent, id, textLimit) {}

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
};
