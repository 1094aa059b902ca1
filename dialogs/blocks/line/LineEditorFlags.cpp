#include "dialogs/blocks/line/LineEditorFlags.h"

bool LineEditorOpen = false;
bool SetupListScrollReset = false;
bool TransmissionStatisticsOpen = false;

void ResetLineEditorFlags() {
  LineEditorOpen = false;
  SetupListScrollReset = false;
  TransmissionStatisticsOpen = false;
}
