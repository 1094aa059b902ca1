#include "dialogs/blocks/line/LineEditorFlags.h"

bool LineEditorOpen = false;
bool SetupListScrollReset = false;
bool StatisticsDialogOpen = false;

void ResetLineEditorFlags() {
  LineEditorOpen = false;
  SetupListScrollReset = false;
  StatisticsDialogOpen = false;
}
