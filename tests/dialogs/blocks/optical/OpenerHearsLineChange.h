#pragma once
// What the window that opened an optical block's dialog hears when the dialog closes: the
// command 18877 (the line changed, an editor above retunes from the block's new values).

#include "platform/owl/Window.h"

// How often the opener heard 18877 once a dialog made on it by `open` closed with OK or Cancel,
// after `edit` changed the block in it (or nothing).
template <class OpenDialog, class Edit>
int LineChangesHeardByOpener(OpenDialog open, bool ok, Edit edit) {
  constexpr int kCmResetFragment = 18877;
  TWindow opener;
  int heard = 0;
  opener.SetCommandHandler(kCmResetFragment, [&heard] { ++heard; });
  opener.Create();
  auto dialog = open(&opener);
  if (!dialog->Create()) return -1;
  edit(*dialog);
  dialog->EvCommand(ok ? win::IDOK : win::IDCANCEL);
  return heard;
}
