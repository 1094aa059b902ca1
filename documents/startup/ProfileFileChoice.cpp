#include "documents/startup/ProfileFileChoice.h"

bool CurvedProfileFileChosen = false;
bool CustomShapeFileChosen = false;

void ResetProfileFileChoice() {
  CurvedProfileFileChosen = false;
  CustomShapeFileChosen = false;
}
