#pragma once
// The formula picture of the foil lifetime dialog's material properties: the lifetime of the
// foil due to radiation damages, in which k1 and k2 enter, and the k1(Z) rule of the check box
// "Use ORSO++ k1(Z) function ", in which k10 and k11 enter.

#include "platform/owl/Controls.h"

inline constexpr int kFoilFormulaPictureId = 9550;

class TFoilFormulaPicture : public TControl {
 public:
  explicit TFoilFormulaPicture(TWindow* parent, int id = kFoilFormulaPictureId);

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
};
