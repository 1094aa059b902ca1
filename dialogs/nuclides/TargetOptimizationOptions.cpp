#include "dialogs/nuclides/TargetOptimizationOptions.h"

#include "platform/owl/Window.h"
#include "platform/win/MessageBox.h"

// Until the options dialog exists, the user is told so.
void RunTargetOptimizationOptions(TWindow* parent) {
  parent->MessageBox("This settings dialog is not available in this version.", "Attention!",
                     win::MB_OK | win::MB_ICONINFORMATION);
}
