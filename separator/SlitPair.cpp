#include "separator/SlitPair.h"

#include "separator/SlitOne.h"

void SlitPair::TurnOffAndHide() {
  for (s_slit_one* slit : {xSlit, ySlit}) {
    if (!slit) continue;
    slit->TurnOff();
    slit->SetShow(false);
  }
}
