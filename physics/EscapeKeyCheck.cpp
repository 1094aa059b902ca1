#include "physics/EscapeKeyCheck.h"

#include "physics/SoundFiles.h"
#include "platform/win/EscapeKey.h"

bool StopRequested = false;
bool EndRequested = false;

bool CheckEscapeKey() {
  if (!win::PollEscapeKey()) return false;
  PlaySoundFile("break.wav", win::SND_ASYNC);
  return true;
}

bool PollStopRequest() {
  if (CheckEscapeKey()) StopRequested = true;
  return StopRequested;
}

bool ConfirmCancelCalculations(win::HWND owner) {
  if (EndRequested) return true;
  return win::MessageBox(owner, "Do you really want to cancel calculations?", "Cancel?",
                         win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES ||
         EndRequested;
}
