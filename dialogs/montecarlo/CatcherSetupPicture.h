#pragma once
// The set-up drawing of the CATCHER utility: the beam from the source point, the layers #1-#3,
// the target, the layers #4-#6 and the catcher cone, with the two distances of the dialog.

#include "platform/owl/Controls.h"

inline constexpr int kCatcherSetupPictureId = 18450;

class TCatcherSetupPicture : public TControl {
 public:
  TCatcherSetupPicture(TWindow* parent, int id = kCatcherSetupPictureId);

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
};
